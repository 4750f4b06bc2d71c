// Transport of the served mode (`zev-clarova --serve`): commands are POSTed to /ipc/<command>
// with the session token taken from the page address (#token=...), events arrive as a
// server-sent event stream on /events.
import { argumentParts, keepAnswer, resendsAnswer } from './resent-answers';
import { removeHandler, type EventHandler, type Transport } from './transport';

/** Reads the session token from a location hash such as "#token=ab12…". */
export function tokenFromHash(hash: string): string {
  const params = new URLSearchParams(hash.replace(/^#/, ''));
  return params.get('token') ?? '';
}

/** Request bodies from this many characters on, and answers from this many bytes on, go as a Blob. */
export const LARGE_BODY = 1 << 20;

/**
 * The bytes of an answer of `command` when they are worth reading as bytes: an answer the page
 * sends back whole, or one of LARGE_BODY bytes or more; null otherwise. Chromium hands over a
 * response's Blob several times faster than its arrayBuffer() or text(), which gather the body
 * piece by piece on the page's own thread (a 17 MB analysis: some 0.1 s against 0.4 s).
 */
async function answerBytes(response: Response, command: string): Promise<Uint8Array<ArrayBuffer> | null> {
  const length = Number(response.headers.get('Content-Length') ?? 0);
  if (!resendsAnswer(command) && !(length >= LARGE_BODY)) return null;
  return new Uint8Array(await (await response.blob()).arrayBuffer());
}

/**
 * Turns one HTTP answer of `command` into the command's result, or throws the error value. An
 * answer the page sends back whole keeps the bytes it came as (see resent-answers.ts).
 */
export async function decodeServedAnswer(response: Response, command = ''): Promise<unknown> {
  const bytes = await answerBytes(response, command);
  const body = bytes ? new TextDecoder().decode(bytes) : await response.text();
  if (response.status === 200) {
    if (body.trim() === '') return null;
    let value: unknown;
    try {
      value = JSON.parse(body);
    } catch {
      throw 'réponse illisible du programme';
    }
    if (bytes && resendsAnswer(command)) keepAnswer(command, value, bytes);
    return value;
  }
  if (response.status === 422) {
    let value: unknown;
    try {
      value = JSON.parse(body);
    } catch {
      throw body.trim() || 'HTTP 422';
    }
    throw value;
  }
  throw body.trim() || `HTTP ${response.status}`;
}

/**
 * The body of a command request: its JSON text, handed to fetch as a Blob once large. Chromium
 * copies a string body on the page's own thread at a few megabytes per second (an analysis sent
 * back to `build_plan` took it over a second), a Blob's bytes in well under a tenth of that. An
 * analysis among the arguments goes as the bytes it came as.
 */
export function requestBody(args: Record<string, unknown>): string | Blob {
  const parts = argumentParts(args);
  if (parts) return new Blob(parts, { type: 'application/json' });
  const text = JSON.stringify(args);
  return text.length >= LARGE_BODY ? new Blob([text], { type: 'application/json' }) : text;
}

export function createServedTransport(origin: string, token: string): Transport {
  const handlers = new Map<string, EventHandler[]>();
  let source: EventSource | undefined;

  function stream(): EventSource {
    source ??= new EventSource(`${origin}/events?token=${encodeURIComponent(token)}`);
    return source;
  }

  return {
    kind: 'served',
    async call(command, args) {
      const response = await fetch(`${origin}/ipc/${command}`, {
        method: 'POST',
        headers: { 'Content-Type': 'application/json', 'X-Clarova-Token': token },
        body: requestBody(args),
      });
      return decodeServedAnswer(response, command);
    },
    subscribe(name, h) {
      const remove = () => removeHandler(handlers, name, h);
      const list = handlers.get(name);
      if (list) {
        if (!list.includes(h)) list.push(h);
        return remove;
      }
      handlers.set(name, [h]);
      stream().addEventListener(name, (event) => {
        let payload: unknown = null;
        try {
          payload = JSON.parse((event as MessageEvent<string>).data);
        } catch {
          return;
        }
        for (const handler of [...(handlers.get(name) ?? [])]) handler(name, payload);
      });
      return remove;
    },
  };
}
