// Transport of the desktop window: a WebKit script message handler with reply. The program
// answers each message with a JSON text and pushes events by calling window.__clarovaEvent.
// An analysis keeps the text it came as and goes back as that text (see resent-answers.ts).
import { argumentParts, keepAnswer, KeptAnswer, resendsAnswer } from './resent-answers';
import { readAnswerValue, removeHandler, type EventHandler, type Transport } from './transport';

/**
 * How the program's text of every successful answer begins, a kept record's name (see
 * resent-answers.ts) before the value; the value follows, then "}". Names are plain
 * letters, digits and dashes.
 */
const SUCCESS_OPENING = /^\{"ok":true,(?:"kept":"([A-Za-z0-9-]+)",)?"value":/;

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

type Decoded = { ok: true; value: unknown } | { ok: false; error: unknown };

/** A successful answer's value text and the name the program keeps it under (null: none). */
interface Success {
  text: string;
  name: string | null;
}

/** The text of a successful answer, taken apart; null for any other answer. */
function success(answer: unknown): Success | null {
  if (typeof answer !== 'string' || !answer.endsWith('}')) return null;
  // Only the opening is matched: the value may be tens of megabytes.
  const opening = SUCCESS_OPENING.exec(answer.slice(0, 128));
  if (!opening) return null;
  return { text: answer.slice(opening[0].length, -1), name: opening[1] ?? null };
}

/**
 * Decodes one answer of `command`: {"ok":true,"value"} or {"ok":false,"error"|"bridge"}. The
 * value of an answer the page sends back whole is read from its own text, which is kept.
 */
export function decodeWindowAnswer(answer: unknown, command = ''): Decoded {
  const kept = resendsAnswer(command) ? success(answer) : null;
  if (kept) {
    try {
      const value = readAnswerValue(kept.text);
      keepAnswer(command, value, kept.text, kept.name);
      return { ok: true, value };
    } catch (unreadable) {
      return { ok: false, error: unreadable };
    }
  }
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

/**
 * One answer of `command` taken unread (see KeptAnswer): the value's own text when the answer
 * is a success; otherwise decoded at once, a failure thrown.
 */
export function keepWindowAnswer(answer: unknown, command: string): KeptAnswer {
  const kept = success(answer);
  if (kept) return KeptAnswer.unread(command, kept.text, () => readAnswerValue(kept.text), kept.name);
  const decoded = decodeWindowAnswer(answer, command);
  if (decoded.ok) return KeptAnswer.read(decoded.value);
  throw decoded.error;
}

/** One request as the window sends it: its JSON text, a kept analysis in it as its own text. */
export function windowMessage(command: string, args: Record<string, unknown>): string {
  const parts = argumentParts(args);
  if (!parts) return JSON.stringify({ command, args });
  // The window keeps answers as text; a Blob only comes from the served transport.
  if (parts.some((part) => part instanceof Blob)) throw new Error('a Blob cannot go through the window');
  const json = (parts as string[]).join('');
  return `{"command":${JSON.stringify(command)},"args":${json}}`;
}

export function createWindowTransport(win: Window, handler: ClarovaHandler): Transport {
  const handlers = new Map<string, EventHandler[]>();
  (win as unknown as WebkitWindow).__clarovaEvent = (name, payload) => {
    for (const h of [...(handlers.get(name) ?? [])]) h(name, payload);
  };
  return {
    kind: 'window',
    async call(command, args) {
      const answer = await handler.postMessage(windowMessage(command, args));
      const decoded = decodeWindowAnswer(answer, command);
      if (decoded.ok) return decoded.value;
      throw decoded.error;
    },
    async callKept(command, args) {
      return keepWindowAnswer(await handler.postMessage(windowMessage(command, args)), command);
    },
    subscribe(name, h) {
      const list = handlers.get(name) ?? [];
      if (!list.includes(h)) list.push(h);
      handlers.set(name, list);
      return () => removeHandler(handlers, name, h);
    },
  };
}
