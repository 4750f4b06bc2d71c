// The page's own path dialog, used when the program offers no chooser (served mode): the user
// types the full path. It asks for a folder unless the caller gives texts of its own.
import { useState } from 'preact/hooks';
import { useTexts } from '../shell/context/texts';
import { Dialog } from './Dialog';
import { TextField } from './Field';

interface Props {
  onDone(path: string | null): void;
  /** Texts of the dialog; by default those that ask for a folder. */
  title?: string;
  label?: string;
  hint?: string;
  /** The path the field starts with. */
  initial?: string;
}

export function PathDialog({ onDone, title, label, hint, initial }: Props) {
  const { tr } = useTexts();
  const [path, setPath] = useState(initial ?? '');

  const submit = (event: Event) => {
    event.preventDefault();
    const value = path.trim();
    onDone(value === '' ? null : value);
  };

  return (
    <Dialog id="chemin" title={title ?? tr.t('chemin.titre')} onCancel={() => onDone(null)} onSubmit={submit}>
      <TextField
        label={label ?? tr.t('chemin.label')}
        hint={hint ?? tr.t('chemin.aide')}
        name="chemin"
        autoFocus
        value={path}
        onValue={setPath}
      />
      <div class="dialog-actions">
        <button type="button" class="button button-quiet" onClick={() => onDone(null)}>
          {tr.t('commun.annuler')}
        </button>
        <button type="submit" class="button button-primary" disabled={path.trim() === ''}>
          {tr.t('commun.continuer')}
        </button>
      </div>
    </Dialog>
  );
}
