// The tidying session as the screens see it: the analysis, its plan and the user's choices, the
// run and its report, with the steps that change them; and the page's one duplicate search,
// which belongs to the analysis it was made from.
import { createContext } from 'preact';
import type { DuplicateSearch } from '../../duplicates/search';
import type { ExecutionResult, Plan, ScanResult } from '../../records';
import type { LostRun } from '../../tidying/lost-run';
import type { RebuildChanges } from '../../tidying/rebuild';
import type { PlanEdit } from '../../tidying/session';
import { useRequired } from './required';

export interface SessionValue {
  /** Starts an analysis of a folder and prepares its plan. */
  startAnalysis(path: string): void;
  /** The analysis of the tidying session. */
  scan: ScanResult | null;
  plan: Plan | null;
  /** Installs a plan that cannot be rebuilt from the current analysis. */
  installPlan(plan: Plan | null): void;
  /**
   * Replaces the plan without changing whether it can be rebuilt; given a function, applies it
   * to the plan as it is at that moment (so that quick successive changes all count).
   */
  updatePlan(edit: PlanEdit): void;
  /** The plan was built from `scan` and `rebuildPlan` can rebuild it. */
  planRebuildable: boolean;
  /** Directories the user chose to tidy as a whole. */
  chosenDirectories: string[];
  /** Source path → favourite folder the user sent it to. */
  sends: Record<string, string>;
  /**
   * Rebuilds the plan from the current analysis after a change of directories, categories or
   * sends, keeping the selection; resolves false (the error shown, nothing changed) on failure.
   */
  rebuildPlan(changes: RebuildChanges): Promise<boolean>;
  /** A rebuild is running. */
  rebuilding: boolean;
  /** The report of the last run of the plan. */
  report: ExecutionResult | null;
  setReport(report: ExecutionResult | null): void;
  /** Runs the current plan; the report lands in `report`. */
  runPlan(): void;
  /** The current plan is being carried out. */
  running: boolean;
  /** The run got no answer: what the journal says of it. */
  lostRun: LostRun | null;
  /** Reads the journal again for a run that got no answer. */
  rereadJournal(): void;
  /** Leaves the tidying: forgets the report, plan and analysis and returns to the main screen. */
  finishTidying(): void;
  /** The duplicate search of the page, kept while the user looks elsewhere. */
  duplicates: DuplicateSearch;
}

export const SessionContext = createContext<SessionValue | null>(null);

export function useSession(): SessionValue {
  return useRequired(SessionContext, 'useSession');
}
