// One line of an operation's moves as the history shows it: the file's name, where it was and
// where it went (shortened), its size, its state and the error that stopped it.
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
  return {
    id: move.id,
    name: paths.last(move.source),
    source: paths.shorten(move.source, PATH_MAX),
    destination: paths.shorten(move.destination, PATH_MAX),
    size: move.size,
    stateKey: moveStateKey(move.status),
    tone: moveTone(move.status),
    error: typeof move.error === 'string' && move.error !== '' ? move.error : null,
  };
}
