// What a progress bar shows for the last progress payload: a percentage and "x sur y" when the
// total is known, else an indeterminate bar and the count of items gone through.
import type { Translator } from '../i18n/translate';
import type { ProgressEvent } from '../records';

export interface ProgressView {
  /** 0–100, or null for an indeterminate bar. */
  percent: number | null;
  text: string;
  label: string;
}

/** `fallbackTotal` stands in when the payload has no total (or before the first payload). */
export function progressView(tr: Translator, progress: ProgressEvent | null, fallbackTotal = 0): ProgressView {
  const current = Math.max(0, Number(progress?.current) || 0);
  const given = Math.max(0, Number(progress?.total) || 0);
  const total = given > 0 ? given : fallbackTotal;
  const label = typeof progress?.label === 'string' ? progress.label : '';
  if (total > 0) {
    const percent = Math.min(100, Math.round((current / total) * 100));
    return {
      percent,
      text: tr.t('commun.progressionChiffres', { courant: current, total, pct: percent }),
      label,
    };
  }
  return {
    percent: null,
    text: tr.plural(current, 'commun.progressionParcourusUn', 'commun.progressionParcourus'),
    label,
  };
}
