// The names the interface shows for things the engine identifies by id: known folders,
// categories and their folder names, profiles, operations, exclusion reasons and states.
import type { Location, OperationKind, OperationSummary } from '../records';
import type { PathText } from './path';
import { TABLES, type Tables, type Translator, LANGS } from '../i18n/translate';

/** Ids of the user folders the program detects itself (Desktop, Downloads…). */
export const KNOWN_FOLDERS = ['desktop', 'downloads', 'documents', 'pictures', 'videos', 'music'];

/** A system-detected known folder by its translated name, anything else by its label. */
export function locationName(tr: Translator, location: Pick<Location, 'id' | 'label' | 'system_detected'>): string {
  if (location.system_detected && KNOWN_FOLDERS.includes(location.id)) return tr.t(`lieu.${location.id}`);
  return location.label;
}

/** The thirteen categories that have a folder, in table order. */
export const FOLDER_CATEGORIES = [
  'documents',
  'pdf',
  'images',
  'captures',
  'videos',
  'audio',
  'archives',
  'installateurs',
  'code',
  'travail',
  'personnel',
  'administratif',
  'a-classer',
] as const;

const NAMED_CATEGORIES: readonly string[] = [...FOLDER_CATEGORIES, 'doublons', 'renommage'];

/** Key suffix of a category id: "a-classer" is written "aClasser" in the tables. */
function keyOf(id: string): string {
  return id === 'a-classer' ? 'aClasser' : id;
}

export function categoryName(tr: Translator, id: string, engineLabel: string): string {
  return NAMED_CATEGORIES.includes(id) ? tr.t(`categorie.${keyOf(id)}`) : engineLabel;
}

/** [category id, folder name in the current language] for the thirteen folder categories. */
export function folderNames(tr: Translator): [string, string][] {
  return FOLDER_CATEGORIES.map((id) => [id, tr.t(`dossier.${keyOf(id)}`)]);
}

/** [category id, the distinct folder names of that category across the three languages]. */
export function folderAliases(tables: Tables = TABLES): [string, string[]][] {
  return FOLDER_CATEGORIES.map((id) => {
    const key = `dossier.${keyOf(id)}`;
    const names: string[] = [];
    for (const lang of LANGS) {
      const name = tables[lang][key] ?? tables.fr[key];
      if (name !== undefined && !names.includes(name)) names.push(name);
    }
    return [id, names];
  });
}

/** Every folder name of every language, flattened, for `set_folder_names`. */
export function allFolderNames(tables: Tables = TABLES): string[] {
  return folderAliases(tables).flatMap(([, names]) => names);
}

const PROFILES = ['complet', 'personnel', 'professionnel', 'photos', 'developpement', 'administratif'];

export function profileName(tr: Translator, profile: { id: string; label: string }): string {
  return PROFILES.includes(profile.id) ? tr.t(`profil.${profile.id}`) : profile.label;
}

export function profileDescription(tr: Translator, profile: { id: string; description: string }): string {
  return PROFILES.includes(profile.id) ? tr.t(`profil.${profile.id}.desc`) : profile.description;
}

/** How the page words an operation: by its kind, each with its own words. */
export type OperationType = OperationKind;

const OPERATION_TYPES: Record<OperationKind, OperationType> = {
  rangement: 'rangement',
  envoi: 'envoi',
  renommage: 'renommage',
  quarantaine: 'quarantaine',
  creation: 'creation',
};

/** Every operation kind the program records, in the order it declares them. */
export const OPERATION_KINDS = Object.keys(OPERATION_TYPES) as readonly OperationKind[];

/** The wording of an operation, told by the kind the program gives it; an unknown kind reads as a tidying. */
export function operationType(op: Pick<OperationSummary, 'kind'>): OperationType {
  return Object.prototype.hasOwnProperty.call(OPERATION_TYPES, op.kind) ? OPERATION_TYPES[op.kind] : 'rangement';
}

/**
 * An operation's label in the user's language: its kind's wording with the folder it worked on
 * (the favourite folder of a send, which is its location too).
 */
export function operationLabel(
  tr: Translator,
  paths: PathText,
  op: Pick<OperationSummary, 'kind' | 'location_path'>,
): string {
  const type = operationType(op);
  return tr.t(`op.${type}`, { x: paths.last(op.location_path) });
}

const REASONS: Record<string, string> = {
  hidden: 'raison.hidden',
  'system-file': 'raison.systemFile',
  shortcut: 'raison.shortcut',
  trash: 'raison.trash',
  'mount-point': 'raison.mountPoint',
  symlink: 'raison.symlink',
  'non-empty-directory': 'raison.nonEmptyDirectory',
  'empty-directory': 'raison.emptyDirectory',
  'already-sorted': 'raison.alreadySorted',
  'application-bundle': 'raison.applicationBundle',
  unreadable: 'raison.unreadable',
  'excluded-by-user': 'raison.excludedByUser',
};

/** The key that explains why a scan entry is left in place. */
export function reasonKey(ignored: string): string {
  return REASONS[ignored] ?? 'raison.excludedByUser';
}

const OPERATION_STATES: Record<string, string> = {
  running: 'etat.running',
  completed: 'etat.completed',
  interrupted: 'etat.interrupted',
  undone: 'etat.undone',
  'partially-undone': 'etat.partiallyUndone',
};

export function operationStateKey(status: string): string {
  return OPERATION_STATES[status] ?? 'etat.completed';
}

const MOVE_STATES: Record<string, string> = {
  pending: 'mouvement.pending',
  done: 'mouvement.done',
  failed: 'mouvement.failed',
  skipped: 'mouvement.skipped',
  undone: 'mouvement.undone',
};

export function moveStateKey(status: string): string {
  return MOVE_STATES[status] ?? 'mouvement.pending';
}
