import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  invoke,
  invokeKept,
  KeptAnswer,
  listen,
  pickFolder,
  pickPath,
  setPathPrompt,
  useTransport,
  type PathTexts,
  type Transport,
} from '.';
import { createServedTransport, decodeServedAnswer, LARGE_BODY, requestBody, tokenFromHash } from './served-transport';
import { isNoAnswer } from './transport';
import { createWindowTransport, decodeWindowAnswer } from './window-transport';

describe('window answers', () => {
  it('decodes results, engine errors and bridge errors', () => {
    expect(decodeWindowAnswer('{"ok":true,"value":[1,2]}')).toEqual({ ok: true, value: [1, 2] });
    expect(decodeWindowAnswer('{"ok":true,"value":null}')).toEqual({ ok: true, value: null });
    const error = { code: 'moteur.io', detail: 'd', text: 't' };
    expect(decodeWindowAnswer(JSON.stringify({ ok: false, error }))).toEqual({ ok: false, error });
    expect(decodeWindowAnswer('{"ok":false,"bridge":"commande inconnue : x"}')).toEqual({
      ok: false,
      error: 'commande inconnue : x',
    });
    expect(decodeWindowAnswer('pas du json').ok).toBe(false);
    expect(decodeWindowAnswer('{"ok":false}').ok).toBe(false);
  });

  it('posts the command as JSON text and delivers events in order', async () => {
    const posted: string[] = [];
    const fakeWindow = {} as Window;
    const transport = createWindowTransport(fakeWindow, {
      postMessage: async (message: string) => {
        posted.push(message);
        return '{"ok":true,"value":"/home/ana"}';
      },
    });
    expect(await transport.call('plugin:dialog|open', { directory: true })).toBe('/home/ana');
    expect(JSON.parse(posted[0])).toEqual({ command: 'plugin:dialog|open', args: { directory: true } });

    const seen: unknown[] = [];
    transport.subscribe('clarova://progress', (_n, p) => seen.push(p));
    const dispatch = (fakeWindow as unknown as { __clarovaEvent(n: string, p: unknown): void }).__clarovaEvent;
    dispatch('clarova://progress', { phase: 'analyse', current: 250 });
    dispatch('clarova://watch', { path: '/x' });
    dispatch('clarova://progress', { phase: 'analyse-terminee', current: 300 });
    expect(seen).toEqual([
      { phase: 'analyse', current: 250 },
      { phase: 'analyse-terminee', current: 300 },
    ]);
  });
});

describe('served answers', () => {
  it('reads the token from the address fragment', () => {
    const token = 'ab'.repeat(32);
    expect(tokenFromHash(`#token=${token}`)).toBe(token);
    expect(tokenFromHash('')).toBe('');
  });

  it('turns statuses into results, engine errors and bridge errors', async () => {
    expect(await decodeServedAnswer(new Response('[1]', { status: 200 }))).toEqual([1]);
    expect(await decodeServedAnswer(new Response('null', { status: 200 }))).toBeNull();
    const error = { code: 'moteur.notFound', detail: '/x', text: 'Ce dossier est introuvable : /x' };
    await expect(decodeServedAnswer(new Response(JSON.stringify(error), { status: 422 }))).rejects.toEqual(error);
    await expect(decodeServedAnswer(new Response('argument manquant : path', { status: 400 }))).rejects.toBe(
      'argument manquant : path',
    );
    await expect(decodeServedAnswer(new Response('', { status: 401 }))).rejects.toBe('HTTP 401');
  });

  it('reads a large answer (taken through a Blob) and a failed one as any other', async () => {
    const plan = { entries: Array.from({ length: 30_000 }, (_, i) => ({ name: `été ${i}.pdf`, escaped: '\u00e9\n' })) };
    const text = JSON.stringify(plan);
    expect(new TextEncoder().encode(text).length).toBeGreaterThanOrEqual(LARGE_BODY);
    const large = (body: string, status: number) =>
      new Response(body, { status, headers: { 'Content-Length': String(new TextEncoder().encode(body).length) } });
    expect(await decodeServedAnswer(large(text, 200), 'build_plan')).toEqual(plan);
    const error = { code: 'moteur.io', detail: 'x'.repeat(LARGE_BODY), text: 'Échec' };
    await expect(decodeServedAnswer(large(JSON.stringify(error), 422), 'build_plan')).rejects.toEqual(error);
    await expect(decodeServedAnswer(large(text.slice(0, -1), 200), 'build_plan')).rejects.toBe(
      'réponse illisible du programme',
    );
  });

  it('sends a large request as a Blob of the same JSON text, a small one as text', async () => {
    const small = { path: '/home/é/Bureau' };
    expect(requestBody(small)).toBe(JSON.stringify(small));
    const large = {
      scan: { entries: Array.from({ length: 40_000 }, (_, i) => ({ name: `résumé ${i}.pdf`, size: i })) },
    };
    const body = requestBody(large);
    expect(JSON.stringify(large).length).toBeGreaterThanOrEqual(LARGE_BODY);
    expect(body).toBeInstanceOf(Blob);
    expect((body as Blob).type).toBe('application/json');
    expect(await (body as Blob).text()).toBe(JSON.stringify(large));
  });
});

