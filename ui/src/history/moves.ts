// One line of an operation's moves as the history shows it: the file's name, the folder it was
// in and the folder it went to (shortened; the name is not written again, unless it changed on
// the way, when the new name ends the destination), its size, its state and the error that
// stopped it.
import type { Tone } from '../components/Badge';
import { moveStateKey } from '../format/names';
import type { PathText } from '../format/path';
import type { MoveRecord, Msg } from '../records';

const PATH_MAX = 42;

export function moveTone(status: string): Tone {
  if (status === 'done') return 'success';
  if (status === 'failed') return 'danger';
  return 'neutral';
}

export interface MoveLine {
  id: number;
  name: string;
  source: string;
  destination: string;
  size: number;
  stateKey: string;
  tone: Tone;
  error: string | null;
  /**
   * Why an undo left the item where it had been taken, and where it is now: still at its
   * destination (`stillAt`, shortened), or nowhere known (null: gone, or another item there).
   * Null when no undo left it.
   */
  left: { reason: Msg; stillAt: string | null } | null;
}

/** What an undo that left a move's item says of it; only a move still "done" can have been left. */
function leftBy(paths: PathText, move: MoveRecord): MoveLine['left'] {
  const reason = move.undo_left;
  if (move.status !== 'done' || !reason || typeof reason.code !== 'string') return null;
  const gone = reason.code === 'undo.introuvable';
  return { reason, stillAt: gone ? null : paths.shorten(move.destination, PATH_MAX) };
}

export function moveLine(paths: PathText, move: MoveRecord): MoveLine {
  const left = leftBy(paths, move);
  const name = paths.last(move.source);
  const renamed = paths.last(move.destination) !== name;
  const folderOf = (path: string) => paths.parent(path) ?? path;
  return {
    id: move.id,
    name,
    source: paths.shorten(folderOf(move.source), PATH_MAX),
    destination: paths.shorten(renamed ? move.destination : folderOf(move.destination), PATH_MAX),
    size: move.size,
    // A move an undo left is no plain success: it is still "done" only because it stayed.
    stateKey: left ? 'history.laisseParAnnulation' : moveStateKey(move.status),
    tone: left ? 'alert' : moveTone(move.status),
    error: typeof move.error === 'string' && move.error !== '' ? move.error : null,
    left,
  };
}
