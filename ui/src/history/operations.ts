// How the history screen shows one journalled operation: its label, state badge, date, place,
// counts, and whether it can still be undone.
import type { Tone } from '../components/Badge';
import { operationLabel, operationStateKey } from '../format/names';
import type { PathText } from '../format/path';
import { formatDate } from '../format/time';
import type { Translator } from '../i18n/translate';
import type { OperationSummary } from '../records';
import { operationCounts, operationTime } from '../tidying/operations';

/** Operations the history screen reads. */
export const HISTORY_LIMIT = 100;
const PLACE_MAX = 34;

const STATE_TONES: Record<string, Tone> = {
  running: 'primary',
  completed: 'success',
  interrupted: 'alert',
  undone: 'neutral',
  'partially-undone': 'alert',
};

/** The badge colour of an operation's state; an unknown state reads as completed. */
export function operationTone(status: string): Tone {
  return STATE_TONES[status] ?? 'success';
}

/** An operation can be undone while something of it is still in place and it is not undone. */
export function canUndo(op: OperationSummary): boolean {
  return op.undoable === true && op.status !== 'undone';
}

export interface OperationCard {
  label: string;
  stateKey: string;
  tone: Tone;
  date: string;
  place: string;
  counts: string[];
  undoable: boolean;
}

export function operationCard(tr: Translator, paths: PathText, op: OperationSummary, timeZone?: string): OperationCard {
  return {
    label: operationLabel(tr, paths, op),
    stateKey: operationStateKey(op.status),
    tone: operationTone(op.status),
    date: formatDate(operationTime(op), tr.lang, timeZone),
    place: paths.shorten(op.location_path, PLACE_MAX),
    counts: operationCounts(tr, op),
    undoable: canUndo(op),
  };
}
