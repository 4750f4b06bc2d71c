// The collision policy, offered where its effect shows: beside the preview's banner about names
// already taken. It is the one stored setting the settings screen also sets; choosing stores it
// and rebuilds the plan under it.
import { useState } from 'preact/hooks';
import type { Translator } from '../../i18n/translate';
import type { Policy } from '../../settings/values';

interface Props {
  tr: Translator;
  /** The policy the plan was built with. */
  policy: Policy;
  disabled: boolean;
  onChoose(policy: Policy): Promise<void>;
}

const CHOICES = [
  ['keep-both', 'plan.collision.keepBoth'],
  ['skip', 'plan.collision.skip'],
] as const;

export function PolicyChoice({ tr, policy, disabled, onChoose }: Props) {
  const [changing, setChanging] = useState(false);
  return (
    <label class="policy-choice">
      <span class="policy-choice-label">{tr.t('plan.politique')}</span>
      <select
        class="input policy-select"
        name="politique"
        value={policy}
        disabled={disabled || changing}
        onChange={(event) => {
          const next = (event.currentTarget as HTMLSelectElement).value as Policy;
          if (next === policy) return;
          setChanging(true);
          void onChoose(next).finally(() => setChanging(false));
        }}
      >
        {CHOICES.map(([value, key]) => (
          <option key={value} value={value}>
            {tr.t(key)}
          </option>
        ))}
      </select>
    </label>
  );
}
