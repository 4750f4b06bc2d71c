// A run whose answer never came: the program stopped (or the connection to it broke) while it
// was carrying the plan out, so some items may have moved and others not. Only the journal can
// tell; the page reads it again and shows what it says, never the preview as if nothing moved.
import type { OperationSummary } from '../records';

/** How far back, before the page asked for the run, the journal's start of it may lie. */
const CLOCK_SLACK_MS = 2000;

export interface LostRun {
  /** The folder the plan was working on. */
  location: string;
  /** When the page asked for the run (milliseconds since the epoch). */
  since: number;
  /** The journal is being read. */
  reading: boolean;
  /** The run as the journal lists it, once read; null until then, or when it lists none. */
  operation: OperationSummary | null;
  /** The last read of the journal got no answer either. */
  unreachable: boolean;
}

/** The newest operation on `location` that started since the run was asked for, if any. */
export function findLostOperation(
  history: readonly OperationSummary[],
  location: string,
  since: number,
): OperationSummary | null {
  let found: OperationSummary | null = null;
  for (const op of history) {
    if (op.location_path !== location || op.started_ms < since - CLOCK_SLACK_MS) continue;
    if (!found || op.started_ms > found.started_ms) found = op;
  }
  return found;
}
