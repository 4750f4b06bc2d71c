// The duplicate search and what comes of it: the report, the copies ticked for the quarantine,
// and the quarantine plan handed to the plan preview. A search looks at the files of the
// current analysis (the default) or at every file below the places the user chose; either way
// the user's keep rule goes with it. The page keeps one search for its whole life, since the
// state outlives the screen (the program may still be comparing files when the user looks
// elsewhere); it changes only through `duplicatesReducer`. A report made from an analysis
// belongs to that analysis: a report of an earlier one is never shown.
import type { Invoke } from '../bridge/commands';
import type { DuplicateReport, KeepRule, Plan, ScanResult } from '../records';
import { createStore, type ReadableStore } from '../state/store';
import { whileBusy, type BusyFlag } from '../state/while-busy';
import { duplicateCandidates } from './candidates';
import { preselection, selectedPaths, tickLeavesNoCopy, withPath } from './selection';

/** What a search looks at. */
export type DuplicateSource =
  { kind: 'analysis'; scan: ScanResult } | { kind: 'places'; places: readonly string[]; includeHidden: boolean };

export interface DuplicatesState {
  /** What the search looked at. */
  source: DuplicateSource | null;
  /** The finished search's report; a stopped search leaves none. */
  report: DuplicateReport | null;
  /** Paths ticked for the quarantine. */
  selected: ReadonlySet<string>;
  searching: boolean;
  /** The quarantine plan is being asked for. */
  quarantining: boolean;
  /** The name of the file last refused a tick, being the last of its set left in place. */
  lastStays: string | null;
}

export const NO_SEARCH: DuplicatesState = {
  source: null,
  report: null,
  selected: new Set(),
  searching: false,
  quarantining: false,
  lastStays: null,
};

export type DuplicatesAction =
  | { type: 'search-started'; source: DuplicateSource }
  | { type: 'search-ended'; source: DuplicateSource; report?: DuplicateReport }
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
      const last = action.on ? tickLeavesNoCopy(state.report, state.selected, action.path) : null;
      if (last) return { ...state, lastStays: last.name };
      const selected = withPath(state.selected, action.path, action.on);
      if (selected === state.selected && state.lastStays === null) return state;
      return { ...state, selected, lastStays: null };
    }
    case 'quarantine-started':
      return { ...state, quarantining: true };
    case 'quarantine-ended':
      return state.quarantining ? { ...state, quarantining: false } : state;
    case 'cleared':
      return { ...NO_SEARCH, searching: state.searching };
  }
}

/**
 * The report to show beside the current analysis: one of the chosen places, or one made from
 * that very analysis.
 */
export function reportFor(state: DuplicatesState, scan: ScanResult | null): DuplicateReport | null {
  const { source } = state;
  if (source?.kind === 'places') return state.report;
  return scan !== null && source?.kind === 'analysis' && source.scan === scan ? state.report : null;
}

/** The arguments of `find_duplicates` for a search of `source` with `keep`. */
export function searchArguments(source: DuplicateSource, keep: KeepRule | null) {
  const rule = keep ? { keep } : {};
  if (source.kind === 'analysis') return { files: duplicateCandidates(source.scan), ...rule };
  return { places: [...source.places], includeHidden: source.includeHidden, ...rule };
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
  /** Compares the files of `source`, keeping the copies `keep` names, unless the page is busy. */
  search(host: SearchHost, source: DuplicateSource, keep?: KeepRule | null): Promise<void>;
  toggle(path: string, on: boolean): void;
  /** Asks for the plan that moves the ticked copies aside and opens it in the preview. */
  quarantine(host: QuarantineHost): Promise<boolean>;
}

export function createDuplicateSearch(): DuplicateSearch {
  const store = createStore(duplicatesReducer, NO_SEARCH);
  const { dispatch } = store;

  const search = async (host: SearchHost, source: DuplicateSource, keep: KeepRule | null = null) => {
    if (store.state().searching || host.isBusy()) return;
    const args = searchArguments(source, keep);
    await whileBusy(host, async () => {
      dispatch({ type: 'search-started', source });
      try {
        const report = await host.invoke('find_duplicates', args);
        dispatch({ type: 'search-ended', source, report });
      } catch (failure) {
        dispatch({ type: 'search-ended', source });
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
      // Each copy goes to the quarantine folder of the place it was found in.
      const plan = await host.invoke(
        'quarantine_plan',
        source.kind === 'analysis'
          ? { root: source.scan.location.path, pathsIn: paths }
          : { places: [...source.places], pathsIn: paths },
      );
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
