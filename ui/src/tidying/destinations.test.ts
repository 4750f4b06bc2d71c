import { describe, expect, it } from 'vitest';
import { createTranslator } from '../i18n/translate';
import {
  ADD_FAVOURITE,
  categoryFolderName,
  currentDestination,
  destinationChoices,
  destinationLabel,
  parseDestination,
} from './destinations';

const en = createTranslator('en');
const categories = [
  { id: 'pdf', label: 'PDF', folder: 'PDF', color: '#B4574A' },
  { id: 'a-classer', label: 'À classer', folder: 'À classer', color: '#7A8288' },
  { id: 'factures', label: 'Factures', folder: 'Mes factures', color: '#123456' },
];
const favoris = [{ path: '/h/Factures', label: 'Factures' }];

describe('destination menu', () => {
  it('offers the favourites and adding one before the categories for a plan the engine rebuilds', () => {
    const choices = destinationChoices(en, categories, favoris, true);
    expect(choices.favourites.map((o) => [o.value, o.label])).toEqual([
      ['fav:/h/Factures', '★ Factures'],
      [ADD_FAVOURITE, 'Add a favourite…'],
    ]);
    expect(choices.categories.map((o) => [o.value, o.label, o.colour])).toEqual([
      ['cat:pdf', 'PDF', '#B4574A'],
      ['cat:a-classer', 'To sort', '#7A8288'],
      ['cat:factures', 'Factures', '#123456'],
    ]);
  });

  it('offers only categories for any other plan (quarantine, sends from the search)', () => {
    expect(destinationChoices(en, categories, favoris, false).favourites).toEqual([]);
  });

  it('shows an entry sent to a favourite by its favourite, else by its category', () => {
    const envois = { '/h/Bureau/a.pdf': '/h/Factures' };
    expect(currentDestination({ source: '/h/Bureau/a.pdf', category: 'pdf' }, envois)).toBe('fav:/h/Factures');
    expect(currentDestination({ source: '/h/Bureau/b.pdf', category: 'pdf' }, envois)).toBe('cat:pdf');
  });

  it('reads the chosen value back', () => {
    expect(parseDestination('fav:/h/F')).toEqual({ kind: 'favourite', path: '/h/F' });
    expect(parseDestination('cat:a-classer')).toEqual({ kind: 'category', id: 'a-classer' });
    expect(parseDestination(ADD_FAVOURITE)).toEqual({ kind: 'add' });
    expect(parseDestination('')).toEqual({ kind: 'none' });
  });

  it.each([
    ['the quarantine folder of a duplicates plan', 'fr', 'cat:doublons', 'Doublons'],
    ['the quarantine folder, in English', 'en', 'cat:doublons', 'Duplicates'],
    ['a category the interface does not name', 'en', 'cat:maison', 'maison'],
    ['a favourite removed meanwhile: its path', 'en', 'fav:/h/Ancien', '/h/Ancien'],
    ['adding a favourite', 'en', ADD_FAVOURITE, 'Add a favourite…'],
    ['anything else, as it is', 'en', '/h/x', '/h/x'],
  ] as const)('reads a value it does not list: %s', (_, lang, value, label) => {
    expect(destinationLabel(createTranslator(lang), value)).toBe(label);
  });

  it('names the folder of a category in the user language, else as the engine does', () => {
    expect(categoryFolderName(en, categories, 'a-classer')).toBe('To sort');
    expect(categoryFolderName(createTranslator('fr'), categories, 'code')).toBe('Développement');
    expect(categoryFolderName(en, categories, 'factures')).toBe('Mes factures');
    expect(categoryFolderName(en, categories, 'inconnue')).toBe('inconnue');
  });
});
