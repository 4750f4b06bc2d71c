// The asynchronous steps of a tidying session: analyse a folder and build its plan, rebuild the
// plan after a change of the user's choices, run it, and leave. The state lives in the
// session's store, changed only through `tidyingReducer`, and is readable at once after each
// change: a rebuild queued behind another starts from what the previous one left, not from the
// last rendered state. What belongs to the whole page (busy flag, progress, banners,
// navigation) stays with the host, the application shell.
import type { Invoke, InvokeKept } from '../bridge/commands';
import { isNoAnswer } from '../bridge/transport';
import type { Translator } from '../i18n/translate';
import type { Plan, ExecutionResult } from '../records';
import type { View } from '../shell/views';
import { createStore, type ReadableStore } from '../state/store';
import { whileBusy, type BusyFlag } from '../state/while-busy';
import { buildPlan, readPolicy } from './build';
import { findLostOperation } from './lost-run';
import { applyChanges, type RebuildChanges } from './rebuild';
import { NO_SESSION, tidyingReducer, type PlanEdit, type TidyingAction, type TidyingState } from './session';

/** What the session needs from the page around it; read again at every step. */
export interface TidyingHost extends BusyFlag {
  invoke: Invoke;
  invokeKept: InvokeKept;
  /** The translator of the moment (its folder names go to the engine). */
  translator: Translator;
  /** The main screen, shown after a failed analysis and after the session ends. */
  home: View;
  clearProgress(): void;
  navigate(view: View): void;
  showError(error: unknown): void;
  clearError(): void;
  /** Forgets the notice of a watched folder that changed (its analysis is starting or moot). */
  dismissWatch(): void;
}

export interface TidyingSession extends ReadableStore<TidyingState> {
  /** Starts a new session: analyses the folder, builds its plan and shows it. */
  analyse(path: string): Promise<void>;
  /**
   * Rebuilds the plan from the current analysis after a change of directories, categories or
   * sends, keeping the selection; rebuilds run one after the other. Resolves false (the error
   * shown, nothing changed) on failure, or when there is no plan to rebuild any more.
   */
  rebuild(changes: RebuildChanges): Promise<boolean>;
  /**
   * Runs the current plan unless the page is busy; the report lands in the state. When no
   * answer comes, the state says so (`lost`) and the journal is read for what it did.
   */
  run(): Promise<void>;
  /** Reads the journal again for a run that got no answer. */
  rereadJournal(): Promise<void>;
  /** Ends the session and returns to the main screen. */
  finish(): void;
  /** Replaces the plan, or changes it as it is at that moment; whether it can be rebuilt stays. */
  updatePlan(edit: PlanEdit): void;
  /** Installs a plan that cannot be rebuilt from the current analysis. */
  installPlan(plan: Plan | null): void;
  setReport(report: ExecutionResult | null): void;
}

export function createTidyingSession(host: () => TidyingHost): TidyingSession {
  const store = createStore<TidyingState, TidyingAction>(tidyingReducer, NO_SESSION);
  const { dispatch } = store;
  let rebuilds: Promise<unknown> = Promise.resolve();

  const analyse = async (path: string) => {
    const start = host();
    try {
      await whileBusy(start, async () => {
        dispatch({ type: 'analysis-started' });
        const epoch = store.state().epoch;
        start.dismissWatch();
        start.clearError();
        start.navigate('analyse');
        try {
          // The stored policy is asked for beside the analysis; the analysis goes on to
          // `build_plan` as it came, and the page reads it while the program builds the plan.
          const policy = readPolicy(start.invoke);
          policy.catch(() => undefined); // awaited once the analysis is in; left alone when it fails
          const kept = await host().invokeKept('scan_location', { path });
          const building = buildPlan(host().invoke, host().translator, kept, [], {}, null, await policy);
          building.catch(() => undefined); // awaited below, unless reading the analysis fails
          const scan = await kept.read();
          const plan = await building;
          dispatch({ type: 'analysed', epoch, scan, plan });
          if (store.state().epoch === epoch) host().navigate('plan');
        } catch (failure) {
          host().navigate(host().home);
          host().showError(failure);
        }
      });
    } finally {
      host().clearProgress();
    }
  };

  const rebuildNow = async (changes: RebuildChanges): Promise<boolean> => {
    const { scan, directories, sends, plan: previous, epoch, rebuildable } = store.state();
    if (!scan || !rebuildable) return false;
    const next = applyChanges({ scan, directories, sends }, changes);
    dispatch({ type: 'rebuild-started' });
    try {
      const { invoke, translator } = host();
      const plan = await buildPlan(invoke, translator, next.scan, next.directories, next.sends, previous);
      dispatch({ type: 'rebuilt', epoch, ...next, plan });
      return store.state().plan === plan;
    } catch (failure) {
      host().showError(failure);
      return false;
    } finally {
      dispatch({ type: 'rebuild-ended' });
    }
  };

  const rebuild = (changes: RebuildChanges): Promise<boolean> => {
    const step = () => rebuildNow(changes);
    const result = rebuilds.then(step, step);
    rebuilds = result;
    return result;
  };

  /** How many of the newest operations are searched for a run that got no answer. */
  const LOST_SEARCH = 20;

  const rereadJournal = async () => {
    const lost = store.state().lost;
    if (!lost || lost.reading) return;
    dispatch({ type: 'journal-reading' });
    try {
      const history = await host().invoke('history', { limit: LOST_SEARCH });
      const list = Array.isArray(history) ? history : [];
      dispatch({
        type: 'journal-read',
        operation: findLostOperation(list, lost.location, lost.since),
        unreachable: false,
      });
    } catch {
      dispatch({ type: 'journal-read', operation: null, unreachable: true });
    }
  };

  const run = async () => {
    const plan = store.state().plan;
    const start = host();
    if (!plan || start.isBusy()) return;
    try {
      await whileBusy(start, async () => {
        dispatch({ type: 'run-started' });
        start.clearError();
        const since = Date.now();
        try {
          const report = await host().invoke('execute_plan', { plan });
          dispatch({ type: 'run-ended', report });
        } catch (failure) {
          dispatch({ type: 'run-ended' });
          if (!isNoAnswer(failure)) {
            host().showError(failure);
            return;
          }
          // Items may have moved: what happened is the journal's to say.
          dispatch({ type: 'run-lost', location: plan.location_path, since });
          await rereadJournal();
        }
      });
    } finally {
      host().clearProgress();
    }
  };

  return {
    state: store.state,
    subscribe: store.subscribe,
    analyse,
    rebuild,
    run,
    rereadJournal,
    finish: () => {
      dispatch({ type: 'finished' });
      host().navigate(host().home);
    },
    updatePlan: (edit) => dispatch({ type: 'plan-edited', edit }),
    installPlan: (plan) => dispatch({ type: 'plan-installed', plan }),
    setReport: (report) => dispatch({ type: 'report-set', report }),
  };
}
