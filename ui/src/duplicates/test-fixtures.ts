// Small duplicate reports for the unit tests of the duplicates modules.
import type { DuplicateFile, DuplicateGroup, DuplicateReport } from '../records';

export function file(path: string, keep = false, extra: Partial<DuplicateFile> = {}): DuplicateFile {
  return {
    path,
    name: path.slice(path.lastIndexOf('/') + 1),
    size: 10,
    modified_ms: 1000,
    keep_suggested: keep,
    ...extra,
  };
}

export function group(hash: string, files: DuplicateFile[], size = 10): DuplicateGroup {
  return { hash, size, files, reclaimable: size * (files.length - 1) };
}

export function report(groups: DuplicateGroup[], extra: Partial<DuplicateReport> = {}): DuplicateReport {
  return {
    groups,
    files_compared: groups.reduce((n, g) => n + g.files.length, 0),
    bytes_hashed: 0,
    total_reclaimable: groups.reduce((n, g) => n + g.reclaimable, 0),
    cancelled: false,
    ...extra,
  };
}

/** Two sets: a pair kept by its second file, and a triple kept by its first. */
export const TWO_SETS = report([
  group('aa', [file('/h/Bureau/copie.pdf'), file('/h/Bureau/rapport.pdf', true)], 500),
  group('bb', [file('/h/Bureau/photo.jpg', true), file('/h/Bureau/photo-2.jpg'), file('/h/Bureau/photo-3.jpg')], 20),
]);
