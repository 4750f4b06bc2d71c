import { describe, expect, it } from 'vitest';
import { analyseAgainTarget, shortcutOf, type KeyPress } from './shortcuts';

const press = (key: string, mods: Partial<KeyPress> = {}): KeyPress => ({
  key,
  ctrlKey: false,
  metaKey: false,
  altKey: false,
  shiftKey: false,
  ...mods,
});

describe('keyboard shortcuts', () => {
  it.each<[string, KeyPress, 'window' | 'served', string | null]>([
    ['Ctrl+F in the window', press('f', { ctrlKey: true }), 'window', 'rechercher'],
    ['Ctrl+F with caps lock', press('F', { ctrlKey: true }), 'window', 'rechercher'],
    ['Ctrl+F in a browser', press('f', { ctrlKey: true }), 'served', 'rechercher'],
    ['F5 in the window', press('F5'), 'window', 'analyser'],
    ['F5 in a browser reloads, as there', press('F5'), 'served', null],
    ['a plain f', press('f'), 'window', null],
    ['Ctrl+Shift+F', press('F', { ctrlKey: true, shiftKey: true }), 'window', null],
    ['Ctrl+Alt+F', press('f', { ctrlKey: true, altKey: true }), 'window', null],
    ['Ctrl+F5', press('F5', { ctrlKey: true }), 'window', null],
  ])('%s', (_name, key, kind, shortcut) => {
    expect(shortcutOf(key, kind)).toBe(shortcut);
  });
});

describe('what F5 analyses again', () => {
  const scan = { location: { path: '/h/Bureau' } };
  const ready = { scan, rebuildable: true, report: null, running: false };
  it.each<[string, string, typeof ready | Record<string, unknown>, boolean, string | null]>([
    ['the preview of an analysis', 'plan', ready, false, '/h/Bureau'],
    ['nothing elsewhere', 'dashboard', ready, false, null],
    ['nothing while busy', 'plan', ready, true, null],
    ['nothing during a run', 'plan', { ...ready, running: true }, false, null],
    ['nothing on the result of a run', 'plan', { ...ready, report: { succeeded: 1 } }, false, null],
    [
      'nothing for a plan that is not an analysis (a quarantine)',
      'plan',
      { ...ready, rebuildable: false },
      false,
      null,
    ],
  ])('%s', (_name, view, session, busy, target) => {
    expect(analyseAgainTarget(view, session as typeof ready, busy)).toBe(target);
  });
});
