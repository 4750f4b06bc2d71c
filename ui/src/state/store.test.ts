import { describe, expect, it } from 'vitest';
import { createStore } from './store';

type Action = { type: 'add'; n: number } | { type: 'same' } | { type: 'reset' };

/** A counter whose "same" action and adding 0 change nothing. */
function counter(state: { n: number }, action: Action): { n: number } {
  switch (action.type) {
    case 'add':
      return action.n === 0 ? state : { n: state.n + action.n };
    case 'same':
      return state;
    case 'reset':
      return { n: 0 };
  }
}

describe('store', () => {
  it('starts from its initial state and is readable at once after each change', () => {
    const initial = { n: 1 };
    const store = createStore(counter, initial);
    expect(store.state()).toBe(initial);
    store.dispatch({ type: 'add', n: 2 });
    expect(store.state()).toEqual({ n: 3 });
    store.dispatch({ type: 'add', n: 4 });
    expect(store.state()).toEqual({ n: 7 });
  });

  it('tells every listener of each change, in order, with the new state', () => {
    const store = createStore(counter, { n: 0 });
    const first: number[] = [];
    const second: number[] = [];
    store.subscribe((s) => first.push(s.n));
    store.subscribe((s) => second.push(s.n));
    store.dispatch({ type: 'add', n: 1 });
    store.dispatch({ type: 'add', n: 2 });
    expect(first).toEqual([1, 3]);
    expect(second).toEqual([1, 3]);
  });

  it('tells nobody of an action that leaves the state as it was', () => {
    const store = createStore(counter, { n: 5 });
    const heard: number[] = [];
    store.subscribe((s) => heard.push(s.n));
    const before = store.state();
    store.dispatch({ type: 'same' });
    store.dispatch({ type: 'add', n: 0 });
    expect(heard).toEqual([]);
    expect(store.state()).toBe(before);
    // An equal but new state is a change.
    store.dispatch({ type: 'reset' });
    store.dispatch({ type: 'reset' });
    expect(heard).toEqual([0, 0]);
  });

  it('stops telling a listener once it unsubscribed, the others still hear', () => {
    const store = createStore(counter, { n: 0 });
    const gone: number[] = [];
    const kept: number[] = [];
    const stop = store.subscribe((s) => gone.push(s.n));
    store.subscribe((s) => kept.push(s.n));
    store.dispatch({ type: 'add', n: 1 });
    stop();
    stop();
    store.dispatch({ type: 'add', n: 1 });
    expect(gone).toEqual([1]);
    expect(kept).toEqual([1, 2]);
  });

  it('tells each listener the latest state once when a listener changes it again, and a stopped one nothing', () => {
    const store = createStore(counter, { n: 0 });
    const heard: string[] = [];
    let stopOther = () => {};
    store.subscribe((s) => {
      heard.push(`first ${s.n}`);
      if (s.n === 1) store.dispatch({ type: 'add', n: 10 });
      if (s.n === 11) stopOther();
    });
    store.subscribe((s) => heard.push(`second ${s.n}`));
    stopOther = store.subscribe((s) => heard.push(`other ${s.n}`));
    store.dispatch({ type: 'add', n: 1 });
    // The change made by the first listener is told at once; the second hears only the latest
    // state, never the one it replaced; the one stopped during the round hears nothing.
    expect(heard).toEqual(['first 1', 'first 11', 'second 11']);
    expect(store.state()).toEqual({ n: 11 });
  });
});