describe('folder picker', () => {
  const transport = (answer: (command: string) => Promise<unknown>): Transport => ({
    kind: 'served',
    call: (command) => answer(command),
    callKept: () => Promise.reject(new Error('not used here')),
    subscribe: () => () => undefined,
  });
  afterEach(() => setPathPrompt(async () => null));

  it('uses the program picker when it answers', async () => {
    useTransport(transport(async () => '/home/ana/Projets'));
    setPathPrompt(async () => 'non');
    expect(await pickFolder()).toBe('/home/ana/Projets');
    useTransport(transport(async () => null));
    expect(await pickFolder()).toBeNull();
  });

  it('asks in the page when the picker is a bridge error', async () => {
    useTransport(transport(async () => Promise.reject('fonction indisponible')));
    setPathPrompt(async () => '/home/ana/Saisi');
    expect(await pickFolder()).toBe('/home/ana/Saisi');
  });

  it('passes an engine error on', async () => {
    const error = { code: 'moteur.io', detail: 'd', text: 't' };
    useTransport(transport(async () => Promise.reject(error)));
    await expect(pickFolder()).rejects.toEqual(error);
  });

  it('asks for a file with the chooser named, else in the page with the texts given', async () => {
    const sent: [string, unknown][] = [];
    useTransport({
      kind: 'served',
      call: async (command, args) => (sent.push([command, args]), '/h/r.json'),
      callKept: () => Promise.reject(new Error('not used here')),
      subscribe: () => () => undefined,
    });
    expect(await pickPath('plugin:dialog|save', { name: 'r.json' })).toBe('/h/r.json');
    expect(sent).toEqual([['plugin:dialog|save', { name: 'r.json' }]]);

    const asked: (PathTexts | undefined)[] = [];
    setPathPrompt(async (texts) => (asked.push(texts), '/h/typed.json'));
    useTransport(transport(async () => Promise.reject('fonction indisponible')));
    const texts = { title: 'Exporter', label: 'Chemin', hint: 'Par exemple' };
    expect(await pickPath('plugin:dialog|save', { name: 'r.json' }, texts)).toBe('/h/typed.json');
    expect(await pickFolder()).toBe('/h/typed.json');
    expect(asked).toEqual([texts, undefined]);
  });

  it('routes invoke and listen through the chosen transport', async () => {
    const handlers: ((n: string, p: unknown) => void)[] = [];
    let removed = 0;
    useTransport({
      kind: 'served',
      call: async (command, args) => ({ command, args }),
      callKept: async (command, args) => KeptAnswer.read({ kept: command, args }),
      subscribe: (_name, h) => {
        handlers.push(h);
        return () => {
          removed += 1;
        };
      },
    });
    expect(await invoke('get_setting', { key: 'theme' })).toEqual({ command: 'get_setting', args: { key: 'theme' } });
    // A command called without arguments still sends an object: the program reads its members.
    expect(await invoke('cancel_current')).toEqual({ command: 'cancel_current', args: {} });
    expect(await invoke('history')).toEqual({ command: 'history', args: {} });
    expect(await (await invokeKept('scan_location', { path: '/h' })).read()).toEqual({
      kept: 'scan_location',
      args: { path: '/h' },
    });
    const got: unknown[] = [];
    const stop = listen('clarova://search', (p) => got.push(p));
    handlers[0]('clarova://search', { id: 1 });
    expect(got).toEqual([{ id: 1 }]);
    // listen hands back the transport's remover.
    stop();
    expect(removed).toBe(1);
  });
});

describe('a command the program never answers', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it('rejects with "no answer" when the request itself fails, and only then', async () => {
    const served = createServedTransport('http://127.0.0.1:1', 'jeton');
    vi.stubGlobal('fetch', () => Promise.reject(new TypeError('Failed to fetch')));
    const lost = await served.call('execute_plan', {}).catch((e: unknown) => e);
    expect(isNoAnswer(lost)).toBe(true);
    expect(lost).toMatchObject({ code: 'perdu.titre', detail: 'execute_plan' });
    await expect(served.callKept('scan_location', {})).rejects.toSatisfy(isNoAnswer);

    // An answer, even a refusal, is an answer.
    const refused = { code: 'moteur.invalid', detail: 'x', text: 'x' };
    vi.stubGlobal('fetch', async () => new Response(JSON.stringify(refused), { status: 422 }));
    const error = await served.call('execute_plan', {}).catch((e: unknown) => e);
    expect(error).toEqual(refused);
    expect(isNoAnswer(error)).toBe(false);
    expect(isNoAnswer('fonction indisponible')).toBe(false);
  });
});
