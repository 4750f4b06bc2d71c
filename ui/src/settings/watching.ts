// Which tracked locations are watched. The program keys each watch by the folder's canonical
// path and stops one only by that exact text, while a tracked location may be written
// otherwise (a trailing separator, a link on the way). So the page matches a location to its watch by
// its own text, by that text without trailing separators, or by the key that appeared when the
// page started that watch, and it stops a watch with the key the program listed. The learnt keys
// are stored, since the program starts its remembered watches again at its next start.

import type { PathText } from '../format/path';

/** Location path → the key its watch got when the page started it. */
export type LearntKeys = Readonly<Record<string, string>>;

/** The program's key of the watch on `path`, or null when that folder is not watched. */
export function watchKey(
  paths: PathText,
  path: string,
  watched: readonly string[],
  learnt: LearntKeys = {},
): string | null {
  if (watched.includes(path)) return path;
  const same = watched.find((key) => paths.bare(key) === paths.bare(path));
  if (same !== undefined) return same;
  const known = learnt[path];
  return known !== undefined && watched.includes(known) ? known : null;
}

/**
 * The key a new watch on `path` was given: the path itself or its bare form when listed, else
 * the one key listed after the start that was not listed before (null when that is unclear).
 */
export function startedKey(
  paths: PathText,
  path: string,
  before: readonly string[],
  after: readonly string[],
): string | null {
  const direct = watchKey(paths, path, after);
  if (direct !== null) return direct;
  const appeared = after.filter((key) => !before.includes(key));
  return appeared.length === 1 ? appeared[0] : null;
}

/** The stored learnt keys: an object of texts; anything else gives none. */
export function parseLearntKeys(value: string | null): LearntKeys {
  if (value === null) return {};
  let parsed: unknown;
  try {
    parsed = JSON.parse(value);
  } catch {
    return {};
  }
  if (!parsed || typeof parsed !== 'object' || Array.isArray(parsed)) return {};
  const keys: Record<string, string> = {};
  for (const [path, key] of Object.entries(parsed)) if (typeof key === 'string') keys[path] = key;
  return keys;
}
