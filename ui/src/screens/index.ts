// The screens that exist, by view. A view without a screen is absent from the navigation.
import type { ComponentType } from 'preact';
import type { View } from '../shell/views';
import { About } from './About';
import { Locations } from './Locations';
import { Onboarding } from './Onboarding';
import { Settings } from './Settings';

export const SCREENS: Partial<Record<View, ComponentType>> = {
  accueil: Onboarding,
  emplacements: Locations,
  reglages: Settings,
  apropos: About,
};

export const SCREEN_VIEWS: ReadonlySet<View> = new Set(Object.keys(SCREENS) as View[]);
