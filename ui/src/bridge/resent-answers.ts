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
//
// Better still, the program keeps the last analysis it answered and names it in its answer
// (the window's "kept", the served header X-Clarova-Kept): `build_plan` can then name it
// instead of carrying it, and nothing travels back at all (see keptName). The name holds
// only until the program's next analysis; a plan asked by a name the program no longer
// knows fails with NotFound and that name, and is asked again with the analysis itself.

/** The commands whose answers the page sends back whole. */
const RESENT = new Set(['scan_location']);

/** The JSON an answer arrived as: its bytes, held by the browser as a Blob, or its text. */
export type AnswerJson = Blob | string;

/** What is kept of an answer sent back whole: its JSON, and the program's name for it. */
interface Kept {
  json: AnswerJson;
  name: string | null;
}

const keptOf = new WeakMap<object, Kept>();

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
 * Keeps `json`, the answer of `command` that decoded to `value`, and the name the program
 * keeps it under (null: none), for sending `value` back; freezes `value`. Nothing for other
 * commands or for a value that is not an object.
 */
export function keepAnswer(command: string, value: unknown, json: AnswerJson, name: string | null = null): void {
  if (!resendsAnswer(command) || value === null || typeof value !== 'object') return;
  deepFreeze(value);
  keptOf.set(value, { json, name });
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
  /** The program's name for this answer, when it keeps it; null otherwise. */
  readonly name: string | null;
  #value: Promise<T> | null = null;

  private constructor(json: AnswerJson | null, plain: T | undefined, decode: () => Promise<T>, name: string | null) {
    this.#json = json;
    this.#plain = plain;
    this.#decode = decode;
    this.name = name;
  }

  /**
   * The answer of `command` that arrived as `json`, kept by the program under `name` (null:
   * not kept), to be decoded by `decode` when read.
   */
  static unread<T>(
    command: string,
    json: AnswerJson,
    decode: () => T | Promise<T>,
    name: string | null = null,
  ): KeptAnswer<T> {
    return new KeptAnswer<T>(
      json,
      undefined,
      async () => {
        const value = await decode();
        keepAnswer(command, value, json, name);
        return value;
      },
      name,
    );
  }

  /** An answer already read (one that came in another form). */
  static read<T>(value: T): KeptAnswer<T> {
    return new KeptAnswer<T>(null, value, async () => value, null);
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

/** What is kept of a value decoded from an answer sent back whole; undefined for any other. */
const keptOfValue = (value: unknown): Kept | undefined =>
  value !== null && typeof value === 'object' ? keptOf.get(value) : undefined;

const isKept = (value: unknown) => value instanceof KeptAnswer || keptOfValue(value) !== undefined;

function keptJson(value: unknown): AnswerJson | undefined {
  return value instanceof KeptAnswer ? value.json() : keptOfValue(value)?.json;
}

/**
 * The program's name for `value` (a KeptAnswer, or the value one decoded to, unchanged), when
 * the program said it keeps it; null otherwise.
 */
export function keptName(value: unknown): string | null {
  return value instanceof KeptAnswer ? value.name : (keptOfValue(value)?.name ?? null);
}

/** Whether `error` is the program's NotFound for the kept name `name` (it keeps it no more). */
export function isForgottenName(error: unknown, name: string): boolean {
  const e = error as { code?: unknown; detail?: unknown } | null;
  return e !== null && typeof e === 'object' && e.code === 'moteur.notFound' && e.detail === name;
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
