import { describe, expect, it } from 'vitest';
import type { Plan, PlanEntry } from '../records';
import { ADD_FAVOURITE, favouriteName, favouriteOfValue, favouriteValue, sendableCount, sendTitle } from './send';
import { testTranslator } from './test-translator';

const entry = (change: Partial<PlanEntry>): PlanEntry => ({
  id: 'x', source: '/h/x', destination: '/f/x', name: 'x', final_name: 'x', category: 'favori', size: 1, modified_ms: 1,
  kind: 'file', selected: true, collision: false, policy: 'keep-both', matched_rule: null, warnings: [], blocked: null, ...change,
});
const plan = (entries: PlanEntry[]): Plan => ({
  id: 'p', location_path: '/f', destination_root: '/f', entries, blocked: [], collisions: 0, total_size: 0,
});

describe('send to a favourite', () => {
  it('reads the favourite of a menu value', () => {
    expect(favouriteOfValue(favouriteValue('/srv/Factures'))).toBe('/srv/Factures');
    expect(favouriteOfValue(ADD_FAVOURITE)).toBeNull();
    expect(favouriteOfValue('')).toBeNull();
    expect(favouriteOfValue('fav:')).toBeNull();
  });

  it.each([
    [{ path: '/srv/Factures', label: 'Factures' }, 'Factures'],
    [{ path: '/srv/Factures', label: '  ' }, '/srv/Factures'],
    [{ path: `/home/ana/${'x'.repeat(30)}/${'y'.repeat(30)}/Factures`, label: '' }, `/…/${'y'.repeat(30)}/Factures`],
  ])('names %j %s', (favourite, name) => {
    expect(favouriteName(favourite)).toBe(name);
  });

  it('titles the preview with the count and the favourite', () => {
    const tr = testTranslator({ 'search.envoiApercuUn': '{n} élément vers {dossier}', 'search.envoiApercu': '{n} éléments vers {dossier}' });
    const favourite = { path: '/srv/Factures', label: 'Factures' };
    expect(sendTitle(tr, plan([entry({})]), favourite)).toBe('1 élément vers ★ Factures');
    expect(sendTitle(tr, plan([entry({}), entry({})]), favourite)).toBe('2 éléments vers ★ Factures');
  });

  it('counts the entries that will be sent', () => {
    expect(sendableCount(plan([entry({}), entry({ selected: false }), entry({ blocked: { code: 'bloque.lien', params: [], text: '' } })]))).toBe(1);
    expect(sendableCount(plan([]))).toBe(0);
  });
});
