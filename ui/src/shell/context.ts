// The screen context: what every screen shares (navigation, translated texts, the lists loaded
// at start, the tidying session, progress, busy flag, favourites and banners).
// App builds a new value whenever one of its parts changes.
import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import type { PathText } from '../format/path';
import type { Translator, Lang } from '../i18n/translate';
import type { CategoryInfo, ExecutionResult, Favourite, Location, Plan, ProgressEvent, Rule, ScanResult } from '../records';
import type { RebuildChanges } from '../tidying/rebuild';
import type { PlanEdit } from '../tidying/session';
import type { Theme } from '../settings/values';
import type { View } from './views';

export interface ScreenContextValue {
  tr: Translator;
  lang: Lang;
  setLang(lang: Lang): void;
  theme: Theme;
  setTheme(theme: Theme): void;
  /** Paths written with the separator of the program's platform. */
  paths: PathText;

  view: View;
  /** The main screen: where the page lands after start-up and after a finished task. */
  home: View;
  navigate(view: View): void;
  /** Starts an analysis of a folder and prepares its plan. */
  startAnalysis(path: string): void;

  categories: CategoryInfo[];
  /** The stored rules; null while they could not be read (start-up's read failed). */
  rules: Rule[] | null;
  setRules(rules: Rule[]): void;
  favourites: Favourite[];
  /** The tracked locations. */
  locations: Location[];
  /** Replaces the tracked locations and stores their paths. */
  setLocations(locations: Location[]): void;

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
  /** Leaves the tidying: forgets the report, plan and analysis and returns to the main screen. */
  finishTidying(): void;

  /** The latest progress of the task under way. */
  progress: ProgressEvent | null;
  /** A long task is under way (an analysis, a run, an undo, a duplicate search). */
  busy: boolean;
  /** Raising the flag also forgets the progress of the previous task. */
  setBusy(busy: boolean): void;
  /** The busy flag as it is now, for callbacks that outlive a render (async steps). */
  isBusy(): boolean;

  /** Asks for a folder and adds it to the favourites; null when nothing was added. */
  addFavourite(): Promise<Favourite | null>;
  removeFavourite(path: string): Promise<void>;
  showError(error: unknown): void;
  showSuccess(text: string): void;
}

export const ScreenContext = createContext<ScreenContextValue | null>(null);

export function useScreen(): ScreenContextValue {
  const value = useContext(ScreenContext);
  if (!value) throw new Error('screen outside of the application shell');
  return value;
}
