import { describe, expect, it } from 'vitest';
import { isForgottenName, KeptAnswer, keptName } from './resent-answers';
import { decodeServedAnswer, keepServedAnswer, requestBody } from './served-transport';
import { createWindowTransport, decodeWindowAnswer, keepWindowAnswer, windowMessage } from './window-transport';

// The program's own text of an analysis: spacing and escapes a page would not write.
const ANALYSIS_TEXT = '{ "entries" : [ {"name":"r\\u00e9sum\\u00e9.pdf","size":3} ], "root":"/h/Bureau" }';

async function bodyText(body: string | Blob): Promise<string> {
  return typeof body === 'string' ? body : body.text();
}

describe('an analysis sent back', () => {
  it('goes as the bytes it came as, beside the other arguments written as JSON', async () => {
    const scan = (await decodeServedAnswer(new Response(ANALYSIS_TEXT, { status: 200 }), 'scan_location')) as Record<
      string,
      unknown
    >;
    const options = { policy: 'keep-both', names: ['Été'], skipped: undefined };
    const body = await bodyText(requestBody({ scan, options }));
    expect(body).toBe(`{"scan":${ANALYSIS_TEXT},"options":{"policy":"keep-both","names":["Été"]}}`);
    expect(JSON.parse(body)).toEqual({ scan, options: { policy: 'keep-both', names: ['Été'] } });
    // Members JSON.stringify leaves out stay out, with no stray comma.
    expect(JSON.parse(await bodyText(requestBody({ gone: undefined, scan, also: () => 1 })))).toEqual({ scan });
  });

  it('cannot be changed in place: a changed analysis is a new object, written out afresh', async () => {
    const scan = (await decodeServedAnswer(new Response(ANALYSIS_TEXT, { status: 200 }), 'scan_location')) as {
      entries: { name: string; size: number }[];
      root: string;
    };
    expect(() => {
      scan.entries[0].size = 4;
    }).toThrow(TypeError);
    expect(() => scan.entries.push({ name: 'x', size: 1 })).toThrow(TypeError);
    const changed = { ...scan, entries: scan.entries.map((e) => ({ ...e, size: 9 })) };
    expect(JSON.parse(await bodyText(requestBody({ scan: changed })))).toEqual({ scan: changed });
  });

  it('only for the analysis: other answers stay as they are, open to change', async () => {
    const plan = (await decodeServedAnswer(
      new Response('{"entries":[{"selected":true}]}', { status: 200 }),
      'build_plan',
    )) as {
      entries: { selected: boolean }[];
    };
    plan.entries[0].selected = false;
    expect(await bodyText(requestBody({ plan }))).toBe('{"plan":{"entries":[{"selected":false}]}}');
  });
});

describe('an analysis sent back by the window', () => {
  const envelope = (value: string) => `{"ok":true,"value":${value}}`;

  it('goes as the text it came as, inside the request', async () => {
    const posted: string[] = [];
    const transport = createWindowTransport({} as Window, {
      postMessage: async (message) => {
        posted.push(message);
        return envelope(posted.length === 1 ? ANALYSIS_TEXT : 'null');
      },
    });
    const scan = await transport.call('scan_location', { path: '/h/Bureau' });
    expect(JSON.parse(posted[0])).toEqual({ command: 'scan_location', args: { path: '/h/Bureau' } });
    expect(scan).toEqual(JSON.parse(ANALYSIS_TEXT));
    expect(Object.isFrozen((scan as { entries: unknown[] }).entries[0])).toBe(true);

    await transport.call('build_plan', { scan, options: { names: ['Été'] } });
    expect(posted[1]).toBe(`{"command":"build_plan","args":{"scan":${ANALYSIS_TEXT},"options":{"names":["Été"]}}}`);
    // A changed analysis is written out afresh.
    const changed = { ...(scan as object), root: '/ailleurs' };
    expect(JSON.parse(windowMessage('build_plan', { scan: changed }))).toEqual({
      command: 'build_plan',
      args: { scan: changed },
    });
  });

  it('reads failures and unreadable answers of the analysis as before, and other answers unkept', () => {
    const error = { code: 'moteur.notFound', detail: '/x', text: 'Ce dossier est introuvable : /x' };
    expect(decodeWindowAnswer(JSON.stringify({ ok: false, error }), 'scan_location')).toEqual({ ok: false, error });
    expect(decodeWindowAnswer(envelope('{"entries":'), 'scan_location')).toEqual({
      ok: false,
      error: 'réponse illisible du programme',
    });
    const plan = decodeWindowAnswer(envelope('{"entries":[{"selected":true}]}'), 'build_plan');
    expect(plan.ok && Object.isFrozen(plan.value)).toBe(false);
    expect(windowMessage('execute_plan', { plan: plan.ok ? plan.value : null })).toBe(
      '{"command":"execute_plan","args":{"plan":{"entries":[{"selected":true}]}}}',
    );
  });
});

