// The status line under the search box: the count of items gone through while a search runs,
// then its result count, what it went through and how long it took (or that it was stopped),
// and a word when the result cap cut it short.
import { formatDuration } from '../format/time';
import type { Translator } from '../i18n/translate';
import type { SearchState } from './runner';

export function statusLine(tr: Translator, state: SearchState): string | null {
  if (state.status === 'searching') return tr.plural(state.scanned, 'search.enCoursUn', 'search.enCours');
  if (state.status !== 'done' || !state.outcome) return null;
  if (state.outcome.cancelled) return tr.t('search.arretee');
  const count = state.hits.length;
  const line = tr.plural(count, 'search.bilanUn', 'search.bilan', {
    parcourus: state.scanned,
    duree: formatDuration(state.outcome.duration_ms, tr.lang),
  });
  return state.outcome.truncated ? `${line} · ${tr.t('search.tronque', { n: count })}` : line;
}

/** A search that ended normally without finding anything. */
export function foundNothing(state: SearchState): boolean {
  return state.status === 'done' && state.outcome !== null && !state.outcome.cancelled && state.hits.length === 0;
}
