import { describe, expect, it } from 'vitest';
import { pathText } from '../format/path';
import type { Location } from '../records';
import { testTranslator } from '../search/test-translator';
import { placeChoices } from './places';

const tr = testTranslator({ 'search.dossierPerso': 'Dossier perso' });
const paths = pathText('/');

function location(path: string, label: string, id = 'perso'): Location {
  return { id, path, label, system_detected: false, exists: true, writable: true, risks: [] };
}

describe('places a duplicate search may look in', () => {
  it('offers the locations, the favourites, the home folder and the picked folders, each path once', () => {
    const choices = placeChoices(
      tr,
      paths,
      [location('/h/Projets', 'Projets'), location('/h/Photos', 'Photos')],
      [
        { path: '/h/Documents', label: 'Docs' },
        { path: '/h/Projets', label: 'Projets en favori' },
      ],
      '/h',
      ['/mnt/disque/sauvegardes', '/h/Photos'],
    );
    expect(choices).toEqual([
      { path: '/h/Projets', label: 'Projets' },
      { path: '/h/Photos', label: 'Photos' },
      { path: '/h/Documents', label: '★ Docs' },
      { path: '/h', label: 'Dossier perso' },
      { path: '/mnt/disque/sauvegardes', label: '/mnt/disque/sauvegardes' },
    ]);
  });

  it('offers no home folder when none is known', () => {
    expect(placeChoices(tr, paths, [], [], null, [])).toEqual([]);
  });
});