describe('an analysis taken unread', () => {
  const error = { code: 'moteur.notFound', detail: '/x', text: 'Ce dossier est introuvable : /x' };

  it('goes back as it came before it is read, then reads as the decoded answer would', async () => {
    // Served, it goes as the Blob it came as; in the window, as its text.
    const served = await keepServedAnswer(new Response(ANALYSIS_TEXT, { status: 200 }), 'scan_location');
    const window = keepWindowAnswer(`{"ok":true,"value":${ANALYSIS_TEXT}}`, 'scan_location');
    expect(await bodyText(requestBody({ scan: served, options: { n: 1 } }))).toBe(
      `{"scan":${ANALYSIS_TEXT},"options":{"n":1}}`,
    );
    expect(windowMessage('build_plan', { scan: window, options: { n: 1 } })).toBe(
      `{"command":"build_plan","args":{"scan":${ANALYSIS_TEXT},"options":{"n":1}}}`,
    );
    for (const answer of [served, window]) {
      const scan = (await answer.read()) as { entries: object[] };
      expect(scan).toEqual(JSON.parse(ANALYSIS_TEXT));
      expect(await answer.read()).toBe(scan);
      // Once read, the value itself goes back as the same JSON, and cannot change.
      const again = answer === served ? await bodyText(requestBody({ scan })) : windowMessage('build_plan', { scan });
      expect(again).toContain(`{"scan":${ANALYSIS_TEXT}}`);
      expect(Object.isFrozen(scan.entries[0])).toBe(true);
    }
  });

  it('throws a failure at once, and an unreadable answer at every reading', async () => {
    await expect(
      keepServedAnswer(new Response(JSON.stringify(error), { status: 422 }), 'scan_location'),
    ).rejects.toEqual(error);
    let thrown: unknown;
    try {
      keepWindowAnswer(JSON.stringify({ ok: false, error }), 'scan_location');
    } catch (failure) {
      thrown = failure;
    }
    expect(thrown).toEqual(error);
    const unreadable = [
      await keepServedAnswer(new Response('{"entries":', { status: 200 }), 'scan_location'),
      keepWindowAnswer('{"ok":true,"value":{"entries":}', 'scan_location'),
    ];
    for (const answer of unreadable) {
      await expect(answer.read()).rejects.toBe('réponse illisible du programme');
      await expect(answer.read()).rejects.toBe('réponse illisible du programme');
    }
  });

  it('already read when it came in another form, written out as JSON', async () => {
    const answer = keepWindowAnswer({ ok: true, value: { entries: [] } }, 'scan_location');
    expect(await answer.read()).toEqual({ entries: [] });
    expect(await bodyText(requestBody({ scan: answer }))).toBe('{"scan":{"entries":[]}}');
    expect(KeptAnswer.read(null).json()).toBe('null');
  });
});

describe("the program's name for an analysis it keeps", () => {
  const served = (headers: Record<string, string>) => new Response(ANALYSIS_TEXT, { status: 200, headers });
  const windowText = (opening: string) => `${opening}${ANALYSIS_TEXT}}`;

  it('comes with the answer, read or unread, in both transports', async () => {
    const named = [
      await keepServedAnswer(served({ 'X-Clarova-Kept': 'analyse-4' }), 'scan_location'),
      keepWindowAnswer(windowText('{"ok":true,"kept":"analyse-4","value":'), 'scan_location'),
    ];
    for (const answer of named) {
      expect(keptName(answer)).toBe('analyse-4');
      const scan = await answer.read();
      expect(scan).toEqual(JSON.parse(ANALYSIS_TEXT));
      expect(keptName(scan)).toBe('analyse-4');
      // The name never replaces the analysis when the analysis itself is sent.
      expect(await bodyText(requestBody({ scan }))).toBe(`{"scan":${ANALYSIS_TEXT}}`);
    }
    const decoded = [
      await decodeServedAnswer(served({ 'X-Clarova-Kept': 'analyse-5' }), 'scan_location'),
      decodeWindowAnswer(windowText('{"ok":true,"kept":"analyse-5","value":'), 'scan_location'),
    ];
    expect(keptName(decoded[0])).toBe('analyse-5');
    const [, inWindow] = decoded as [unknown, { ok: boolean; value?: unknown }];
    expect(inWindow.ok && keptName(inWindow.value)).toBe('analyse-5');
  });

  it('is absent when the program keeps nothing, for other answers, and for changed analyses', async () => {
    const unnamed = await decodeServedAnswer(served({}), 'scan_location');
    expect(keptName(unnamed)).toBeNull();
    expect(keptName(keepWindowAnswer(windowText('{"ok":true,"value":'), 'scan_location'))).toBeNull();
    expect(keptName(await decodeServedAnswer(served({ 'X-Clarova-Kept': 'analyse-6' }), 'build_plan'))).toBeNull();
    const named = await decodeServedAnswer(served({ 'X-Clarova-Kept': 'analyse-7' }), 'scan_location');
    expect(keptName({ ...(named as object) })).toBeNull();
    expect(keptName(null)).toBeNull();
    // A name that is not plain letters, digits and dashes is no name: the text is read whole.
    const odd = decodeWindowAnswer(windowText('{"ok":true,"kept":"a\\"b","value":'), 'scan_location');
    expect(odd.ok && keptName(odd.value)).toBeNull();
  });

  it('is known forgotten only from the NotFound that names it', () => {
    const notFound = (detail: string) => ({ code: 'moteur.notFound', detail, text: 'introuvable' });
    expect(isForgottenName(notFound('analyse-4'), 'analyse-4')).toBe(true);
    expect(isForgottenName(notFound('/h/Bureau'), 'analyse-4')).toBe(false);
    expect(isForgottenName({ code: 'moteur.io', detail: 'analyse-4', text: '' }, 'analyse-4')).toBe(false);
    expect(isForgottenName('analyse-4', 'analyse-4')).toBe(false);
    expect(isForgottenName(null, 'analyse-4')).toBe(false);
  });
});
