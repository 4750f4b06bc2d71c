// The batch rename recipe as a form: find and replace, prefix and suffix, letter case,
// numbering, and under "advanced" the template, the date and a new extension.
import { useEffect, useState } from 'preact/hooks';
import { Field, TextField } from '../../components/Field';
import type { Translator } from '../../i18n/translate';
import { clampDigits, clampStart, withExtensionChange } from '../../search/recipe';
import type { LetterCase, RenameRecipe } from '../../search/records';

const CASES: [LetterCase, string][] = [
  ['unchanged', 'rename.casse.inchangee'],
  ['lower', 'rename.casse.min'],
  ['upper', 'rename.casse.maj'],
  ['title', 'rename.casse.titre'],
];

interface Props {
  tr: Translator;
  recipe: RenameRecipe;
  onChange(recipe: RenameRecipe): void;
}

/** A number field that lets the user type freely and hands over the number kept in bounds. */
function NumberField(props: {
  label: string;
  name: string;
  value: number;
  min: number;
  max: number;
  clamp(v: string): number;
  onValue(n: number): void;
}) {
  const [text, setText] = useState(String(props.value));
  useEffect(() => {
    if (props.clamp(text) !== props.value) setText(String(props.value));
    // Only a change from outside resets the text being typed.
  }, [props.value]);
  return (
    <Field label={props.label} width="narrow">
      <input
        class="input"
        type="number"
        name={props.name}
        inputMode="numeric"
        min={props.min}
        max={props.max}
        value={text}
        onInput={(e) => {
          const value = e.currentTarget.value;
          setText(value);
          props.onValue(props.clamp(value));
        }}
        onBlur={() => setText(String(props.value))}
      />
    </Field>
  );
}

function Check(props: { label: string; name: string; checked: boolean; onValue(v: boolean): void }) {
  return (
    <label class="check-field">
      <input
        type="checkbox"
        name={props.name}
        checked={props.checked}
        onChange={(e) => props.onValue(e.currentTarget.checked)}
      />
      <span>{props.label}</span>
    </label>
  );
}

export function RecipeForm({ tr, recipe, onChange }: Props) {
  const set = (change: Partial<RenameRecipe>) => onChange({ ...recipe, ...change });
  return (
    <div class="recipe">
      <div class="field-row">
        <TextField
          label={tr.t('rename.remplacer')}
          name="remplacer"
          value={recipe.find}
          autoselect
          onValue={(find) => set({ find })}
        />
        <TextField
          label={tr.t('rename.par')}
          name="par"
          value={recipe.replace}
          onValue={(replace) => set({ replace })}
        />
        <Check
          label={tr.t('rename.ignorerCasse')}
          name="ignorerCasse"
          checked={recipe.find_ignore_case}
          onValue={(v) => set({ find_ignore_case: v })}
        />
      </div>
      <div class="field-row">
        <TextField
          label={tr.t('rename.prefixe')}
          name="prefixe"
          value={recipe.prefix}
          onValue={(prefix) => set({ prefix })}
        />
        <TextField
          label={tr.t('rename.suffixe')}
          name="suffixe"
          value={recipe.suffix}
          onValue={(suffix) => set({ suffix })}
        />
        <Field label={tr.t('rename.casse')}>
          <select
            class="input"
            name="casse"
            value={recipe.case}
            onChange={(e) => set({ case: e.currentTarget.value as LetterCase })}
          >
            {CASES.map(([value, key]) => (
              <option key={value} value={value}>
                {tr.t(key)}
              </option>
            ))}
          </select>
        </Field>
      </div>
      <div class="field-row">
        <Check
          label={tr.t('rename.numeroter')}
          name="numeroter"
          checked={recipe.numbering}
          onValue={(numbering) => set({ numbering })}
        />
      </div>
      {recipe.numbering ? (
        <div class="field-row recipe-numbering">
          <NumberField
            label={tr.t('rename.debut')}
            name="debut"
            value={recipe.start_at}
            min={0}
            max={4_294_967_295}
            clamp={clampStart}
            onValue={(start_at) => set({ start_at })}
          />
          <NumberField
            label={tr.t('rename.chiffres')}
            name="chiffres"
            value={recipe.digits}
            min={1}
            max={6}
            clamp={clampDigits}
            onValue={(digits) => set({ digits })}
          />
          <Field label={tr.t('rename.position')} width="narrow">
            <select
              class="input"
              name="position"
              value={recipe.number_at_start ? 'debut' : 'fin'}
              onChange={(e) => set({ number_at_start: e.currentTarget.value === 'debut' })}
            >
              <option value="fin">{tr.t('rename.position.fin')}</option>
              <option value="debut">{tr.t('rename.position.debut')}</option>
            </select>
          </Field>
          <TextField
            label={tr.t('rename.separateur')}
            width="narrow"
            name="separateur"
            value={recipe.separator}
            onValue={(separator) => set({ separator })}
          />
        </div>
      ) : null}
      <details class="recipe-advanced">
        <summary>{tr.t('rename.avancees')}</summary>
        <div class="field-row">
          <TextField
            label={tr.t('rename.modele')}
            name="modele"
            value={recipe.template}
            placeholder="{nom} {n}"
            hint={tr.t('rename.modeleAide')}
            onValue={(template) => set({ template })}
          />
        </div>
        <div class="field-row">
          <Check
            label={tr.t('rename.date')}
            name="date"
            checked={recipe.prepend_date}
            onValue={(prepend_date) => set({ prepend_date })}
          />
          <Check
            label={tr.t('rename.modifierExtension')}
            name="modifierExtension"
            checked={recipe.new_extension !== null}
            onValue={(on) => onChange(withExtensionChange(recipe, on))}
          />
        </div>
        {recipe.new_extension !== null ? (
          <div class="field-row">
            <TextField
              label={tr.t('rename.nouvelleExtension')}
              name="nouvelleExtension"
              value={recipe.new_extension}
              onValue={(new_extension) => set({ new_extension })}
            />
          </div>
        ) : null}
      </details>
    </div>
  );
}
