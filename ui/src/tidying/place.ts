// The name the tidying screens give to the folder a plan tidies: the tracked location's display
// name when it is one, else the folder's last path component.
import { locationName } from '../format/names';
import type { PathText } from '../format/path';
import type { Translator } from '../i18n/translate';
import type { Location } from '../records';

export function placeName(tr: Translator, paths: PathText, path: string, tracked: readonly Location[]): string {
  const location = tracked.find((l) => l.path === path);
  return location ? locationName(tr, location) : paths.last(path);
}
