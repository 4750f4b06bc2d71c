// The keep rule the duplicates screen sends: read once from its setting, stored again at each
// change (a failed write is not worth a banner: the rule chosen still holds for this session).
import { useEffect, useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { DEFAULT_KEEP_RULE, KEEP_RULE_SETTING, keepRuleText, parseKeepRule } from '../../duplicates/keep-rule';
import type { KeepRule } from '../../records';
import { storeQuietly } from '../../shell/store-quietly';

export function useKeepRule(): [KeepRule, (rule: KeepRule) => void] {
  const [rule, setRule] = useState<KeepRule>(DEFAULT_KEEP_RULE);
  useEffect(() => {
    let live = true;
    invoke('get_setting', { key: KEEP_RULE_SETTING }).then(
      (stored) => live && setRule(parseKeepRule(stored)),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, []);
  const choose = (next: KeepRule) => {
    setRule(next);
    storeQuietly(KEEP_RULE_SETTING, keepRuleText(next));
  };
  return [rule, choose];
}
