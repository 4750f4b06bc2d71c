// The screens that exist, by view. A view without a screen is absent from the navigation.
import type { ComponentType } from 'preact';
import type { View } from '../shell/views';
import { About } from './About';
import { Analysis } from './Analysis';
import { Dashboard } from './Dashboard';
import { Duplicates } from './duplicates/Duplicates';
import { History } from './history/History';
import { Locations } from './Locations';
import { Onboarding } from './Onboarding';
import { PlanView } from './Plan';
import { Rules } from './rules/Rules';
import { Search } from './search/Search';
import { Settings } from './settings/Settings';

export const SCREENS: Partial<Record<View, ComponentType>> = {
  accueil: Onboarding,
  dashboard: Dashboard,
  analyse: Analysis,
  plan: PlanView,
  recherche: Search,
  emplacements: Locations,
  regles: Rules,
  doublons: Duplicates,
  historique: History,
  reglages: Settings,
  apropos: About,
};

export const SCREEN_VIEWS: ReadonlySet<View> = new Set(Object.keys(SCREENS) as View[]);
