import { describe, expect, it } from 'vitest';
import type { ExecutionResult } from '../records';
import { actionErrors, actionText, actionTone, canUndo, type ActionReport } from './action-result';
import { testTranslator } from './test-translator';

const report = (change: Partial<ExecutionResult> = {}): ExecutionResult => ({
  operation_id: 'op-1',
  succeeded: 3,
  failed: 0,
  skipped: 0,
  errors: [],
  cancelled: false,
  ...change,
});
const msg = (n: number) => ({
  code: 'saut.disparu',
  params: [['nom', `f${n}.txt`]] as [string, string][],
  text: `f${n}.txt a disparu`,
});

const tr = testTranslator({
  'create.fait': '« {nom} » a été créé.',
  'rename.faitTexteUn': '{n} élément renommé.',
  'rename.faitTexte': '{n} éléments renommés.',
  'search.envoiFaitUn': '{n} élément envoyé vers {dossier}',
  'search.envoiFait': '{n} éléments envoyés vers {dossier}',
  'fin.partiel': '{skip} laissés en place, {ko} non déplacés.',
  'saut.disparu': '{nom} a disparu entre-temps.',
});

describe('result banner', () => {
  it.each<[string, ActionReport, string]>([
    ['a creation', { kind: 'creation', report: report({ succeeded: 1 }), name: 'Projets' }, '« Projets » a été créé.'],
    ['one rename', { kind: 'renommage', report: report({ succeeded: 1 }) }, '1 élément renommé.'],
    ['a batch rename', { kind: 'renommage', report: report({ succeeded: 4, skipped: 1 }) }, '4 éléments renommés.'],
    [
      'a send',
      { kind: 'envoi', report: report({ succeeded: 8 }), destination: 'Archives' },
      '8 éléments envoyés vers Archives',
    ],
    [
      'a send of one item',
      { kind: 'envoi', report: report({ succeeded: 1 }), destination: 'Archives' },
      '1 élément envoyé vers Archives',
    ],
    [
      'a send that left some aside',
      { kind: 'envoi', report: report({ succeeded: 2, skipped: 1, failed: 1 }), destination: 'Archives' },
      '2 éléments envoyés vers Archives · 1 laissés en place, 1 non déplacés.',
    ],
  ])('%s', (_name, action, text) => {
    expect(actionText(tr, action)).toBe(text);
  });

  it.each<[Partial<ExecutionResult>, 'success' | 'alert']>([
    [{}, 'success'],
    [{ skipped: 1 }, 'alert'],
    [{ failed: 1 }, 'alert'],
    [{ succeeded: 0, failed: 2 }, 'alert'],
  ])('%j is told in the %s tone', (change, tone) => {
    expect(actionTone(report(change))).toBe(tone);
  });

  it('lists the first three errors, rendered', () => {
    const errors = actionErrors(tr, report({ errors: [msg(1), msg(2), msg(3), msg(4)] }));
    expect(errors).toEqual([
      'f1.txt a disparu entre-temps.',
      'f2.txt a disparu entre-temps.',
      'f3.txt a disparu entre-temps.',
    ]);
    expect(actionErrors(tr, report())).toEqual([]);
  });

  it('offers the undo only when something succeeded', () => {
    expect(canUndo(report())).toBe(true);
    expect(canUndo(report({ succeeded: 0, skipped: 2 }))).toBe(false);
    expect(canUndo(report({ operation_id: '' }))).toBe(false);
  });
});
