// One line of an operation's moves as the history shows it: the file's name, the folder it was
// in and the folder it went to (shortened; the name is not written again, unless it changed on
// the way, when the new name ends the destination), its size, its state and the error that
// stopped it.
import type { Tone } from '../components/Badge';
import { moveStateKey } from '../format/names';
import type { PathText } from '../format/path';
import type { MoveRecord } from '../records';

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
}

export function moveLine(paths: PathText, move: MoveRecord): MoveLine {
  const name = paths.last(move.source);
  const renamed = paths.last(move.destination) !== name;
  const folderOf = (path: string) => paths.parent(path) ?? path;
  return {
    id: move.id,
    name,
    source: paths.shorten(folderOf(move.source), PATH_MAX),
    destination: paths.shorten(renamed ? move.destination : folderOf(move.destination), PATH_MAX),
    size: move.size,
    stateKey: moveStateKey(move.status),
    tone: moveTone(move.status),
    error: typeof move.error === 'string' && move.error !== '' ? move.error : null,
  };
}
