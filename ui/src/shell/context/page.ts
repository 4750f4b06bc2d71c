// The frame around the screens: the view shown and the way to another one, the banners that
// tell of an error or a success, and the question and progress of an undo.
import { createContext } from 'preact';
import type { UndoQuestion } from '../../history/undo';
import type { View } from '../views';
import { useRequired } from './required';

export interface PageValue {
  view: View;
  /** The main screen: where the page lands after start-up and after a finished task. */
  home: View;
  navigate(view: View): void;
  showError(error: unknown): void;
  showSuccess(text: string): void;
  /** Asks whether to undo an operation, naming it and its count; resolves the answer. */
  confirmUndo(question: UndoQuestion): Promise<boolean>;
  /** Shows an undo under way with its progress, or nothing once it ended (null). */
  showUndoing(question: UndoQuestion | null): void;
}

export const PageContext = createContext<PageValue | null>(null);

export function usePage(): PageValue {
  return useRequired(PageContext, 'usePage');
}
