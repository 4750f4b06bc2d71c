// The operations that recovery at start-up marked interrupted, found in the journal by the
// notes that name them, so that the recovery banner can name their folder and offer to undo
// what they moved before the program stopped.
import type { Msg, OperationSummary } from '../records';

/** The ids the "operation marked interrupted" notes name, in the order of the notes. */
export function interruptedIds(notes: readonly Msg[]): string[] {
  const ids: string[] = [];
  for (const note of notes) {
    if (note?.code !== 'reprise.marquee' || !Array.isArray(note.params)) continue;
    const named = note.params.find((p) => Array.isArray(p) && p[0] === 'operation');
    if (named && typeof named[1] === 'string' && !ids.includes(named[1])) ids.push(named[1]);
  }
  return ids;
}

/** Those of the listed operations the notes name and that still have something to undo. */
export function interruptedOperations(notes: readonly Msg[], history: readonly OperationSummary[]): OperationSummary[] {
  const byId = new Map(history.map((op) => [op.id, op]));
  return interruptedIds(notes)
    .map((id) => byId.get(id))
    .filter((op): op is OperationSummary => op !== undefined && op.undoable === true && op.status !== 'undone');
}
