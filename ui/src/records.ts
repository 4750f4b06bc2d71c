// The records the page exchanges with the program, as the program writes them in JSON.
// Only the members the page reads are typed; everything else passes through untouched.

/** A caution attached to a location: a plain value, or the cloud provider's name. */
export type Risk =
  'external-volume' | 'read-only-location' | 'large-directory' | 'recently-modified' | { 'cloud-folder': string };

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

export type EntryKind = 'file' | 'directory' | 'symlink' | 'other';

/** One test of a rule, tagged by "type"; its single other member holds what it compares with. */
export type Condition =
  | { type: 'extension'; values: string[] }
  | { type: 'mime-starts-with'; value: string }
  | { type: 'name-contains'; values: string[] }
  | { type: 'name-matches'; pattern: string }
  | { type: 'older-than-days'; days: number }
  | { type: 'newer-than-days'; days: number }
  | { type: 'larger-than-bytes'; bytes: number }
  | { type: 'smaller-than-bytes'; bytes: number }
  | { type: 'path-contains'; value: string }
  | { type: 'kind-is'; kind: EntryKind };

export type ConditionType = Condition['type'];

/**
 * A classification rule, members in the order the program writes and reads them. The first
 * enabled rule by ascending priority (list order among equals) whose conditions hold gives
 * an item its category.
 */
export interface Rule {
  id: string;
  name: string;
  enabled: boolean;
  priority: number;
  match_all: boolean;
  conditions: Condition[];
  category: string;
  builtin: boolean;
}

/** A tidying profile: applying it enables exactly the rules of its categories. */
export interface Profile {
  id: string;
  label: string;
  description: string;
  categories: string[];
}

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

/**
 * What an operation did, as the journal records it: a tidying, a send to a favourite, a batch
 * rename, a quarantine of duplicates, or an item created. The program tells the kind of every
 * operation, older ones included; the page never reads it from a label.
 */
export type OperationKind = 'rangement' | 'envoi' | 'renommage' | 'quarantaine' | 'creation';

/** What a plan sets out to do: any operation kind but a creation, which no plan is. */
export type PlanKind = Exclude<OperationKind, 'creation'>;

/** A plan of moves built by the engine. Its `kind` decides the scope the program checks when it
 *  runs the plan; the page passes it back unchanged (null only for a plan made before plans
 *  carried it). */
export interface Plan {
  id: string;
  location_path: string;
  destination_root: string;
  entries: PlanEntry[];
  blocked: PlanEntry[];
  collisions: number;
  total_size: number;
  kind: PlanKind | null;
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
  kind: OperationKind;
  /** What of it is still in place: its moves still done (else its created items); 0 once all is undone. */
  in_place: number;
}

/** The counters of an undo, as `undo_operation` answers them. */
export interface UndoResult {
  operation_id: string;
  restored: number;
  skipped: number;
  failed: number;
  details: Msg[];
}

/** A file handed to `find_duplicates`: [path, size, modified_ms], as the analysis knows it. */
export type DuplicateCandidate = [path: string, size: number, modified_ms: number];

/** Which copy of each set stays: the oldest (the default), the newest, the shortest path, the
 * one inside `folder`, or the one whose name has no copy mark; ties go to the oldest. */
export type KeepRuleKind = 'oldest' | 'newest' | 'shortest-path' | 'inside-folder' | 'no-copy-marker';

export interface KeepRule {
  rule: KeepRuleKind;
  /** The folder whose copies stay, for "inside-folder"; else null. */
  folder: string | null;
}

/** One member of a set of identical files; exactly one per set is suggested to keep. */
export interface DuplicateFile {
  path: string;
  name: string;
  size: number;
  modified_ms: number;
  keep_suggested: boolean;
}

/** Files with the same content (SHA-256 `hash`), in the order they were given. */
export interface DuplicateGroup {
  hash: string;
  size: number;
  files: DuplicateFile[];
  reclaimable: number;
}

/** What `find_duplicates` answers; a stopped search has no groups and `cancelled` true. */
export interface DuplicateReport {
  groups: DuplicateGroup[];
  files_compared: number;
  bytes_hashed: number;
  total_reclaimable: number;
  cancelled: boolean;
}

/** One journalled move of an operation, as `operation_moves` lists it. */
export interface MoveRecord {
  id: number;
  operation_id: string;
  source: string;
  destination: string;
  size: number;
  status: string;
  error: string | null;
  created_ms: number;
  /** Why the last undo left this item where it was taken to; null when none did. */
  undo_left: Msg | null;
}
