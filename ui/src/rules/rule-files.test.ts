import { describe, expect, it } from 'vitest';
import type { Invoke } from '../bridge';
import { EXPORT_FILE_NAME, chooseExportPath, chooseImportPath, exportRulesToFile, type PathPrompt } from './rule-files';

type Answer = { ok: unknown } | { fails: unknown };

/** A fake program answering each command as told, and recording the calls. */
function program(answers: Record<string, Answer>) {
  const calls: [string, unknown][] = [];
  const invoke = (async (command: string, args?: unknown) => {
    calls.push([command, args ?? {}]);
    const answer = answers[command];
    if (!answer) throw `commande inconnue : ${command}`;
    if ('fails' in answer) throw answer.fails;
    return answer.ok;
  }) as Invoke;
  return { invoke, calls };
}

function prompt(answer: string | null) {
  const asked: string[] = [];
  const ask: PathPrompt = async (purpose) => {
    asked.push(purpose);
    return answer;
  };
  return { ask, asked };
}

const BRIDGE = 'fonction indisponible dans le navigateur : plugin:dialog|save';
const ENGINE_ERROR = { code: 'moteur.destinationOccupied', detail: '/h/r.json', text: 'occupé' };

describe('the file of an export', () => {
  it.each([
    ['the window chooser answers a path', { ok: '/h/r.json' }, null, '/h/r.json', []],
    ['the chooser is closed', { ok: null }, '/never', null, []],
    ['the chooser answers an empty text', { ok: '' }, '/never', null, []],
    ['no chooser (browser): the page asks', { fails: BRIDGE }, '/h/typed.json', '/h/typed.json', ['export']],
    ['no chooser and the page dialog is closed', { fails: BRIDGE }, null, null, ['export']],
  ] as [string, Answer, string | null, string | null, string[]][])('%s', async (_, chooser, typed, path, asked) => {
    const p = program({ 'plugin:dialog|save': chooser });
    const q = prompt(typed);
    expect(await chooseExportPath(p.invoke, q.ask)).toBe(path);
    expect(q.asked).toEqual(asked);
    expect(p.calls[0]).toEqual(['plugin:dialog|save', { name: EXPORT_FILE_NAME }]);
  });

  it('is written by the program at the chosen path only', async () => {
    const p = program({ 'plugin:dialog|save': { ok: '/h/r.json' }, export_rules: { ok: '[]' } });
    expect(await exportRulesToFile(p.invoke, prompt(null).ask)).toBe(true);
    expect(p.calls[1]).toEqual(['export_rules', { path: '/h/r.json' }]);

    const closed = program({ 'plugin:dialog|save': { ok: null }, export_rules: { ok: '[]' } });
    expect(await exportRulesToFile(closed.invoke, prompt(null).ask)).toBe(false);
    expect(closed.calls.map(([c]) => c)).toEqual(['plugin:dialog|save']);
  });

  it('passes on the refusal of an existing file', async () => {
    const p = program({ 'plugin:dialog|save': { ok: '/h/r.json' }, export_rules: { fails: ENGINE_ERROR } });
    await expect(exportRulesToFile(p.invoke, prompt(null).ask)).rejects.toEqual(ENGINE_ERROR);
  });

  it('does not fall back to the page dialog when the chooser fails for another reason', async () => {
    const p = program({ 'plugin:dialog|save': { fails: ENGINE_ERROR } });
    const q = prompt('/h/x.json');
    await expect(chooseExportPath(p.invoke, q.ask)).rejects.toEqual(ENGINE_ERROR);
    expect(q.asked).toEqual([]);
  });
});

describe('the file of an import', () => {
  it.each([
    ['the window chooser answers a file', { ok: '/h/r.json' }, null, '/h/r.json', []],
    ['the chooser is closed', { ok: null }, '/never', null, []],
    ['no chooser (browser): the page asks', { fails: 'fonction indisponible' }, '/h/r.json', '/h/r.json', ['import']],
  ] as [string, Answer, string | null, string | null, string[]][])('%s', async (_, chooser, typed, path, asked) => {
    const p = program({ 'plugin:dialog|open': chooser });
    const q = prompt(typed);
    expect(await chooseImportPath(p.invoke, q.ask)).toBe(path);
    expect(q.asked).toEqual(asked);
    expect(p.calls[0]).toEqual(['plugin:dialog|open', { directory: false, multiple: false }]);
  });
});
