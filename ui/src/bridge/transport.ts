// The two ways a command can travel between the page and the program, behind one interface.
// A transport resolves with the command's JSON result, or rejects with the engine error object
// {code, detail, text} or with the plain text of a bridge error (unknown command, bad argument).
import type { KeptAnswer } from './resent-answers';

export type EventHandler = (name: string, payload: unknown) => void;

export interface Transport {
  readonly kind: 'window' | 'served';
  call(command: string, args: Record<string, unknown>): Promise<unknown>;
  /** As `call`, the answer taken unread (see KeptAnswer); failures reject as with `call`. */
  callKept(command: string, args: Record<string, unknown>): Promise<KeptAnswer>;
  /**
   * Starts delivering the named event to `handler` (a handler given twice is called once) until
   * the returned remover is called.
   */
  subscribe(name: string, handler: EventHandler): () => void;
}

/**
 * What a command rejects with when no answer came at all: the program stopped, or the
 * connection to it broke. Shown as "Le programme ne répond plus"; whether the command had an
 * effect is then unknown, and only the journal can tell (see isNoAnswer).
 */
export interface NoAnswer {
  code: 'perdu.titre';
  detail: string;
  text: string;
  no_answer: true;
}

export function noAnswer(command: string): NoAnswer {
  return { code: 'perdu.titre', detail: command, text: 'Le programme ne répond plus', no_answer: true };
}

export function isNoAnswer(error: unknown): error is NoAnswer {
  return typeof error === 'object' && error !== null && (error as { no_answer?: unknown }).no_answer === true;
}

/** The value of a successful answer's JSON text; throws the error of an unreadable one. */
export function readAnswerValue(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    throw 'réponse illisible du programme';
  }
}

/** Takes `handler` out of the handlers of event `name` (the transports' removers). */
export function removeHandler(handlers: Map<string, EventHandler[]>, name: string, handler: EventHandler): void {
  const list = handlers.get(name);
  const at = list ? list.indexOf(handler) : -1;
  if (list && at >= 0) list.splice(at, 1);
}
