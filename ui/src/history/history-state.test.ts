import { describe, expect, it } from 'vitest';
import type { Invoke } from '../bridge/commands';
import { createTranslator, type Tables } from '../i18n/translate';
import type { MoveRecord, OperationKind, OperationSummary, UndoResult } from '../records';
import { createHistory, type HistoryHost, type HistoryState } from './history-state';
import type { UndoQuestion } from './undo';

const TABLES: Tables = {
  fr: {
    'exec.restaures': '{n} remis.',
    'exec.restauresUn': '{n} remis.',
    'annul.nomsRetablis': '{n} noms rétablis.',
    'annul.nomsRetablisUn': '{n} nom rétabli.',
    'annul.creesRetires': '{n} créés retirés.',
    'annul.creesRetiresUn': '{n} créé retiré.',
  },
  en: {},
  es: {},
};

// The label is a tidying's whatever the kind: only the kind tells what the operation was.
const op = (
  id: string,
  kind: OperationKind = 'rangement',
  extra: Partial<OperationSummary> = {},
): OperationSummary => ({
  id,
  label: 'Rangement de Bureau',
  location_path: '/h/Bureau',
  status: 'completed',
  started_ms: 1,
  finished_ms: 2,
  total: 2,
  succeeded: 2,
  failed: 0,
  skipped: 0,
  undoable: true,
  kind,
  in_place: 2,
  ...extra,
});

const move = (id: number, operation: string, status = 'done'): MoveRecord => ({
  id,
  operation_id: operation,
  source: `/h/Bureau/${id}.txt`,
  destination: `/h/Bureau/Documents/${id}.txt`,
  size: 1,
  status,
  error: null,
  created_ms: 1,
  undo_left: null,
});

/** A promise the test settles when it chooses. */
function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

/** A history screen over a program whose answers the test gives per command. */
function setUp(
  answers: Partial<Record<string, (args: any) => unknown>>,
  busy = false,
  extra: Partial<HistoryHost> = {},
) {
  const calls: [string, unknown][] = [];
  const events: string[] = [];
  const invoke = (async (command: string, args: unknown) => {
    calls.push([command, args]);
    const answer = answers[command];
    if (!answer) throw new Error(`unexpected ${command}`);
    return answer(args);
  }) as unknown as Invoke;
  let busyNow = busy;
  const host: HistoryHost = {
    invoke,
    translator: createTranslator('fr', TABLES),
    isBusy: () => busyNow,
    setBusy: (b) => {
      busyNow = b;
      events.push(`busy ${b}`);
    },
    showSuccess: (text) => events.push(`success ${text}`),
    showError: (error) => events.push(`error ${JSON.stringify(error)}`),
    ...extra,
  };
  let rendered: HistoryState | null = null;
  const history = createHistory(() => host);
  history.subscribe((state) => (rendered = state));
  return { history, calls, events, rendered: () => rendered };
}

describe('history list', () => {
  it('reads the 100 newest operations', async () => {
    const list = [op('b'), op('a')];
    const { history, calls, rendered } = setUp({ history: () => list });
    expect(history.state().operations).toBeNull();
    await history.load();
    expect(calls).toEqual([['history', { limit: 100 }]]);
    expect(history.state().operations).toBe(list);
    expect(rendered()?.operations).toBe(list);
  });

  it('shows a failed read in the error banner', async () => {
    const { history, events } = setUp({ history: () => Promise.reject({ code: 'Db', detail: 'verrou', text: 'x' }) });
    await history.load();
    expect(events).toEqual(['error {"code":"Db","detail":"verrou","text":"x"}']);
    expect(history.state().operations).toBeNull();
  });
});

describe('moves table of an operation', () => {
  it('opens by reading the moves, closes without reading', async () => {
    const moves = [move(1, 'a'), move(2, 'a')];
    const { history, calls } = setUp({ operation_moves: () => moves });
    const opening = history.toggleDetail('a');
    expect(history.state().details).toEqual({ a: null });
    await opening;
    expect(history.state().details).toEqual({ a: moves });
    await history.toggleDetail('a');
    expect(history.state().details).toEqual({});
    expect(calls).toEqual([['operation_moves', { id: 'a' }]]);
  });

  it('keeps several tables open at once', async () => {
    const { history } = setUp({ operation_moves: ({ id }) => [move(1, id)] });
    await history.toggleDetail('a');
    await history.toggleDetail('b');
    expect(Object.keys(history.state().details).sort()).toEqual(['a', 'b']);
  });

  it('drops an answer that a newer read overtook, and one for a table closed meanwhile', async () => {
    const first = deferred<MoveRecord[]>();
    const second = deferred<MoveRecord[]>();
    const pending = [first, second];
    const { history } = setUp({ operation_moves: () => pending.shift()!.promise });
    const a = history.toggleDetail('a');
    void history.toggleDetail('a');
    const b = history.toggleDetail('a');
    second.resolve([move(2, 'a', 'undone')]);
    await b;
    first.resolve([move(1, 'a')]);
    await a;
    expect(history.state().details).toEqual({ a: [move(2, 'a', 'undone')] });

    const third = deferred<MoveRecord[]>();
    pending.push(third);
    await history.toggleDetail('a');
    const c = history.toggleDetail('a');
    await history.toggleDetail('a');
    third.resolve([move(3, 'a')]);
    await c;
    expect(history.state().details).toEqual({});
  });

  it('closes a table whose moves cannot be read, with the error shown', async () => {
    const { history, events } = setUp({ operation_moves: () => Promise.reject('hors service') });
    await history.toggleDetail('a');
    expect(history.state().details).toEqual({});
    expect(events).toEqual(['error "hors service"']);
  });
});

