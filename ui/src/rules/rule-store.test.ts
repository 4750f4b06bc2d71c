import { describe, expect, it } from 'vitest';
import type { Rule } from '../records';
import { moveRule, prependRule, removeRule, setEnabled } from './rule-list';
import { createRuleStore, handleOf, type Handle } from './rule-store';

function rule(id: string, priority: number, name = id): Rule {
  return { id, name, enabled: true, priority, match_all: false, conditions: [], category: 'documents', builtin: false };
}

/** A store over a fake program whose saves wait until released, one by one. */
function harness(initial: Rule[]) {
  const saved: Rule[][] = [];
  const published: Rule[][] = [];
  const pending: { release(): void; fail(error: unknown): void }[] = [];
  const store = createRuleStore({
    initial: () => initial,
    save: (rules) =>
      new Promise<void>((resolve, reject) => {
        pending.push({
          release: () => {
            // What the program receives: the JSON text of the list.
            saved.push(JSON.parse(JSON.stringify(rules)));
            resolve();
          },
          fail: reject,
        });
      }),
    publish: (rules) => published.push(rules),
  });
  const settle = () => new Promise((r) => setTimeout(r, 0));
  /** Loads the list as the screen does on opening; answers the handles, in list order. */
  const load = async (rules: Rule[]): Promise<Handle[]> =>
    (await store.replace(async () => rules)).map((r) => handleOf(r)!);
  /** Releases every save as it comes, until the given changes are done. */
  const drain = async <T>(...runs: Promise<T>[]) => {
    const done = Promise.all(runs);
    let finished = false;
    void done.finally(() => (finished = true));
    while (!finished) {
      await settle();
      for (const p of pending.splice(0)) p.release();
    }
    return done;
  };
  return { store, saved, published, pending, settle, load, drain };
}

const state = (rules: Rule[]) => rules.map((r) => `${r.name}:${r.priority}:${r.enabled ? 'on' : 'off'}`);

describe('changes to the stored rules', () => {
  it('run one after the other, each on the list the previous one left', async () => {
    const h = harness([]);
    const [a, b] = await h.load([rule('a', 10), rule('b', 20), rule('c', 30)]);
    const first = h.store.changeRule(a, (list, i) => setEnabled(list, i, false));
    const second = h.store.changeRule(b, (list, i) => setEnabled(list, i, false));
    await h.settle();
    expect(h.pending).toHaveLength(1); // the second waits for the first to be stored
    h.pending[0].release();
    await h.settle();
    expect(h.pending).toHaveLength(2);
    h.pending[1].release();
    expect(await first).toBe(true);
    expect(await second).toBe(true);
    expect(state(h.saved[1])).toEqual(['a:10:off', 'b:20:off', 'c:30:on']);
    expect(h.published.slice(1).map(state)).toEqual([
      ['a:10:off', 'b:20:on', 'c:30:on'],
      ['a:10:off', 'b:20:off', 'c:30:on'],
    ]);
  });

  it('follow a rule through a move made just before', async () => {
    const h = harness([]);
    const [, , c] = await h.load([rule('a', 10), rule('b', 20), rule('c', 30)]);
    const moved = h.store.changeRule(c, (list, i) => moveRule(list, i, 'up'));
    const switched = h.store.changeRule(c, (list, i) => setEnabled(list, i, false));
    await h.drain(moved, switched);
    expect(state(h.saved[1])).toEqual(['a:10:on', 'c:20:off', 'b:30:on']);
  });

  it('tell apart two rules that share an id', async () => {
    const h = harness([]);
    const handles = await h.load([
      rule('builtin-personnel', 40, 'Documents personnels'),
      rule('builtin-personnel', 105, 'Contacts'),
    ]);
    await h.drain(h.store.changeRule(handles[1], (list, i) => setEnabled(list, i, false)));
    expect(state(h.saved[0])).toEqual(['Documents personnels:40:on', 'Contacts:105:off']);
  });

  it('do nothing to a rule removed meanwhile', async () => {
    const h = harness([]);
    const [a] = await h.load([rule('a', 10), rule('b', 20)]);
    const removed = h.store.changeRule(a, removeRule);
    const switched = h.store.changeRule(a, (list, i) => setEnabled(list, i, false));
    const [wasRemoved, wasSwitched] = await h.drain(removed, switched);
    expect([wasRemoved, wasSwitched]).toEqual([true, false]);
    expect(h.saved.map(state)).toEqual([['b:20:on']]);
  });

  it('leave the list as it was when a save fails, and go on with the next change', async () => {
    const h = harness([]);
    const [a, b] = await h.load([rule('a', 10), rule('b', 20)]);
    const failing = h.store.changeRule(a, (list, i) => setEnabled(list, i, false));
    const next = h.store.changeRule(b, (list, i) => moveRule(list, i, 'up'));
    await h.settle();
    h.pending[0].fail({ code: 'moteur.db', detail: 'verrou', text: 'x' });
    await expect(failing).rejects.toEqual({ code: 'moteur.db', detail: 'verrou', text: 'x' });
    await h.settle();
    h.pending[1].release();
    expect(await next).toBe(true);
    // The failed switch is not in the list the move worked on.
    expect(state(h.saved[0])).toEqual(['b:10:on', 'a:20:on']);
    expect(h.published).toHaveLength(2);
  });

  it('store nothing when the change has nothing to do', async () => {
    const h = harness([]);
    const [a] = await h.load([rule('a', 10)]);
    expect(await h.store.changeRule(a, (list, i) => moveRule(list, i, 'up'))).toBe(false);
    expect(h.pending).toHaveLength(0);
    expect(h.published).toHaveLength(1);
  });

  it('give a handle to a new rule once it is stored, and never send handles to the program', async () => {
    const h = harness([]);
    await h.load([rule('a', 10)]);
    await h.drain(h.store.change((list) => prependRule(list, rule('perso-1', 5))));
    const last = h.published[h.published.length - 1];
    expect(last.map((r) => handleOf(r) !== undefined)).toEqual([true, true]);
    expect(new Set(last.map(handleOf)).size).toBe(2);
    expect(Object.getOwnPropertySymbols(h.saved[0][0])).toEqual([]);
    expect(h.saved[0]).toEqual([rule('perso-1', 5), rule('a', 10)]);
  });

  it('start from the list the page holds when nothing was loaded', async () => {
    const h = harness([rule('a', 10)]);
    await h.drain(h.store.change((list) => prependRule(list, rule('b', 5))));
    expect(state(h.saved[0])).toEqual(['b:5:on', 'a:10:on']);
  });

  it('take the answer of a command that stores a list itself as the new list', async () => {
    const h = harness([]);
    await h.load([rule('a', 10)]);
    const answer = [rule('builtin-x', 10), rule('builtin-y', 20)];
    const replaced = h.store.replace(async () => answer);
    const after = h.store.change((list) => setEnabled(list, 1, false));
    expect(state(await replaced)).toEqual(state(answer));
    await h.drain(after);
    expect(state(h.saved[0])).toEqual(['builtin-x:10:on', 'builtin-y:20:off']);
  });

  it('keep the list when such a command fails', async () => {
    const h = harness([]);
    await h.load([rule('a', 10)]);
    await expect(h.store.replace(() => Promise.reject('fichier de règles illisible'))).rejects.toBe(
      'fichier de règles illisible',
    );
    await h.drain(h.store.change((list) => setEnabled(list, 0, false)));
    expect(state(h.saved[0])).toEqual(['a:10:off']);
    expect(h.published).toHaveLength(2);
  });
});
