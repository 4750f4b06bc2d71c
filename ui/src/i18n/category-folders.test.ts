// The folders a tidying creates are named twice: by the engine (the category table's folder,
// and its translations the console tool uses) and by the page, which sends the names of its
// "dossier.*" keys with every plan. Both must give every category the same folder in every
// language, or the desktop and the console tool would file one category in two folders. The
// engine's tables are read from its own source, so a change on either side fails here.
import { describe, expect, it } from 'vitest';
import { LANGS, TABLES, createTranslator } from './translate';
import { FOLDER_CATEGORIES, folderNames } from '../format/names';

const categoriesSource = Object.values(
  import.meta.glob('../../../engine/rules/categories.cpp', { query: '?raw', import: 'default', eager: true }),
)[0] as string;

/** The rows of four quoted texts, {"a", "b", "c", "d"}, of the table the function `name` returns. */
function rowsOf(name: string): string[][] {
  const from = categoriesSource.indexOf(`${name}() {`);
  expect(from, name).toBeGreaterThanOrEqual(0);
  const body = categoriesSource.slice(from, categoriesSource.indexOf('};', from));
  return [...body.matchAll(/\{"([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)"\}/g)].map((m) => m.slice(1));
}

// [id, label, folder, colour] and [key, fr, en, es], in table order.
const categoryTable = rowsOf('category_table');
const translations = rowsOf('folder_name_translations');

describe('category folders of the engine and of the page', () => {
  it('are the same thirteen categories in the same order', () => {
    expect(categoryTable).toHaveLength(13);
    expect(categoryTable.map(([id]) => id)).toEqual([...FOLDER_CATEGORIES]);
    expect(translations.map(([key]) => key)).toEqual([...FOLDER_CATEGORIES]);
  });

  it('have the French folder of the category table as their French translation', () => {
    expect(translations.map(([key, fr]) => [key, fr])).toEqual(categoryTable.map(([id, , folder]) => [id, folder]));
  });

  it.each(LANGS)('are named in %s as the engine names them', (lang) => {
    const column = 1 + LANGS.indexOf(lang);
    expect(folderNames(createTranslator(lang))).toEqual(translations.map((row) => [row[0], row[column]]));
  });

  it.each(LANGS)('have exactly one "dossier.*" key per category in %s, none left over', (lang) => {
    const keys = Object.keys(TABLES[lang]).filter((key) => key.startsWith('dossier.'));
    expect(keys).toHaveLength(FOLDER_CATEGORIES.length);
    expect(keys.sort()).toEqual(
      Object.keys(TABLES.fr)
        .filter((key) => key.startsWith('dossier.'))
        .sort(),
    );
  });
});
