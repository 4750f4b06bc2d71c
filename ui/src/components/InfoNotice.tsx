// A reminder at the top of a screen, in the tone of information: what the screen does, or
// something worth knowing before acting.
import type { ComponentChildren } from 'preact';

export function InfoNotice({ class: extra, children }: { class?: string; children: ComponentChildren }) {
  return (
    <section class={`banner banner-info${extra ? ` ${extra}` : ''}`} role="note">
      <span class="banner-symbol banner-symbol-info" aria-hidden="true">
        i
      </span>
      <p class="banner-body">{children}</p>
    </section>
  );
}
