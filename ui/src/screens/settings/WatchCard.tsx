// Folder watching: one switch per tracked location, on while the program watches it. The
// program keys each watch by the folder's canonical path (settings/watching.ts).
import { useEffect, useMemo, useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { Card } from '../../components/Card';
import { Switch } from '../../components/Switch';
import { locationName } from '../../format/names';
import { startedKey, watchKey, type LearntKeys } from '../../settings/watching';
import { foundLocations, useLists } from '../../shell/context/lists';
import { usePage } from '../../shell/context/page';
import { useTexts } from '../../shell/context/texts';

export function WatchCard() {
  const { tr, paths } = useTexts();
  const { showError, showSuccess } = usePage();
  const { locations: tracked } = useLists();
  const locations = useMemo(() => foundLocations(tracked), [tracked]);
  const [watched, setWatched] = useState<string[]>([]);
  /** Whether the program has said what it watches: until then no switch can tell its state. */
  const [known, setKnown] = useState(false);
  const [learnt, setLearnt] = useState<LearntKeys>({});
  /** The switch being carried out: shown in its new position until the program answers. */
  const [switching, setSwitching] = useState<{ path: string; on: boolean } | null>(null);

  useEffect(() => {
    invoke('watched_paths')
      .then(setWatched, showError)
      .finally(() => setKnown(true));
  }, [showError]);

  const toggle = async (path: string, on: boolean) => {
    setSwitching({ path, on });
    try {
      if (on) {
        await invoke('start_watch', { path });
        const after = await invoke('watched_paths');
        const key = startedKey(paths, path, watched, after);
        if (key !== null) setLearnt((known) => ({ ...known, [path]: key }));
        setWatched(after);
        showSuccess(tr.t('settings.surveillanceActivee'));
      } else {
        await invoke('stop_watch', { path: watchKey(paths, path, watched, learnt) ?? path });
        setWatched(await invoke('watched_paths'));
        showSuccess(tr.t('settings.surveillanceArretee'));
      }
    } catch (failure) {
      showError(failure);
    } finally {
      setSwitching(null);
    }
  };

  return (
    <Card id="surveillance" title={tr.t('settings.surveillance')}>
      <p class="card-text">{tr.t('settings.surveillanceTexte')}</p>
      {locations.length === 0 ? (
        <p class="empty">{tr.t('locations.aucun')}</p>
      ) : (
        <ul class="rows">
          {locations.map((location) => (
            <li class="row" key={location.path}>
              <Switch
                checked={
                  switching?.path === location.path
                    ? switching.on
                    : watchKey(paths, location.path, watched, learnt) !== null
                }
                label={locationName(tr, location)}
                hidden
                disabled={!known || switching !== null}
                onChange={(on) => void toggle(location.path, on)}
              />
              <div class="row-main">
                <p class="row-title">{locationName(tr, location)}</p>
                <p class="row-path" title={location.path}>
                  {paths.shorten(location.path)}
                </p>
              </div>
            </li>
          ))}
        </ul>
      )}
    </Card>
  );
}
