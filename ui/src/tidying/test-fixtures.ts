// Small plans and analyses for the unit tests of the tidying modules.
import type { Plan, PlanEntry, ScanEntry, ScanResult } from '../records';

const ROOT = '/h/Bureau';

/** A selectable file entry of ROOT going to ROOT/<folder>/<name>. */
export function entry(name: string, folder = 'Documents', extra: Partial<PlanEntry> = {}): PlanEntry {
  return {
    id: `e-${name}`,
    source: `${ROOT}/${name}`,
    destination: `${ROOT}/${folder}/${name}`,
    name,
    final_name: name,
    category: folder.toLowerCase(),
    size: 100,
    modified_ms: 1,
    kind: 'file',
    selected: true,
    collision: false,
    policy: 'keep-both',
    matched_rule: null,
    warnings: [],
    blocked: null,
    ...extra,
  };
}

export function plan(entries: PlanEntry[], extra: Partial<Plan> = {}): Plan {
  return {
    id: 'p',
    location_path: ROOT,
    destination_root: ROOT,
    entries,
    blocked: [],
    collisions: entries.filter((e) => e.collision).length,
    total_size: 0,
    kind: 'rangement',
    ...extra,
  };
}

export function scanEntry(name: string, extra: Partial<ScanEntry> = {}): ScanEntry {
  return {
    id: `e-${name}`,
    path: `${ROOT}/${name}`,
    name,
    parent: ROOT,
    kind: 'file',
    size: 10,
    modified_ms: 1,
    category: 'documents',
    ignored: null,
    child_count: null,
    risks: [],
    ...extra,
  };
}

export function scan(entries: ScanEntry[]): ScanResult {
  return {
    location: {
      id: 'scan',
      path: ROOT,
      label: 'Bureau',
      system_detected: false,
      exists: true,
      writable: true,
      risks: [],
    },
    entries,
    summary: {},
    warnings: [],
  };
}
