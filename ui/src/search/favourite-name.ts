// How a favourite folder is named wherever the search screen offers or shows one: by the
// label the user gave it, or by its shortened path when it has none.
import type { PathText } from '../format/path';
import type { Favourite } from '../records';

export function favouriteName(paths: PathText, favourite: Pick<Favourite, 'path' | 'label'>): string {
  return favourite.label.trim() !== '' ? favourite.label : paths.shorten(favourite.path);
}
