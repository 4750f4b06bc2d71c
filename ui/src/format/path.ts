// Paths as text, written with the separator of the platform the program runs on, which the
// program tells the page at start-up (`path_separator`): shortening for display (the head and
// the last two components survive), the last component, the parent folder, joining, and the
// tests that compare folders as text. A path is never split on a separator guessed from its
// text: on Linux a backslash is an ordinary character of a name.

export interface PathText {
  /** The platform's separator. */
  readonly separator: string;
  /** The path whole when it fits in `max` characters, else its head, "…" and its last two components. */
  shorten(path: string, max?: number): string;
  /** The last component (trailing separators ignored); the path itself when it has none. */
  last(path: string): string;
  /** The folder holding `path`, trailing separators ignored (the root for an item at the root); null without a separator. */
  parent(path: string): string | null;
  /** The parts joined by the separator, every run of separators written as one. */
  join(...parts: string[]): string;
  /** `path` lies strictly inside `folder`, compared as text. */
  inside(path: string, folder: string): boolean;
  /** The path without trailing separators (the root stays itself). */
  bare(path: string): string;
}

/** Escapes a character for a regular expression. */
function literal(char: string): string {
  return char.replace(/[\\^$.*+?()[\]{}|/-]/g, '\\$&');
}

/** The way paths are written where the separator is the one character `separator`. */
export function pathText(separator: string): PathText {
  const sep = separator;
  const runs = new RegExp(`${literal(sep)}{2,}`, 'g');
  const trailing = new RegExp(`${literal(sep)}+$`);

  const shorten = (path: string, max = 52): string => {
    if (path.length <= max) return path;
    const parts = path.split(sep);
    if (parts.length <= 2) return `…${path.slice(path.length - (max - 1))}`;
    return [parts[0], '…', ...parts.slice(-2)].join(sep);
  };

  const last = (path: string): string => {
    const parts = path.split(sep).filter((p) => p !== '');
    return parts.length > 0 ? parts[parts.length - 1] : path;
  };

  const parent = (path: string): string | null => {
    let end = path.length;
    while (end > 1 && path[end - 1] === sep) end -= 1;
    const cut = path.lastIndexOf(sep, end - 1);
    if (cut < 0) return null;
    return cut === 0 ? sep : path.slice(0, cut);
  };

  const inside = (path: string, folder: string): boolean => {
    const prefix = folder.endsWith(sep) ? folder : `${folder}${sep}`;
    return path !== folder && path.startsWith(prefix);
  };

  const bare = (path: string): string => {
    const trimmed = path.replace(trailing, '');
    return trimmed === '' ? path : trimmed;
  };

  return {
    separator: sep,
    shorten,
    last,
    parent,
    join: (...parts) => parts.join(sep).replace(runs, sep),
    inside,
    bare,
  };
}
