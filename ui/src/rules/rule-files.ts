// Where exported rules go and imported rules come from: files the user names. In the desktop
// window the system's file chooser asks; in a browser (served mode), where the program has no
// chooser, the page asks for the path in its own dialog. The program itself writes and reads
// the file: it never replaces an existing file, and stores an imported list only when the whole
// file reads as rules. An export is offered in the Documents folder, where people keep files.
import { invoke, pickPath, type PathTexts } from '../bridge';
import type { PathText } from '../format/path';
import type { Translator } from '../i18n/translate';

/** The name the file chooser offers for an export. */
export const EXPORT_FILE_NAME = 'regles-clarova.json';

export type RuleFilePurpose = 'export' | 'import';

/** The texts of the page's own path dialog for an export or an import. */
export function ruleFileTexts(tr: Translator, purpose: RuleFilePurpose): PathTexts {
  return {
    title: tr.t(purpose === 'export' ? 'rules.exporter' : 'rules.importer'),
    label: tr.t('regles.fichierLabel'),
    hint: tr.t(purpose === 'export' ? 'regles.fichierExportAide' : 'regles.fichierImportAide'),
  };
}

/** The Documents folder when the system has one that is there, else null (never an error). */
export async function documentsFolder(): Promise<string | null> {
  try {
    const found = (await invoke('suggested_locations')).find((l) => l.id === 'documents' && l.exists);
    return found ? found.path : null;
  } catch {
    return null;
  }
}

/**
 * The path of the new export file, or null when the user gave up. The chooser opens in `folder`
 * when one is given, and the page's own dialog starts from the file's path there.
 */
export function chooseExportPath(
  tr: Translator,
  folder: { paths: PathText; path: string } | null = null,
): Promise<string | null> {
  const texts = ruleFileTexts(tr, 'export');
  if (folder === null) return pickPath('plugin:dialog|save', { name: EXPORT_FILE_NAME }, texts);
  return pickPath(
    'plugin:dialog|save',
    { name: EXPORT_FILE_NAME, defaultPath: folder.path },
    { ...texts, initial: folder.paths.join(folder.path, EXPORT_FILE_NAME) },
  );
}

/** The path of the file to import, or null when the user gave up. */
export function chooseImportPath(tr: Translator): Promise<string | null> {
  return pickPath('plugin:dialog|open', { directory: false, multiple: false }, ruleFileTexts(tr, 'import'));
}

/** Exports the stored rules to a file the user names, offered in Documents; false when they gave up. */
export async function exportRulesToFile(tr: Translator, paths: PathText): Promise<boolean> {
  const documents = await documentsFolder();
  const path = await chooseExportPath(tr, documents === null ? null : { paths, path: documents });
  if (path === null) return false;
  await invoke('export_rules', { path });
  return true;
}
