// An analysis comes to the page as tens of megabytes of JSON and goes straight back to the
// program in each `build_plan`. Written out again, it costs the page the writing of the whole
// text (and, served, its encoding into bytes) — most of a second for 50 000 items. The
// transports therefore keep the JSON an analysis arrived as — in the served mode the Blob the
// browser holds its bytes in, in the window its text — and send that back, as it came.
//
// This holds only while the analysis object is the one decoded from that JSON: it is frozen
// (every object and array in it), so no code can change it in place; a changed analysis is a
// new object (the page builds one with the spread syntax), which is written out as usual.
//
// An analysis can also be taken unread (a KeptAnswer): sent on to `build_plan` first, then
// read while the program builds the plan, instead of one after the other.

/** The commands whose answers the page sends back whole. */
const RESENT = new Set(['scan_location']);

/** The JSON an answer arrived as: its bytes, held by the browser as a Blob, or its text. */
export type AnswerJson = Blob | string;

const jsonOf = new WeakMap<object, AnswerJson>();

function deepFreeze(value: unknown): void {
  if (value === null || typeof value !== 'object' || Object.isFrozen(value)) return;
  Object.freeze(value);
  for (const member of Object.values(value)) deepFreeze(member);
}

/** The answers of `command` are sent back whole: their bytes are worth keeping. */
export function resendsAnswer(command: string): boolean {
  return RESENT.has(command);
}

/**
 * Keeps `json`, the answer of `command` that decoded to `value`, for sending `value` back;
 * freezes `value`. Nothing for other commands or for a value that is not an object.
 */
export function keepAnswer(command: string, value: unknown, json: AnswerJson): void {
  if (!resendsAnswer(command) || value === null || typeof value !== 'object') return;
  deepFreeze(value);
  jsonOf.set(value, json);
}

/**
 * An answer taken as the JSON it came as, read only when asked: it can be sent back among
 * the arguments of another command before the page reads it (the program then works on it
 * while the page reads). `read` resolves with the value (decoded once, then kept and frozen
 * as any resent answer), or rejects with what the decoding threw, every time.
 */
export class KeptAnswer<T = unknown> {
  readonly #json: AnswerJson | null;
  readonly #plain: T | undefined;
  readonly #decode: () => Promise<T>;
  #value: Promise<T> | null = null;

  private constructor(json: AnswerJson | null, plain: T | undefined, decode: () => Promise<T>) {
    this.#json = json;
    this.#plain = plain;
    this.#decode = decode;
  }

  /** The answer of `command` that arrived as `json`, to be decoded by `decode` when read. */
  static unread<T>(command: string, json: AnswerJson, decode: () => T | Promise<T>): KeptAnswer<T> {
    return new KeptAnswer<T>(json, undefined, async () => {
      const value = await decode();
      keepAnswer(command, value, json);
      return value;
    });
  }

  /** An answer already read (one that came in another form). */
  static read<T>(value: T): KeptAnswer<T> {
    return new KeptAnswer<T>(null, value, async () => value);
  }

  read(): Promise<T> {
    this.#value ??= this.#decode();
    return this.#value;
  }

  /** The JSON to send for it: the JSON it came as, or the value's own. */
  json(): AnswerJson {
    return this.#json ?? JSON.stringify(this.#plain);
  }
}

const isKept = (value: unknown) =>
  value instanceof KeptAnswer || (value !== null && typeof value === 'object' && jsonOf.has(value));

function keptJson(value: unknown): AnswerJson | undefined {
  if (value instanceof KeptAnswer) return value.json();
  return value !== null && typeof value === 'object' ? jsonOf.get(value) : undefined;
}

/**
 * The JSON of an argument object as parts (of a Blob or of a message), the kept answers among
 * its members as the JSON they came as; null when no member is a kept answer. The text is
 * JSON.stringify's, each kept answer being the program's own text of the same value.
 */
export function argumentParts(args: Record<string, unknown>): AnswerJson[] | null {
  const members = Object.entries(args);
  if (!members.some(([, value]) => isKept(value))) return null;
  const parts: AnswerJson[] = ['{'];
  let first = true;
  for (const [key, value] of members) {
    const kept = keptJson(value);
    const text = kept === undefined ? JSON.stringify(value) : undefined;
    // JSON.stringify leaves out members it cannot write (undefined, functions).
    if (kept === undefined && text === undefined) continue;
    parts.push(`${first ? '' : ','}${JSON.stringify(key)}:`);
    parts.push(kept ?? (text as string));
    first = false;
  }
  parts.push('}');
  return parts;
}
