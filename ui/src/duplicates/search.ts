// The duplicate search of the current analysis and what comes of it: the report, the copies
// ticked for the quarantine, and the quarantine plan handed to the plan preview. The page
// keeps one search for its whole life, since the state outlives the screen (the program may
// still be comparing files when the user looks elsewhere); it changes only through
// `duplicatesReducer`, and belongs to the analysis it was made from: a report of an earlier
// analysis is never shown.
import type { Invoke } from '../bridge/commands';
import type { DuplicateReport, Plan, ScanResult } from '../records';
import { createStore, type ReadableStore } from '../state/store';
import { whileBusy, type BusyFlag } from '../state/while-busy';
import { duplicateCandidates } from './candidates';
import { preselection, selectedPaths, withPath } from './selection';

export interface DuplicatesState {
  /** The analysis the search ran on. */
  source: ScanResult | null;
  /** The finished search's report; a stopped search leaves none. */
  report: DuplicateReport | null;
  /** Paths ticked for the quarantine. */
  selected: ReadonlySet<string>;
  searching: boolean;
  /** The quarantine plan is being asked for. */
  quarantining: boolean;
}

export const NO_SEARCH: DuplicatesState = {
  source: null,
  report: null,
  selected: new Set(),
  searching: false,
  quarantining: false,
};

export type DuplicatesAction =
  | { type: 'search-started'; source: ScanResult }
  | { type: 'search-ended'; source: ScanResult; report?: DuplicateReport }
  | { type: 'toggled'; path: string; on: boolean }
  | { type: 'quarantine-started' }
  | { type: 'quarantine-ended' }
  | { type: 'cleared' };

export function duplicatesReducer(state: DuplicatesState, action: DuplicatesAction): DuplicatesState {
  switch (action.type) {
    case 'search-started':
      return { ...NO_SEARCH, source: action.source, searching: true };
    case 'search-ended': {
      if (action.source !== state.source) return state.searching ? { ...state, searching: false } : state;
      const report = action.report && !action.report.cancelled ? action.report : null;
      return { ...state, searching: false, report, selected: report ? preselection(report) : new Set() };
    }
    case 'toggled': {
      if (!state.report) return state;
      const selected = withPath(state.selected, action.path, action.on);
      return selected === state.selected ? state : { ...state, selected };
    }
    case 'quarantine-started':
      return { ...state, quarantining: true };
    case 'quarantine-ended':
      return state.quarantining ? { ...state, quarantining: false } : state;
    case 'cleared':
      return { ...NO_SEARCH, searching: state.searching };
  }
}

/** The report to show beside the current analysis: only one made from that very analysis. */
export function reportFor(state: DuplicatesState, scan: ScanResult | null): DuplicateReport | null {
  return scan !== null && state.source === scan ? state.report : null;
}

/** What a search needs from the page: the program, the busy flag and the error banner. */
export interface SearchHost extends BusyFlag {
  invoke: Invoke;
  showError(error: unknown): void;
}

/** What the quarantine needs: the program, and the tidying session that takes the plan. */
export interface QuarantineHost {
  invoke: Invoke;
  isBusy(): boolean;
  /** Installs the plan as one that cannot be rebuilt from the analysis. */
  installPlan(plan: Plan): void;
  /** Forgets the report of an earlier run, so that the preview, not a result, is shown. */
  clearRunReport(): void;
  openPreview(): void;
  showError(error: unknown): void;
}

export interface DuplicateSearch extends ReadableStore<DuplicatesState> {
  /** Compares the files of the analysis, unless the page is busy. */
  search(host: SearchHost, scan: ScanResult): Promise<void>;
  toggle(path: string, on: boolean): void;
  /** Asks for the plan that moves the ticked copies aside and opens it in the preview. */
  quarantine(host: QuarantineHost): Promise<boolean>;
}

export function createDuplicateSearch(): DuplicateSearch {
  const store = createStore(duplicatesReducer, NO_SEARCH);
  const { dispatch } = store;

  const search = async (host: SearchHost, scan: ScanResult) => {
    if (store.state().searching || host.isBusy()) return;
    const files = duplicateCandidates(scan);
    await whileBusy(host, async () => {
      dispatch({ type: 'search-started', source: scan });
      try {
        const report = await host.invoke('find_duplicates', { files });
        dispatch({ type: 'search-ended', source: scan, report });
      } catch (failure) {
        dispatch({ type: 'search-ended', source: scan });
        host.showError(failure);
      }
    });
  };

  const quarantine = async (host: QuarantineHost): Promise<boolean> => {
    const { source, report, selected, quarantining } = store.state();
    if (!source || !report || quarantining || host.isBusy()) return false;
    const paths = selectedPaths(report, selected);
    if (paths.length === 0) return false;
    dispatch({ type: 'quarantine-started' });
    try {
      const plan = await host.invoke('quarantine_plan', { root: source.location.path, pathsIn: paths });
      host.installPlan(plan);
      host.clearRunReport();
      dispatch({ type: 'cleared' });
      host.openPreview();
      return true;
    } catch (failure) {
      host.showError(failure);
      return false;
    } finally {
      dispatch({ type: 'quarantine-ended' });
    }
  };

  return {
    state: store.state,
    subscribe: store.subscribe,
    search,
    toggle: (path, on) => dispatch({ type: 'toggled', path, on }),
    quarantine,
  };
}
