// What the rename panel says about a preview: the badge of each line, the warning about changed
// extensions, the count of lines that can be renamed and of the others, and which lines go to
// the plan.
import type { Translator } from '../i18n/translate';
import type { RenamePreview } from './records';

/** Lines drawn in the preview table; the count in the footer covers them all. */
export const PREVIEW_ROWS = 200;

export function isOk(line: RenamePreview): boolean {
  return line.status?.type === 'ok';
}

/** The key of a line's status badge; null for a line that can be renamed (no badge). */
export function statusKey(line: RenamePreview): string | null {
  const status = line.status;
  if (!status || status.type === 'ok') return null;
  if (status.type === 'invalid') return `rename.invalide.${status.reason}`;
  return `rename.statut.${status.type}`;
}

/** Some line that can be renamed changes its extension: the user is warned. */
export function changesSomeExtension(lines: readonly RenamePreview[]): boolean {
  return lines.some((line) => isOk(line) && line.ext_changed === true);
}

/** The lines that can be renamed, as they go to `rename_plan`. */
export function okLines(lines: readonly RenamePreview[]): RenamePreview[] {
  return lines.filter(isOk);
}

/** "3 renamed · 1 left as is": the footer's count of the preview. */
export function previewSummary(tr: Translator, lines: readonly RenamePreview[]): string {
  const ok = okLines(lines).length;
  const others = lines.length - ok;
  const parts = [ok === 0 ? tr.t('rename.bilanOkZero') : tr.plural(ok, 'rename.bilanOkUn', 'rename.bilanOk')];
  if (others > 0) parts.push(tr.plural(others, 'rename.bilanKoUn', 'rename.bilanKo'));
  return parts.join(' · ');
}

/** The confirm button: one item, or the plural of the lines that will be renamed. */
export function confirmLabel(tr: Translator, single: boolean, okCount: number): string {
  return single ? tr.t('rename.valider') : tr.plural(okCount, 'rename.validerLotUn', 'rename.validerLot');
}
