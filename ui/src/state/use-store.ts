// A store's state as a component renders it: the component renders again after every change,
// from the moment it shows (a change made before its first effect ran is not missed).
import { useEffect, useState } from 'preact/hooks';
import type { ReadableStore } from './store';

export function useStoreState<S>(store: ReadableStore<S>): S {
  const [state, setState] = useState<S>(store.state);
  useEffect(() => {
    setState(store.state());
    return store.subscribe(setState);
  }, [store]);
  return state;
}
