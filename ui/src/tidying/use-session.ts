// The tidying session of the page as a Preact hook: one session for the life of the page,
// whose steps keep their identity across renders and read the host of the latest render. Its
// state is followed where it is shown (shell/SessionProvider.tsx), not here.
import { useRef, useState } from 'preact/hooks';
import { createTidyingSession, type TidyingHost, type TidyingSession } from './session-runner';

export function useTidyingSession(host: TidyingHost): TidyingSession {
  const latestHost = useRef(host);
  latestHost.current = host;
  const [session] = useState(() => createTidyingSession(() => latestHost.current));
  return session;
}
