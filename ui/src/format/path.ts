// Paths as text, for display: shortening (the head and the last two components survive), the
// last component and the parent folder.

/** The separator a path uses: backslash when it contains one, else slash. */
export function separatorOf(path: string): string {
  return path.includes('\\') ? '\\' : '/';
}

export function shortenPath(path: string, max = 52): string {
  if (path.length <= max) return path;
  const sep = separatorOf(path);
  const parts = path.split(sep);
  if (parts.length <= 2) return `…${path.slice(path.length - (max - 1))}`;
  return [parts[0], '…', ...parts.slice(-2)].join(sep);
}

/** The last component of a path ("" trailing separators ignored); the path itself when it has none. */
export function lastComponent(path: string): string {
  const parts = path.split(separatorOf(path)).filter((p) => p !== '');
  return parts.length > 0 ? parts[parts.length - 1] : path;
}

/**
 * The folder holding `path`, trailing separators ignored ("/" for an item at the root); null when
 * the path has no separator. `sep` defaults to the path's own separator.
 */
export function parentPath(path: string, sep = separatorOf(path)): string | null {
  let end = path.length;
  while (end > 1 && path[end - 1] === sep) end -= 1;
  const cut = path.lastIndexOf(sep, end - 1);
  if (cut < 0) return null;
  return cut === 0 ? sep : path.slice(0, cut);
}
