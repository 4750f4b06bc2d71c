// Every message code the engine can produce has its text in the three tables: a missing one
// would silently fall back to the engine's French sentence. The codes are read from the
// engine's own sources, so a new message is checked the day it is written.
import { describe, expect, it } from 'vitest';
import { LANGS, TABLES } from './translate';

// The engine's C++ sources, read as text at test time.
const engineSources = import.meta.glob(['../../../engine/**/*.cpp', '../../../engine/**/*.hpp'], {
  query: '?raw',
  import: 'default',
  eager: true,
}) as Record<string, string>;

// The families of message codes: a quoted "family.word" in the engine is one of its codes.
const FAMILIES = ['avert', 'bloque', 'moteur', 'reprise', 'saut', 'undo'];
const CODE = new RegExp(`"((?:${FAMILIES.join('|')})\\.[A-Za-z]+)"`, 'g');

function engineCodes(): string[] {
  const codes = new Set<string>();
  for (const text of Object.values(engineSources)) {
    for (const match of text.matchAll(CODE)) codes.add(match[1]);
    // Codes built as Msg{"code", ...} from any family.
    for (const match of text.matchAll(/Msg\{"([a-z]+\.[A-Za-z]+)"/g)) codes.add(match[1]);
  }
  return [...codes].sort();
}

describe('message codes of the engine', () => {
  const codes = engineCodes();

  it('are found in the engine sources', () => {
    expect(Object.keys(engineSources).length).toBeGreaterThan(50);
    // Skips, undo and recovery notes at least: an empty list would mean the scan is broken.
    for (const family of ['saut', 'undo', 'reprise', 'moteur']) {
      expect(codes.some((code) => code.startsWith(`${family}.`))).toBe(true);
    }
  });

  it.each(LANGS)('all have a text in %s', (lang) => {
    const table = TABLES[lang] as Record<string, string>;
    const missing = codes.filter((code) => !(code in table));
    expect(missing).toEqual([]);
  });
});
