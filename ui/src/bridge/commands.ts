// Every command the page sends to the program: its name, the JSON arguments it takes (member
// names exactly as the program reads them) and the answer it resolves with. `invoke` accepts
// only these names and these arguments, so a misspelt command or a wrong argument does not
// compile. A screen that needs a new command adds it here first.
import type { Lang } from '../i18n/translate';
import type {
  CategoryInfo, ExecutionResult, Location, Msg, OperationSummary, Plan, PlanOptions, Rule, ScanResult, Schedule,
  Statistics, UndoResult,
} from '../records';

/** A command that takes no arguments. */
export type NoArgs = Record<string, never>;

export interface Commands {
  // Start-up and settings.
  set_folder_names: { args: { names: string[] }; answer: null };
  categories: { args: NoArgs; answer: CategoryInfo[] };
  get_rules: { args: NoArgs; answer: Rule[] };
  take_recovery_notes: { args: NoArgs; answer: Msg[] };
  get_setting: { args: { key: string }; answer: string | null };
  set_setting: { args: { key: string; value: string }; answer: null };
  next_schedule_run: { args: { schedule: Schedule }; answer: number | null };
  statistics: { args: NoArgs; answer: Statistics };

  // Locations.
  default_locations: { args: NoArgs; answer: Location[] };
  suggested_locations: { args: NoArgs; answer: Location[] };
  inspect_location: { args: { path: string }; answer: Location };

  // Tidying: analysis, plan, run, and the journal's way back.
  count_sortable: { args: { path: string }; answer: number };
  scan_location: { args: { path: string }; answer: ScanResult };
  build_plan: { args: { scan: ScanResult; options: PlanOptions }; answer: Plan };
  execute_plan: { args: { plan: Plan }; answer: ExecutionResult };
  cancel_current: { args: NoArgs; answer: null };
  undo_operation: { args: { id: string }; answer: UndoResult };
  last_undoable: { args: NoArgs; answer: OperationSummary | null };
  history: { args: { limit?: number }; answer: OperationSummary[] };

  // The desktop around the page.
  open_folder: { args: { path: string }; answer: null };
  /** One of the maker's pages, by key ("produit", "site", "logiciels") and language. */
  open_link: { args: { lien: string; langue: Lang }; answer: null };

  // Facilities of the desktop window only; the served mode answers them with a bridge error.
  'plugin:dialog|open': { args: { directory: boolean; multiple: boolean }; answer: string | null };
  'plugin:clipboard|write_text': { args: { text: string }; answer: null };
  'plugin:clipboard|read_text': { args: NoArgs; answer: string | null };
}

export type CommandName = keyof Commands;
export type ArgsOf<C extends CommandName> = Commands[C]['args'];
export type AnswerOf<C extends CommandName> = Commands[C]['answer'];

/** The arguments of a call: optional when every member is, required otherwise. */
export type ArgsParam<C extends CommandName> = {} extends ArgsOf<C> ? [args?: ArgsOf<C>] : [args: ArgsOf<C>];

/** Runs one command of the program and resolves with its answer (see `Commands`). */
export type Invoke = <C extends CommandName>(command: C, ...args: ArgsParam<C>) => Promise<AnswerOf<C>>;
