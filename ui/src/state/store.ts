// The one shape of the page's long-lived state: a value that changes only through its reducer,
// is readable at once after each change (a step queued behind another starts from what that
// one left, not from the last render), and tells its listeners the new state after every
// change. An action the reducer answers with the very same state is no change: nobody hears
// of it. A listener that changes the state again makes the others hear only the latest.

/** What a component or a step reads: the state now, and the changes to come. */
export interface ReadableStore<S> {
  state(): S;
  /** Calls `listener` with the new state after every change; returns the way to stop. */
  subscribe(listener: (state: S) => void): () => void;
}

export interface Store<S, A> extends ReadableStore<S> {
  dispatch(action: A): void;
}

export function createStore<S, A>(reducer: (state: S, action: A) => S, initial: S): Store<S, A> {
  let state = initial;
  let changes = 0;
  const listeners = new Set<(state: S) => void>();
  return {
    state: () => state,
    dispatch(action) {
      const next = reducer(state, action);
      if (next === state) return;
      state = next;
      const change = (changes += 1);
      for (const listener of [...listeners]) {
        // A listener dispatched again: that change has told everyone of the latest state.
        if (changes !== change) return;
        // One that stopped meanwhile is not told.
        if (listeners.has(listener)) listener(state);
      }
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
  };
}
