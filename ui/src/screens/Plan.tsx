// The `plan` view: the preview of the current plan, the tidying while it runs, then its result.
import { usePage } from '../shell/context/page';
import { useSession } from '../shell/context/session';
import { useTexts } from '../shell/context/texts';
import { LostRunView } from './plan/LostRun';
import { Preview } from './plan/Preview';
import { Result } from './plan/Result';
import { Running } from './plan/Running';

export function PlanView() {
  const { tr } = useTexts();
  const { navigate, home } = usePage();
  const { plan, report, running, lostRun } = useSession();
  if (running) return <Running />;
  // The program stopped mid-run: never the preview again, as if nothing had moved.
  if (lostRun) return <LostRunView lost={lostRun} />;
  if (plan && report) return <Result plan={plan} report={report} />;
  if (!plan) {
    return (
      <div class="screen">
        <section class="card empty-state">
          <h1 class="empty-state-title">{tr.t('plan.aucun')}</h1>
          <p class="card-text">{tr.t('plan.aucunTexte')}</p>
          <button type="button" class="button button-primary" onClick={() => navigate(home)}>
            {tr.t('plan.lancerAnalyse')}
          </button>
        </section>
      </div>
    );
  }
  return <Preview plan={plan} />;
}
