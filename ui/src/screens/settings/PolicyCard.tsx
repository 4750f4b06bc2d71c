// The collision policy: keep both items under a numbered name, or leave the newcomer in place;
// read from the stored setting and stored again at once on change.
import { useEffect, useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { Card } from '../../components/Card';
import { SETTING, parsePolicy, type Policy } from '../../settings/values';
import { usePage } from '../../shell/context/page';
import { useTexts } from '../../shell/context/texts';

export function PolicyCard() {
  const { tr } = useTexts();
  const { showError } = usePage();
  const [policy, setPolicy] = useState<Policy>('keep-both');
  useEffect(() => {
    invoke('get_setting', { key: SETTING.politique }).then((v) => setPolicy(parsePolicy(v)), showError);
  }, [showError]);
  const choose = (next: Policy) => {
    setPolicy(next);
    invoke('set_setting', { key: SETTING.politique, value: next }).catch(showError);
  };
  return (
    <Card id="rangement" title={tr.t('settings.rangement')}>
      <fieldset class="choices">
        <legend class="field-label">{tr.t('plan.politique')}</legend>
        <p class="field-hint">{tr.t('settings.politiqueTexte')}</p>
        {(
          [
            ['keep-both', 'plan.collision.keepBoth'],
            ['skip', 'plan.collision.skip'],
          ] as const
        ).map(([value, key]) => (
          <label class="choice" key={value}>
            <input
              type="radio"
              name="politique"
              value={value}
              checked={policy === value}
              onChange={() => choose(value)}
            />
            <span>{tr.t(key)}</span>
          </label>
        ))}
      </fieldset>
    </Card>
  );
}