describe('undo from the history', () => {
  const result = (restored: number): UndoResult => ({
    operation_id: 'op',
    restored,
    skipped: 0,
    failed: 0,
    details: [],
  });

  it.each([
    ['a tidying', 'rangement', 'success 2 remis.'],
    ['a send to a favourite', 'envoi', 'success 2 remis.'],
    ['a rename', 'renommage', 'success 2 noms rétablis.'],
    ['a creation', 'creation', 'success 2 créés retirés.'],
    ['a quarantine', 'quarantaine', 'success 2 remis.'],
  ] as const)('of %s tells what came back in its own words', async (_case, kind, said) => {
    const { history, events, calls } = setUp({ undo_operation: () => result(2), history: () => [] });
    await history.undo(op('a', kind));
    expect(calls[0]).toEqual(['undo_operation', { id: 'a' }]);
    expect(events).toEqual(['busy true', said, 'busy false']);
  });

  it('reads the list again, and the moves of that operation when its table is open', async () => {
    let round = 0;
    const { history, calls } = setUp({
      undo_operation: () => result(1),
      history: () => [op('b'), op('a', undefined, { status: round > 0 ? 'undone' : 'completed' })],
      operation_moves: ({ id }) => [move(1, id, round > 0 ? 'undone' : 'done')],
    });
    await history.load();
    await history.toggleDetail('a');
    await history.toggleDetail('b');
    round = 1;
    calls.length = 0;
    await history.undo(op('a'));
    expect(calls).toEqual([
      ['undo_operation', { id: 'a' }],
      ['history', { limit: 100 }],
      ['operation_moves', { id: 'a' }],
    ]);
    expect(history.state().operations?.[1].status).toBe('undone');
    expect(history.state().details.a).toEqual([move(1, 'a', 'undone')]);
    expect(history.state().details.b).toEqual([move(1, 'b', 'done')]);
    expect(history.state().undoing).toBeNull();
  });

  it('does not read moves whose table is closed', async () => {
    const { history, calls } = setUp({ undo_operation: () => result(1), history: () => [] });
    await history.undo(op('a'));
    expect(calls.map(([c]) => c)).toEqual(['undo_operation', 'history']);
  });

  it('shows a failed undo, ends busy and still reads the list again', async () => {
    const { history, events, calls } = setUp({ undo_operation: () => Promise.reject('verrouillé'), history: () => [] });
    await history.undo(op('a'));
    expect(events).toEqual(['busy true', 'error "verrouillé"', 'busy false']);
    expect(calls.map(([c]) => c)).toEqual(['undo_operation', 'history']);
  });

  const question: UndoQuestion = { label: 'Rangement de Bureau', count: 69, type: 'rangement' };

  it('asks first, naming the operation and its count, and a "no" changes nothing', async () => {
    const asked: UndoQuestion[] = [];
    const { history, calls, events } = setUp({ undo_operation: () => result(69), history: () => [] }, false, {
      confirmUndo: async (q) => {
        asked.push(q);
        return false;
      },
    });
    await history.undo(op('a'), question);
    expect(asked).toEqual([question]);
    expect(calls).toEqual([]);
    expect(events).toEqual([]);
    expect(history.state().undoing).toBeNull();
  });

  it('shows the undo under way between the "yes" and the answer, then forgets its progress', async () => {
    const answer = deferred<UndoResult>();
    const shown: (string | null)[] = [];
    const { history, events } = setUp({ undo_operation: () => answer.promise, history: () => [] }, false, {
      confirmUndo: async () => true,
      showUndoing: (q) => shown.push(q ? `${q.label} (${q.count})` : null),
      clearProgress: () => events.push('progress cleared'),
    });
    const undoing = history.undo(op('a'), question);
    await new Promise((r) => setTimeout(r, 0));
    expect(shown).toEqual(['Rangement de Bureau (69)']);
    expect(history.state().undoing).toBe('a');
    answer.resolve(result(69));
    await undoing;
    expect(shown).toEqual(['Rangement de Bureau (69)', null]);
    expect(events).toEqual(['busy true', 'success 69 remis.', 'progress cleared', 'busy false']);
  });

  it('asks nothing more while a question is open, and does not undo when the page became busy meanwhile', async () => {
    const answer = deferred<boolean>();
    let asked = 0;
    let busyNow = false;
    const { history, calls } = setUp({ undo_operation: () => result(1), history: () => [] }, false, {
      isBusy: () => busyNow,
      confirmUndo: () => {
        asked += 1;
        return answer.promise;
      },
    });
    const first = history.undo(op('a'), question);
    await history.undo(op('b'), question);
    busyNow = true; // an analysis started while the question was open
    answer.resolve(true);
    await first;
    expect(asked).toBe(1);
    expect(calls).toEqual([]);
    expect(history.state().undoing).toBeNull();
  });

  it('marks the operation being undone, and refuses a second undo meanwhile or while the page is busy', async () => {
    const running = deferred<UndoResult>();
    const { history, calls } = setUp({ undo_operation: () => running.promise, history: () => [] });
    const first = history.undo(op('a'));
    expect(history.state().undoing).toBe('a');
    await history.undo(op('b'));
    running.resolve(result(1));
    await first;
    expect(calls.filter(([c]) => c === 'undo_operation')).toEqual([['undo_operation', { id: 'a' }]]);

    const busy = setUp({ undo_operation: () => result(1), history: () => [] }, true);
    await busy.history.undo(op('a'));
    expect(busy.calls).toEqual([]);
  });
});
