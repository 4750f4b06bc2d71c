// Reading one of the screen contexts: every screen renders inside the application shell, which
// provides them all; a component rendered elsewhere is a fault of the page, said at once.
import type { Context } from 'preact';
import { useContext } from 'preact/hooks';

export function useRequired<T>(context: Context<T | null>, name: string): T {
  const value = useContext(context);
  if (!value) throw new Error(`${name} used outside of the application shell`);
  return value;
}
