import { describe, expect, it } from 'vitest';
import {
  NO_OUTCOME,
  onOtherScreen,
  unplaced,
  PLACE_ATTRIBUTE,
  placeOfAction,
  shownAtTop,
  withError,
  withSuccess,
  type ActedOn,
} from './outcome';

/** An element inside the given ancestors, innermost first: each a tag and its place, if any. */
function inside(...ancestors: [tag: string, place?: string][]): ActedOn {
  return {
    closest(selector) {
      for (const [tag, place] of ancestors) {
        if (selector === tag || (selector === `[${PLACE_ATTRIBUTE}]` && place !== undefined))
          return { getAttribute: (name) => (name === PLACE_ATTRIBUTE ? (place ?? null) : null) };
      }
      return null;
    },
  };
}

describe('outcome of an action', () => {
  it('is one at a time: a success replaces an error and an error a success', () => {
    const failed = withError('import refusé', 'regles-actives');
    expect(failed).toEqual({ error: { value: 'import refusé', place: 'regles-actives' }, success: null });
    const done = withSuccess('Règles importées', 'regles-actives', 2);
    expect(done.error).toBeNull();
    expect(withError('encore', null).success).toBeNull();
    expect(NO_OUTCOME).toEqual({ error: null, success: null });
  });

  it('is shown where the action happened, at the top when it has no place or its place is gone', () => {
    const onScreen = (place: string) => place === 'profils';
    expect(shownAtTop({ place: 'profils' }, onScreen)).toBe(false);
    expect(shownAtTop({ place: 'gone' }, onScreen)).toBe(true);
    expect(shownAtTop({ place: null }, onScreen)).toBe(true);
    expect(shownAtTop(null, onScreen)).toBe(false);
  });

  it('takes the place of the nearest card, none outside a card, and keeps it for a dialog', () => {
    expect(placeOfAction(inside(['button'], ['section', 'profils'], ['main', 'ecran']))).toBe('profils');
    expect(placeOfAction(inside(['button'], ['main']))).toBeNull();
    expect(placeOfAction(inside(['button'], ['dialog'], ['main', 'ecran']))).toBeUndefined();
    expect(placeOfAction(null)).toBeNull();
  });
});

describe('outcome when the screen changes', () => {
  it('moves to the top for good once its card leaves the screen', () => {
    const done = withSuccess('2 éléments remis à leur place.', 'derniere', 1);
    const moved = unplaced(done, 'derniere');
    expect(moved.success).toEqual({ text: '2 éléments remis à leur place.', place: null, id: 1 });
    expect(unplaced(moved, 'derniere')).toBe(moved);
    expect(unplaced(done, 'ailleurs')).toBe(done);
    expect(unplaced(withError('x', 'derniere'), 'derniere').error).toEqual({ value: 'x', place: null });
  });

  it('forgets errors and successes shown in a card, keeps a success at the top', () => {
    expect(onOtherScreen(withError('x', null))).toEqual(NO_OUTCOME);
    expect(onOtherScreen(withSuccess('ok', 'profils', 1))).toEqual(NO_OUTCOME);
    const top = withSuccess('ok', null, 2);
    expect(onOtherScreen(top)).toBe(top);
    expect(onOtherScreen(NO_OUTCOME)).toBe(NO_OUTCOME);
  });
});
