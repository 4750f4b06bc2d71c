// What the search screen does with its results, and what is left of it: the open panel (a
// rename, a send to a favourite, a creation), the send run from its panel, and the banner
// that tells how an action went and can undo it. Every completed action — and its undo — runs
// the search again, so that the list shows the disk as it now is.
import { useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { undoOperation } from '../../history/undo';
import type { Favourite, Plan } from '../../records';
import type { ActionReport } from '../../search/action-result';
import type { SearchHit } from '../../search/records';
import { useActivity } from '../../shell/context/activity';
import { useLists } from '../../shell/context/lists';
import { usePage } from '../../shell/context/page';
import { favouriteName } from '../../search/favourite-name';
import { useTexts } from '../../shell/context/texts';
import { whileBusy } from '../../state/while-busy';
import { parseDestination } from '../../tidying/destinations';

export type OpenPanel =
  { kind: 'rename'; items: SearchHit[] } | { kind: 'send'; plan: Plan; favourite: Favourite } | { kind: 'create' };

export interface SearchActions {
  panel: OpenPanel | null;
  openPanel(panel: OpenPanel | null): void;
  /** The send of the open panel is being carried out. */
  sending: boolean;
  banner: ActionReport | null;
  closeBanner(): void;
  /** The action of the banner is being undone. */
  undoing: boolean;
  /** An action is over: its banner replaces the previous one and the search runs again. */
  finished(action: ActionReport): void;
  /** Asks for the plan that sends `paths` to the favourite of a menu value, and shows it. */
  send(paths: string[], value: string): Promise<void>;
  /** Carries out the send plan of the panel, to `favourite`. */
  sendNow(plan: Plan, favourite: Favourite): Promise<void>;
  /** Undoes the action of the banner. */
  undo(): Promise<void>;
}

/** `rerun` runs the current search again. */
export function useSearchActions(rerun: () => void): SearchActions {
  const { tr, paths } = useTexts();
  const { favourites, addFavourite } = useLists();
  const { showError, showSuccess, showUndoing } = usePage();
  const activity = useActivity();
  const [panel, setPanel] = useState<OpenPanel | null>(null);
  const [sending, setSending] = useState(false);
  const [banner, setBanner] = useState<ActionReport | null>(null);
  const [undoing, setUndoing] = useState(false);

  const finished = (action: ActionReport) => {
    setPanel(null);
    setBanner(action);
    rerun();
  };

  const send = async (paths: string[], value: string) => {
    try {
      const choice = parseDestination(value);
      let favourite: Favourite | null = null;
      if (choice.kind === 'add') favourite = await addFavourite();
      else if (choice.kind === 'favourite' && choice.path !== '') {
        const path = choice.path;
        favourite = favourites.find((f) => f.path === path) ?? { path, label: '' };
      }
      if (!favourite || paths.length === 0) return;
      const plan = await invoke('send_to_favorite_plan', { pathsIn: paths, favorite: favourite.path });
      setPanel({ kind: 'send', plan, favourite });
    } catch (failure) {
      showError(failure);
    }
  };

  const sendNow = async (plan: Plan, favourite: Favourite) => {
    if (activity.busy || sending) return;
    setSending(true);
    try {
      await whileBusy(activity, async () => {
        try {
          const report = await invoke('execute_plan', { plan });
          finished({ kind: 'envoi', report, destination: favouriteName(paths, favourite) });
        } catch (failure) {
          setPanel(null);
          showError(failure);
        }
      });
    } finally {
      setSending(false);
    }
  };

  const undo = async () => {
    if (!banner || activity.busy) return;
    setUndoing(true);
    const host = { invoke, translator: tr, setBusy: activity.setBusy, showSuccess, showError, showUndoing };
    const shown = { label: '', count: banner.report.succeeded, type: banner.kind };
    if (await undoOperation(host, banner.report.operation_id, banner.kind, shown)) {
      setBanner(null);
      rerun();
    }
    setUndoing(false);
  };

  return {
    panel,
    openPanel: setPanel,
    sending,
    banner,
    closeBanner: () => setBanner(null),
    undoing,
    finished,
    send,
    sendNow,
    undo,
  };
}
