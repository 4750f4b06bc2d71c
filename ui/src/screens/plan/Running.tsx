// The tidying while it runs: progress over the selected entries and a clean stop, which the
// program honours between two entries.
import { useMemo, useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { ProgressBar } from '../../components/ProgressBar';
import { planWords } from '../../format/kind-words';
import { useActivity } from '../../shell/context/activity';
import { usePage } from '../../shell/context/page';
import { useSession } from '../../shell/context/session';
import { useTexts } from '../../shell/context/texts';
import { selectionTotals } from '../../tidying/entries';

export function Running() {
  const { tr } = useTexts();
  const { showError } = usePage();
  const { plan } = useSession();
  const { progress } = useActivity();
  const [stopping, setStopping] = useState(false);
  const selected = useMemo(() => (plan ? selectionTotals(plan.entries).count : 0), [plan]);
  const words = planWords(plan?.kind);
  const stop = () => {
    setStopping(true);
    invoke('cancel_current').catch((failure) => {
      setStopping(false);
      showError(failure);
    });
  };
  return (
    <div class="screen">
      <section class="card busy-card" aria-busy="true">
        <span class="busy-mark" aria-hidden="true" />
        <h1 class="busy-title">{tr.t(words.running)}</h1>
        <ProgressBar phase={tr.t(words.phase)} progress={progress} fallbackTotal={selected} />
        <div class="busy-actions">
          <button type="button" class="button button-quiet" disabled={stopping} onClick={stop}>
            {tr.t('exec.arreterProprement')}
          </button>
        </div>
        <p class="busy-note">{tr.t('exec.arretSur')}</p>
      </section>
    </div>
  );
}
