// Windowing of long lists of fixed-height rows: only the rows inside the visible part of the
// scrolling content (plus a margin) are drawn. The range follows scrolling, resizing and any
// change of the page's height above the list (a group opening, a panel folding).
import type { RefObject } from 'preact';
import { useLayoutEffect, useState } from 'preact/hooks';

export interface RowRange {
  start: number;
  end: number;
}

/** The rows of a list of `count` rows of `rowHeight` pixels that meet the visible area. */
export function visibleRange(
  listTop: number,
  viewTop: number,
  viewBottom: number,
  count: number,
  rowHeight: number,
  overscan: number,
): RowRange {
  const first = Math.floor((viewTop - listTop) / rowHeight) - overscan;
  const last = Math.ceil((viewBottom - listTop) / rowHeight) + overscan;
  const start = Math.min(count, Math.max(0, first));
  const end = Math.min(count, Math.max(start, last));
  return { start, end };
}

function scrollerOf(element: HTMLElement): HTMLElement | null {
  return element.closest<HTMLElement>('[data-scroller]');
}

export function useRowWindow(
  list: RefObject<HTMLElement | null>,
  count: number,
  rowHeight: number,
  overscan = 8,
): RowRange {
  // Nothing is drawn before the first measure, which happens before the browser paints.
  const [range, setRange] = useState<RowRange>({ start: 0, end: 0 });

  useLayoutEffect(() => {
    const element = list.current;
    if (!element) return undefined;
    const scroller = scrollerOf(element);
    let frame = 0;
    const measure = () => {
      frame = 0;
      const top = element.getBoundingClientRect().top;
      const view = scroller ? scroller.getBoundingClientRect() : { top: 0, bottom: window.innerHeight };
      const next = visibleRange(
        top,
        Math.max(view.top, 0),
        Math.min(view.bottom, window.innerHeight),
        count,
        rowHeight,
        overscan,
      );
      setRange((prev) => (prev.start === next.start && prev.end === next.end ? prev : next));
    };
    const schedule = () => {
      if (frame === 0) frame = requestAnimationFrame(measure);
    };
    measure();
    const target: EventTarget = scroller ?? window;
    target.addEventListener('scroll', schedule, { passive: true });
    window.addEventListener('resize', schedule);
    // The list moves when something above it changes height.
    const observer = typeof ResizeObserver === 'function' ? new ResizeObserver(schedule) : null;
    if (observer && scroller) for (const child of Array.from(scroller.children)) observer.observe(child);
    return () => {
      if (frame !== 0) cancelAnimationFrame(frame);
      target.removeEventListener('scroll', schedule);
      window.removeEventListener('resize', schedule);
      observer?.disconnect();
    };
  }, [list, count, rowHeight, overscan]);

  return { start: Math.min(range.start, count), end: Math.min(range.end, count) };
}
