// Shortening of long paths for display: the head and the last two components survive.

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
