// The records the page exchanges with the program, as the program writes them in JSON.
// Only the members the page reads are typed; everything else passes through untouched.

/** A caution attached to a location: a plain value, or the cloud provider's name. */
export type Risk =
  | 'external-volume'
  | 'read-only-location'
  | 'large-directory'
  | 'recently-modified'
  | { 'cloud-folder': string };

export interface Location {
  id: string;
  path: string;
  label: string;
  system_detected: boolean;
  exists: boolean;
  writable: boolean;
  risks: Risk[];
}

/** A translatable message: a key, named parameters as [name, value] pairs, the French text. */
export interface Msg {
  code: string;
  params: [string, string][];
  text: string;
}

/** The error value of a command that failed inside the engine. */
export interface EngineErrorValue {
  code: string;
  detail: string;
  text: string;
}

export interface CategoryInfo {
  id: string;
  label: string;
  folder: string;
  color: string;
}

/** A favourite destination folder, as stored under the setting "favoris". */
export interface Favourite {
  path: string;
  label: string;
}

export type ScheduleKind = 'manual' | 'daily' | 'weekly' | 'every-n-hours';

export interface Schedule {
  kind: ScheduleKind;
  hour: number;
  weekday: number;
  every_hours: number;
  enabled: boolean;
}

export interface ProgressEvent {
  phase: string;
  current: number;
  total: number;
  label: string;
}

export interface WatchEvent {
  path: string;
  changed_files: number;
}

export interface Statistics {
  files_sorted: number;
  bytes_moved: number;
  operations: number;
}

/** A classification rule; the shell only carries the list for the screens that edit it. */
export interface Rule {
  id: string;
  name: string;
  enabled: boolean;
  priority: number;
  category: string;
  builtin: boolean;
  [member: string]: unknown;
}

export type EntryKind = 'file' | 'directory' | 'symlink' | 'other';

/** One item found directly inside an analysed folder. */
export interface ScanEntry {
  id: string;
  path: string;
  name: string;
  parent: string;
  kind: EntryKind;
  size: number;
  modified_ms: number;
  category: string | null;
  ignored: string | null;
  child_count: number | null;
  risks: Risk[];
  [member: string]: unknown;
}

/** A folder analysis; the tidying screens read its location and entries. */
export interface ScanResult {
  location: Location;
  entries: ScanEntry[];
  summary: Record<string, unknown>;
  warnings: Msg[];
}

/** One planned move. `selected` is the only member the page changes before execution (and,
 *  for plans it cannot rebuild, `category` and `destination`). */
export interface PlanEntry {
  id: string;
  source: string;
  destination: string;
  name: string;
  final_name: string;
  category: string;
  size: number;
  modified_ms: number;
  kind: EntryKind;
  selected: boolean;
  collision: boolean;
  policy: string;
  matched_rule: string | null;
  warnings: Msg[];
  blocked: Msg | null;
  [member: string]: unknown;
}

/** A plan of moves built by the engine. */
export interface Plan {
  id: string;
  location_path: string;
  destination_root: string;
  entries: PlanEntry[];
  blocked: PlanEntry[];
  collisions: number;
  total_size: number;
  [member: string]: unknown;
}

/** The choices sent with `build_plan`: collision policy, directories tidied as a whole, the
 *  localised folder names and their aliases, and source → favourite folder sends. */
export interface PlanOptions {
  policy: string;
  destination_root: string | null;
  explicit_directories: string[];
  max_selected: number | null;
  folder_names: [string, string][];
  folder_aliases: [string, string[]][];
  destinations: [string, string][];
}

/** What `execute_plan` answers. */
export interface ExecutionResult {
  operation_id: string;
  succeeded: number;
  failed: number;
  skipped: number;
  errors: Msg[];
  cancelled: boolean;
}

/** One journalled operation, as `history` and `last_undoable` list it. */
export interface OperationSummary {
  id: string;
  label: string;
  location_path: string;
  status: string;
  started_ms: number;
  finished_ms: number | null;
  total: number;
  succeeded: number;
  failed: number;
  skipped: number;
  undoable: boolean;
}

/** The counters of an undo, as `undo_operation` answers them. */
export interface UndoResult {
  restored: number;
  skipped: number;
  failed: number;
  details: Msg[];
}
