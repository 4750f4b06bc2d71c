// What the page says when "show in its folder" fails: when no file manager answered (the
// program's file error), where the item is, so the person can go there; any other failure is
// shown as the program gave it.
import type { Translator } from '../i18n/translate';
import type { SearchHit } from './records';

export function revealFailure(tr: Translator, hit: Pick<SearchHit, 'parent'>, failure: unknown): unknown {
  const code = failure && typeof failure === 'object' ? (failure as { code?: unknown }).code : undefined;
  return code === 'moteur.io' ? tr.t('search.aucunGestionnaire', { dossier: hit.parent }) : failure;
}
