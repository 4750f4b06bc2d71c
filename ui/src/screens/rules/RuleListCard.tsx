// The rules in force, in the order they are tried (ascending priority): switching, moving,
// editing and removing one each store the whole list. The card's actions export, import and
// reset the list.
import { useState } from 'preact/hooks';
import { Card } from '../../components/Card';
import type { Rule } from '../../records';
import { byPriority, moveRule, removeRule, replaceRule, setEnabled, type Direction } from '../../rules/rule-list';
import { handleOf, type Handle, type RuleStore } from '../../rules/rule-store';
import { useLists } from '../../shell/context/lists';
import { usePage } from '../../shell/context/page';
import { useTexts } from '../../shell/context/texts';
import { ruleName } from '../../rules/rule-names';
import { ConfirmDialog } from './ConfirmDialog';
import { RuleEditor } from './RuleEditor';
import { RuleRow } from './RuleRow';

interface Props {
  store: RuleStore;
  /** Whether the list was read from the program; only a list read whole may be changed. */
  load: 'loading' | 'ready' | 'failed';
  onRetry(): void;
  onExport(): void;
  onImport(): void;
  onReset(): void;
}

export function RuleListCard({ store, load, onRetry, onExport, onImport, onReset }: Props) {
  const { tr } = useTexts();
  const { showError, showSuccess } = usePage();
  const { rules } = useLists();
  const [editing, setEditing] = useState<Handle | null>(null);
  const [removing, setRemoving] = useState<Rule | null>(null);
  /** Switches flipped but not yet stored: shown in their new position meanwhile. */
  const [flipped, setFlipped] = useState<ReadonlyMap<Handle, boolean>>(new Map());
  const shown = byPriority(rules ?? []);

  /** Changes the rule of that handle in the latest list; a failure is shown, the list kept. */
  const change = (handle: Handle, edit: (list: Rule[], index: number) => Rule[] | null) =>
    store.changeRule(handle, edit).catch((failure) => {
      showError(failure);
      return false;
    });

  const toggle = (handle: Handle, enabled: boolean) => {
    setFlipped((map) => new Map(map).set(handle, enabled));
    void change(handle, (list, i) => setEnabled(list, i, enabled)).finally(() =>
      setFlipped((map) => {
        const next = new Map(map);
        if (next.get(handle) === enabled) next.delete(handle);
        return next;
      }),
    );
  };
  const move = (handle: Handle, direction: Direction) => void change(handle, (list, i) => moveRule(list, i, direction));

  const saveEdited = async (handle: Handle, edited: Rule) => {
    // Only what the editor shows is taken: a switch or a move made meanwhile stays.
    const { name, match_all, conditions, category } = edited;
    const saved = await change(handle, (list, i) =>
      replaceRule(list, i, { ...list[i], name, match_all, conditions, category }),
    );
    if (saved) {
      setEditing(null);
      showSuccess(tr.t('rules.enregistrees'));
    }
  };

  const remove = async (handle: Handle) => {
    setRemoving(null);
    if (await change(handle, removeRule)) showSuccess(tr.t('regles.supprimee'));
  };

  return (
    <Card
      id="actives"
      title={tr.t('rules.actives')}
      actions={
        <>
          <button type="button" class="button button-quiet button-small" onClick={onExport}>
            {tr.t('rules.exporter')}
          </button>
          <button type="button" class="button button-quiet button-small" onClick={onImport}>
            {tr.t('rules.importer')}
          </button>
          <button type="button" class="button button-quiet button-small" onClick={onReset}>
            {tr.t('rules.reinitialiser')}
          </button>
        </>
      }
    >
      {load === 'ready' ? (
        <ol class="rows rule-rows">
          {shown.map((rule, i) => {
            const handle = handleOf(rule) ?? -i;
            return (
              <li class="row rule-item" key={handle}>
                {editing === handle ? (
                  <RuleEditor
                    rule={rule}
                    onSave={(edited) => saveEdited(handle, edited)}
                    onCancel={() => setEditing(null)}
                  />
                ) : (
                  <RuleRow
                    rule={rule}
                    enabled={flipped.get(handle) ?? rule.enabled}
                    first={i === 0}
                    last={i === shown.length - 1}
                    onToggle={(enabled) => toggle(handle, enabled)}
                    onMove={(direction) => move(handle, direction)}
                    onEdit={() => setEditing(handle)}
                    onRemove={() => setRemoving(rule)}
                  />
                )}
              </li>
            );
          })}
        </ol>
      ) : load === 'loading' ? (
        <p class="empty">{tr.t('commun.chargement')}</p>
      ) : (
        <p class="empty">
          {tr.t('commun.erreur')}{' '}
          <button type="button" class="button button-quiet button-small" onClick={onRetry}>
            {tr.t('commun.reessayer')}
          </button>
        </p>
      )}
      <p class="field-hint rules-order">{tr.t('rules.ordre')}</p>
      {removing ? (
        <ConfirmDialog
          title={tr.t('regles.supprimerTitre')}
          text={tr.t('regles.supprimerTexte', { nom: ruleName(tr, removing) })}
          confirm={tr.t('regles.supprimer')}
          onConfirm={() => void remove(handleOf(removing) ?? -1)}
          onCancel={() => setRemoving(null)}
        />
      ) : null}
    </Card>
  );
}
