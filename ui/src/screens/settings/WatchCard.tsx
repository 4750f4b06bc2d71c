// Folder watching: one switch per tracked location, on while the program watches it. The
// program keys each watch by the folder's canonical path; the keys learnt for locations reached
// through a link are stored, so their switches still tell the truth after a restart
// (settings/watching.ts).
// A last switch lets the session start the program hidden, watching, so that changes are told
// even while the window is closed.
import { useEffect, useMemo, useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { Card } from '../../components/Card';
import { Switch } from '../../components/Switch';
import { locationName } from '../../format/names';
import { SETTING } from '../../settings/values';
import { parseLearntKeys, startedKey, watchKey, type LearntKeys } from '../../settings/watching';
import { storeQuietly } from '../../shell/store-quietly';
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

  /** Whether the session starts the program in the background; null until the program says. */
  const [background, setBackground] = useState<boolean | null>(null);
  /** The background switch's new position, shown until the program answers. */
  const [switchingBackground, setSwitchingBackground] = useState<boolean | null>(null);

  useEffect(() => {
    invoke('background_watching').then(setBackground, showError);
  }, [showError]);

  const toggleBackground = async (on: boolean) => {
    setSwitchingBackground(on);
    try {
      await invoke('set_background_watching', { enabled: on });
      setBackground(on);
      showSuccess(tr.t(on ? 'settings.arrierePlanActive' : 'settings.arrierePlanArrete'));
    } catch (failure) {
      showError(failure);
      setBackground(await invoke('background_watching').catch(() => null));
    } finally {
      setSwitchingBackground(null);
    }
  };

  useEffect(() => {
    // The stored keys are read before the switches can tell anything: a switch shown off and
    // then on would mislead.
    const keys = invoke('get_setting', { key: SETTING.clesSurveillance }).then(parseLearntKeys, () => ({}));
    Promise.all([invoke('watched_paths'), keys])
      .then(([paths, stored]) => {
        setLearnt(stored);
        setWatched(paths);
      }, showError)
      .finally(() => setKnown(true));
  }, [showError]);

  const toggle = async (path: string, on: boolean) => {
    setSwitching({ path, on });
    try {
      if (on) {
        await invoke('start_watch', { path });
        const after = await invoke('watched_paths');
        const key = startedKey(paths, path, watched, after);
        if (key !== null && key !== path && learnt[path] !== key) {
          const keys = { ...learnt, [path]: key };
          setLearnt(keys);
          storeQuietly(SETTING.clesSurveillance, JSON.stringify(keys));
        }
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
      <div class="row">
        <Switch
          checked={switchingBackground ?? background === true}
          label={tr.t('settings.arrierePlan')}
          hidden
          disabled={background === null || switchingBackground !== null}
          onChange={(on) => void toggleBackground(on)}
        />
        <div class="row-main">
          <p class="row-title">{tr.t('settings.arrierePlan')}</p>
          <p class="card-text">{tr.t('settings.arrierePlanTexte')}</p>
        </div>
      </div>
    </Card>
  );
}
