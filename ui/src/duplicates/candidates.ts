// The files of an analysis that the duplicate search compares: plain files the analysis did not
// leave aside, with the size and modification time the analysis read (the search trusts them).
import type { DuplicateCandidate, ScanResult } from '../records';

export function duplicateCandidates(scan: ScanResult | null): DuplicateCandidate[] {
  if (!scan) return [];
  const files: DuplicateCandidate[] = [];
  for (const entry of scan.entries) {
    if (entry.kind === 'file' && entry.ignored == null) files.push([entry.path, entry.size, entry.modified_ms]);
  }
  return files;
}
