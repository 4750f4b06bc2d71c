import { afterEach, describe, expect, it } from 'vitest';
import { setPathPrompt, useTransport, type PathTexts } from '../bridge';
import { pathText } from '../format/path';
import { createTranslator } from '../i18n/translate';
import {
  EXPORT_FILE_NAME,
  chooseExportPath,
  chooseImportPath,
  exportRulesToFile,
  ruleFileTexts,
  type RuleFilePurpose,
} from './rule-files';

type Answer = { ok: unknown } | { fails: unknown };

const fr = createTranslator('fr');
const paths = pathText('/');
const DOCUMENTS = { id: 'documents', path: '/h/Documents', label: 'Documents', exists: true };

/** A fake program answering each command as told, and recording the calls. */
function program(answers: Record<string, Answer>) {
  const calls: [string, unknown][] = [];
  useTransport({
    kind: 'served',
    callKept: () => Promise.reject(new Error('not used here')),
    call: async (command, args) => {
      calls.push([command, args]);
      const answer = answers[command];
      if (!answer) throw `commande inconnue : ${command}`;
      if ('fails' in answer) throw answer.fails;
      return answer.ok;
    },
    subscribe: () => () => undefined,
  });
  return { calls };
}

/** The page's own path dialog, answering `answer` and recording the texts it was shown. */
function prompt(answer: string | null) {
  const asked: (PathTexts | undefined)[] = [];
  setPathPrompt(async (texts) => {
    asked.push(texts);
    return answer;
  });
  return { asked };
}

const texts = (purposes: RuleFilePurpose[]) => purposes.map((purpose) => ruleFileTexts(fr, purpose));

const BRIDGE = 'fonction indisponible dans le navigateur : plugin:dialog|save';
const ENGINE_ERROR = { code: 'moteur.destinationOccupied', detail: '/h/r.json', text: 'occupé' };

afterEach(() => setPathPrompt(async () => null));

describe('the page dialog of a rule file', () => {
  it('names the file to write or to read, never a folder', () => {
    expect(ruleFileTexts(fr, 'export')).toEqual({
      title: 'Exporter…',
      label: 'Chemin complet du fichier',
      hint: "Par exemple /home/ana/Documents/regles-clarova.json. Le fichier ne doit pas exister : rien n'est jamais écrasé.",
    });
    expect(ruleFileTexts(fr, 'import')).toEqual({
      title: 'Importer…',
      label: 'Chemin complet du fichier',
      hint: 'Par exemple /home/ana/Documents/regles-clarova.json. Ses règles remplacent toutes les règles actuelles.',
    });
  });
});

describe('the file of an export', () => {
  it.each([
    ['the window chooser answers a path', { ok: '/h/r.json' }, null, '/h/r.json', []],
    ['the chooser is closed', { ok: null }, '/never', null, []],
    ['the chooser answers an empty text', { ok: '' }, '/never', null, []],
    ['no chooser (browser): the page asks', { fails: BRIDGE }, '/h/typed.json', '/h/typed.json', ['export']],
    ['no chooser and the page dialog is closed', { fails: BRIDGE }, null, null, ['export']],
  ] as [string, Answer, string | null, string | null, RuleFilePurpose[]][])(
    '%s',
    async (_, chooser, typed, path, asked) => {
      const p = program({ 'plugin:dialog|save': chooser });
      const q = prompt(typed);
      expect(await chooseExportPath(fr)).toBe(path);
      expect(q.asked).toEqual(texts(asked));
      expect(p.calls[0]).toEqual(['plugin:dialog|save', { name: EXPORT_FILE_NAME }]);
    },
  );

  it('is written by the program at the chosen path only', async () => {
    const p = program({ 'plugin:dialog|save': { ok: '/h/r.json' }, export_rules: { ok: '[]' } });
    prompt(null);
    expect(await exportRulesToFile(fr, paths)).toBe(true);
    expect(p.calls.slice(1)).toEqual([
      ['plugin:dialog|save', { name: EXPORT_FILE_NAME }],
      ['export_rules', { path: '/h/r.json' }],
    ]);

    const closed = program({ 'plugin:dialog|save': { ok: null }, export_rules: { ok: '[]' } });
    expect(await exportRulesToFile(fr, paths)).toBe(false);
    expect(closed.calls.map(([c]) => c)).toEqual(['suggested_locations', 'plugin:dialog|save']);
  });

  it('is offered in the Documents folder, by the chooser and by the page dialog', async () => {
    const p = program({
      suggested_locations: { ok: [DOCUMENTS, { ...DOCUMENTS, id: 'pictures', path: '/h/Images' }] },
      'plugin:dialog|save': { fails: BRIDGE },
      export_rules: { ok: '[]' },
    });
    const q = prompt('/h/Documents/regles-clarova.json');
    expect(await exportRulesToFile(fr, paths)).toBe(true);
    expect(p.calls[1]).toEqual(['plugin:dialog|save', { name: EXPORT_FILE_NAME, defaultPath: '/h/Documents' }]);
    expect(q.asked).toEqual([{ ...ruleFileTexts(fr, 'export'), initial: '/h/Documents/regles-clarova.json' }]);
  });

  it('is offered nowhere in particular when there is no Documents folder', async () => {
    const p = program({
      suggested_locations: { ok: [{ ...DOCUMENTS, exists: false }] },
      'plugin:dialog|save': { ok: null },
    });
    expect(await exportRulesToFile(fr, paths)).toBe(false);
    expect(p.calls[1]).toEqual(['plugin:dialog|save', { name: EXPORT_FILE_NAME }]);
  });

  it('passes on the refusal of an existing file', async () => {
    program({ 'plugin:dialog|save': { ok: '/h/r.json' }, export_rules: { fails: ENGINE_ERROR } });
    prompt(null);
    await expect(exportRulesToFile(fr, paths)).rejects.toEqual(ENGINE_ERROR);
  });

  it('does not fall back to the page dialog when the chooser fails for another reason', async () => {
    program({ 'plugin:dialog|save': { fails: ENGINE_ERROR } });
    const q = prompt('/h/x.json');
    await expect(chooseExportPath(fr)).rejects.toEqual(ENGINE_ERROR);
    expect(q.asked).toEqual([]);
  });
});

describe('the file of an import', () => {
  it.each([
    ['the window chooser answers a file', { ok: '/h/r.json' }, null, '/h/r.json', []],
    ['the chooser is closed', { ok: null }, '/never', null, []],
    ['no chooser (browser): the page asks', { fails: 'fonction indisponible' }, '/h/r.json', '/h/r.json', ['import']],
  ] as [string, Answer, string | null, string | null, RuleFilePurpose[]][])(
    '%s',
    async (_, chooser, typed, path, asked) => {
      const p = program({ 'plugin:dialog|open': chooser });
      const q = prompt(typed);
      expect(await chooseImportPath(fr)).toBe(path);
      expect(q.asked).toEqual(texts(asked));
      expect(p.calls[0]).toEqual(['plugin:dialog|open', { directory: false, multiple: false }]);
    },
  );
});
