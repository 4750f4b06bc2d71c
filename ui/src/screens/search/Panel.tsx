// The frame of the search screen's panels: a modal dialog with a title, opened at once, closed
// by Escape (unless the panel says it cannot be left now). The field marked `data-autoselect`
// gets the focus with its text selected.
import type { ComponentChildren } from 'preact';
import { useEffect, useRef } from 'preact/hooks';

interface Props {
  id: string;
  title: string;
  /** Escape was pressed or the panel is asked to close. */
  onClose(): void;
  /** Escape does nothing while this is true (an action is under way). */
  locked?: boolean;
  wide?: boolean;
  children: ComponentChildren;
}

export function Panel({ id, title, onClose, locked = false, wide = false, children }: Props) {
  const dialog = useRef<HTMLDialogElement>(null);
  const state = useRef({ onClose, locked });
  state.current = { onClose, locked };

  useEffect(() => {
    const d = dialog.current;
    if (!d) return;
    if (!d.open) d.showModal();
    const field = d.querySelector<HTMLInputElement>('[data-autoselect]');
    if (field) {
      field.focus();
      field.select();
    }
  }, []);

  return (
    <dialog
      ref={dialog}
      id={id}
      class={wide ? 'dialog panel panel-wide' : 'dialog panel'}
      aria-labelledby={`${id}-titre`}
      onCancel={(event) => {
        event.preventDefault();
        if (!state.current.locked) state.current.onClose();
      }}
      onClose={(event) => {
        // The browser may close a dialog on a repeated Escape without asking: follow it, or
        // open it again while an action is under way.
        if (state.current.locked) event.currentTarget.showModal();
        else state.current.onClose();
      }}
    >
      <h2 id={`${id}-titre`} class="dialog-title">{title}</h2>
      {children}
    </dialog>
  );
}
