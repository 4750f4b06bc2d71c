// Transport of the served mode (`zev-clarova --serve`): commands are POSTed to /ipc/<command>
// with the session token taken from the page address (#token=...), events arrive as a
// server-sent event stream on /events.
import { argumentParts, keepAnswer, KeptAnswer, resendsAnswer } from './resent-answers';
import { noAnswer, readAnswerValue, removeHandler, type EventHandler, type Transport } from './transport';

/** Reads the session token from a location hash such as "#token=ab12…". */
export function tokenFromHash(hash: string): string {
  const params = new URLSearchParams(hash.replace(/^#/, ''));
  return params.get('token') ?? '';
}

/** Request bodies from this many characters on, and answers from this many bytes on, go as a Blob. */
export const LARGE_BODY = 1 << 20;

/**
 * The answer of `command` as a Blob when it is worth taking so: an answer the page sends back
 * whole, or one of LARGE_BODY bytes or more; null otherwise. Chromium hands over a response's
 * Blob, and the Blob's text, several times faster than the response's own arrayBuffer() or
 * text(), which gather the body piece by piece on the page's own thread (a 17 MB analysis:
 * some 0.2 s against 0.5 s). The Blob itself is what goes back: the browser holds its bytes,
 * nothing is copied to send it.
 */
async function answerBlob(response: Response, command: string): Promise<Blob | null> {
  const length = Number(response.headers.get('Content-Length') ?? 0);
  if (!resendsAnswer(command) && !(length >= LARGE_BODY)) return null;
  return response.blob();
}

/** The header in which the program names an answer it keeps (see resent-answers.ts). */
const KEPT_HEADER = 'X-Clarova-Kept';

const keptNameOf = (response: Response) => response.headers.get(KEPT_HEADER) || null;

/** The value of a successful answer's body: null when the body is empty. */
const bodyValue = (body: string) => (body.trim() === '' ? null : readAnswerValue(body));

/** What a failed answer throws: the engine error value (422), else its text. */
function failureOf(status: number, body: string): unknown {
  if (status === 422) {
    try {
      return JSON.parse(body);
    } catch {
      return body.trim() || 'HTTP 422';
    }
  }
  return body.trim() || `HTTP ${status}`;
}

/**
 * Turns one HTTP answer of `command` into the command's result, or throws the error value. An
 * answer the page sends back whole keeps the bytes it came as (see resent-answers.ts).
 */
export async function decodeServedAnswer(response: Response, command = ''): Promise<unknown> {
  const blob = await answerBlob(response, command);
  const body = blob ? await blob.text() : await response.text();
  if (response.status !== 200) throw failureOf(response.status, body);
  const value = bodyValue(body);
  if (blob && resendsAnswer(command)) keepAnswer(command, value, blob, keptNameOf(response));
  return value;
}

/** One answer of `command` taken unread (see KeptAnswer); a failure throws as decodeServedAnswer's. */
export async function keepServedAnswer(response: Response, command: string): Promise<KeptAnswer> {
  if (response.status !== 200) throw failureOf(response.status, await response.text());
  const blob = await response.blob();
  return KeptAnswer.unread(command, blob, async () => bodyValue(await blob.text()), keptNameOf(response));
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

  // A request the program never answers (it stopped, the connection broke) rejects with
  // NoAnswer, told apart from every answer the program gave.
  const post = (command: string, args: Record<string, unknown>) =>
    fetch(`${origin}/ipc/${command}`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Clarova-Token': token },
      body: requestBody(args),
    }).catch(() => {
      throw noAnswer(command);
    });

  return {
    kind: 'served',
    async call(command, args) {
      return decodeServedAnswer(await post(command, args), command);
    },
    async callKept(command, args) {
      return keepServedAnswer(await post(command, args), command);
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
