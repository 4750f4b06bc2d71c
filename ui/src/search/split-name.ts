// A name cut into the part the user renames and its extension, as the program cuts it: a
// folder has no extension, the compressed tar endings count as one extension (in any letter
// case), and a name whose only dot is its first character (".bashrc") has none.
import type { EntryKind } from '../records';

const DOUBLE_ENDINGS = ['.tar.gz', '.tar.bz2', '.tar.xz', '.tar.zst'];

export interface NameParts {
  base: string;
  /** With its leading dot (".pdf", ".tar.gz"), or "". */
  extension: string;
}

export function splitName(name: string, kind: EntryKind): NameParts {
  if (kind === 'directory') return { base: name, extension: '' };
  for (const ending of DOUBLE_ENDINGS) {
    const tail = name.slice(-ending.length);
    if (name.length >= ending.length && tail.toLowerCase() === ending) {
      return { base: name.slice(0, name.length - ending.length), extension: tail };
    }
  }
  const dot = name.lastIndexOf('.');
  if (dot <= 0) return { base: name, extension: '' };
  return { base: name.slice(0, dot), extension: name.slice(dot) };
}

/**
 * The full name from a base name and an extension as typed in the extension field, with or
 * without its dot; an empty field gives a name without extension.
 */
export function joinName(base: string, extension: string): string {
  const bare = extension.replace(/^\.+/, '');
  return bare === '' ? base : `${base}.${bare}`;
}
