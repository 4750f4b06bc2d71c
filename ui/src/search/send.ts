// The send-to-favourite preview's title: how many items go to which favourite.
import type { PathText } from '../format/path';
import type { Translator } from '../i18n/translate';
import type { Favourite, Plan } from '../records';
import { favouriteName } from './favourite-name';

export function sendTitle(
  tr: Translator,
  paths: PathText,
  plan: Plan,
  favourite: Pick<Favourite, 'path' | 'label'>,
): string {
  return tr.plural(plan.entries.length, 'search.envoiApercuUn', 'search.envoiApercu', {
    dossier: `★ ${favouriteName(paths, favourite)}`,
  });
}
