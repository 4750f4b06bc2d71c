// The editor of one rule, open in place of its row: name, category, whether every condition or
// one of them must hold, and the conditions themselves, of any kind, added and removed freely.
// Saving hands the checked rule to the screen, which stores the whole list.
import { useEffect, useRef, useState } from 'preact/hooks';
import { Field, TextField } from '../../components/Field';
import type { ConditionType, EntryKind, Rule } from '../../records';
import { CONDITION_TYPES, ENTRY_KINDS, kindName } from '../../rules/conditions';
import {
  blankCondition,
  editCondition,
  ruleDraft,
  ruleFromDraft,
  type ConditionDraft,
  type DraftProblem,
  type RuleDraft,
} from '../../rules/draft';
import { ruleName } from '../../rules/rule-names';
import { useTexts } from '../../shell/context/texts';
import { CategorySelect } from './Category';

interface Props {
  rule: Rule;
  /** Stores the edited rule (a failure is shown by the list, and the editor stays open). */
  onSave(rule: Rule): Promise<void>;
  onCancel(): void;
}

function ConditionRow({
  draft,
  n,
  onChange,
  onRemove,
}: {
  draft: ConditionDraft;
  n: number;
  onChange(next: ConditionDraft): void;
  onRemove(): void;
}) {
  const { tr } = useTexts();
  const id = `condition-${n}`;
  return (
    <li class="condition-row">
      <Field label={tr.t('regles.conditionType', { n })} controlId={`${id}-type`}>
        <select
          id={`${id}-type`}
          class="input"
          value={draft.type}
          onChange={(e) =>
            onChange(editCondition(draft, { type: (e.target as HTMLSelectElement).value as ConditionType }))
          }
        >
          {CONDITION_TYPES.map((type) => (
            <option value={type} key={type}>
              {tr.t(`regles.type.${type}`)}
            </option>
          ))}
        </select>
      </Field>
      {draft.type === 'kind-is' ? (
        <Field label={tr.t('regles.conditionValeur', { n })} controlId={`${id}-valeur`}>
          <select
            id={`${id}-valeur`}
            class="input"
            value={draft.kind}
            onChange={(e) =>
              onChange(editCondition(draft, { kind: (e.target as HTMLSelectElement).value as EntryKind }))
            }
          >
            {ENTRY_KINDS.map((kind) => (
              <option value={kind} key={kind}>
                {kindName(tr, kind)}
              </option>
            ))}
          </select>
        </Field>
      ) : (
        <Field
          label={tr.t('regles.conditionValeur', { n })}
          controlId={`${id}-valeur`}
          class="condition-value"
          hint={tr.t(`regles.aide.${draft.type}`)}
          hintId={`${id}-aide`}
        >
          <input
            id={`${id}-valeur`}
            class="input"
            type="text"
            spellcheck={false}
            autoComplete="off"
            inputMode={/days|bytes/.test(draft.type) ? 'decimal' : undefined}
            aria-describedby={`${id}-aide`}
            value={draft.text}
            onInput={(e) => onChange(editCondition(draft, { text: (e.target as HTMLInputElement).value }))}
          />
        </Field>
      )}
      <button type="button" class="button button-quiet button-small condition-remove" onClick={onRemove}>
        {tr.t('regles.retirerCondition', { n })}
      </button>
    </li>
  );
}

export function RuleEditor({ rule, onSave, onCancel }: Props) {
  const { tr } = useTexts();
  const shownName = ruleName(tr, rule);
  const [draft, setDraft] = useState<RuleDraft>(() => ruleDraft(rule, shownName));
  const [problem, setProblem] = useState<DraftProblem | null>(null);
  const [saving, setSaving] = useState(false);
  const nameField = useRef<HTMLInputElement>(null);

  useEffect(() => {
    nameField.current?.focus();
  }, []);

  const setCondition = (index: number, next: ConditionDraft) =>
    setDraft({ ...draft, conditions: draft.conditions.map((c, i) => (i === index ? next : c)) });

  const save = async (event: Event) => {
    event.preventDefault();
    const checked = ruleFromDraft(rule, draft, shownName);
    if ('problem' in checked) {
      setProblem(checked.problem);
      return;
    }
    setProblem(null);
    setSaving(true);
    try {
      await onSave(checked.rule);
    } finally {
      setSaving(false);
    }
  };

  const headingId = `edition-${rule.id}`;
  return (
    <form
      class="rule-editor"
      aria-labelledby={headingId}
      onSubmit={save}
      noValidate
      onKeyDown={(e) => {
        if (e.key === 'Escape') {
          e.preventDefault();
          onCancel();
        }
      }}
    >
      <h3 class="rule-editor-title" id={headingId}>
        {tr.t('regles.editionTitre')}
      </h3>
      <div class="field-row">
        <TextField
          label={tr.t('rules.nom')}
          name="nom"
          words
          inputRef={nameField}
          value={draft.name}
          onValue={(name) => setDraft({ ...draft, name })}
        />
        <CategorySelect
          label={tr.t('rules.categorieCible')}
          name="categorie"
          value={draft.category}
          onChange={(category) => setDraft({ ...draft, category })}
        />
      </div>
      <fieldset class="choices rule-match">
        <legend class="field-label">{tr.t('regles.correspondance')}</legend>
        {(
          [
            [true, 'regles.toutes'],
            [false, 'regles.uneSeule'],
          ] as const
        ).map(([all, key]) => (
          <label class="choice" key={key}>
            <input
              type="radio"
              name={`correspondance-${rule.id}`}
              checked={draft.match_all === all}
              onChange={() => setDraft({ ...draft, match_all: all })}
            />
            <span>{tr.t(key)}</span>
          </label>
        ))}
      </fieldset>
      <p class="field-label">{tr.t('regles.conditions')}</p>
      <ol class="condition-rows">
        {draft.conditions.map((condition, i) => (
          <ConditionRow
            key={i}
            draft={condition}
            n={i + 1}
            onChange={(next) => setCondition(i, next)}
            onRemove={() => setDraft({ ...draft, conditions: draft.conditions.filter((_, j) => j !== i) })}
          />
        ))}
      </ol>
      <button
        type="button"
        class="button button-quiet button-small"
        onClick={() => setDraft({ ...draft, conditions: [...draft.conditions, blankCondition()] })}
      >
        {`+ ${tr.t('regles.ajouterCondition')}`}
      </button>
      {problem ? (
        <p class="form-problem" role="alert">
          {tr.t(problem.key, problem.n === undefined ? undefined : { n: problem.n })}
        </p>
      ) : null}
      <div class="dialog-actions">
        <button type="button" class="button button-quiet" onClick={onCancel}>
          {tr.t('commun.annuler')}
        </button>
        <button type="submit" class="button button-primary" disabled={saving}>
          {tr.t('commun.enregistrer')}
        </button>
      </div>
    </form>
  );
}
