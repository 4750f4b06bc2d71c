// Listens for the page's keyboard shortcuts (shell/shortcuts.ts) and carries them out: Ctrl+F
// shows the search with its box focused, F5 analyses the shown folder again. Nothing happens
// while a dialog is open: the dialog keeps the keys.
import { useEffect, useRef } from 'preact/hooks';
import { transportKind } from '../bridge';
import type { TidyingSession } from '../tidying/session-runner';
import { analyseAgainTarget, shortcutOf } from './shortcuts';
import type { View } from './views';

interface ShortcutHost {
  view: View;
  navigate(view: View): void;
  session: TidyingSession;
  isBusy(): boolean;
}

export function useShortcuts(host: ShortcutHost): void {
  const latest = useRef(host);
  latest.current = host;
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const shortcut = shortcutOf(event, transportKind());
      if (shortcut === null) return;
      event.preventDefault();
      if (document.querySelector('dialog[open]')) return;
      const { view, navigate, session, isBusy } = latest.current;
      if (shortcut === 'rechercher') {
        navigate('recherche');
        // Also when the search is already shown: the box takes the focus back.
        requestAnimationFrame(() => document.querySelector<HTMLInputElement>('input[name="recherche"]')?.focus());
        return;
      }
      const path = analyseAgainTarget(view, session.state(), isBusy());
      if (path !== null) void session.analyse(path);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);
}
