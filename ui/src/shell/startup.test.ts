import { describe, expect, it } from 'vitest';
import type { Invoke } from '../bridge/commands';
import type { Location } from '../records';
import { startUp } from './startup';

function loc(id: string, path: string): Location {
  return {
    id,
    path,
    label: path.split('/').pop() ?? path,
    system_detected: id !== 'custom',
    exists: true,
    writable: true,
    risks: [],
  };
}

const DEFAULTS = [loc('desktop', '/h/Desktop'), loc('downloads', '/h/Downloads')];
const notFound = (path: string) => ({
  code: 'moteur.notFound',
  detail: path,
  text: `Ce dossier est introuvable : ${path}`,
});

/** A fake program answering from stored settings; `fail` makes commands reject. */
function program(settings: Record<string, string>, fail: Record<string, unknown> = {}, separator = '/') {
  const calls: string[] = [];
  const answer = async (command: string, args: Record<string, unknown> = {}): Promise<unknown> => {
    calls.push(command);
    if (command in fail) throw fail[command];
    switch (command) {
      case 'get_setting':
        return settings[args.key as string] ?? null;
      case 'inspect_location': {
        const path = args.path as string;
        if (path.includes('absent')) throw notFound(path);
        return loc('custom', path);
      }
      case 'default_locations':
        return DEFAULTS;
      case 'categories':
        return [{ id: 'pdf', label: 'PDF', folder: 'PDF', color: '#B4574A' }];
      case 'get_rules':
      case 'take_recovery_notes':
        return [];
      case 'set_folder_names':
        return null;
      case 'path_separator':
        return separator;
    }
    throw `commande inconnue : ${command}`;
  };
  return { invoke: answer as Invoke, answer, calls };
}

describe('start-up', () => {
  it('uses the default locations when none are stored', async () => {
    const state = await startUp(program({}).invoke);
    expect(state.locations).toEqual(DEFAULTS);
    expect(state.onboardingSeen).toBe(false);
    expect(state.theme).toBeNull();
    expect(state.lang).toBeNull();
    expect(state.errors).toEqual([]);
    expect(state.rules).toEqual([]);
  });

  it('uses the default locations when the stored list is unreadable or empty', async () => {
    for (const stored of ['pas du json', '[]']) {
      const state = await startUp(program({ emplacements: stored }).invoke);
      expect(state.locations).toEqual(DEFAULTS);
    }
  });

  it('keeps every stored location in order, one that cannot be found shown as missing', async () => {
    const state = await startUp(program({ emplacements: '["/h/Projets","/h/absent","/h/Photos"]' }).invoke);
    expect(state.locations.map((l) => [l.path, l.exists])).toEqual([
      ['/h/Projets', true],
      ['/h/absent', false],
      ['/h/Photos', true],
    ]);
    expect(state.locations[1]).toEqual({
      id: 'custom',
      path: '/h/absent',
      label: 'absent',
      system_detected: false,
      exists: false,
      writable: false,
      risks: [],
    });
  });

  it('puts the defaults first when none of the stored locations can be found, and keeps those', async () => {
    const state = await startUp(program({ emplacements: '["/h/absent1","/h/Desktop/absent2"]' }).invoke);
    expect(state.locations.map((l) => [l.path, l.exists])).toEqual([
      ['/h/Desktop', true],
      ['/h/Downloads', true],
      ['/h/absent1', false],
      ['/h/Desktop/absent2', false],
    ]);
  });

  it('tells the favourites whose folder is gone from the others, keeping both', async () => {
    const state = await startUp(
      program({
        favoris: JSON.stringify([
          { path: '/h/Factures', label: 'Factures' },
          { path: '/h/absent', label: 'Clé USB' },
          { path: '/h/Archives', label: 'Archives' },
        ]),
      }).invoke,
    );
    expect(state.favourites.map((f) => f.label)).toEqual(['Factures', 'Archives']);
    expect(state.missingFavourites).toEqual([{ path: '/h/absent', label: 'Clé USB' }]);
  });

  it('reads the stored theme, language, onboarding and favourites', async () => {
    const state = await startUp(
      program({
        theme: 'sombre',
        langue: 'es',
        accueil_vu: 'oui',
        favoris: '[{"path":"/h/Factures","label":"Factures"},{"path":null}]',
      }).invoke,
    );
    expect(state.theme).toBe('sombre');
    expect(state.lang).toBe('es');
    expect(state.onboardingSeen).toBe(true);
    expect(state.favourites).toEqual([{ path: '/h/Factures', label: 'Factures' }]);
    expect(state.categories).toHaveLength(1);
  });

  it('ignores unknown stored values', async () => {
    const state = await startUp(program({ theme: 'violet', langue: 'de', accueil_vu: 'yes' }).invoke);
    expect(state.theme).toBeNull();
    expect(state.lang).toBeNull();
    expect(state.onboardingSeen).toBe(false);
  });

  it('sends the folder names before reading the categories', async () => {
    const { invoke, calls } = program({});
    await startUp(invoke);
    expect(calls.indexOf('set_folder_names')).toBeLessThan(calls.indexOf('categories'));
  });

  it('finishes loading when reads fail, and reports the failures', async () => {
    const failure = { code: 'moteur.db', detail: 'verrou', text: 'Problème du journal local : verrou' };
    const state = await startUp(program({}, { get_rules: failure, set_folder_names: 'commande inconnue' }).invoke);
    expect(state.errors).toHaveLength(2);
    expect(state.errors).toContain('commande inconnue');
    expect(state.errors).toContain(failure);
    // Rules that could not be read stay unread (null), not an empty list a change would store.
    expect(state.rules).toBeNull();
    expect(state.categories).toEqual([]);
    expect(state.locations).toEqual(DEFAULTS);
  });

  it('takes the separator of paths from the program, whatever the paths it answers look like', async () => {
    expect((await startUp(program({}).invoke)).separator).toBe('/');
    expect((await startUp(program({}, {}, '\\').invoke)).separator).toBe('\\');
    // Locations whose names hold a backslash do not make it the separator.
    expect((await startUp(program({ emplacements: '["/h/a\\\\b"]' }).invoke)).separator).toBe('/');
  });

  it('writes paths with a slash, and says so, when the program cannot tell its separator', async () => {
    const state = await startUp(program({}, { path_separator: 'commande inconnue : path_separator' }).invoke);
    expect(state.separator).toBe('/');
    expect(state.errors).toEqual(['commande inconnue : path_separator']);
  });

  it('gives no favourites when they cannot be read, without reporting it', async () => {
    const { answer } = program({});
    const failing = (async (command: string, args?: Record<string, unknown>) => {
      if (command === 'get_setting' && args?.key === 'favoris') throw 'panne';
      return answer(command, args);
    }) as Invoke;
    const state = await startUp(failing);
    expect(state.favourites).toEqual([]);
    expect(state.errors).toEqual([]);
  });
});
