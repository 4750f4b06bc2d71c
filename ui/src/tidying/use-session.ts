// The tidying session as a Preact hook: one session for the life of the page, its state as
// rendered, and its steps as functions that keep their identity across renders.
import { useRef, useState } from 'preact/hooks';
import { NO_SESSION, type TidyingState } from './session';
import { createTidyingSession, type TidyingHost, type TidyingSession } from './session-runner';

export function useTidyingSession(host: TidyingHost): { state: TidyingState; session: TidyingSession } {
  // The steps read the host of the latest render (its translator, its callbacks).
  const latestHost = useRef(host);
  latestHost.current = host;
  const [state, setState] = useState<TidyingState>(NO_SESSION);
  const [session] = useState(() => createTidyingSession(() => latestHost.current, setState));
  return { state, session };
}
