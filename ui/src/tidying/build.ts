// Building a plan from the current analysis: the stored collision policy, the chosen
// directories, the favourite sends and the localised folder names go to `build_plan`, and the
// previous selection is carried onto the result.
import type { Invoke } from '../bridge/commands';
import { folderAliases, folderNames } from '../format/names';
import type { Translator } from '../i18n/translate';
import type { Plan, ScanResult } from '../records';
import { SETTING, parsePolicy } from '../settings/values';
import { carrySelection, planOptions } from './plan-options';

export async function buildPlan(
  invoke: Invoke,
  tr: Translator,
  scan: ScanResult,
  directories: string[],
  sends: Record<string, string>,
  previous: Plan | null,
): Promise<Plan> {
  const policy = parsePolicy(await invoke('get_setting', { key: SETTING.politique }));
  const built = await invoke('build_plan', {
    scan,
    options: planOptions({
      policy,
      folderNames: folderNames(tr),
      folderAliases: folderAliases(),
      directories,
      sends,
    }),
  });
  return carrySelection(built, previous);
}
