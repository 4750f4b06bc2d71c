// The page's keyboard shortcuts, as a desktop program has them: Ctrl+F opens the search, F5
// analyses the shown folder again. F5 is the window's only: in a browser it reloads the page,
// as people expect there. (Ctrl+Q and Ctrl+W, which close the window, are the window's own;
// Escape closes a dialog, components/Dialog.tsx.)
import type { Transport } from '../bridge';

export type Shortcut = 'rechercher' | 'analyser';

export interface KeyPress {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
}

/** The shortcut a key press asks for, where the page runs (`kind`), or null. */
export function shortcutOf(press: KeyPress, kind: Transport['kind']): Shortcut | null {
  const plain = !press.altKey && !press.shiftKey && !press.metaKey;
  if (plain && press.ctrlKey && press.key.toLowerCase() === 'f') return 'rechercher';
  if (plain && !press.ctrlKey && press.key === 'F5' && kind === 'window') return 'analyser';
  return null;
}

/** What F5 analyses again: the folder of a preview built from its analysis, not yet run; else nothing. */
export function analyseAgainTarget(
  view: string,
  session: { scan: { location: { path: string } } | null; rebuildable: boolean; report: unknown; running: boolean },
  busy: boolean,
): string | null {
  if (view !== 'plan' || busy || session.running || session.report !== null) return null;
  return session.rebuildable && session.scan ? session.scan.location.path : null;
}
