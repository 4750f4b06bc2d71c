// A run that got no answer: the program stopped while it carried the plan out. Nothing here
// offers to run the plan again; the screen says what the journal says of the run (read again
// on demand), and leads to the history, where it can be undone.
import { Badge } from '../../components/Badge';
import { operationLabel, operationStateKey } from '../../format/names';
import { operationTone } from '../../history/operations';
import { usePage } from '../../shell/context/page';
import { useSession } from '../../shell/context/session';
import { useTexts } from '../../shell/context/texts';
import type { LostRun } from '../../tidying/lost-run';
import { operationCounts } from '../../tidying/operations';
import './result.css';

export function LostRunView({ lost }: { lost: LostRun }) {
  const { tr, paths } = useTexts();
  const { navigate } = usePage();
  const { rereadJournal, finishTidying } = useSession();
  const op = lost.operation;
  return (
    <div class="screen result-screen lost-run">
      <section class="card result-head result-partial" aria-labelledby="perdu-titre">
        <span class="seal seal-partial" aria-hidden="true">
          !
        </span>
        <div>
          <h1 class="result-title" id="perdu-titre">
            {tr.t('perdu.titre')}
          </h1>
          <p class="result-text">{tr.t('perdu.texte')}</p>
        </div>
      </section>
      <section class="card" aria-live="polite" aria-busy={lost.reading}>
        {op ? (
          <div class="lost-journal">
            <p class="lost-journal-title">
              {tr.t('perdu.journal', {
                operation: operationLabel(tr, paths, op),
                etat: tr.t(operationStateKey(op.status)),
              })}
              <Badge tone={operationTone(op.status)}>{tr.t(operationStateKey(op.status))}</Badge>
            </p>
            <p class="history-counts">
              {operationCounts(tr, op).map((part) => (
                <span key={part}>{part}</span>
              ))}
            </p>
          </div>
        ) : null}
        {lost.reading ? <p class="card-text">{tr.t('perdu.lecture')}</p> : null}
        {!lost.reading && lost.unreachable ? <p class="card-text">{tr.t('perdu.injoignable')}</p> : null}
      </section>
      <div class="result-actions">
        <button type="button" class="button button-quiet" disabled={lost.reading} onClick={rereadJournal}>
          {tr.t('perdu.reessayer')}
        </button>
        <button type="button" class="button button-quiet" onClick={() => navigate('historique')}>
          {tr.t('perdu.historique')}
        </button>
        <button type="button" class="button button-primary" onClick={finishTidying}>
          {tr.t('fin.terminer')}
        </button>
      </div>
    </div>
  );
}
