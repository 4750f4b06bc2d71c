import { describe, expect, it } from 'vitest';
import { createTranslator } from '../i18n/translate';
import type { OperationKind, OperationSummary, ProgressEvent } from '../records';
import { operationCounts, operationTime, recentSummary } from './operations';
import { progressView } from './progress';

const fr = createTranslator('fr');
const en = createTranslator('en');

// Every operation carries the label of a tidying: only its kind tells what it was.
const op = (kind: OperationKind, extra: Partial<OperationSummary> = {}): OperationSummary => ({
  id: kind,
  label: 'Rangement de Bureau',
  location_path: '/h',
  status: 'completed',
  started_ms: 10,
  finished_ms: 20,
  total: 0,
  succeeded: 0,
  failed: 0,
  skipped: 0,
  undoable: true,
  kind,
  in_place: 0,
  ...extra,
});

describe('operations on the dashboard', () => {
  it('count what was done by kind of operation, then what was left and failed', () => {
    expect(operationCounts(fr, op('rangement', { succeeded: 12 }))).toEqual(['12 éléments déplacés']);
    expect(operationCounts(fr, op('envoi', { succeeded: 1 }))).toEqual(['1 élément déplacé']);
    expect(operationCounts(fr, op('creation', { succeeded: 1 }))).toEqual(['1 élément créé']);
    expect(operationCounts(en, op('renommage', { succeeded: 3, skipped: 1, failed: 2 }))).toEqual([
      '3 items renamed',
      '1 left in place',
      '2 failed',
    ]);
    // Duplicates set aside are counted as such, not as a tidying's moves.
    expect(operationCounts(fr, op('quarantaine', { succeeded: 2 }))).toEqual(['2 doublons mis en quarantaine']);
    expect(operationCounts(en, op('quarantaine', { succeeded: 1 }))).toEqual(['1 duplicate put in quarantine']);
  });

  it('sum what the tidyings among the last operations still have in place', () => {
    const ops = [
      op('rangement', { succeeded: 12, in_place: 12 }),
      op('renommage', { succeeded: 40, in_place: 40 }),
      op('envoi', { succeeded: 7, in_place: 7 }),
      op('creation', { succeeded: 1, in_place: 1 }),
      // Partly put back: only what is still tidied counts.
      op('rangement', { succeeded: 5, in_place: 3, status: 'partially-undone' }),
      // A quarantine is not a tidying.
      op('quarantaine', { succeeded: 2, in_place: 2 }),
    ];
    expect(recentSummary(fr, ops)).toBe('2 rangements · 15 éléments rangés');
    expect(recentSummary(fr, [op('rangement', { succeeded: 1, in_place: 1 })])).toBe('1 rangement · 1 élément rangé');
    // All 58 put back: the tidying no longer counts, nor do its items.
    const undone = op('rangement', { succeeded: 58, in_place: 0, status: 'undone', undoable: false });
    expect(recentSummary(fr, [undone])).toBe('0 rangement · 0 élément rangé');
    expect(recentSummary(en, [undone, op('rangement', { succeeded: 4, in_place: 4 })])).toBe(
      '1 tidying · 4 items tidied',
    );
  });

  it('date an operation by its end, else its start', () => {
    expect(operationTime(op('rangement'))).toBe(20);
    expect(operationTime(op('rangement', { finished_ms: null }))).toBe(10);
  });
});

describe('progress bar', () => {
  const event = (current: number, total: number, label = 'a.txt'): ProgressEvent => ({
    phase: 'rangement',
    current,
    total,
    label,
  });

  it('shows a rounded, capped percentage and grouped digits when the total is known', () => {
    expect(progressView(fr, event(1234, 5000))).toEqual({
      percent: 25,
      text: '1\u202f234 sur 5\u202f000 — 25 %',
      label: 'a.txt',
    });
    expect(progressView(en, event(1234, 5000)).text).toBe('1,234 of 5,000 — 25 %');
    expect(progressView(fr, event(7, 5)).percent).toBe(100);
    expect(progressView(fr, event(2, 3)).percent).toBe(67);
  });

  it('is indeterminate without a total, and takes a fallback total when given', () => {
    expect(progressView(fr, event(2500, 0, ''))).toEqual({
      percent: null,
      text: '2\u202f500 éléments parcourus',
      label: '',
    });
    expect(progressView(fr, null)).toMatchObject({ percent: null });
    expect(progressView(fr, null, 8)).toMatchObject({ percent: 0, text: '0 sur 8 — 0 %' });
    expect(progressView(fr, event(3, 0), 8).percent).toBe(38);
  });
});
