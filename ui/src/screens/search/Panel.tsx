// The frame of the search screen's panels: the page's modal dialog, wider for the panels that
// list items. Escape closes it unless the panel says it cannot be left now.
import type { ComponentChildren } from 'preact';
import { Dialog } from '../../components/Dialog';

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
  return (
    <Dialog id={id} title={title} onCancel={onClose} locked={locked} class={wide ? 'panel panel-wide' : 'panel'}>
      {children}
    </Dialog>
  );
}
