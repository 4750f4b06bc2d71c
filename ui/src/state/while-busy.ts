// The busy flag of the page keeps two long tasks (an analysis, a run, an undo, a duplicate
// search) from starting together. Every task raises it through `whileBusy`, which brings it
// down however the task ends, so that a failure never leaves the page stuck as busy.

export interface BusyFlag {
  /** The flag as it is now, for callbacks that outlive a render. */
  isBusy(): boolean;
  setBusy(busy: boolean): void;
}

/** Runs `task` with the flag raised, and lowers it once the task has ended, failed or not. */
export async function whileBusy<T>(flag: Pick<BusyFlag, 'setBusy'>, task: () => Promise<T>): Promise<T> {
  flag.setBusy(true);
  try {
    return await task();
  } finally {
    flag.setBusy(false);
  }
}
