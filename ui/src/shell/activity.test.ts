import { describe, expect, it } from 'vitest';
import type { ProgressEvent } from '../records';
import { createActivity, type ActivityState } from './activity';

const event = (phase: string, current = 1): ProgressEvent => ({ phase, current, total: 10, label: 'a' });

/** An activity whose frames the test runs when it chooses, with every state it rendered. */
function harness() {
  const frames: (() => void)[] = [];
  const rendered: ActivityState[] = [];
  const activity = createActivity((show) => frames.push(show));
  activity.subscribe((state) => rendered.push(state));
  const frame = () => {
    for (const show of frames.splice(0)) show();
  };
  return { activity, rendered, frame, frames };
}

describe('progress of the page', () => {
  it('shows nothing before the first payload, then the latest payload once a frame', () => {
    const h = harness();
    expect(h.activity.state()).toEqual({ busy: false, progress: null });
    h.activity.setBusy(true);
    const first = event('doublons-partiel', 1);
    const second = event('doublons-partiel', 2);
    h.activity.report(first);
    h.activity.report(second);
    expect(h.frames).toHaveLength(1);
    expect(h.activity.state().progress).toBeNull();
    h.frame();
    expect(h.activity.state().progress).toBe(second);
  });

  it('shows none once a phase says it is finished', () => {
    const h = harness();
    h.activity.report(event('analyse'));
    h.frame();
    h.activity.report(event('analyse-terminee'));
    h.frame();
    expect(h.activity.state().progress).toBeNull();
  });

  it.each([
    ['shown', true],
    ['still waiting for its frame', false],
  ])('starts every task without the progress of the task before, even one %s', (_, shown) => {
    const h = harness();
    h.activity.setBusy(true);
    h.activity.report(event('rangement', 7));
    if (shown) h.frame();
    h.activity.setBusy(false);
    h.activity.setBusy(true);
    expect(h.activity.state()).toEqual({ busy: true, progress: null });
    h.frame();
    expect(h.activity.state().progress).toBeNull();
    const own = event('doublons-complet');
    h.activity.report(own);
    h.frame();
    expect(h.activity.state().progress).toBe(own);
  });

  it('keeps the last progress when the flag comes down, until it is cleared', () => {
    const h = harness();
    h.activity.setBusy(true);
    const last = event('restauration', 9);
    h.activity.report(last);
    h.frame();
    h.activity.setBusy(false);
    expect(h.activity.state()).toEqual({ busy: false, progress: last });
    h.activity.report(event('restauration', 10));
    h.activity.clearProgress();
    h.frame();
    expect(h.activity.state().progress).toBeNull();
  });
});

describe('busy flag of the page', () => {
  it('reads as it is now, and tells the page of changes only', () => {
    const h = harness();
    h.activity.setBusy(false);
    expect(h.rendered).toEqual([]);
    h.activity.setBusy(true);
    expect(h.activity.isBusy()).toBe(true);
    h.activity.setBusy(true);
    h.activity.setBusy(false);
    expect(h.activity.isBusy()).toBe(false);
    expect(h.rendered.map((s) => s.busy)).toEqual([true, false]);
  });
});
