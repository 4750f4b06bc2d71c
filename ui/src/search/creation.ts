// The creation panel's words: the default name of a new folder or file, and the line under the
// name field (the full path the new item will have, or why it cannot be made).
import type { PathText } from '../format/path';
import type { Translator } from '../i18n/translate';
import type { NewItemKind } from './records';

/** The name a new item starts with, in the user's language. */
export function defaultNewName(tr: Translator, kind: NewItemKind): string {
  return tr.t(kind === 'directory' ? 'create.nomDossier' : 'create.nomFichier');
}

export interface CheckLine {
  text: string;
  /** The item cannot be created as it stands. */
  problem: boolean;
}

/**
 * What the panel shows for the answer of `create_check` (`code`: null when the name can be
 * used, "existe", or the reason the name is refused).
 */
export function checkLine(
  tr: Translator,
  paths: PathText,
  parent: string,
  name: string,
  code: string | null,
): CheckLine {
  if (parent === '') return { text: tr.t('create.choisirDossier'), problem: true };
  if (code === 'existe') return { text: tr.t('create.existe', { nom: name }), problem: true };
  if (code !== null) return { text: tr.t(`rename.invalide.${code}`), problem: true };
  return { text: tr.t('create.sera', { chemin: paths.join(parent, name) }), problem: false };
}
