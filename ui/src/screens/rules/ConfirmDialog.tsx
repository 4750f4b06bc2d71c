// A modal question before a change that cannot be taken back by a click (removing a rule,
// going back to the original rules). Escape or "Annuler" answers no.
import { Dialog } from '../../components/Dialog';
import { useTexts } from '../../shell/context/texts';

interface Props {
  title: string;
  text: string;
  confirm: string;
  onConfirm(): void;
  onCancel(): void;
}

export function ConfirmDialog({ title, text, confirm, onConfirm, onCancel }: Props) {
  const { tr } = useTexts();
  return (
    <Dialog id="confirmer" title={title} describedBy="confirmer-texte" onCancel={onCancel}>
      <p id="confirmer-texte" class="card-text">
        {text}
      </p>
      <div class="dialog-actions">
        <button type="button" class="button button-quiet" autoFocus onClick={onCancel}>
          {tr.t('commun.annuler')}
        </button>
        <button type="button" class="button button-primary" onClick={onConfirm}>
          {confirm}
        </button>
      </div>
    </Dialog>
  );
}
