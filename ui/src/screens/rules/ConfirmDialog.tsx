// A modal question before a change that cannot be taken back by a click (removing a rule,
// going back to the original rules). Escape or "Annuler" answers no.
import { useEffect, useRef } from 'preact/hooks';
import { useScreen } from '../../shell/context';

interface Props {
  title: string;
  text: string;
  confirm: string;
  onConfirm(): void;
  onCancel(): void;
}

export function ConfirmDialog({ title, text, confirm, onConfirm, onCancel }: Props) {
  const { tr } = useScreen();
  const dialog = useRef<HTMLDialogElement>(null);

  useEffect(() => {
    const d = dialog.current;
    if (d && !d.open) d.showModal();
  }, []);

  return (
    <dialog
      ref={dialog}
      class="dialog"
      aria-labelledby="confirmer-titre"
      aria-describedby="confirmer-texte"
      onCancel={(event) => {
        event.preventDefault();
        onCancel();
      }}
    >
      <h2 id="confirmer-titre" class="dialog-title">{title}</h2>
      <p id="confirmer-texte" class="card-text">{text}</p>
      <div class="dialog-actions">
        <button type="button" class="button button-quiet" autoFocus onClick={onCancel}>
          {tr.t('commun.annuler')}
        </button>
        <button type="button" class="button button-primary" onClick={onConfirm}>
          {confirm}
        </button>
      </div>
    </dialog>
  );
}
