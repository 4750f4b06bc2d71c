// Building a plan from the current analysis: the stored collision policy, the chosen
// directories, the favourite sends and the localised folder names go to `build_plan`, and the
// previous selection is carried onto the result.
import type { Invoke } from '../bridge/commands';
import type { KeptAnswer } from '../bridge/resent-answers';
import { folderAliases, folderNames } from '../format/names';
import type { Translator } from '../i18n/translate';
import type { Plan, ScanResult } from '../records';
import { SETTING, parsePolicy, type Policy } from '../settings/values';
import { carrySelection, planOptions } from './plan-options';

/** The stored collision policy. */
export async function readPolicy(invoke: Invoke): Promise<Policy> {
  return parsePolicy(await invoke('get_setting', { key: SETTING.politique }));
}

/**
 * `policy` is the stored one unless given (already read); when given, the request leaves at
 * once, before this returns.
 */
export async function buildPlan(
  invoke: Invoke,
  tr: Translator,
  scan: ScanResult | KeptAnswer<ScanResult>,
  directories: string[],
  sends: Record<string, string>,
  previous: Plan | null,
  policy?: Policy,
): Promise<Plan> {
  const chosen = policy ?? (await readPolicy(invoke));
  const built = await invoke('build_plan', {
    scan,
    options: planOptions({
      policy: chosen,
      folderNames: folderNames(tr),
      folderAliases: folderAliases(),
      directories,
      sends,
    }),
  });
  return carrySelection(built, previous);
}
