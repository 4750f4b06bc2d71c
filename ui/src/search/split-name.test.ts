import { describe, expect, it } from 'vitest';
import type { EntryKind } from '../records';
import { joinName, splitName } from './split-name';

describe('base name and extension', () => {
  it.each<[string, EntryKind, string, string]>([
    ['rapport.pdf', 'file', 'rapport', '.pdf'],
    ['rapport.final.pdf', 'file', 'rapport.final', '.pdf'],
    ['archive.tar.gz', 'file', 'archive', '.tar.gz'],
    ['Sauvegarde.TAR.GZ', 'file', 'Sauvegarde', '.TAR.GZ'],
    ['photos.tar.bz2', 'file', 'photos', '.tar.bz2'],
    ['noyau.tar.xz', 'file', 'noyau', '.tar.xz'],
    ['disque.Tar.Zst', 'file', 'disque', '.Tar.Zst'],
    ['.tar.gz', 'file', '', '.tar.gz'],
    ['notes.tar', 'file', 'notes', '.tar'],
    ['archive.gz', 'file', 'archive', '.gz'],
    ['README', 'file', 'README', ''],
    ['.bashrc', 'file', '.bashrc', ''],
    ['.config.json', 'file', '.config', '.json'],
    ['fin.', 'file', 'fin', '.'],
    ['Projets.2025', 'directory', 'Projets.2025', ''],
    ['sauvegarde.tar.gz', 'directory', 'sauvegarde.tar.gz', ''],
    ['lien.txt', 'symlink', 'lien', '.txt'],
  ])('%s (%s)', (name, kind, base, extension) => {
    expect(splitName(name, kind)).toEqual({ base, extension });
  });

  it.each([
    ['archive', '.tar.gz', 'archive.tar.gz'],
    ['archive', 'tar.gz', 'archive.tar.gz'],
    ['rapport', 'PDF', 'rapport.PDF'],
    ['rapport', '..pdf', 'rapport.pdf'],
    ['rapport', '', 'rapport'],
    ['rapport', '.', 'rapport'],
  ])('%s with the extension field %j is %s', (base, field, name) => {
    expect(joinName(base, field)).toBe(name);
  });
});
