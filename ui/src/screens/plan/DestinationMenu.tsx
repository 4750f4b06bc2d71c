// The destination menu of a preview row (and of the action row): favourites, adding a
// favourite, categories. The chosen value is handed over; the menu itself keeps showing the
// entry's current destination until the plan changes.
import type { Translator } from '../../i18n/translate';
import { destinationLabel, type DestinationChoices, type DestinationOption } from '../../tidying/destinations';

interface Props {
  tr: Translator;
  choices: DestinationChoices;
  /** The current value, or "" for a menu that applies a choice to many entries. */
  value: string;
  /** Shown as the first, empty choice when `value` is "". */
  placeholder?: string;
  label: string;
  disabled?: boolean;
  onChoose(value: string): void;
}

function Option({ option }: { option: DestinationOption }) {
  return (
    <option value={option.value} style={option.colour ? { color: option.colour } : undefined}>
      {option.label}
    </option>
  );
}

export function DestinationMenu({ tr, choices, value, placeholder, label, disabled, onChoose }: Props) {
  const known =
    value === '' ||
    choices.favourites.some((o) => o.value === value) ||
    choices.categories.some((o) => o.value === value);
  return (
    <select
      class="input dest-select"
      aria-label={label}
      value={value}
      disabled={disabled}
      onChange={(event) => {
        const select = event.currentTarget;
        const chosen = select.value;
        // Show the current destination again: the plan, once changed, will tell the new one.
        select.value = value;
        if (chosen !== value && chosen !== '') onChoose(chosen);
      }}
    >
      {value === '' ? <option value="">{placeholder ?? ''}</option> : null}
      {known ? null : <option value={value}>{destinationLabel(tr, value)}</option>}
      {choices.favourites.length > 0 ? (
        <optgroup label={tr.t('dest.favoris')}>
          {choices.favourites.map((o) => (
            <Option key={o.value} option={o} />
          ))}
        </optgroup>
      ) : null}
      <optgroup label={tr.t('dest.categories')}>
        {choices.categories.map((o) => (
          <Option key={o.value} option={o} />
        ))}
      </optgroup>
    </select>
  );
}
