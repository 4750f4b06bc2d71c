// Where the duplicate search looks and which copy it keeps: any of the tracked locations, the
// favourites, the home folder and folders picked for the occasion, several at once (none: the
// last analysis), hidden files on request; and the keep rule, with its folder when the rule
// keeps what lies in one.
import { KEEP_RULE_KINDS, withKind } from '../../duplicates/keep-rule';
import type { PlaceChoice } from '../../duplicates/places';
import type { Translator } from '../../i18n/translate';
import type { KeepRule, KeepRuleKind } from '../../records';

interface PlacesProps {
  tr: Translator;
  choices: readonly PlaceChoice[];
  chosen: readonly string[];
  includeHidden: boolean;
  disabled: boolean;
  onToggle(path: string, on: boolean): void;
  onHidden(on: boolean): void;
  onPick(): void;
}

export function DuplicatePlaces({
  tr,
  choices,
  chosen,
  includeHidden,
  disabled,
  onToggle,
  onHidden,
  onPick,
}: PlacesProps) {
  return (
    <fieldset class="duplicates-places" disabled={disabled}>
      <legend class="field-label">{tr.t('search.ou')}</legend>
      <p class="field-hint">{tr.t('duplicates.ouAide')}</p>
      <ul class="duplicates-place-list">
        {choices.map((choice) => (
          <li key={choice.path}>
            <label class="duplicates-check" title={choice.path}>
              <input
                type="checkbox"
                name="lieu"
                value={choice.path}
                checked={chosen.includes(choice.path)}
                onChange={(e) => onToggle(choice.path, e.currentTarget.checked)}
              />
              <span>{choice.label}</span>
            </label>
          </li>
        ))}
      </ul>
      <div class="duplicates-place-actions">
        <button type="button" class="button button-quiet" onClick={onPick}>
          {tr.t('search.choisir')}
        </button>
        <label class="duplicates-check">
          <input
            type="checkbox"
            name="caches"
            checked={includeHidden}
            onChange={(e) => onHidden(e.currentTarget.checked)}
          />
          <span>{tr.t('duplicates.caches')}</span>
        </label>
      </div>
    </fieldset>
  );
}

const RULE_KEYS: Record<KeepRuleKind, string> = {
  oldest: 'duplicates.garder.ancien',
  newest: 'duplicates.garder.recent',
  'shortest-path': 'duplicates.garder.court',
  'inside-folder': 'duplicates.garder.dossier',
  'no-copy-marker': 'duplicates.garder.sansMarque',
};

interface RuleProps {
  tr: Translator;
  rule: KeepRule;
  choices: readonly PlaceChoice[];
  disabled: boolean;
  onChange(rule: KeepRule): void;
}

export function KeepRuleChoice({ tr, rule, choices, disabled, onChange }: RuleProps) {
  // A stored folder that is no longer among the choices is still offered.
  const folders =
    rule.folder && !choices.some((c) => c.path === rule.folder)
      ? [...choices, { path: rule.folder, label: rule.folder }]
      : choices;
  return (
    <div class="duplicates-keep">
      <label class="field">
        <span class="field-label">{tr.t('duplicates.garder')}</span>
        <select
          class="input"
          name="garder"
          value={rule.rule}
          disabled={disabled}
          onChange={(e) => onChange(withKind(rule, e.currentTarget.value as KeepRuleKind))}
        >
          {KEEP_RULE_KINDS.map((kind) => (
            <option key={kind} value={kind}>
              {tr.t(RULE_KEYS[kind])}
            </option>
          ))}
        </select>
      </label>
      {rule.rule === 'inside-folder' ? (
        <label class="field">
          <span class="field-label">{tr.t('duplicates.garderDossier')}</span>
          <select
            class="input"
            name="garder-dossier"
            value={rule.folder ?? ''}
            disabled={disabled}
            onChange={(e) => onChange({ rule: 'inside-folder', folder: e.currentTarget.value || null })}
          >
            <option value="">{tr.t('duplicates.garderDossierChoisir')}</option>
            {folders.map((choice) => (
              <option key={choice.path} value={choice.path} title={choice.path}>
                {choice.label}
              </option>
            ))}
          </select>
        </label>
      ) : null}
      <p class="field-hint">{tr.t('duplicates.garderAide')}</p>
    </div>
  );
}
