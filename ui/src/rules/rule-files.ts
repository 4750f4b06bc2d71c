// Where exported rules go and imported rules come from: files the user names. In the desktop
// window the system's file chooser asks; in a browser (served mode), where the program has no
// chooser, the page asks for the path in its own dialog. The program itself writes and reads
// the file: it never replaces an existing file, and stores an imported list only when the whole
// file reads as rules.
import { isBridgeError, type Invoke } from '../bridge';

/** The name the file chooser offers for an export. */
export const EXPORT_FILE_NAME = 'regles-clarova.json';

/** Asks the user for a path in the page's own dialog; null when they give up. */
export type PathPrompt = (purpose: 'export' | 'import') => Promise<string | null>;

function chosenPath(answer: unknown): string | null {
  return typeof answer === 'string' && answer !== '' ? answer : null;
}

/** The path of the new export file, or null when the user gave up. */
export async function chooseExportPath(invoke: Invoke, prompt: PathPrompt): Promise<string | null> {
  try {
    return chosenPath(await invoke('plugin:dialog|save', { name: EXPORT_FILE_NAME }));
  } catch (error) {
    if (isBridgeError(error)) return prompt('export');
    throw error;
  }
}

/** The path of the file to import, or null when the user gave up. */
export async function chooseImportPath(invoke: Invoke, prompt: PathPrompt): Promise<string | null> {
  try {
    return chosenPath(await invoke('plugin:dialog|open', { directory: false, multiple: false }));
  } catch (error) {
    if (isBridgeError(error)) return prompt('import');
    throw error;
  }
}

/** Exports the stored rules to a file the user names; false when they gave up. */
export async function exportRulesToFile(invoke: Invoke, prompt: PathPrompt): Promise<boolean> {
  const path = await chooseExportPath(invoke, prompt);
  if (path === null) return false;
  await invoke('export_rules', { path });
  return true;
}
