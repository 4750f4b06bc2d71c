// A short status label; the tone gives its colour.
import type { ComponentChildren } from 'preact';

export type Tone = 'neutral' | 'primary' | 'success' | 'alert' | 'danger';

export function Badge({ tone = 'neutral', children }: { tone?: Tone; children: ComponentChildren }) {
  return <span class={`badge badge-${tone}`}>{children}</span>;
}
