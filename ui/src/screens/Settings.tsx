// Settings: collision policy, appearance, the safety guarantees, privacy, folder watching, the
// scheduled analysis, lifetime statistics and where the data lives.
import { useEffect, useState } from 'preact/hooks';
import { invoke } from '../bridge';
import { Card } from '../components/Card';
import { Figures } from '../components/Figures';
import { ScreenHeader } from '../components/ScreenHeader';
import { Switch } from '../components/Switch';
import { locationName } from '../format/names';
import { formatCount, formatSize } from '../format/size';
import { formatDate } from '../format/time';
import { isLang, type Lang } from '../i18n/translate';
import type { Schedule, ScheduleKind, Statistics } from '../records';
import {
  DEFAULT_SCHEDULE, SETTING, parsePolicy, parseSchedule, parseTheme, type Policy, type Theme,
} from '../settings/values';
import { startedKey, watchKey, type LearntKeys } from '../settings/watching';
import { useLists } from '../shell/context/lists';
import { usePage } from '../shell/context/page';
import { useTexts } from '../shell/context/texts';
import { APP_VERSION } from '../version';

const LANGUAGE_NAMES: [Lang, string][] = [
  ['fr', 'Français'],
  ['en', 'English'],
  ['es', 'Español'],
];

const FREQUENCIES: [ScheduleKind, string][] = [
  ['manual', 'settings.frequence.manual'],
  ['daily', 'settings.frequence.daily'],
  ['weekly', 'settings.frequence.weekly'],
  ['every-n-hours', 'settings.frequence.hours'],
];

function clamp(value: number, low: number, high: number): number {
  return Math.min(high, Math.max(low, Math.round(value)));
}

function PolicyCard() {
  const { tr } = useTexts();
  const { showError } = usePage();
  const [policy, setPolicy] = useState<Policy>('keep-both');
  useEffect(() => {
    invoke('get_setting', { key: SETTING.politique }).then((v) => setPolicy(parsePolicy(v)), showError);
  }, [showError]);
  const choose = (next: Policy) => {
    setPolicy(next);
    invoke('set_setting', { key: SETTING.politique, value: next }).catch(showError);
  };
  return (
    <Card id="rangement" title={tr.t('settings.rangement')}>
      <fieldset class="choices">
        <legend class="field-label">{tr.t('plan.politique')}</legend>
        <p class="field-hint">{tr.t('settings.politiqueTexte')}</p>
        {([['keep-both', 'plan.collision.keepBoth'], ['skip', 'plan.collision.skip']] as const).map(([value, key]) => (
          <label class="choice" key={value}>
            <input type="radio" name="politique" value={value} checked={policy === value} onChange={() => choose(value)} />
            <span>{tr.t(key)}</span>
          </label>
        ))}
      </fieldset>
    </Card>
  );
}

function AppearanceCard() {
  const { tr, theme, setTheme, lang, setLang } = useTexts();
  return (
    <Card id="apparence" title={tr.t('settings.apparence')}>
      <div class="field-row">
        <label class="field">
          <span class="field-label">{tr.t('settings.theme')}</span>
          <select
            class="input"
            value={theme}
            onChange={(e) => {
              const next = parseTheme((e.target as HTMLSelectElement).value);
              if (next) setTheme(next as Theme);
            }}
          >
            <option value="systeme">{tr.t('settings.theme.systeme')}</option>
            <option value="clair">{tr.t('settings.theme.clair')}</option>
            <option value="sombre">{tr.t('settings.theme.sombre')}</option>
          </select>
        </label>
        <label class="field">
          <span class="field-label">{tr.t('settings.langue')}</span>
          <select
            class="input"
            value={lang}
            onChange={(e) => {
              const next = (e.target as HTMLSelectElement).value;
              if (isLang(next)) setLang(next);
            }}
          >
            {LANGUAGE_NAMES.map(([code, name]) => (
              <option value={code} lang={code} key={code}>{name}</option>
            ))}
          </select>
        </label>
      </div>
      <p class="field-hint">{tr.t('settings.langueNote')}</p>
    </Card>
  );
}

function SafetyCard() {
  const { tr } = useTexts();
  return (
    <Card id="securite" title={tr.t('settings.securite')}>
      <ul class="guarantees">
        {[1, 2, 3, 4, 5].map((n) => (
          <li key={n}>
            <span class="check" aria-hidden="true">✓</span>
            {tr.t(`settings.securite${n}`)}
          </li>
        ))}
      </ul>
    </Card>
  );
}

function PrivacyCard() {
  const { tr } = useTexts();
  return (
    <Card id="confidentialite" title={tr.t('settings.confidentialite')}>
      <p class="tone-box tone-success">{tr.t('settings.confidentialiteTexte')}</p>
      <p class="field-hint">{tr.t('settings.confidentialiteNote')}</p>
    </Card>
  );
}

