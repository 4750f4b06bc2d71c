// The frame around the screens: the view shown and the way to another one, and the banners
// that tell of an error or a success.
import { createContext } from 'preact';
import type { View } from '../views';
import { useRequired } from './required';

export interface PageValue {
  view: View;
  /** The main screen: where the page lands after start-up and after a finished task. */
  home: View;
  navigate(view: View): void;
  showError(error: unknown): void;
  showSuccess(text: string): void;
}

export const PageContext = createContext<PageValue | null>(null);

export function usePage(): PageValue {
  return useRequired(PageContext, 'usePage');
}
