import { describe, expect, it } from 'vitest';
import { createTranslator } from '../i18n/translate';
import type { OperationSummary, ProgressEvent } from '../records';
import { operationCounts, operationTime, recentSummary } from './operations';
import { progressView } from './progress';

const fr = createTranslator('fr');
const en = createTranslator('en');

const op = (label: string, extra: Partial<OperationSummary> = {}): OperationSummary => ({
  id: label, label, location_path: '/h', status: 'completed', started_ms: 10, finished_ms: 20,
  total: 0, succeeded: 0, failed: 0, skipped: 0, undoable: true, ...extra,
});

describe('operations on the dashboard', () => {
  it('count what was done by kind of operation, then what was left and failed', () => {
    expect(operationCounts(fr, op('Rangement de Bureau', { succeeded: 12 }))).toEqual(['12 éléments déplacés']);
    expect(operationCounts(fr, op('Envoi vers Factures', { succeeded: 1 }))).toEqual(['1 élément déplacé']);
    expect(operationCounts(fr, op('Création dans Bureau', { succeeded: 1 }))).toEqual(['1 élément créé']);
    expect(operationCounts(en, op('Renommage dans Bureau', { succeeded: 3, skipped: 1, failed: 2 }))).toEqual([
      '3 items renamed', '1 left in place', '2 failed',
    ]);
  });

  it('sum the tidyings among the last operations', () => {
    const ops = [
      op('Rangement de Bureau', { succeeded: 12 }),
      op('Renommage dans Bureau', { succeeded: 40 }),
      op('Rangement de Téléchargements', { succeeded: 3 }),
    ];
    expect(recentSummary(fr, ops)).toBe('2 rangements · 15 éléments rangés');
    expect(recentSummary(fr, [op('Rangement de Bureau', { succeeded: 1 })])).toBe('1 rangement · 1 élément rangé');
  });

  it('date an operation by its end, else its start', () => {
    expect(operationTime(op('x'))).toBe(20);
    expect(operationTime(op('x', { finished_ms: null }))).toBe(10);
  });
});

describe('progress bar', () => {
  const event = (current: number, total: number, label = 'a.txt'): ProgressEvent => ({ phase: 'rangement', current, total, label });

  it('shows a rounded, capped percentage and grouped digits when the total is known', () => {
    expect(progressView(fr, event(1234, 5000))).toEqual({ percent: 25, text: '1\u202f234 sur 5\u202f000 — 25 %', label: 'a.txt' });
    expect(progressView(en, event(1234, 5000)).text).toBe('1,234 of 5,000 — 25 %');
    expect(progressView(fr, event(7, 5)).percent).toBe(100);
    expect(progressView(fr, event(2, 3)).percent).toBe(67);
  });

  it('is indeterminate without a total, and takes a fallback total when given', () => {
    expect(progressView(fr, event(2500, 0, ''))).toEqual({ percent: null, text: '2\u202f500 éléments parcourus', label: '' });
    expect(progressView(fr, null)).toMatchObject({ percent: null });
    expect(progressView(fr, null, 8)).toMatchObject({ percent: 0, text: '0 sur 8 — 0 %' });
    expect(progressView(fr, event(3, 0), 8).percent).toBe(38);
  });
});
