// The page's only door to the program. Every screen calls `invoke` with a command name and its
// JSON arguments, both checked against the command map of commands.ts, and `listen` for the
// program's events; how they travel (the desktop window's message handler or the served mode's
// HTTP endpoints) is decided here once, at start.
// Failures reject with the engine error object {code, detail, text} or a bridge error text.
import type { AnswerOf, ArgsOf, ArgsParam, CommandName, KeptCommand } from './commands';
import type { KeptAnswer } from './resent-answers';
import { createServedTransport, tokenFromHash } from './served-transport';
import type { Transport } from './transport';
import { createWindowTransport, windowHandler } from './window-transport';

export type { AnswerOf, ArgsOf, CommandName, Commands, Invoke, InvokeKept, KeptCommand } from './commands';
export { KeptAnswer } from './resent-answers';
export type { NoAnswer, Transport } from './transport';
export { isNoAnswer } from './transport';

export const PROGRESS_EVENT = 'clarova://progress';
export const SEARCH_EVENT = 'clarova://search';
export const WATCH_EVENT = 'clarova://watch';
/** A folder was handed to the program from outside: take it with take_opened_folder. */
export const OPEN_EVENT = 'clarova://open';

let transport: Transport | undefined;

/** Picks the transport for this page: the window's handler when present, else the served mode. */
export function chooseTransport(win: Window = window): Transport {
  const handler = windowHandler(win);
  if (handler) return createWindowTransport(win, handler);
  return createServedTransport(win.location.origin, tokenFromHash(win.location.hash));
}

/** Replaces the transport (start-up does it once; tests may inject their own). */
export function useTransport(t: Transport): void {
  transport = t;
}

function current(): Transport {
  transport ??= chooseTransport();
  return transport;
}

export function transportKind(): Transport['kind'] {
  return current().kind;
}

/** Runs one command of the program and resolves with its answer. */
export function invoke<C extends CommandName>(command: C, ...args: ArgsParam<C>): Promise<AnswerOf<C>> {
  return current().call(command, args[0] ?? {}) as Promise<AnswerOf<C>>;
}

/** Runs one command of the program and resolves with its answer taken unread (see KeptAnswer). */
export function invokeKept<C extends KeptCommand>(command: C, ...args: ArgsParam<C>): Promise<KeptAnswer<AnswerOf<C>>> {
  return current().callKept(command, args[0] ?? {}) as Promise<KeptAnswer<AnswerOf<C>>>;
}

/** Delivers every payload of the named event to `handler` until the returned remover is called. */
export function listen<T = unknown>(name: string, handler: (payload: T) => void): () => void {
  return current().subscribe(name, (_name, payload) => handler(payload as T));
}

/** A bridge error is a plain text: the command or facility is not available here. */
export function isBridgeError(error: unknown): error is string {
  return typeof error === 'string';
}

/** The texts of the page's own path dialog. */
export interface PathTexts {
  title: string;
  label: string;
  hint: string;
  /** The path the field starts with. */
  initial?: string;
}

/**
 * Asks the user for a path when the program offers no chooser (served mode): with the texts
 * given, else with those that ask for a folder.
 */
export type PathPrompt = (texts?: PathTexts) => Promise<string | null>;

let pathPrompt: PathPrompt = async () => null;

/** The page registers its own path dialog here; it is used when the chooser is unavailable. */
export function setPathPrompt(prompt: PathPrompt): void {
  pathPrompt = prompt;
}

/** The program's choosers: a folder or a file to open, or the path of a new file. */
export type PathCommand = 'plugin:dialog|open' | 'plugin:dialog|save';

/**
 * Lets the user choose a path: the program's chooser, else the page's own dialog with `texts`.
 * Null when the user gave up.
 */
export async function pickPath<C extends PathCommand>(
  command: C,
  args: ArgsOf<C>,
  texts?: PathTexts,
): Promise<string | null> {
  try {
    const chosen = await current().call(command, args);
    return typeof chosen === 'string' && chosen !== '' ? chosen : null;
  } catch (error) {
    if (isBridgeError(error)) return pathPrompt(texts);
    throw error;
  }
}

/** Lets the user choose one folder. */
export function pickFolder(): Promise<string | null> {
  return pickPath('plugin:dialog|open', { directory: true, multiple: false });
}

/** Puts text on the clipboard: through the program, else through the browser. */
export async function writeClipboard(text: string): Promise<void> {
  try {
    await invoke('plugin:clipboard|write_text', { text });
  } catch (error) {
    if (!isBridgeError(error)) throw error;
    await navigator.clipboard.writeText(text);
  }
}

/** Reads the clipboard's text (null when it holds none). */
export async function readClipboard(): Promise<string | null> {
  try {
    const text: unknown = await invoke('plugin:clipboard|read_text');
    return typeof text === 'string' ? text : null;
  } catch (error) {
    if (!isBridgeError(error)) throw error;
    return navigator.clipboard.readText();
  }
}
