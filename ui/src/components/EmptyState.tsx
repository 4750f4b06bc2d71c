// What a screen shows in place of its content when there is none: why, and what to do next.
interface Props {
  title: string;
  text: string;
  id?: string;
  /** The title's level: h1 when the card is all the screen shows. */
  heading?: 'h1' | 'h2';
  /** A seal that tells the emptiness is good news (nothing left to do). */
  done?: boolean;
  /** The way out: a button that takes the user where there is something to do. */
  action?: { label: string; run(): void };
}

export function EmptyState({ title, text, id, heading: Heading = 'h2', done = false, action }: Props) {
  return (
    <section class="card empty-state" id={id}>
      {done ? (
        <span class="seal seal-done" aria-hidden="true">
          ✓
        </span>
      ) : null}
      <Heading class="empty-state-title">{title}</Heading>
      <p class="card-text">{text}</p>
      {action ? (
        <button type="button" class="button button-primary" onClick={action.run}>
          {action.label}
        </button>
      ) : null}
    </section>
  );
}
