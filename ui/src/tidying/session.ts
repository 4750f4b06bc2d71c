// The state of one tidying session, from the analysis of a folder to the report of its run,
// and the only function that changes it. Every change is an action; the asynchronous steps
// (tidying/session-runner.ts) dispatch them, the screens read the state.
//
// `epoch` names the current plan's origin: it moves on when an analysis starts, when a plan
// that cannot be rebuilt is installed and when the session ends. A build that finishes under
// an older epoch is dropped, so that it cannot bring back the plan of a session the user left.
import type { ExecutionResult, OperationSummary, Plan, ScanResult } from '../records';
import type { LostRun } from './lost-run';

export interface TidyingState {
  epoch: number;
  /** The analysis the plan was built from. */
  scan: ScanResult | null;
  plan: Plan | null;
  /** The plan was built from `scan` and can be rebuilt after a change of the user's choices. */
  rebuildable: boolean;
  /** Directories the user chose to tidy as a whole. */
  directories: string[];
  /** Source path → favourite folder the user sent it to. */
  sends: Record<string, string>;
  /** The report of the last run of the plan. */
  report: ExecutionResult | null;
  /** A rebuild of the plan is running. */
  rebuilding: boolean;
  /** The plan is being carried out. */
  running: boolean;
  /** The run of the plan got no answer: what the journal says of it. */
  lost: LostRun | null;
}

export const NO_SESSION: TidyingState = {
  epoch: 0,
  scan: null,
  plan: null,
  rebuildable: false,
  directories: [],
  sends: {},
  report: null,
  rebuilding: false,
  running: false,
  lost: null,
};

/** A new plan, or a change applied to the plan as it is when the action is handled. */
export type PlanEdit = Plan | ((current: Plan) => Plan);

export type TidyingAction =
  | { type: 'analysis-started' }
  | { type: 'analysed'; epoch: number; scan: ScanResult; plan: Plan }
  | { type: 'rebuild-started' }
  | {
      type: 'rebuilt';
      epoch: number;
      scan: ScanResult;
      directories: string[];
      sends: Record<string, string>;
      plan: Plan;
    }
  | { type: 'rebuild-ended' }
  | { type: 'plan-edited'; edit: PlanEdit }
  | { type: 'plan-installed'; plan: Plan | null }
  | { type: 'run-started' }
  | { type: 'run-ended'; report?: ExecutionResult }
  | { type: 'report-set'; report: ExecutionResult | null }
  | { type: 'run-lost'; location: string; since: number }
  | { type: 'journal-reading' }
  | { type: 'journal-read'; operation: OperationSummary | null; unreachable: boolean }
  | { type: 'finished' };

/** What is forgotten when a session starts or ends; the in-flight flags stay true to the work. */
function cleared(state: TidyingState): TidyingState {
  return {
    ...state,
    epoch: state.epoch + 1,
    scan: null,
    plan: null,
    rebuildable: false,
    directories: [],
    sends: {},
    report: null,
    lost: null,
  };
}

export function tidyingReducer(state: TidyingState, action: TidyingAction): TidyingState {
  switch (action.type) {
    case 'analysis-started':
    case 'finished':
      return cleared(state);
    case 'analysed':
      if (action.epoch !== state.epoch) return state;
      return { ...state, scan: action.scan, plan: action.plan, rebuildable: true };
    case 'rebuild-started':
      return state.rebuilding ? state : { ...state, rebuilding: true };
    case 'rebuilt':
      if (action.epoch !== state.epoch || !state.rebuildable) return state;
      // The analysis, the choices and the plan built from them are replaced together.
      return { ...state, scan: action.scan, directories: action.directories, sends: action.sends, plan: action.plan };
    case 'rebuild-ended':
      return state.rebuilding ? { ...state, rebuilding: false } : state;
    case 'plan-edited': {
      if (typeof action.edit !== 'function') return { ...state, plan: action.edit };
      if (!state.plan) return state;
      const plan = action.edit(state.plan);
      return plan === state.plan ? state : { ...state, plan };
    }
    case 'plan-installed':
      return { ...state, epoch: state.epoch + 1, plan: action.plan, rebuildable: false };
    case 'run-started':
      return { ...state, running: true };
    case 'run-ended':
      return { ...state, running: false, report: action.report ?? state.report };
    case 'report-set':
      return { ...state, report: action.report };
    case 'run-lost':
      return {
        ...state,
        lost: { location: action.location, since: action.since, reading: false, operation: null, unreachable: false },
      };
    case 'journal-reading':
      return state.lost ? { ...state, lost: { ...state.lost, reading: true } } : state;
    case 'journal-read':
      if (!state.lost) return state;
      return {
        ...state,
        // A later read that gets no answer keeps what an earlier one found.
        lost: {
          ...state.lost,
          reading: false,
          operation: action.operation ?? state.lost.operation,
          unreachable: action.unreachable,
        },
      };
  }
}
