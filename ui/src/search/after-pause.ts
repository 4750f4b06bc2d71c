// Asking the program once the user stops typing: each request replaces the one before, is sent
// only after a pause without a new one, and only the answer of the latest request is delivered
// (an earlier answer that arrives late is dropped). The rename preview and the name check of the
// creation panel work this way.

export type Outcome<T> = { ok: true; value: T } | { ok: false; error: unknown };

/** What the pauses wait on; tests may hand their own. */
export interface Clock {
  schedule(run: () => void, ms: number): unknown;
  unschedule(handle: unknown): void;
}

/** The page's timers. */
export const TIMERS: Clock = {
  schedule: (run, ms) => setTimeout(run, ms),
  unschedule: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

export interface AfterPause {
  /** Replaces the waiting request; `deliver` gets its outcome if no newer request came meanwhile. */
  ask<T>(request: () => Promise<T>, deliver: (outcome: Outcome<T>) => void): void;
  /** Forgets the waiting request and any answer still on its way. */
  drop(): void;
}

export function afterPause(ms: number, clock: Clock = TIMERS): AfterPause {
  let latest = 0;
  let timer: unknown = null;
  const clear = () => {
    if (timer !== null) clock.unschedule(timer);
    timer = null;
  };
  return {
    ask(request, deliver) {
      latest += 1;
      const id = latest;
      clear();
      timer = clock.schedule(async () => {
        timer = null;
        let outcome: Outcome<Awaited<ReturnType<typeof request>>>;
        try {
          outcome = { ok: true, value: await request() };
        } catch (error) {
          outcome = { ok: false, error };
        }
        if (id === latest) deliver(outcome);
      }, ms);
    },
    drop() {
      latest += 1;
      clear();
    },
  };
}
