import { describe, expect, it } from 'vitest';
import { pathText } from '../format/path';
import { selectionTotals } from '../tidying/entries';
import { entry, plan } from '../tidying/test-fixtures';
import { sendTitle } from './send';
import { testTranslator } from './test-translator';

/** An entry of a send plan: the engine keeps both names of a clash, renaming the one sent. */
const sent = (name: string, extra: Parameters<typeof entry>[2] = {}) =>
  entry(name, 'Factures', { category: 'favori', ...extra });

describe('send to a favourite', () => {
  it('titles the preview with the count and the favourite', () => {
    const tr = testTranslator({
      'search.envoiApercuUn': '{n} élément vers {dossier}',
      'search.envoiApercu': '{n} éléments vers {dossier}',
    });
    const favourite = { path: '/srv/Factures', label: 'Factures' };
    expect(sendTitle(tr, pathText('/'), plan([sent('a')]), favourite)).toBe('1 élément vers ★ Factures');
    expect(sendTitle(tr, pathText('/'), plan([sent('a'), sent('b')]), favourite)).toBe('2 éléments vers ★ Factures');
  });

  it('counts the entries that will be sent: selected, not refused, a renamed clash included', () => {
    const entries = [
      sent('a'),
      sent('b', { selected: false }),
      sent('c', { blocked: { code: 'bloque.lien', params: [], text: '' } }),
      sent('d', { collision: true, final_name: 'd (2)' }),
    ];
    expect(selectionTotals(plan(entries).entries).count).toBe(2);
    expect(selectionTotals(plan([]).entries).count).toBe(0);
  });
});
