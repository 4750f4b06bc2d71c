// The analysis in progress: what is happening, the progress of the scan and a way to stop it.
// Without a running analysis, an invitation to choose a location.
import { BusyCard } from '../components/BusyCard';
import { EmptyState } from '../components/EmptyState';
import { useActivity } from '../shell/context/activity';
import { usePage } from '../shell/context/page';
import { useTexts } from '../shell/context/texts';

export function Analysis() {
  const { tr } = useTexts();
  const { navigate, home } = usePage();
  const { busy, progress } = useActivity();
  if (!busy) {
    return (
      <div class="screen">
        <EmptyState
          heading="h1"
          title={tr.t('scan.aucune')}
          text={tr.t('scan.aucuneTexte')}
          action={{ label: tr.t('scan.choisir'), run: () => navigate(home) }}
        />
      </div>
    );
  }
  return (
    <div class="screen">
      <BusyCard phase={tr.t('scan.progressionPhase')} progress={progress}>
        <h1 class="busy-title">{tr.t('ranger.preparation')}</h1>
        <p class="card-text">{tr.t('ranger.preparationTexte')}</p>
      </BusyCard>
    </div>
  );
}
