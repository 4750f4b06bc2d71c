// The three figures above the groups of a duplicate report: how many sets of identical files,
// the space their extra copies take, and how much the comparison read.
import { formatSize } from '../format/size';
import { LOCALES } from '../format/time';
import type { Translator } from '../i18n/translate';
import type { DuplicateReport } from '../records';

export interface Figure {
  key: string;
  label: string;
  value: string;
}

export function reportFigures(tr: Translator, report: DuplicateReport): Figure[] {
  return [
    { key: 'groupes', label: tr.t('duplicates.groupes'), value: new Intl.NumberFormat(LOCALES[tr.lang]).format(report.groups.length) },
    { key: 'recuperable', label: tr.t('duplicates.recuperable'), value: formatSize(report.total_reclaimable, tr.lang) },
    { key: 'donneesLues', label: tr.t('duplicates.donneesLues'), value: formatSize(report.bytes_hashed, tr.lang) },
  ];
}
