// The outcome of the last action, for the places that show it where it happened (see
// shell/outcome.ts): what it is, how an error reads, and the register of the places on screen.
import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import type { Outcomes } from '../outcome';

export interface OutcomeValue {
  outcomes: Outcomes;
  /** The text of an error value, as the banners render it. */
  render(error: unknown): string;
  /** A place is on screen from this call until the returned function is called. */
  register(place: string): () => void;
  /** Takes the error away (its close button). */
  closeError(): void;
}

export const OutcomeContext = createContext<OutcomeValue | null>(null);

/** The outcome of the last action; null outside of the shell (a component drawn on its own). */
export function useOutcome(): OutcomeValue | null {
  return useContext(OutcomeContext);
}
