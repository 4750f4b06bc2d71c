// A titled card, the unit every screen is built from, with optional actions beside the title.
import type { ComponentChildren } from 'preact';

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
    <section class={`card${extra ? ` ${extra}` : ''}`} id={id} aria-labelledby={headingId}>
      <header class="card-head">
        <h2 class="card-title" id={headingId}>
          {title}
        </h2>
        {actions ? <div class="card-actions">{actions}</div> : null}
      </header>
      {children}
    </section>
  );
}
