// The quick way to add a rule: a name, some extensions and a category. The new rule goes first
// in the list and the whole list is stored.
import { useState } from 'preact/hooks';
import { Card } from '../../components/Card';
import { TextField } from '../../components/Field';
import { freeStamp, newRule, prependRule, type QuickRule } from '../../rules/rule-list';
import type { RuleStore } from '../../rules/rule-store';
import { usePage } from '../../shell/context/page';
import { useTexts } from '../../shell/context/texts';
import { CategorySelect } from './Category';

const EMPTY: QuickRule = { name: '', extensions: '', category: 'documents' };

export function QuickRuleCard({ store, disabled }: { store: RuleStore; disabled: boolean }) {
  const { tr } = useTexts();
  const { showError, showSuccess } = usePage();
  const [form, setForm] = useState<QuickRule>(EMPTY);
  const [missing, setMissing] = useState(false);
  const [saving, setSaving] = useState(false);

  const add = async (event: Event) => {
    event.preventDefault();
    if (newRule(form, 0) === null) {
      setMissing(true);
      return;
    }
    setMissing(false);
    setSaving(true);
    try {
      // The id is stamped on the list as it is when the change runs.
      await store.change((rules) => {
        const rule = newRule(form, freeStamp(rules, Date.now()));
        return rule ? prependRule(rules, rule) : null;
      });
      setForm(EMPTY);
      showSuccess(tr.t('rules.enregistrees'));
    } catch (failure) {
      showError(failure);
    } finally {
      setSaving(false);
    }
  };

  return (
    <Card id="ajouter" title={tr.t('rules.ajouterTitre')}>
      <form class="quick-rule" onSubmit={add} noValidate>
        <div class="field-row">
          <TextField
            label={tr.t('rules.nom')}
            name="nom"
            words
            placeholder={tr.t('rules.nomExemple')}
            value={form.name}
            onValue={(name) => setForm({ ...form, name })}
          />
          <TextField
            label={tr.t('rules.extensions')}
            name="extensions"
            placeholder={tr.t('rules.extensionsExemple')}
            value={form.extensions}
            onValue={(extensions) => setForm({ ...form, extensions })}
          />
          <CategorySelect
            label={tr.t('rules.categorieCible')}
            name="categorie"
            value={form.category}
            onChange={(category) => setForm({ ...form, category })}
          />
          <button type="submit" class="button button-primary field-submit" disabled={disabled || saving}>
            {tr.t('rules.ajouterBouton')}
          </button>
        </div>
        {missing ? (
          <p class="form-problem" role="alert">
            {tr.t('rules.champsManquants')}
          </p>
        ) : null}
      </form>
    </Card>
  );
}
