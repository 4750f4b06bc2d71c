// A modal dialog of the page: shown over the screen as soon as it is drawn, titled, and
// answered "no" by Escape. The page's questions, its path dialog and the search screen's panels
// are all built on it. The field marked `data-autoselect` gets the focus with its text selected.
import type { ComponentChildren } from 'preact';
import { useEffect, useRef } from 'preact/hooks';

interface Props {
  /** The dialog's id; its title's is `${id}-titre`. */
  id: string;
  title: string;
  /** Escape was pressed, or the browser closed the dialog. */
  onCancel(): void;
  /** An action is under way: Escape does nothing and the dialog stays open. */
  locked?: boolean;
  /** Classes beside "dialog". */
  class?: string;
  /** The id of the text that says what the dialog asks. */
  describedBy?: string;
  /** Makes the whole dialog one form (title included) that Enter submits. */
  onSubmit?(event: Event): void;
  children: ComponentChildren;
}

export function Dialog({ id, title, onCancel, locked = false, class: extra, describedBy, onSubmit, children }: Props) {
  const dialog = useRef<HTMLDialogElement>(null);
  const state = useRef({ onCancel, locked, gone: false });
  state.current = { ...state.current, onCancel, locked };

  useEffect(() => {
    const d = dialog.current;
    if (d) {
      if (!d.open) d.showModal();
      const field = d.querySelector<HTMLInputElement>('[data-autoselect]');
      if (field) {
        field.focus();
        field.select();
      }
    }
    // Taken off the page by its owner: whatever the browser says afterwards is no answer.
    return () => {
      state.current.gone = true;
    };
  }, []);

  const heading = (
    <h2 id={`${id}-titre`} class="dialog-title">
      {title}
    </h2>
  );

  return (
    <dialog
      ref={dialog}
      id={id}
      class={extra ? `dialog ${extra}` : 'dialog'}
      aria-labelledby={`${id}-titre`}
      aria-describedby={describedBy}
      onCancel={(event) => {
        event.preventDefault();
        if (!state.current.locked) state.current.onCancel();
      }}
      onClose={(event) => {
        // The browser may close a dialog on a repeated Escape without asking: follow it, or
        // open it again while an action is under way.
        if (state.current.gone) return;
        if (state.current.locked) event.currentTarget.showModal();
        else state.current.onCancel();
      }}
    >
      {onSubmit ? (
        <form onSubmit={onSubmit}>
          {heading}
          {children}
        </form>
      ) : (
        <>
          {heading}
          {children}
        </>
      )}
    </dialog>
  );
}
