import { describe, expect, it } from 'vitest';
import { decodeServedAnswer, requestBody } from './served-transport';
import { createWindowTransport, decodeWindowAnswer, windowMessage } from './window-transport';

// The program's own text of an analysis: spacing and escapes a page would not write.
const ANALYSIS_TEXT = '{ "entries" : [ {"name":"r\\u00e9sum\\u00e9.pdf","size":3} ], "root":"/h/Bureau" }';

async function bodyText(body: string | Blob): Promise<string> {
  return typeof body === 'string' ? body : body.text();
}

describe('an analysis sent back', () => {
  it('goes as the bytes it came as, beside the other arguments written as JSON', async () => {
    const scan = (await decodeServedAnswer(new Response(ANALYSIS_TEXT, { status: 200 }), 'scan_location')) as Record<string, unknown>;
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
    const plan = (await decodeServedAnswer(new Response('{"entries":[{"selected":true}]}', { status: 200 }), 'build_plan')) as {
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
    expect(JSON.parse(windowMessage('build_plan', { scan: changed }))).toEqual({ command: 'build_plan', args: { scan: changed } });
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
