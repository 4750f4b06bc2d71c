import { describe, expect, it } from 'vitest';
import { pathText } from '../format/path';
import {
  everywhereRoots,
  homeFromKnownFolders,
  parsePlace,
  placeAvailable,
  placeValue,
  rootsOf,
  singleFolder,
  type Place,
  type PlaceLists,
} from './places';

const paths = pathText('/');

describe('everywhere', () => {
  it.each<[string, string[], string[], string[]]>([
    [
      'locations then favourites',
      ['/h/Bureau', '/h/Téléchargements'],
      ['/srv/Factures'],
      ['/h/Bureau', '/h/Téléchargements', '/srv/Factures'],
    ],
    [
      'a favourite inside a tracked location is searched through it',
      ['/h/Documents'],
      ['/h/Documents/Factures'],
      ['/h/Documents'],
    ],
    [
      'a location inside a favourite is dropped too',
      ['/h/Documents/Factures', '/h/Bureau'],
      ['/h/Documents'],
      ['/h/Bureau', '/h/Documents'],
    ],
    ['a path given twice is searched once', ['/h/Bureau'], ['/h/Bureau'], ['/h/Bureau']],
    [
      'a name that only starts like another folder is not inside it',
      ['/h/Doc'],
      ['/h/Documents'],
      ['/h/Doc', '/h/Documents'],
    ],
    [
      'a folder written with a trailing slash still holds its sub-folders',
      ['/h/Bureau/'],
      ['/h/Bureau/Projets'],
      ['/h/Bureau/'],
    ],
    ['nothing tracked', [], [], []],
  ])('%s', (_name, locations, favourites, roots) => {
    expect(everywhereRoots(paths, locations, favourites)).toEqual(roots);
  });
});

describe('place choices', () => {
  const lists: PlaceLists = {
    locations: [{ path: '/h/Bureau' }, { path: '/h/Documents' }],
    favourites: [{ path: '/h/Documents/Factures' }, { path: '/srv/Photos' }],
    home: '/h',
    picked: ['/mnt/clé'],
  };

  it.each<[Place, string, string[], string | null]>([
    [{ kind: 'partout' }, 'partout', ['/h/Bureau', '/h/Documents', '/srv/Photos'], null],
    [{ kind: 'location', path: '/h/Documents' }, 'loc:/h/Documents', ['/h/Documents'], '/h/Documents'],
    [{ kind: 'favourite', path: '/srv/Photos' }, 'fav:/srv/Photos', ['/srv/Photos'], '/srv/Photos'],
    [{ kind: 'home', path: '/h' }, 'perso:/h', ['/h'], '/h'],
    [{ kind: 'picked', path: '/mnt/clé' }, 'dossier:/mnt/clé', ['/mnt/clé'], '/mnt/clé'],
  ])('%j is %s', (place, value, roots, folder) => {
    expect(placeValue(place)).toBe(value);
    expect(parsePlace(value)).toEqual(place);
    expect(rootsOf(paths, place, lists)).toEqual(roots);
    expect(singleFolder(place)).toBe(folder);
  });

  it('reads no place from other menu values', () => {
    for (const value of ['__choisir__', 'loc:', 'inconnu:/h', '']) expect(parsePlace(value)).toBeNull();
  });

  it('searches nowhere in a place that is no longer offered', () => {
    const gone: Place[] = [
      { kind: 'location', path: '/h/Ancien' },
      { kind: 'favourite', path: '/h/Bureau' },
      { kind: 'home', path: '/autre' },
      { kind: 'picked', path: '/h/Bureau' },
    ];
    for (const place of gone) {
      expect(placeAvailable(place, lists)).toBe(false);
      expect(rootsOf(paths, place, lists)).toEqual([]);
    }
  });
});

describe('home folder', () => {
  const known = (id: string, path: string, system_detected = true) => ({ id, path, system_detected });
  it.each<[string, ReturnType<typeof known>[], string | null]>([
    [
      'the folder that holds Desktop and Downloads',
      [known('desktop', '/home/ana/Desktop'), known('downloads', '/home/ana/Downloads')],
      '/home/ana',
    ],
    ['one known folder is enough', [known('documents', '/home/ana/Documents')], '/home/ana'],
    [
      'folders set deeper share their common parent',
      [known('desktop', '/home/ana/Bureau'), known('pictures', '/home/ana/Médias/Images')],
      '/home/ana',
    ],
    [
      'a folder the user added does not count',
      [known('custom', '/srv/partage/Projets', false), known('desktop', '/home/ana/Desktop')],
      '/home/ana',
    ],
    ['a known id that is not system-detected does not count', [known('desktop', '/srv/Desktop', false)], null],
    [
      'only the root in common tells nothing',
      [known('desktop', '/home/ana/Desktop'), known('music', '/data/Music')],
      null,
    ],
    ['a folder directly under the root tells nothing', [known('desktop', '/Desktop')], null],
    ['no known folder', [], null],
  ])('%s', (_name, locations, home) => {
    expect(homeFromKnownFolders(paths, locations)).toBe(home);
  });

  it('is told by the components the separator of the platform makes', () => {
    // Here a backslash belongs to a name: the home is the folder ana\b that holds the Desktop.
    expect(homeFromKnownFolders(paths, [known('desktop', '/home/ana\\b/Desktop')])).toBe('/home/ana\\b');
    const windows = pathText('\\');
    expect(
      homeFromKnownFolders(windows, [
        known('desktop', 'C:\\Users\\Ana\\Desktop'),
        known('music', 'C:\\Users\\Ana\\Music'),
      ]),
    ).toBe('C:\\Users\\Ana');
  });
});
