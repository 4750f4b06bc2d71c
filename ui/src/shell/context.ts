// The screen context: what every screen shares (navigation, translated texts, the lists loaded
// at start, the current analysis and plan, progress, busy flag, favourites and banners).
// App builds a new value whenever one of its parts changes.
import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import type { Translator, Lang } from '../i18n/translate';
import type { CategoryInfo, ExecutionResult, Favori, Location, Plan, ProgressEvent, Rule, ScanResult } from '../records';
import type { RebuildChanges } from '../tidying/rebuild';
import type { Theme } from '../settings/values';
import type { View } from './views';

export interface ScreenContextValue {
  tr: Translator;
  lang: Lang;
  setLang(lang: Lang): void;
  theme: Theme;
  setTheme(theme: Theme): void;

  view: View;
  /** The main screen: where the page lands after start-up and after a finished task. */
  home: View;
  aller(view: View): void;
  /** Starts an analysis of a folder and prepares its plan. */
  analyser(path: string): void;

  categories: CategoryInfo[];
  rules: Rule[];
  setRules(rules: Rule[]): void;
  favoris: Favori[];
  emplacements: Location[];
  /** Replaces the tracked locations and stores their paths. */
  setEmplacements(locations: Location[]): void;

  analyse: ScanResult | null;
  plan: Plan | null;
  /** Installs a plan that cannot be rebuilt from the current analysis. */
  setPlan(plan: Plan | null): void;
  /**
   * Replaces the plan without changing whether it can be rebuilt; given a function, applies it
   * to the plan as it is at that moment (so that quick successive changes all count).
   */
  modifierPlan(plan: Plan | ((current: Plan) => Plan)): void;
  planModifiable: boolean;
  /** Directories the user chose to tidy as a whole. */
  dossiersChoisis: string[];
  /** Source path → favourite folder the user sent it to. */
  envois: Record<string, string>;
  /**
   * Rebuilds the plan from the current analysis after a change of directories, categories or
   * sends, keeping the selection; resolves false (the error shown, nothing changed) on failure.
   */
  reconstruirePlan(changes: RebuildChanges): Promise<boolean>;
  /** A rebuild is running. */
  reconstruction: boolean;
  /** The report of the last run of the plan. */
  rapport: ExecutionResult | null;
  setRapport(report: ExecutionResult | null): void;
  /** Runs the current plan; the report lands in `rapport`. */
  executer(): void;
  /** The current plan is being carried out. */
  execution: boolean;
  /** Leaves the tidying: forgets the report, plan and analysis and returns to the main screen. */
  terminer(): void;

  progression: ProgressEvent | null;
  occupe: boolean;
  setOccupe(busy: boolean): void;

  /** Asks for a folder and adds it to the favourites; null when nothing was added. */
  ajouterFavori(): Promise<Favori | null>;
  retirerFavori(path: string): Promise<void>;
  erreur(error: unknown): void;
  succes(text: string): void;
}

export const ScreenContext = createContext<ScreenContextValue | null>(null);

export function useScreen(): ScreenContextValue {
  const value = useContext(ScreenContext);
  if (!value) throw new Error('screen outside of the application shell');
  return value;
}
