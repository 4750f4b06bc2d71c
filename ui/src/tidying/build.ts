// Building a plan from the current analysis: the stored collision policy, the chosen
// directories, the favourite sends and the localised folder names go to `build_plan`, and the
// previous selection is carried onto the result.
import type { Invoke } from '../bridge/commands';
import { isForgottenName, keptName, type KeptAnswer } from '../bridge/resent-answers';
import { folderAliases, folderNames } from '../format/names';
import type { Translator } from '../i18n/translate';
import type { Plan, PlanOptions, ScanResult } from '../records';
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
  const options = planOptions({
    policy: chosen,
    folderNames: folderNames(tr),
    folderAliases: folderAliases(),
    directories,
    sends,
  });
  return carrySelection(await planOf(invoke, scan, options), previous);
}

/**
 * The plan of `scan`: asked by the program's name for it when it keeps it (nothing goes back),
 * else — or once the program has forgotten that name — with the analysis itself.
 */
async function planOf(invoke: Invoke, scan: ScanResult | KeptAnswer<ScanResult>, options: PlanOptions): Promise<Plan> {
  const name = keptName(scan);
  if (name !== null) {
    try {
      return await invoke('build_plan', { scan_kept: name, options });
    } catch (error) {
      if (!isForgottenName(error, name)) throw error;
    }
  }
  return invoke('build_plan', { scan, options });
}
