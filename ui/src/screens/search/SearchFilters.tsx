// The filters of the search: kind, extensions, age, size and hidden items.
import { Field, TextField } from '../../components/Field';
import type { Translator } from '../../i18n/translate';
import {
  DATE_CHOICES,
  KIND_CHOICES,
  SIZE_CHOICES,
  type DateChoice,
  type KindChoice,
  type SearchForm,
  type SizeChoice,
} from '../../search/query';

const KIND_KEYS: Record<KindChoice, string> = {
  tous: 'search.type.tous',
  fichiers: 'search.type.fichiers',
  dossiers: 'search.type.dossiers',
};
const DATE_KEYS: Record<DateChoice, string> = {
  toutes: 'search.date.toutes',
  '7': 'search.date.7',
  '30': 'search.date.30',
  '365': 'search.date.365',
  vieux: 'search.date.vieux',
};
const SIZE_KEYS: Record<SizeChoice, string> = {
  toutes: 'search.taille.toutes',
  petit: 'search.taille.petit',
  moyen: 'search.taille.moyen',
  gros: 'search.taille.gros',
};

interface Props {
  tr: Translator;
  form: SearchForm;
  onChange(change: Partial<SearchForm>): void;
}

export function SearchFilters({ tr, form, onChange }: Props) {
  return (
    <div class="search-filters" id="filtres-recherche">
      <Field label={tr.t('search.type')} width="narrow">
        <select
          class="input"
          name="type"
          value={form.kind}
          onChange={(e) => onChange({ kind: e.currentTarget.value as KindChoice })}
        >
          {KIND_CHOICES.map((c) => (
            <option key={c} value={c}>
              {tr.t(KIND_KEYS[c])}
            </option>
          ))}
        </select>
      </Field>
      <TextField
        label={tr.t('search.extensions')}
        hint={tr.t('search.extensionsAide')}
        name="extensions"
        value={form.extensions}
        onValue={(extensions) => onChange({ extensions })}
      />
      <Field label={tr.t('search.date')} width="narrow">
        <select
          class="input"
          name="date"
          value={form.date}
          onChange={(e) => onChange({ date: e.currentTarget.value as DateChoice })}
        >
          {DATE_CHOICES.map((c) => (
            <option key={c} value={c}>
              {tr.t(DATE_KEYS[c])}
            </option>
          ))}
        </select>
      </Field>
      <Field label={tr.t('search.taille')} width="narrow">
        <select
          class="input"
          name="taille"
          value={form.size}
          onChange={(e) => onChange({ size: e.currentTarget.value as SizeChoice })}
        >
          {SIZE_CHOICES.map((c) => (
            <option key={c} value={c}>
              {tr.t(SIZE_KEYS[c])}
            </option>
          ))}
        </select>
      </Field>
      <label class="check-field">
        <input
          type="checkbox"
          name="caches"
          checked={form.includeHidden}
          onChange={(e) => onChange({ includeHidden: e.currentTarget.checked })}
        />
        <span>{tr.t('search.caches')}</span>
      </label>
    </div>
  );
}
