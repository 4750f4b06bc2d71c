// The answer of a request asked after a pause (see search/after-pause): each change of `key`
// asks `request` again once the changes stop, and only the latest answer is kept. A null
// request asks nothing and forgets the one waiting. The rename preview and the name check of
// the creation panel read the program this way.
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { afterPause } from '../../search/after-pause';

export interface PausedAnswer<T> {
  /** The latest answer; null before the first one and after a failure. */
  value: T | null;
  /** The failure of the latest request, boxed so that any thrown value shows. */
  failure: { value: unknown } | null;
  /** A request is waiting for the pause or for its answer. */
  pending: boolean;
  /** How many answers (or failures) have arrived: tells one answer from the next. */
  answered: number;
}

export function useAfterPause<T>(ms: number, key: string, request: (() => Promise<T>) | null): PausedAnswer<T> {
  const [answer, setAnswer] = useState<PausedAnswer<T>>({
    value: null,
    failure: null,
    pending: request !== null,
    answered: 0,
  });
  const pause = useMemo(() => afterPause(ms), []);
  const latest = useRef(request);
  latest.current = request;

  useEffect(() => {
    const ask = latest.current;
    if (ask === null) {
      pause.drop();
      setAnswer((a) => (a.pending ? { ...a, pending: false } : a));
      return;
    }
    setAnswer((a) => (a.pending ? a : { ...a, pending: true }));
    pause.ask(ask, (outcome) =>
      setAnswer((a) => ({
        value: outcome.ok ? outcome.value : null,
        failure: outcome.ok ? null : { value: outcome.error },
        pending: false,
        answered: a.answered + 1,
      })),
    );
  }, [key]);
  useEffect(() => () => pause.drop(), [pause]);

  return answer;
}
