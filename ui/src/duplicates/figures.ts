// The three figures above the groups of a duplicate report: how many sets of identical files,
// the space their extra copies take, and how much the comparison read.
import type { Figure } from '../components/Figures';
import { formatCount, formatSize } from '../format/size';
import type { Translator } from '../i18n/translate';
import type { DuplicateReport } from '../records';

export function reportFigures(tr: Translator, report: DuplicateReport): Figure[] {
  return [
    { key: 'groupes', label: tr.t('duplicates.groupes'), value: formatCount(report.groups.length, tr.lang) },
    { key: 'recuperable', label: tr.t('duplicates.recuperable'), value: formatSize(report.total_reclaimable, tr.lang) },
    { key: 'donneesLues', label: tr.t('duplicates.donneesLues'), value: formatSize(report.bytes_hashed, tr.lang) },
  ];
}
