// Every command the page sends to the program: its name, the JSON arguments it takes (member
// names exactly as the program reads them) and the answer it resolves with. `invoke` accepts
// only these names and these arguments, so a misspelt command or a wrong argument does not
// compile. A screen that needs a new command adds it here first.
import type { Lang } from '../i18n/translate';
import type { KeptAnswer } from './resent-answers';
import type {
  CategoryInfo,
  DuplicateCandidate,
  DuplicateReport,
  ExecutionResult,
  KeepRule,
  Location,
  MoveRecord,
  Msg,
  OperationSummary,
  Plan,
  PlanOptions,
  Profile,
  Rule,
  ScanResult,
  Schedule,
  Statistics,
  UndoResult,
} from '../records';
import type { NewItemKind, RenamePreview, RenameRecipe, SearchQuery, SearchResult } from '../search/records';

/** A command that takes no arguments. */
export type NoArgs = Record<string, never>;

export interface Commands {
  // Start-up and settings.
  set_folder_names: { args: { names: string[] }; answer: null };
  categories: { args: NoArgs; answer: CategoryInfo[] };
  get_rules: { args: NoArgs; answer: Rule[] };
  take_recovery_notes: { args: NoArgs; answer: Msg[] };
  /** The folder handed to the program from outside since the last call, or null. */
  take_opened_folder: { args: NoArgs; answer: string | null };
  get_setting: { args: { key: string }; answer: string | null };
  set_setting: { args: { key: string; value: string }; answer: null };
  next_schedule_run: { args: { schedule: Schedule }; answer: number | null };
  statistics: { args: NoArgs; answer: Statistics };

  // Locations.
  default_locations: { args: NoArgs; answer: Location[] };
  suggested_locations: { args: NoArgs; answer: Location[] };
  inspect_location: { args: { path: string }; answer: Location };
  /** The separator of paths on the program's platform: the page splits paths on it alone. */
  path_separator: { args: NoArgs; answer: string };

  // Tidying: analysis, plan, run, and the journal's way back.
  count_sortable: { args: { path: string }; answer: number };
  scan_location: { args: { path: string }; answer: ScanResult };
  /**
   * The analysis may go unread yet, as it came (see KeptAnswer), or be named by the name the
   * program keeps it under (see keptName).
   */
  build_plan: {
    args:
      { scan: ScanResult | KeptAnswer<ScanResult>; options: PlanOptions } | { scan_kept: string; options: PlanOptions };
    answer: Plan;
  };
  execute_plan: { args: { plan: Plan }; answer: ExecutionResult };
  cancel_current: { args: NoArgs; answer: null };
  undo_operation: { args: { id: string }; answer: UndoResult };
  last_undoable: { args: NoArgs; answer: OperationSummary | null };
  history: { args: { limit?: number }; answer: OperationSummary[] };
  operation_moves: { args: { id: string }; answer: MoveRecord[] };

  // Duplicates: the search among the files of an analysis, and the plan that sets copies aside.
  /** The files of an analysis, or every file below the places (hidden ones when asked for). */
  find_duplicates: {
    args:
      { files: DuplicateCandidate[]; keep?: KeepRule } | { places: string[]; includeHidden?: boolean; keep?: KeepRule };
    answer: DuplicateReport;
  };
  quarantine_plan: {
    args: { root: string; pathsIn: string[] } | { places: string[]; pathsIn: string[] };
    answer: Plan;
  };

  // Search by name, batch rename, sending to a favourite and creating an item.
  /** Streams its hits as search events carrying `id` while it runs. */
  search_files: { args: { query: SearchQuery; id: number }; answer: SearchResult };
  cancel_search: { args: NoArgs; answer: null };
  rename_preview: { args: { recipe: RenameRecipe; pathsIn: string[] }; answer: RenamePreview[] };
  rename_explicit_preview: { args: { pairs: [string, string][] }; answer: RenamePreview[] };
  rename_plan: { args: { previews: RenamePreview[] }; answer: Plan };
  send_to_favorite_plan: { args: { pathsIn: string[]; favorite: string }; answer: Plan };
  /** null when the name can be used, "existe", or the reason the name is refused. */
  create_check: { args: { parent: string; name: string }; answer: string | null };
  create_item: { args: { parent: string; name: string; kind: NewItemKind }; answer: ExecutionResult };