function WatchCard() {
  const { tr, paths } = useTexts();
  const { showError, showSuccess } = usePage();
  const { locations } = useLists();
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
                checked={switching?.path === location.path ? switching.on : watchKey(paths, location.path, watched, learnt) !== null}
                label={locationName(tr, location)}
                hidden
                disabled={!known || switching !== null}
                onChange={(on) => void toggle(location.path, on)}
              />
              <div class="row-main">
                <p class="row-title">{locationName(tr, location)}</p>
                <p class="row-path" title={location.path}>{paths.shorten(location.path)}</p>
              </div>
            </li>
          ))}
        </ul>
      )}
    </Card>
  );
}

function ScheduleCard() {
  const { tr, lang } = useTexts();
  const { showError, showSuccess } = usePage();
  const [form, setForm] = useState<Schedule>(DEFAULT_SCHEDULE);
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    invoke('get_setting', { key: SETTING.planification }).then((v) => {
      const stored = parseSchedule(v);
      if (stored) setForm(stored);
    }, showError);
  }, [showError]);

  const save = async (event: Event) => {
    event.preventDefault();
    setSaving(true);
    try {
      const next = await invoke('next_schedule_run', { schedule: form });
      await invoke('set_setting', { key: SETTING.planification, value: JSON.stringify(form) });
      // The stored next run follows the saved form at once: an instant computed for the old
      // form must not start (or hold back) a run of the new one. Empty means "plan again".
      await invoke('set_setting', { key: SETTING.planificationProchaine, value: next === null ? '' : String(next) });
      if (next !== null) {
        showSuccess(tr.t('settings.planifEnregistree', { date: formatDate(next, lang) }));
      } else {
        showSuccess(tr.t('settings.planifManuelle'));
      }
    } catch (failure) {
      showError(failure);
    } finally {
      setSaving(false);
    }
  };

  const hours = form.kind === 'every-n-hours';
  return (
    <Card id="planification" title={tr.t('settings.planification')}>
      <form class="field-row" onSubmit={save}>
        <label class="field">
          <span class="field-label">{tr.t('settings.frequence')}</span>
          <select
            class="input"
            name="frequence"
            value={form.kind}
            onChange={(e) => {
              const kind = (e.target as HTMLSelectElement).value as ScheduleKind;
              setForm({ ...form, kind, enabled: kind !== 'manual' });
            }}
          >
            {FREQUENCIES.map(([kind, key]) => (
              <option value={kind} key={kind}>{tr.t(key)}</option>
            ))}
          </select>
        </label>
        {hours ? (
          <label class="field field-narrow">
            <span class="field-label">{tr.t('settings.intervalle')}</span>
            <input
              class="input"
              type="number"
              name="intervalle"
              min={1}
              max={24}
              value={form.every_hours}
              onInput={(e) => {
                const n = (e.target as HTMLInputElement).valueAsNumber;
                if (Number.isFinite(n)) setForm({ ...form, every_hours: clamp(n, 1, 24) });
              }}
            />
          </label>
        ) : (
          <label class="field field-narrow">
            <span class="field-label">{tr.t('settings.heure')}</span>
            <input
              class="input"
              type="number"
              name="heure"
              min={0}
              max={23}
              value={form.hour}
              onInput={(e) => {
                const n = (e.target as HTMLInputElement).valueAsNumber;
                if (Number.isFinite(n)) setForm({ ...form, hour: clamp(n, 0, 23) });
              }}
            />
          </label>
        )}
        <button type="submit" class="button button-primary field-submit" disabled={saving}>
          {tr.t('commun.enregistrer')}
        </button>
      </form>
      <p class="field-hint">{tr.t('settings.planifNote')}</p>
    </Card>
  );
}

function StatsCard() {
  const { tr, lang } = useTexts();
  const { showError } = usePage();
  const [stats, setStats] = useState<Statistics | null>(null);
  useEffect(() => {
    invoke('statistics').then(setStats, showError);
  }, [showError]);
  const count = (n: number | undefined) => (n === undefined ? '—' : formatCount(n, lang));
  const figures = [
    { key: 'fichiers', label: tr.t('settings.statsFichiers'), value: count(stats?.files_sorted) },
    { key: 'volume', label: tr.t('settings.statsVolume'), value: stats ? formatSize(stats.bytes_moved, lang) : '—' },
    { key: 'operations', label: tr.t('settings.statsOperations'), value: count(stats?.operations) },
  ];
  return (
    <Card id="stats" title={tr.t('settings.stats')}>
      <Figures figures={figures} />
    </Card>
  );
}

function DataCard() {
  const { tr } = useTexts();
  return (
    <Card id="donnees" title={tr.t('settings.donnees')}>
      <p class="card-text">{tr.t('settings.donneesTexte')}</p>
      <p class="field-hint">{tr.t('settings.version', { version: APP_VERSION })}</p>
    </Card>
  );
}

export function Settings() {
  const { tr } = useTexts();
  return (
    <div class="screen">
      <ScreenHeader title={tr.t('settings.titre')} />
      <PolicyCard />
      <AppearanceCard />
      <SafetyCard />
      <PrivacyCard />
      <WatchCard />
      <ScheduleCard />
      <StatsCard />
      <DataCard />
    </div>
  );
}
