// The status line under the search box: the count of items gone through while a search runs,
// then its result count, what it went through and how long it took (or that it was stopped),
// and a word when the result cap cut it short.
import { formatDuration, LOCALES } from '../format/time';
import type { Translator } from '../i18n/translate';
import type { SearchState } from './runner';

export function statusLine(tr: Translator, state: SearchState): string | null {
  const digits = new Intl.NumberFormat(LOCALES[tr.lang]);
  if (state.status === 'searching') return tr.t('search.enCours', { n: digits.format(state.scanned) });
  if (state.status !== 'done' || !state.outcome) return null;
  if (state.outcome.cancelled) return tr.t('search.arretee');
  const count = state.hits.length;
  const line = tr.plural(count, 'search.bilanUn', 'search.bilan', {
    parcourus: digits.format(state.scanned),
    duree: formatDuration(state.outcome.duration_ms, tr.lang),
  });
  return state.outcome.truncated ? `${line} · ${tr.t('search.tronque', { n: digits.format(count) })}` : line;
}

/** A search that ended normally without finding anything. */
export function foundNothing(state: SearchState): boolean {
  return state.status === 'done' && state.outcome !== null && !state.outcome.cancelled && state.hits.length === 0;
}
