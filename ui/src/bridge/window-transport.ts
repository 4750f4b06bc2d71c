// Transport of the desktop window: a WebKit script message handler with reply. The program
// answers each message with a JSON text and pushes events by calling window.__clarovaEvent.
import { removeHandler, type EventHandler, type Transport } from './transport';

interface ClarovaHandler {
  postMessage(message: string): Promise<unknown>;
}

interface WebkitWindow {
  webkit?: { messageHandlers?: { clarova?: ClarovaHandler } };
  __clarovaEvent?: (name: string, payload: unknown) => void;
}

/** The window's message handler, when the page runs inside the desktop window. */
export function windowHandler(win: unknown): ClarovaHandler | undefined {
  return (win as WebkitWindow).webkit?.messageHandlers?.clarova;
}

/** Decodes one answer of the program: {"ok":true,"value"} or {"ok":false,"error"|"bridge"}. */
export function decodeWindowAnswer(answer: unknown): { ok: true; value: unknown } | { ok: false; error: unknown } {
  let parsed: unknown = answer;
  if (typeof answer === 'string') {
    try {
      parsed = JSON.parse(answer);
    } catch {
      return { ok: false, error: 'réponse illisible du programme' };
    }
  }
  const a = parsed as { ok?: unknown; value?: unknown; error?: unknown; bridge?: unknown } | null;
  if (a && a.ok === true) return { ok: true, value: a.value ?? null };
  if (a && a.error !== undefined) return { ok: false, error: a.error };
  if (a && typeof a.bridge === 'string') return { ok: false, error: a.bridge };
  return { ok: false, error: 'réponse illisible du programme' };
}

export function createWindowTransport(win: Window, handler: ClarovaHandler): Transport {
  const handlers = new Map<string, EventHandler[]>();
  (win as unknown as WebkitWindow).__clarovaEvent = (name, payload) => {
    for (const h of [...(handlers.get(name) ?? [])]) h(name, payload);
  };
  return {
    kind: 'window',
    async call(command, args) {
      const answer = await handler.postMessage(JSON.stringify({ command, args }));
      const decoded = decodeWindowAnswer(answer);
      if (decoded.ok) return decoded.value;
      throw decoded.error;
    },
    subscribe(name, h) {
      const list = handlers.get(name) ?? [];
      if (!list.includes(h)) list.push(h);
      handlers.set(name, list);
      return () => removeHandler(handlers, name, h);
    },
  };
}
