// Lifetime figures of the journal: files sorted, bytes moved, operations.
import { useEffect, useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { Card } from '../../components/Card';
import { Figures } from '../../components/Figures';
import { formatCount, formatSize } from '../../format/size';
import type { Statistics } from '../../records';
import { usePage } from '../../shell/context/page';
import { useTexts } from '../../shell/context/texts';

export function StatsCard() {
  const { tr, lang } = useTexts();
  const { showError } = usePage();
  const [stats, setStats] = useState<Statistics | null>(null);
  useEffect(() => {
    invoke('statistics').then(setStats, showError);
  }, [showError]);
  const count = (n: number | undefined) => (n === undefined ? '—' : formatCount(n, lang));
  const figures = [
    { key: 'fichiers', label: tr.t('settings.statsFichiers'), value: count(stats?.files_sorted) },
    { key: 'volume', label: tr.t('settings.statsVolume'), value: stats ? formatSize(stats.bytes_moved, lang) : '—' },
    { key: 'operations', label: tr.t('settings.statsOperations'), value: count(stats?.operations) },
  ];
  return (
    <Card id="stats" title={tr.t('settings.stats')}>
      <Figures figures={figures} />
    </Card>
  );
}
