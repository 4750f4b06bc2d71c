// The records of the search, rename and creation commands, as the program writes and reads
// them in JSON (member names exactly as on the wire). Only what the page uses is typed.
import type { EntryKind } from '../records';

/** What `search_files` looks for. */
export interface SearchQuery {
  text: string;
  roots: string[];
  kind: 'file' | 'directory' | null;
  extensions: string[];
  modified_after_ms: number | null;
  modified_before_ms: number | null;
  min_size: number | null;
  max_size: number | null;
  max_results: number;
  include_hidden: boolean;
}

/** One item found by a search. */
export interface SearchHit {
  path: string;
  name: string;
  /** The parent folder's path, "" when the path has none. */
  parent: string;
  kind: 'file' | 'directory';
  size: number;
  modified_ms: number;
}

/** The answer of `search_files`. */
export interface SearchResult {
  hits: SearchHit[];
  scanned: number;
  truncated: boolean;
  cancelled: boolean;
  duration_ms: number;
}

/** One batch of a running search, as the search event carries it. */
export interface SearchEvent {
  id: number;
  hits: SearchHit[];
  scanned: number;
}

export type LetterCase = 'unchanged' | 'lower' | 'upper' | 'title';

/** How a batch of items gets its new names. */
export interface RenameRecipe {
  prefix: string;
  suffix: string;
  find: string;
  replace: string;
  find_ignore_case: boolean;
  numbering: boolean;
  start_at: number;
  digits: number;
  number_at_start: boolean;
  separator: string;
  case: LetterCase;
  prepend_date: boolean;
  template: string;
  /** null keeps each item's extension; a text replaces it ("" removes it). */
  new_extension: string | null;
}

export type RenameStatus =
  | { type: 'ok' }
  | { type: 'unchanged' }
  | { type: 'invalid'; reason: string }
  | { type: 'exists-on-disk' }
  | { type: 'duplicate-in-batch' }
  | { type: 'symlink' }
  | { type: 'missing' };

/** One line of a rename preview; `rename_plan` takes the kept lines back whole. */
export interface RenamePreview {
  source: string;
  old_name: string;
  new_name: string;
  kind: EntryKind;
  size: number;
  modified_ms: number;
  status: RenameStatus;
  case_only: boolean;
  ext_changed: boolean;
}

/** What `create_item` makes. */
export type NewItemKind = 'file' | 'directory';
