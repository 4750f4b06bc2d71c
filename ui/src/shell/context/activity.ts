// What the page as a whole is doing: the busy flag of the long tasks and the latest progress
// the program reported. It changes with every progress frame, so only what shows progress or
// depends on the flag reads it.
import { createContext } from 'preact';
import type { ProgressEvent } from '../../records';
import type { BusyFlag } from '../../state/while-busy';
import { useRequired } from './required';

export interface ActivityValue extends BusyFlag {
  /** A long task is under way (an analysis, a run, an undo, a duplicate search). */
  busy: boolean;
  /** The latest progress of the task under way. */
  progress: ProgressEvent | null;
}

export const ActivityContext = createContext<ActivityValue | null>(null);

export function useActivity(): ActivityValue {
  return useRequired(ActivityContext, 'useActivity');
}
