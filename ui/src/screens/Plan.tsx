// The `plan` view: the preview of the current plan, the tidying while it runs, then its result.
import { useScreen } from '../shell/context';
import { Preview } from './plan/Preview';
import { Result } from './plan/Result';
import { Running } from './plan/Running';

export function PlanView() {
  const { tr, plan, report, running, navigate, home } = useScreen();
  if (running) return <Running />;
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
