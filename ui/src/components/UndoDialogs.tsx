// The two dialogs of an undo: the question before it, naming the operation and what would come
// back, and the undo under way, with its progress (the program's "restauration" events) and a
// clean stop between two items.
import { useState } from 'preact/hooks';
import { invoke } from '../bridge';
import { undoQuestionKeys, type UndoQuestion } from '../history/undo';
import { useActivity } from '../shell/context/activity';
import { usePage } from '../shell/context/page';
import { useTexts } from '../shell/context/texts';
import { Dialog } from './Dialog';
import { ProgressBar } from './ProgressBar';

export function UndoQuestionDialog({ question, onAnswer }: { question: UndoQuestion; onAnswer(yes: boolean): void }) {
  const { tr } = useTexts();
  return (
    <Dialog
      id="annuler-operation"
      title={tr.t('annulation.titre', { operation: question.label })}
      describedBy="annuler-operation-texte"
      onCancel={() => onAnswer(false)}
    >
      <p id="annuler-operation-texte" class="card-text">
        {tr.plural(question.count, ...undoQuestionKeys(question.type))}
      </p>
      <div class="dialog-actions">
        <button type="button" class="button button-quiet" autoFocus onClick={() => onAnswer(false)}>
          {tr.t('annulation.garder')}
        </button>
        <button type="button" class="button button-primary" onClick={() => onAnswer(true)}>
          {tr.t('annulation.confirmer')}
        </button>
      </div>
    </Dialog>
  );
}

export function UndoProgressDialog({ question }: { question: UndoQuestion }) {
  const { tr } = useTexts();
  const { showError } = usePage();
  const { progress } = useActivity();
  const [stopping, setStopping] = useState(false);
  // Only the undo's own events: a frame left from an earlier task is not its progress.
  const own = progress && progress.phase === 'restauration' ? progress : null;
  const stop = () => {
    setStopping(true);
    invoke('cancel_current').catch((failure) => {
      setStopping(false);
      showError(failure);
    });
  };
  return (
    <Dialog
      id="annulation-encours"
      class="undo-progress"
      title={question.label ? tr.t('annulation.encours', { operation: question.label }) : tr.t('annulation.phase')}
      locked
      onCancel={() => undefined}
    >
      <div aria-busy="true">
        <ProgressBar phase={tr.t('annulation.phase')} progress={own} fallbackTotal={question.count} />
      </div>
      <div class="dialog-actions">
        <button type="button" class="button button-quiet" disabled={stopping} onClick={stop}>
          {tr.t('exec.arreterProprement')}
        </button>
      </div>
      <p class="busy-note">{tr.t('annulation.arretSur')}</p>
    </Dialog>
  );
}
