import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SearchHit, SearchQuery, SearchResult } from './records';
import { createSearchRunner, DEBOUNCE_MS, type SearchState } from './runner';

const hit = (name: string): SearchHit => ({
  path: `/h/${name}`,
  name,
  parent: '/h',
  kind: 'file',
  size: 1,
  modified_ms: 1,
});
const query = (text: string): SearchQuery => ({
  text,
  roots: ['/h'],
  kind: null,
  extensions: [],
  modified_after_ms: null,
  modified_before_ms: null,
  min_size: null,
  max_size: null,
  max_results: 2000,
  include_hidden: false,
});
const result = (hits: SearchHit[], extra: Partial<SearchResult> = {}): SearchResult => ({
  hits,
  scanned: 50,
  truncated: false,
  cancelled: false,
  duration_ms: 12,
  ...extra,
});

/** A program whose searches answer when the test says so. */
function setUp() {
  const calls: { query: SearchQuery; id: number; answer(r: SearchResult): void; fail(e: unknown): void }[] = [];
  const states: SearchState[] = [];
  const errors: unknown[] = [];
  let cancels = 0;
  const runner = createSearchRunner({
    search: (q, id) => new Promise((answer, fail) => calls.push({ query: q, id, answer, fail })),
    cancel: async () => {
      cancels += 1;
      return null;
    },
    sort: (hits) => [...hits].sort((a, b) => a.name.localeCompare(b.name)),
    onState: (s) => states.push(s),
    onError: (e) => errors.push(e),
  });
  return { runner, calls, states, errors, cancels: () => cancels };
}

const settle = () => vi.advanceTimersByTimeAsync(0);

describe('search runs', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('sends one query, 180 ms after the last change', async () => {
    const { runner, calls } = setUp();
    for (const text of ['f', 'fa', 'fac', 'fact']) {
      runner.change(query(text));
      await vi.advanceTimersByTimeAsync(DEBOUNCE_MS - 1);
    }
    expect(calls).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(calls.map((c) => [c.query.text, c.id])).toEqual([['fact', 1]]);
    await vi.advanceTimersByTimeAsync(1000);
    expect(calls).toHaveLength(1);
  });

  it('streams the current batches, ignores those of older searches, then shows the sorted answer', async () => {
    const { runner, calls, states } = setUp();
    runner.runNow(query('a'));
    runner.runNow(query('ab'));
    expect(calls.map((c) => c.id)).toEqual([1, 2]);
    expect(runner.state()).toMatchObject({ status: 'searching', number: 2, hits: [], scanned: 0 });

    runner.event({ id: 2, hits: [hit('zeta.txt'), hit('alpha.txt')], scanned: 10 });
    runner.event({ id: 1, hits: [hit('stale.txt')], scanned: 99 });
    runner.event({ id: 2, hits: [hit('mid.txt')], scanned: 20 });
    expect(runner.state().hits.map((h) => h.name)).toEqual(['zeta.txt', 'alpha.txt', 'mid.txt']);
    expect(runner.state().scanned).toBe(20);

    // The older search answers late: nothing changes.
    const before = states.length;
    calls[0].answer(result([hit('stale.txt')], { cancelled: true }));
    await settle();
    expect(states).toHaveLength(before);

    calls[1].answer(result([hit('zeta.txt'), hit('alpha.txt'), hit('mid.txt')], { truncated: true }));
    await settle();
    expect(runner.state()).toMatchObject({
      status: 'done',
      number: 2,
      scanned: 50,
      outcome: { duration_ms: 12, truncated: true, cancelled: false },
    });
    expect(runner.state().hits.map((h) => h.name)).toEqual(['alpha.txt', 'mid.txt', 'zeta.txt']);

    // Once it is over, a late batch of the same number is not added either.
    runner.event({ id: 2, hits: [hit('late.txt')], scanned: 60 });
    expect(runner.state().hits).toHaveLength(3);
  });

  it('clears the list and counters when a new search starts', async () => {
    const { runner, calls } = setUp();
    runner.runNow(query('a'));
    calls[0].answer(result([hit('a.txt')]));
    await settle();
    expect(runner.state().hits).toHaveLength(1);
    runner.change(query('b'));
    await vi.advanceTimersByTimeAsync(DEBOUNCE_MS);
    expect(runner.state()).toMatchObject({ status: 'searching', number: 2, hits: [], scanned: 0, outcome: null });
  });

  it('abandons the running search when there is nothing to look for', async () => {
    const { runner, calls, cancels, states } = setUp();
    runner.runNow(query('a'));
    runner.event({ id: 1, hits: [hit('a.txt')], scanned: 3 });
    runner.change(null);
    expect(cancels()).toBe(1);
    expect(runner.state()).toMatchObject({ status: 'idle', hits: [], scanned: 0 });
    // Its batches and answer no longer count.
    runner.event({ id: 1, hits: [hit('b.txt')], scanned: 4 });
    calls[0].answer(result([hit('a.txt')]));
    await settle();
    expect(runner.state().status).toBe('idle');
    // Abandoning again with nothing running asks the program nothing.
    const seen = states.length;
    runner.change(null);
    expect(cancels()).toBe(1);
    expect(states).toHaveLength(seen);
  });

  it('drops a change still waiting when the form empties', async () => {
    const { runner, calls } = setUp();
    runner.change(query('a'));
    runner.change(null);
    await vi.advanceTimersByTimeAsync(DEBOUNCE_MS * 2);
    expect(calls).toHaveLength(0);
  });

  it('shows a failure only when it belongs to the current search', async () => {
    const { runner, calls, errors } = setUp();
    runner.runNow(query('a'));
    runner.runNow(query('b'));
    calls[0].fail({ code: 'moteur.io', detail: 'ancienne', text: 'x' });
    await settle();
    expect(errors).toEqual([]);
    calls[1].fail({ code: 'moteur.io', detail: 'verrou de recherche', text: 'x' });
    await settle();
    expect(errors).toEqual([{ code: 'moteur.io', detail: 'verrou de recherche', text: 'x' }]);
    expect(runner.state().status).toBe('failed');
  });

  it('stops the running search on demand; it ends as cancelled with what it found', async () => {
    const { runner, calls, cancels } = setUp();
    runner.stop();
    expect(cancels()).toBe(0);
    runner.runNow(query('a'));
    runner.stop();
    expect(cancels()).toBe(1);
    calls[0].answer(result([hit('a.txt')], { cancelled: true }));
    await settle();
    expect(runner.state()).toMatchObject({ status: 'done', outcome: { cancelled: true } });
  });

  it('forgets everything when the screen goes away', async () => {
    const { runner, calls, cancels } = setUp();
    runner.runNow(query('a'));
    runner.change(query('b'));
    runner.dispose();
    expect(cancels()).toBe(1);
    await vi.advanceTimersByTimeAsync(DEBOUNCE_MS * 2);
    expect(calls).toHaveLength(1);
    calls[0].answer(result([hit('a.txt')]));
    await settle();
    expect(runner.state().status).toBe('searching');
  });
});
