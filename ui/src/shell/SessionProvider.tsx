// Provides the tidying session and the duplicate search. Only this component follows the
// session's store, so a change of the plan renders again only what reads the session.
import type { ComponentChildren } from 'preact';
import { useMemo } from 'preact/hooks';
import type { DuplicateSearch } from '../duplicates/search';
import { useStoreState } from '../state/use-store';
import type { TidyingSession } from '../tidying/session-runner';
import { SessionContext, type SessionValue } from './context/session';

interface Props {
  session: TidyingSession;
  duplicates: DuplicateSearch;
  children: ComponentChildren;
}

export function SessionProvider({ session, duplicates, children }: Props) {
  const state = useStoreState(session);
  const value = useMemo(
    (): SessionValue => ({
      startAnalysis: (path) => void session.analyse(path),
      scan: state.scan,
      plan: state.plan,
      installPlan: session.installPlan,
      updatePlan: session.updatePlan,
      planRebuildable: state.rebuildable,
      chosenDirectories: state.directories,
      sends: state.sends,
      rebuildPlan: session.rebuild,
      rebuilding: state.rebuilding,
      report: state.report,
      setReport: session.setReport,
      runPlan: () => void session.run(),
      running: state.running,
      lostRun: state.lost,
      rereadJournal: () => void session.rereadJournal(),
      finishTidying: session.finish,
      duplicates,
    }),
    [state, session, duplicates],
  );
  return <SessionContext.Provider value={value}>{children}</SessionContext.Provider>;
}
