// One rule in the list: its switch, name, conditions and category, and the buttons that move,
// edit or remove it (only personal rules can be removed; built-in ones are switched off).
import { Badge } from '../../components/Badge';
import type { Rule } from '../../records';
import { renderConditions } from '../../rules/conditions';
import { ruleName } from '../../rules/rule-names';
import type { Direction } from '../../rules/rule-list';
import { useTexts } from '../../shell/context/texts';
import { Switch } from '../../components/Switch';
import { CategoryBadge } from './Category';

interface Props {
  rule: Rule;
  /** The switch's position (the stored one, or the one being stored). */
  enabled: boolean;
  first: boolean;
  last: boolean;
  onToggle(enabled: boolean): void;
  onMove(direction: Direction): void;
  onEdit(): void;
  onRemove(): void;
}

export function RuleRow({ rule, enabled, first, last, onToggle, onMove, onEdit, onRemove }: Props) {
  const { tr } = useTexts();
  const nom = ruleName(tr, rule);
  return (
    <div class={`rule-row${enabled ? '' : ' rule-off'}`}>
      <Switch checked={enabled} label={tr.t('regles.activerLabel', { nom })} hidden onChange={onToggle} />
      <div class="row-main">
        <p class="row-title">
          <span class="row-name">{nom}</span>
          <span class="badges">
            {rule.builtin ? null : <Badge tone="primary">{tr.t('rules.personnelle')}</Badge>}
            <CategoryBadge id={rule.category} />
          </span>
        </p>
        <p class="rule-conditions">{renderConditions(tr, rule)}</p>
      </div>
      <div class="rule-actions">
        <button
          type="button"
          class="button button-quiet button-small button-icon"
          aria-label={tr.t('regles.monter', { nom })}
          title={tr.t('regles.monter', { nom })}
          disabled={first}
          onClick={() => onMove('up')}
        >
          ↑
        </button>
        <button
          type="button"
          class="button button-quiet button-small button-icon"
          aria-label={tr.t('regles.descendre', { nom })}
          title={tr.t('regles.descendre', { nom })}
          disabled={last}
          onClick={() => onMove('down')}
        >
          ↓
        </button>
        <button
          type="button"
          class="button button-quiet button-small"
          aria-label={tr.t('regles.modifierLabel', { nom })}
          onClick={onEdit}
        >
          {tr.t('regles.modifier')}
        </button>
        {rule.builtin ? null : (
          <button
            type="button"
            class="button button-quiet button-small"
            aria-label={tr.t('regles.supprimerLabel', { nom })}
            onClick={onRemove}
          >
            {tr.t('regles.supprimer')}
          </button>
        )}
      </div>
    </div>
  );
}
