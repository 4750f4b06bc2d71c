// Provides the activity of the page. Only this component follows the activity's store, so a
// progress frame renders again only what reads the activity, not the whole page.
import type { ComponentChildren } from 'preact';
import { useMemo } from 'preact/hooks';
import { useStoreState } from '../state/use-store';
import type { ActivityStore } from './activity';
import { ActivityContext } from './context/activity';

export function ActivityProvider({ store, children }: { store: ActivityStore; children: ComponentChildren }) {
  const { busy, progress } = useStoreState(store);
  const value = useMemo(
    () => ({ busy, progress, isBusy: store.isBusy, setBusy: store.setBusy }),
    [busy, progress, store],
  );
  return <ActivityContext.Provider value={value}>{children}</ActivityContext.Provider>;
}
