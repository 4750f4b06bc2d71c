// The views of the interface (one shown at a time) and the side bar's entries. A view enters
// the navigation only once its screen exists; until the dashboard does, the page opens on the
// locations screen.
import type { PlanKind } from '../records';

export type View =
  | 'accueil'
  | 'dashboard'
  | 'recherche'
  | 'emplacements'
  | 'analyse'
  | 'plan'
  | 'regles'
  | 'doublons'
  | 'historique'
  | 'reglages'
  | 'apropos';

export interface NavEntry {
  view: View;
  symbol: string;
  key: string;
  group: 'nav.groupe.ranger' | 'nav.groupe.gerer';
}

/** Every entry of the side bar, in order; `available` keeps those whose screen exists. */
export const NAV_ENTRIES: readonly NavEntry[] = [
  { view: 'dashboard', symbol: '✦', key: 'nav.dashboard', group: 'nav.groupe.ranger' },
  { view: 'recherche', symbol: '⌕', key: 'nav.search', group: 'nav.groupe.ranger' },
  { view: 'emplacements', symbol: '▤', key: 'nav.locations', group: 'nav.groupe.ranger' },
  { view: 'regles', symbol: '≡', key: 'nav.rules', group: 'nav.groupe.gerer' },
  { view: 'doublons', symbol: '⧉', key: 'nav.duplicates', group: 'nav.groupe.gerer' },
  { view: 'historique', symbol: '↺', key: 'nav.history', group: 'nav.groupe.gerer' },
  { view: 'reglages', symbol: '⚙', key: 'nav.settings', group: 'nav.groupe.gerer' },
  { view: 'apropos', symbol: 'ⓘ', key: 'nav.apropos', group: 'nav.groupe.gerer' },
];

/** The screen each kind of plan is prepared from: a tidying from the dashboard, a quarantine
 *  from the duplicates, a send or a rename from the search. */
const PLAN_ORIGINS: Record<PlanKind, View> = {
  rangement: 'dashboard',
  quarantaine: 'doublons',
  envoi: 'recherche',
  renommage: 'recherche',
};

/**
 * The side bar entry marked current while `view` is shown: the analysis belongs to the
 * dashboard, the plan to the screen its kind is prepared from (`planKind`, the current plan's).
 */
export function navOwner(view: View, planKind: PlanKind | null = null): View {
  if (view === 'analyse') return 'dashboard';
  if (view === 'plan')
    return planKind && Object.prototype.hasOwnProperty.call(PLAN_ORIGINS, planKind)
      ? PLAN_ORIGINS[planKind]
      : 'dashboard';
  return view;
}

/** The entries whose screens exist, given the set of views the page can show. */
export function availableEntries(views: ReadonlySet<View>): NavEntry[] {
  return NAV_ENTRIES.filter((entry) => views.has(entry.view));
}

/** The view the page lands on after start-up and after finishing a task: the dashboard when it exists. */
export function homeView(views: ReadonlySet<View>): View {
  return views.has('dashboard') ? 'dashboard' : 'emplacements';
}
