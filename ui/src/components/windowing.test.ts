import { describe, expect, it } from 'vitest';
import { visibleRange } from './windowing';

describe('visible rows of a windowed list', () => {
  // A list of 1000 rows of 60 px; the visible area runs from 100 to 900 px.
  it.each([
    // The list starts in view: its first rows, plus the margin below.
    [100, 0, 16],
    // Scrolled 6000 px down: rows 100 to 113 are in view, and two more on each side.
    [100 - 6000, 98, 116],
    // The list is still below the visible area.
    [2000, 0, 0],
    // The list ended above it.
    [100 - 70000, 1000, 1000],
  ])('list top at %d px → rows %d to %d', (listTop, start, end) => {
    expect(visibleRange(listTop, 100, 900, 1000, 60, 2)).toEqual({ start, end });
  });

  it('never goes past the rows there are', () => {
    expect(visibleRange(0, 0, 5000, 3, 60, 8)).toEqual({ start: 0, end: 3 });
  });
});
