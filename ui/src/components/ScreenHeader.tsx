// The title and subtitle at the top of a screen.
export function ScreenHeader({ title, subtitle }: { title: string; subtitle?: string }) {
  return (
    <header class="screen-head">
      <h1 class="screen-title">{title}</h1>
      {subtitle ? <p class="screen-sub">{subtitle}</p> : null}
    </header>
  );
}
