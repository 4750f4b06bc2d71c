// The rules screen's one way to change the stored list. Changes run one after the other, each
// on the list the previous one left, so that two quick clicks (two switches, a move and a
// switch) both count instead of the second storing a list that lacks the first. A change that
// fails leaves the list as it was.
//
// Rule ids need not be unique (two built-in rules share one), so the page tells rules apart by
// a handle of its own: a number under a symbol key, which copies made with `{ ...rule }` keep
// and which never reaches the program (JSON leaves symbol keys out).
import type { Rule } from '../records';

const HANDLE = Symbol('rule handle');

export type Handle = number;

type Held = Rule & { [HANDLE]?: Handle };

let nextHandle = 1;

/** The page's handle of a rule the store published (undefined for any other rule). */
export function handleOf(rule: Rule): Handle | undefined {
  return (rule as Held)[HANDLE];
}

/** The list with a handle on every rule, keeping those already given. */
function withHandles(rules: readonly Rule[]): Rule[] {
  return rules.map((rule) => (handleOf(rule) === undefined ? { ...rule, [HANDLE]: nextHandle++ } : rule));
}

export interface RuleStoreDeps {
  /** The list as the page knows it when the first change starts. */
  initial(): Rule[];
  /** Stores the whole list (`save_rules`). */
  save(rules: Rule[]): Promise<void>;
  /** Hands the new list (every rule with its handle) to the page, once it is stored. */
  publish(rules: Rule[]): void;
}

export interface RuleStore {
  /** Applies `edit` to the latest list and stores the result; false when `edit` gave null. */
  change(edit: (rules: Rule[]) => Rule[] | null): Promise<boolean>;
  /**
   * Applies `edit` to the latest list and the place in it of the rule with that handle, and
   * stores the result; false when that rule is no longer in the list or `edit` gave null.
   */
  changeRule(handle: Handle, edit: (rules: Rule[], index: number) => Rule[] | null): Promise<boolean>;
  /** Runs a command that stores a list itself (reset, import, profile) and takes its answer. */
  replace(command: () => Promise<Rule[]>): Promise<Rule[]>;
}

export function createRuleStore(deps: RuleStoreDeps): RuleStore {
  let latest: Rule[] | null = null;
  let queue: Promise<unknown> = Promise.resolve();

  function enqueue<T>(task: () => Promise<T>): Promise<T> {
    const run = queue.then(task);
    queue = run.catch(() => undefined);
    return run;
  }

  function adopt(rules: Rule[]): Rule[] {
    latest = withHandles(rules);
    deps.publish(latest);
    return latest;
  }

  const change: RuleStore['change'] = (edit) =>
    enqueue(async () => {
      const next = edit(latest ?? withHandles(deps.initial()));
      if (next === null) return false;
      await deps.save(next);
      adopt(next);
      return true;
    });

  return {
    change,
    changeRule: (handle, edit) =>
      change((rules) => {
        const index = rules.findIndex((rule) => handleOf(rule) === handle);
        return index < 0 ? null : edit(rules, index);
      }),
    replace: (command) => enqueue(async () => adopt(await command())),
  };
}
