// A titled card, the unit every screen is built from, with optional actions beside the title.
// A card with an id is a place: what an action started inside it comes to is shown under its
// title (shell/outcome.ts).
import type { ComponentChildren } from 'preact';
import { PLACE_ATTRIBUTE } from '../shell/outcome';
import { OutcomeSlot } from './OutcomeSlot';

interface Props {
  title: string;
  id?: string;
  actions?: ComponentChildren;
  children?: ComponentChildren;
  class?: string;
}

export function Card({ title, id, actions, children, class: extra }: Props) {
  const headingId = id ? `${id}-titre` : undefined;
  return (
    <section
      class={`card${extra ? ` ${extra}` : ''}`}
      id={id}
      aria-labelledby={headingId}
      {...(id ? { [PLACE_ATTRIBUTE]: id } : {})}
    >
      <header class="card-head">
        <h2 class="card-title" id={headingId}>
          {title}
        </h2>
        {actions ? <div class="card-actions">{actions}</div> : null}
      </header>
      {id ? <OutcomeSlot place={id} /> : null}
      {children}
    </section>
  );
}
