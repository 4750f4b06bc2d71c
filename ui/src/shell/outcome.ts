// The outcome of what the person last did: one error or one success at a time, each new one
// replacing the previous, shown where the action happened. A card (or a history entry) is a
// place: an action started from inside it reports there, in a live region, and anything else
// (or a place no longer on screen) reports in the banners at the top of the page.

/** The attribute that makes an element a place for outcomes; its value names the place. */
export const PLACE_ATTRIBUTE = 'data-outcome-place';

export interface ErrorOutcome {
  value: unknown;
  place: string | null;
}

export interface SuccessOutcome {
  text: string;
  place: string | null;
  /** Tells two equal texts apart, so that the same success shown twice is shown again. */
  id: number;
}

export interface Outcomes {
  error: ErrorOutcome | null;
  success: SuccessOutcome | null;
}

export const NO_OUTCOME: Outcomes = { error: null, success: null };

/** A new error replaces whatever was shown: an old success never stays beside it. */
export function withError(value: unknown, place: string | null): Outcomes {
  return { error: { value, place }, success: null };
}

/** A new success replaces whatever was shown: an old error never stays beside it. */
export function withSuccess(text: string, place: string | null, id: number): Outcomes {
  return { error: null, success: { text, place, id } };
}

/**
 * The outcomes once the place `place` has left the screen: what was shown there goes to the
 * top, where it stays (a card drawn again later does not show an old outcome again).
 */
export function unplaced(outcomes: Outcomes, place: string): Outcomes {
  const { error, success } = outcomes;
  if (error?.place !== place && success?.place !== place) return outcomes;
  return {
    error: error?.place === place ? { ...error, place: null } : error,
    success: success?.place === place ? { ...success, place: null } : success,
  };
}

/**
 * The outcomes once the person went to another screen: no error stays (it was about the
 * screen left), nor any success shown in one of its cards; a success at the top stays its
 * few seconds.
 */
export function onOtherScreen(outcomes: Outcomes): Outcomes {
  const success = outcomes.success?.place === null ? outcomes.success : null;
  return outcomes.error === null && success === outcomes.success ? outcomes : { error: null, success };
}

/** Whether an outcome is shown in the banners at the top: it has no place, or its place is not on screen. */
export function shownAtTop(outcome: { place: string | null } | null, onScreen: (place: string) => boolean): boolean {
  return outcome !== null && (outcome.place === null || !onScreen(outcome.place));
}

/** What the page needs of an element an action started from (a DOM Element has it). */
export interface ActedOn {
  closest(selector: string): { getAttribute(name: string): string | null } | null;
}

/**
 * The place of an action started on `target`: the nearest enclosing place, or null outside of
 * any. An action inside a dialog (the question before an undo, say) keeps the place of what
 * opened it: undefined.
 */
export function placeOfAction(target: ActedOn | null): string | null | undefined {
  if (!target || typeof target.closest !== 'function') return null;
  if (target.closest('dialog')) return undefined;
  return target.closest(`[${PLACE_ATTRIBUTE}]`)?.getAttribute(PLACE_ATTRIBUTE) ?? null;
}
