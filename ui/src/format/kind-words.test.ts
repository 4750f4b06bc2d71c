import { describe, expect, it } from 'vitest';
import { createTranslator, LANGS, TABLES } from '../i18n/translate';
import type { OperationKind, PlanKind } from '../records';
import { planWords, undoButtonKey } from './kind-words';

const KINDS: PlanKind[] = ['rangement', 'quarantaine', 'envoi', 'renommage'];

/** Every text a plan of `kind` is told with, in `lang`, with sample values. */
function texts(kind: PlanKind, lang: (typeof LANGS)[number]): string[] {
  const tr = createTranslator(lang);
  const w = planWords(kind);
  const params = { dossier: 'Bureau' };
  return [
    tr.plural(5, ...w.title, params),
    tr.t(w.subtitle, params),
    tr.plural(5, ...w.run),
    tr.t(w.running),
    tr.t(w.phase),
    tr.t(w.done),
    tr.t(w.partial),
    tr.t(w.stopped),
    tr.plural(5, ...w.doneText, params),
    tr.t(w.undoable),
  ];
}

describe('words of each kind of plan', () => {
  it('has each of its texts in the three languages', () => {
    for (const kind of KINDS) {
      const w = planWords(kind);
      const keys = [...w.title, w.subtitle, ...w.run, w.running, w.phase, w.done, w.partial, w.stopped];
      for (const key of [...keys, ...w.doneText, w.undoable])
        for (const lang of LANGS) expect(TABLES[lang][key], `${lang} ${key}`).toBeTypeOf('string');
    }
  });

  it('never tells a quarantine, a send or a rename as a tidying', () => {
    const tidying = new Set(LANGS.flatMap((lang) => texts('rangement', lang)));
    for (const kind of KINDS.filter((k) => k !== 'rangement'))
      for (const lang of LANGS)
        for (const text of texts(kind, lang)) expect(tidying.has(text), `${kind} ${lang}: ${text}`).toBe(false);
    // The words the quarantine's preview had before.
    const fr = texts('quarantaine', 'fr');
    expect(fr[0]).toBe('5 doublons à mettre en quarantaine');
    expect(fr[2]).toBe('Mettre 5 doublons en quarantaine');
    for (const text of fr) expect(text).not.toMatch(/rang/i);
  });

  it('reads a plan that does not say its kind as a tidying', () => {
    expect(planWords(null)).toBe(planWords('rangement'));
    expect(planWords('inconnu' as PlanKind)).toBe(planWords('rangement'));
  });

  it('names the undo button of the dashboard by the kind of operation', () => {
    const fr = createTranslator('fr');
    const kinds: OperationKind[] = ['rangement', 'quarantaine', 'envoi', 'renommage', 'creation'];
    expect(kinds.map((k) => fr.t(undoButtonKey(k)))).toEqual([
      'Annuler ce rangement',
      'Annuler cette quarantaine',
      'Annuler cet envoi',
      'Annuler ce renommage',
      'Annuler cette création',
    ]);
  });
});
