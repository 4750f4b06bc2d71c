// The analysis in progress: what is happening, the progress of the scan and a way to stop it.
// Without a running analysis, an invitation to choose a location.
import { invoke } from '../bridge';
import { ProgressBar } from '../components/ProgressBar';
import { useScreen } from '../shell/context';

export function Analysis() {
  const { tr, busy, progress, navigate, home, showError } = useScreen();
  if (!busy) {
    return (
      <div class="screen">
        <section class="card empty-state">
          <h1 class="empty-state-title">{tr.t('scan.aucune')}</h1>
          <p class="card-text">{tr.t('scan.aucuneTexte')}</p>
          <button type="button" class="button button-primary" onClick={() => navigate(home)}>
            {tr.t('scan.choisir')}
          </button>
        </section>
      </div>
    );
  }
  return (
    <div class="screen">
      <section class="card busy-card" aria-busy="true">
        <span class="busy-mark" aria-hidden="true" />
        <h1 class="busy-title">{tr.t('ranger.preparation')}</h1>
        <p class="card-text">{tr.t('ranger.preparationTexte')}</p>
        <ProgressBar phase={tr.t('scan.progressionPhase')} progress={progress} />
        <div class="busy-actions">
          <button type="button" class="button button-quiet" onClick={() => invoke('cancel_current').catch(showError)}>
            {tr.t('scan.arreter')}
          </button>
        </div>
      </section>
    </div>
  );
}