  // The classification rules and the profiles; the program stores the whole list on every change.
  save_rules: { args: { rulesIn: Rule[] }; answer: null };
  /** Stores the built-in rules again and answers them. */
  reset_rules: { args: NoArgs; answer: Rule[] };
  /** The rules as indented JSON, also written to `path` when given: a new file, never one that exists. */
  export_rules: { args: { path?: string }; answer: string };
  /** Reads a whole rule list from `payload` or from the file at `path`, stores it and answers it. */
  import_rules: { args: { payload: string } | { path: string }; answer: Rule[] };
  list_profiles: { args: NoArgs; answer: Profile[] };
  /** Enables exactly the rules of the profile's categories, stores the list and answers it. */
  apply_profile: { args: { id: string }; answer: Rule[] };

  // Folder watching: a watched folder's settled changes come as watch events; nothing is moved.
  /** Watching a folder already watched (however its path is written) does nothing. */
  start_watch: { args: { path: string }; answer: null };
  /** Stops the watch keyed exactly `path`; null whether or not there was one. */
  stop_watch: { args: { path: string }; answer: null };
  /** The watched folders, as the program keys them (canonical paths). */
  watched_paths: { args: NoArgs; answer: string[] };
  /** Whether the session starts the program hidden, watching (its autostart entry). */
  background_watching: { args: NoArgs; answer: boolean };
  set_background_watching: { args: { enabled: boolean }; answer: null };

  // The desktop around the page.
  open_folder: { args: { path: string }; answer: null };
  /** Shows an item selected in its folder. */
  reveal_path: { args: { path: string }; answer: null };
  /** One of the maker's pages, by key ("produit", "site", "logiciels") and language. */
  open_link: { args: { lien: string; langue: Lang }; answer: null };

  // Facilities of the desktop window only; the served mode answers them with a bridge error.
  /** The system's chooser: a folder, or with `directory` false one existing file; the chosen path or null. */
  'plugin:dialog|open': { args: { directory: boolean; multiple: boolean }; answer: string | null };
  /** The system's chooser for a new file, offering `name`; the chosen path or null. */
  'plugin:dialog|save': { args: { name?: string; defaultPath?: string }; answer: string | null };
  'plugin:clipboard|write_text': { args: { text: string }; answer: null };
  'plugin:clipboard|read_text': { args: NoArgs; answer: string | null };
}

export type CommandName = keyof Commands;
export type ArgsOf<C extends CommandName> = Commands[C]['args'];
export type AnswerOf<C extends CommandName> = Commands[C]['answer'];

/** The arguments of a call: optional when every member is, required otherwise. */
// `{}` here asks "may the arguments be left out", which is what an empty object type means.
// eslint-disable-next-line @typescript-eslint/no-empty-object-type
export type ArgsParam<C extends CommandName> = {} extends ArgsOf<C> ? [args?: ArgsOf<C>] : [args: ArgsOf<C>];

/** Runs one command of the program and resolves with its answer (see `Commands`). */
export type Invoke = <C extends CommandName>(command: C, ...args: ArgsParam<C>) => Promise<AnswerOf<C>>;

/** The commands whose answer can be taken unread, to be sent back before the page reads it. */
export type KeptCommand = 'scan_location';

/** Runs one command of the program and resolves with its answer taken unread (see KeptAnswer). */
export type InvokeKept = <C extends KeptCommand>(command: C, ...args: ArgsParam<C>) => Promise<KeptAnswer<AnswerOf<C>>>;
