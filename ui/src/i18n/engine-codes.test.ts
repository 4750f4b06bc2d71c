// Every message code the engine can produce has its text in the three tables: a missing one
// would silently fall back to the engine's French sentence. The codes are read from the
// engine's own sources, so a new message is checked the day it is written. The same goes for
// the name-check reasons and rename statuses the screens turn into keys.
import { describe, expect, it } from 'vitest';
import { LANGS, TABLES } from './translate';
import { TABLE_KEYS } from './key-table';
import { OPERATION_KINDS, reasonKey } from '../format/names';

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

/** The one engine source whose path ends with `suffix`. */
function engineSource(suffix: string): string {
  const found = Object.entries(engineSources).filter(([path]) => path.endsWith(suffix));
  expect(
    found.map(([path]) => path),
    suffix,
  ).toHaveLength(1);
  return found[0][1];
}

/** The quoted texts between `start` and the next `end` in a source (a function body, a table). */
function quotedWithin(source: string, start: string, end: string, pattern: RegExp): string[] {
  const from = source.indexOf(start);
  expect(from, start).toBeGreaterThanOrEqual(0);
  const body = source.slice(from, source.indexOf(end, from + start.length));
  return [...body.matchAll(pattern)].map((m) => m[1]);
}

// The parameters each engine message carries. An engine error shown as a command failure carries
// only its detail; the same codes on a failed move also carry the name, which the text may not
// rely on since the other use lacks it.
const MESSAGE_PARAMS: Record<string, readonly string[]> = {
  'moteur.notFound': ['detail'],
  'moteur.outsideScope': ['detail'],
  'moteur.destinationOccupied': ['detail'],
  'moteur.sourceChanged': ['detail'],
  'moteur.permissionDenied': ['detail'],
  'moteur.io': ['detail'],
  'moteur.db': ['detail'],
  'moteur.cancelled': [],
  'moteur.invalid': ['detail'],
  'moteur.inconnu': ['detail'],
  'saut.disparu': ['nom', 'raison'],
  'saut.lien': ['nom', 'raison'],
  'saut.modifie': ['nom', 'raison'],
  'saut.nomPris': ['nom', 'raison'],
  'saut.decisionRequise': ['nom', 'raison'],
  'undo.introuvable': ['nom'],
  'undo.occupe': ['nom'],
  'undo.echec': ['nom', 'erreur'],
  'undo.creeRemplace': ['nom'],
  'undo.creeModifie': ['nom'],
  'reprise.confirme': ['chemin'],
  'reprise.aVerifier': ['chemin'],
  'reprise.indetermine': ['chemin'],
  'reprise.marquee': ['n'],
  'reprise.deuxCopies': ['chemin', 'copie'],
  'reprise.annulationInterrompue': ['n'],
  'bloque.horsPerimetre': [],
  'bloque.recursion': [],
  'bloque.lien': [],
  'bloque.cheminInvalide': [],
  'avert.cloud': ['service'],
  'avert.lectureSeule': [],
  'avert.tronque': ['n'],
  'avert.fichierCloud': ['service'],
  'avert.recent': [],
  'avert.telechargement': [],
  'avert.collisionKeepBoth': ['nom'],
  'avert.collisionSkip': [],
  'avert.collisionAsk': [],
  'avert.quarantaine': [],
};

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

  it('all have their parameters listed here, as does every message key of the key table', () => {
    // The recovery banner's own title and text share the family of the notes it shows.
    const bannerKeys = ['reprise.titre', 'reprise.texte'];
    const messageKeys = TABLE_KEYS.filter((key) => FAMILIES.includes(key.split('.')[0]) && !bannerKeys.includes(key));
    const unlisted = [...new Set([...codes, ...messageKeys])].filter((code) => !(code in MESSAGE_PARAMS));
    expect(unlisted).toEqual([]);
  });

  it.each(LANGS)('have texts in %s that use only the parameters the message carries', (lang) => {
    const table = TABLES[lang] as Record<string, string>;
    const strays: string[] = [];
    for (const [code, params] of Object.entries(MESSAGE_PARAMS)) {
      for (const [, name] of (table[code] ?? '').matchAll(/\{(\w+)\}/g)) {
        if (!params.includes(name)) strays.push(`${code} {${name}}`);
      }
    }
    expect(strays).toEqual([]);
  });
});

describe('codes of names and renames the screens show', () => {
  it('every reason the name check can give has its text', () => {
    const reasons = quotedWithin(engineSource('paths/names.cpp'), 'validate_name(', '\n}', /return "([a-z-]+)"/g);
    expect(reasons.length).toBeGreaterThanOrEqual(7);
    for (const lang of LANGS) {
      const missing = reasons.filter((reason) => !(`rename.invalide.${reason}` in TABLES[lang]));
      expect(missing, lang).toEqual([]);
    }
  });

  it('every rename status but "invalid" (shown by its reason) has its text', () => {
    const statuses = quotedWithin(engineSource('rename/rename_preview.cpp'), 'kStatusTexts', '}};', /, "([a-z-]+)"\}/g);
    expect(statuses).toContain('duplicate-in-batch');
    for (const lang of LANGS) {
      const missing = statuses.filter((s) => s !== 'invalid' && !(`rename.statut.${s}` in TABLES[lang]));
      expect(missing, lang).toEqual([]);
    }
  });

  it('every exclusion reason of a scan entry has its own text', () => {
    const reasons = quotedWithin(
      engineSource('records/records.cpp'),
      'kIgnoreReasonTexts',
      '}};',
      /IgnoreReason::\w+, "([a-z-]+)"/g,
    );
    expect(reasons).toHaveLength(12);
    const keys = reasons.map(reasonKey);
    expect(new Set(keys).size).toBe(reasons.length);
    for (const lang of LANGS)
      expect(
        keys.filter((key) => !(key in TABLES[lang])),
        lang,
      ).toEqual([]);
  });

  it('every operation kind the program records is one the page words', () => {
    const kinds = quotedWithin(
      engineSource('records/operation_kind.cpp'),
      'kOperationKindTexts',
      '}};',
      /OperationKind::\w+, "([a-z-]+)"/g,
    );
    expect(kinds).toContain('quarantaine');
    expect([...OPERATION_KINDS]).toEqual(kinds);
  });
});
