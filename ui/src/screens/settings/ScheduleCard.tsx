// The scheduled analysis: how often, at what hour (or every how many hours), saved with the
// next run the program computes for it. The hour is asked and shown in local time and stored in
// UTC (settings/local-hour.ts); the next run the form would give is shown as it is edited, with
// its weekday, so that a weekly choice says which day it falls on.
import { useEffect, useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { Card } from '../../components/Card';
import { Field } from '../../components/Field';
import { formatRunDate } from '../../format/time';
import { localHourOf, utcHourFor } from '../../settings/local-hour';
import type { Schedule, ScheduleKind } from '../../records';
import { DEFAULT_SCHEDULE, SETTING, parseSchedule } from '../../settings/values';
import { usePage } from '../../shell/context/page';
import { useTexts } from '../../shell/context/texts';

const FREQUENCIES: [ScheduleKind, string][] = [
  ['manual', 'settings.frequence.manual'],
  ['daily', 'settings.frequence.daily'],
  ['weekly', 'settings.frequence.weekly'],
  ['every-n-hours', 'settings.frequence.hours'],
];

function clamp(value: number, low: number, high: number): number {
  return Math.min(high, Math.max(low, Math.round(value)));
}

export function ScheduleCard() {
  const { tr, lang } = useTexts();
  const { showError, showSuccess } = usePage();
  const [form, setForm] = useState<Schedule>(DEFAULT_SCHEDULE);
  const [saving, setSaving] = useState(false);
  const [next, setNext] = useState<number | null>(null);

  useEffect(() => {
    invoke('get_setting', { key: SETTING.planification }).then((v) => {
      const stored = parseSchedule(v);
      if (stored) setForm(stored);
    }, showError);
  }, [showError]);

  // The next run of the form as it stands; a failure only leaves the line out.
  useEffect(() => {
    let current = true;
    invoke('next_schedule_run', { schedule: form }).then(
      (instant) => current && setNext(instant),
      () => current && setNext(null),
    );
    return () => {
      current = false;
    };
  }, [form]);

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
        showSuccess(tr.t('settings.planifEnregistree', { date: formatRunDate(next, lang) }));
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
        <Field label={tr.t('settings.frequence')}>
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
              <option value={kind} key={kind}>
                {tr.t(key)}
              </option>
            ))}
          </select>
        </Field>
        {hours ? (
          <HourNumber
            label={tr.t('settings.intervalle')}
            name="intervalle"
            min={1}
            max={24}
            value={form.every_hours}
            onValue={(every_hours) => setForm({ ...form, every_hours })}
          />
        ) : (
          <HourNumber
            label={tr.t('settings.heure')}
            name="heure"
            min={0}
            max={23}
            value={localHourOf(form.hour, Date.now())}
            onValue={(local) => setForm({ ...form, hour: utcHourFor(local, Date.now()) })}
          />
        )}
        <button type="submit" class="button button-primary field-submit" disabled={saving}>
          {tr.t('commun.enregistrer')}
        </button>
      </form>
      {form.enabled && next !== null ? (
        <p class="schedule-next" aria-live="polite">
          {tr.t('settings.prochaineAnalyse', { date: formatRunDate(next, lang) })}
        </p>
      ) : null}
      <p class="field-hint">{tr.t('settings.planifNote')}</p>
    </Card>
  );
}

/** A whole number of hours kept within its bounds as it is typed. */
function HourNumber(props: {
  label: string;
  name: string;
  min: number;
  max: number;
  value: number;
  onValue: (value: number) => void;
}) {
  return (
    <Field label={props.label} width="narrow">
      <input
        class="input"
        type="number"
        name={props.name}
        min={props.min}
        max={props.max}
        value={props.value}
        onInput={(e) => {
          const n = (e.target as HTMLInputElement).valueAsNumber;
          if (Number.isFinite(n)) props.onValue(clamp(n, props.min, props.max));
        }}
      />
    </Field>
  );
}
