// The theme and the language of the page.
import { Card } from '../../components/Card';
import { Field } from '../../components/Field';
import { isLang, type Lang } from '../../i18n/translate';
import { parseTheme, type Theme } from '../../settings/values';
import { useTexts } from '../../shell/context/texts';

const LANGUAGE_NAMES: [Lang, string][] = [
  ['fr', 'Français'],
  ['en', 'English'],
  ['es', 'Español'],
];

export function AppearanceCard() {
  const { tr, theme, setTheme, lang, setLang } = useTexts();
  return (
    <Card id="apparence" title={tr.t('settings.apparence')}>
      <div class="field-row">
        <Field label={tr.t('settings.theme')}>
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
        </Field>
        <Field label={tr.t('settings.langue')}>
          <select
            class="input"
            value={lang}
            onChange={(e) => {
              const next = (e.target as HTMLSelectElement).value;
              if (isLang(next)) setLang(next);
            }}
          >
            {LANGUAGE_NAMES.map(([code, name]) => (
              <option value={code} lang={code} key={code}>
                {name}
              </option>
            ))}
          </select>
        </Field>
      </div>
      <p class="field-hint">{tr.t('settings.langueNote')}</p>
    </Card>
  );
}
