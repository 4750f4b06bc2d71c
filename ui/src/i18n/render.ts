// Rendering of what the engine says in the user's language: translatable messages (Msg) and
// the errors that commands return (engine error objects, bridge texts, anything else).
import type { Msg } from '../records';
import type { Translator } from './translate';

/**
 * A message by its code when the interface knows it, else the engine's French text. A count
 * (the parameter `n`, digits only) is written in the language's number format; every other
 * parameter, a name for instance, stays as the engine gave it.
 */
export function renderMsg(tr: Translator, msg: Msg): string {
  if (!tr.known(msg.code)) return msg.text;
  const params: Record<string, string | number> = {};
  for (const pair of msg.params ?? []) {
    if (Array.isArray(pair) && pair.length === 2) params[String(pair[0])] = String(pair[1]);
  }
  if (typeof params.n === 'string' && /^\d{1,15}$/.test(params.n)) params.n = Number(params.n);
  return tr.t(msg.code, params);
}

/** A command failure: a known key, a plain text, an engine error object, or the generic text. */
export function renderError(tr: Translator, error: unknown): string {
  if (typeof error === 'string') return tr.known(error) ? tr.t(error) : error;
  if (error && typeof error === 'object') {
    const e = error as { code?: unknown; detail?: unknown; text?: unknown };
    if (typeof e.code === 'string' && typeof e.text === 'string') {
      if (tr.known(e.code)) return tr.t(e.code, { detail: typeof e.detail === 'string' ? e.detail : '' });
      return e.text;
    }
  }
  return tr.t('commun.erreur');
}
