// Transport of the served mode (`zev-clarova --serve`): commands are POSTed to /ipc/<command>
// with the session token taken from the page address (#token=...), events arrive as a
// server-sent event stream on /events.
import { removeHandler, type EventHandler, type Transport } from './transport';

/** Reads the session token from a location hash such as "#token=ab12…". */
export function tokenFromHash(hash: string): string {
  const params = new URLSearchParams(hash.replace(/^#/, ''));
  return params.get('token') ?? '';
}

/** Turns one HTTP answer into the command's result, or throws the error value. */
export async function decodeServedAnswer(response: Response): Promise<unknown> {
  const body = await response.text();
  if (response.status === 200) {
    if (body.trim() === '') return null;
    try {
      return JSON.parse(body);
    } catch {
      throw 'réponse illisible du programme';
    }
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
        body: JSON.stringify(args),
      });
      return decodeServedAnswer(response);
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
