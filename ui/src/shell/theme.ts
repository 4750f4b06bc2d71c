// Applies the chosen theme to the page: "clair" and "sombre" force it, "systeme" follows the
// operating system's colour-scheme preference, including its later changes.
import type { Theme } from '../settings/values';

let unfollow: (() => void) | undefined;

function set(dark: boolean): void {
  document.documentElement.dataset.theme = dark ? 'dark' : 'light';
}

export function applyTheme(theme: Theme): void {
  unfollow?.();
  unfollow = undefined;
  if (theme !== 'systeme') {
    set(theme === 'sombre');
    return;
  }
  const query = window.matchMedia('(prefers-color-scheme: dark)');
  const follow = () => set(query.matches);
  follow();
  query.addEventListener('change', follow);
  unfollow = () => query.removeEventListener('change', follow);
}
