import { describe, expect, it } from 'vitest';
import type { Invoke, InvokeKept } from '../bridge/commands';
import { KeptAnswer } from '../bridge/resent-answers';
import { createTranslator } from '../i18n/translate';
import { noAnswer } from '../bridge/transport';
import type { ExecutionResult, OperationSummary, Plan, PlanOptions, ScanResult } from '../records';
import { createTidyingSession, type TidyingHost } from './session-runner';
import { entry, plan, scan, scanEntry } from './test-fixtures';

const A = '/h/Bureau/a.pdf';
const B = '/h/Bureau/b.doc';
const OLD = '/h/Bureau/Vieux';

const ANALYSIS = scan([
  scanEntry('a.pdf', { category: 'pdf' }),
  scanEntry('b.doc'),
  scanEntry('Vieux', { kind: 'directory', category: null, ignored: 'non-empty-directory' }),
]);

/** What a program builds: one entry per sortable item (or chosen directory), sent or by category. */
function buildAnswer({ scan: analysis, options }: { scan: ScanResult; options: PlanOptions }): Plan {
  const sends = new Map(options.destinations);
  const entries = analysis.entries
    .filter((e) => e.ignored === null || options.explicit_directories.includes(e.path))
    .map((e) => {
      const category = e.category ?? 'a-classer';
      const destination = `${sends.get(e.path) ?? `/h/Bureau/${category}`}/${e.name}`;
      return entry(e.name, category, { source: e.path, destination, category, selected: true });
    });
  return plan(entries);
}

const REPORT: ExecutionResult = {
  operation_id: 'op',
  succeeded: 2,
  failed: 0,
  skipped: 0,
  errors: [],
  cancelled: false,
};

/** Arguments as the program receives them: an analysis sent unread is its JSON (not read by the page). */
function asSent(args: Record<string, unknown>): Record<string, unknown> {
  const scan = args.scan;
  return scan instanceof KeptAnswer ? { ...args, scan: JSON.parse(scan.json() as string) as ScanResult } : args;
}

interface Call {
  command: string;
  args: Record<string, unknown>;
}

/**
 * A page and a program for the session. Each command answers from `answers`; a command listed
 * in `held` waits until the test releases it, so that steps can overlap as they do in use.
 */
function harness(
  answers: Record<string, (args: never) => unknown> = {},
  unreadable = false,
  keptName: string | null = null,
) {
  const calls: Call[] = [];
  const held = new Map<string, (() => void)[]>();
  const holding = new Set<string>();
  const all: Record<string, (args: never) => unknown> = {
    scan_location: () => ANALYSIS,
    get_setting: () => null,
    build_plan: buildAnswer,
    execute_plan: () => REPORT,
    ...answers,
  };
  const answer = async (command: string, args: Record<string, unknown> = {}): Promise<unknown> => {
    calls.push({ command, args });
    if (holding.has(command)) {
      await new Promise<void>((release) => held.set(command, [...(held.get(command) ?? []), release]));
    }
    const reply = all[command];
    if (!reply) throw `commande inconnue : ${command}`;
    return reply(asSent(args) as never);
  };
  // The analysis comes unread; its reading shows among the calls.
  const answerKept = async (command: string, args: Record<string, unknown> = {}): Promise<KeptAnswer> => {
    const value = await answer(command, args);
    return KeptAnswer.unread(
      command,
      JSON.stringify(value),
      () => {
        calls.push({ command: 'analysis read', args: {} });
        if (unreadable) throw 'réponse illisible du programme';
        return value;
      },
      keptName,
    );
  };
  let busy = false;
  const log = {
    views: [] as string[],
    errors: [] as unknown[],
    busy: [] as boolean[],
    progressCleared: 0,
    errorsCleared: 0,
    watchDismissed: 0,
  };
  const host: TidyingHost = {
    invoke: answer as Invoke,
    invokeKept: answerKept as InvokeKept,
    translator: createTranslator('fr'),
    home: 'dashboard',
    isBusy: () => busy,
    setBusy: (next) => {
      busy = next;
      log.busy.push(next);
    },
    clearProgress: () => void (log.progressCleared += 1),
    navigate: (view) => void log.views.push(view),
    showError: (error) => void log.errors.push(error),
    clearError: () => void (log.errorsCleared += 1),
    dismissWatch: () => void (log.watchDismissed += 1),
  };
  const renders: unknown[] = [];
  const session = createTidyingSession(() => host);
  session.subscribe((state) => renders.push(state));
  return {
    session,
    calls,
    log,
    renders,
    setBusy: (next: boolean) => (busy = next),
    hold: (command: string) => holding.add(command),
    /** Lets the oldest (or the newest) held call of `command` answer. */
    release: async (command: string, which: 'oldest' | 'newest' = 'oldest') => {
      for (let i = 0; i < 20 && !held.get(command)?.length; i += 1) await Promise.resolve();
      const queue = held.get(command) ?? [];
      const next = which === 'oldest' ? queue.shift() : queue.pop();
      if (!next) throw new Error(`no ${command} call is waiting`);
      next();
    },
    builds: () =>
      calls
        .filter((c) => c.command === 'build_plan')
        .map((c) => asSent(c.args) as { scan: ScanResult; options: PlanOptions }),
  };
}

/** Lets every pending promise settle. */
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('analysis of a folder', () => {
  it('scans, builds the plan with no choices yet, and shows it', async () => {
    const h = harness();
    await h.session.analyse('/h/Bureau');
    expect(h.calls.find((c) => c.command === 'scan_location')?.args).toEqual({ path: '/h/Bureau' });
    // The policy is asked for beside the analysis, and the analysis goes on to the build before
    // the page reads it: the program builds while the page reads.
    expect(h.calls.map((c) => c.command)).toEqual(['get_setting', 'scan_location', 'build_plan', 'analysis read']);
    expect(h.builds()).toHaveLength(1);
    expect(h.builds()[0].scan).toEqual(ANALYSIS);
    expect(h.builds()[0].options).toMatchObject({ explicit_directories: [], destinations: [], policy: 'keep-both' });
    const state = h.session.state();
    expect(state).toMatchObject({ scan: ANALYSIS, rebuildable: true, directories: [], sends: {}, report: null });
    expect(state.plan?.entries.map((e) => e.source)).toEqual([A, B]);
    expect(h.log.views).toEqual(['analyse', 'plan']);
    // Busy while it runs, free after; the previous task's notices are gone (its progress with
    // the raising of the busy flag), and so is the analysis's own progress at the end.
    expect(h.log.busy).toEqual([true, false]);
    expect(h.log.watchDismissed).toBe(1);
    expect(h.log.errorsCleared).toBe(1);
    expect(h.log.progressCleared).toBe(1);
  });

  it('goes back to the main screen with the error when the scan, the policy or the build fails', async () => {
    const notFound = { code: 'moteur.notFound', detail: '/h/Bureau', text: 'Ce dossier est introuvable : /h/Bureau' };
    for (const failing of ['scan_location', 'get_setting', 'build_plan']) {
      const h = harness({ [failing]: () => Promise.reject(notFound) });
      await h.session.analyse('/h/Bureau');
      expect(h.log.errors, failing).toEqual([notFound]);
      expect(h.log.views, failing).toEqual(['analyse', 'dashboard']);
      expect(h.session.state(), failing).toMatchObject({ scan: null, plan: null, rebuildable: false });
      expect(h.log.busy, failing).toEqual([true, false]);
    }
    // An analysis the page cannot read fails the same way, whatever the build answers.
    const h = harness({}, true);
    await h.session.analyse('/h/Bureau');
    expect(h.log.errors).toEqual(['réponse illisible du programme']);
    expect(h.log.views).toEqual(['analyse', 'dashboard']);
    expect(h.session.state()).toMatchObject({ scan: null, plan: null, rebuildable: false });
  });

  it('forgets the previous session when a new analysis starts', async () => {
    const h = harness();
    await h.session.analyse('/h/Bureau');
    await h.session.rebuild({ sends: { [A]: '/h/Factures' } });
    await h.session.run();
    h.hold('scan_location');
    const second = h.session.analyse('/h/Téléchargements');
    expect(h.session.state()).toMatchObject({ scan: null, plan: null, sends: {}, report: null });
    await h.release('scan_location');
    await second;
    expect(h.builds().at(-1)?.options.destinations).toEqual([]);
  });
});

describe('an analysis the program keeps', () => {
  type BuildArgs = { scan?: ScanResult; scan_kept?: string; options: PlanOptions };
  /** A program that keeps its analysis under the name "analyse-1" until told to forget it. */
  function keeping(refusal: unknown = null) {
    let known: string | null = 'analyse-1';
    const build = (args: BuildArgs) => {
      if (refusal) return Promise.reject(refusal);
      if (args.scan_kept === undefined) return buildAnswer({ scan: args.scan as ScanResult, options: args.options });
      if (args.scan_kept !== known)
        return Promise.reject({ code: 'moteur.notFound', detail: args.scan_kept, text: 'introuvable' });
      return buildAnswer({ scan: ANALYSIS, options: args.options });
    };
    const h = harness({ build_plan: build }, false, 'analyse-1');
    const builds = () => h.calls.filter((c) => c.command === 'build_plan').map((c) => asSent(c.args) as BuildArgs);
    return { h, builds, forget: () => (known = null) };
  }

  it('is named in each build instead of sent, and sent once the program has forgotten it', async () => {
    const { h, builds, forget } = keeping();
    await h.session.analyse('/h/Bureau');
    await h.session.rebuild({ sends: { [A]: '/h/Factures' } });
    expect(builds().map((b) => [b.scan_kept, b.scan])).toEqual([
      ['analyse-1', undefined],
      ['analyse-1', undefined],
    ]);
    expect(h.session.state().plan?.entries.find((e) => e.source === A)?.destination).toBe('/h/Factures/a.pdf');

    forget();
    expect(await h.session.rebuild({ directories: [OLD] })).toBe(true);
    const [byName, bySending] = builds().slice(-2);
    expect(byName.scan_kept).toBe('analyse-1');
    expect(bySending.scan).toEqual(ANALYSIS);
    expect(bySending.options.explicit_directories).toEqual([OLD]);
    expect(h.log.errors).toEqual([]);
    expect(h.session.state().plan?.entries.map((e) => e.source)).toEqual([A, B, OLD]);

    // An analysis the page changed is its own: it goes whole, never under the program's name.
    await h.session.rebuild({ categories: { [B]: 'travail' } });
    const changed = builds().at(-1);
    expect(changed?.scan_kept).toBeUndefined();
    expect(changed?.scan?.entries.find((e) => e.path === B)?.category).toBe('travail');
  });

  it('is sent whole on the first build when the program forgot it before', async () => {
    const { h, builds, forget } = keeping();
    forget();
    await h.session.analyse('/h/Bureau');
    expect(builds().map((b) => [b.scan_kept, b.scan])).toEqual([
      ['analyse-1', undefined],
      [undefined, ANALYSIS],
    ]);
    expect(h.log.errors).toEqual([]);
    expect(h.session.state().plan?.entries.map((e) => e.source)).toEqual([A, B]);
  });

  it('does not hide a build refused for another reason', async () => {
    const refused = { code: 'moteur.notFound', detail: '/h/Bureau', text: 'Ce dossier est introuvable : /h/Bureau' };
    const { h, builds } = keeping(refused);
    await h.session.analyse('/h/Bureau');
    expect(builds()).toHaveLength(1);
    expect(h.log.errors).toEqual([refused]);
    expect(h.session.state()).toMatchObject({ scan: null, plan: null });
  });
});

describe('rebuilds of the plan', () => {
  it('start from what the previous rebuild left, even when asked before it finished', async () => {
    const h = harness();
    await h.session.analyse('/h/Bureau');
    h.session.updatePlan((p) => ({
      ...p,
      entries: p.entries.map((e) => (e.source === B ? { ...e, selected: false } : e)),
    }));
    h.hold('build_plan');
    const first = h.session.rebuild({ sends: { [A]: '/h/Factures' } });
    const second = h.session.rebuild({ directories: [OLD] });
    const third = h.session.rebuild({ categories: { [B]: 'travail' } });
    for (let i = 0; i < 3; i += 1) await h.release('build_plan');
    expect(await Promise.all([first, second, third])).toEqual([true, true, true]);

    const [, afterSend, afterDirectory, afterCategory] = h.builds();
    expect(afterSend.options.destinations).toEqual([[A, '/h/Factures']]);
    expect(afterDirectory.options).toMatchObject({ destinations: [[A, '/h/Factures']], explicit_directories: [OLD] });
    expect(afterCategory.options).toMatchObject({ destinations: [[A, '/h/Factures']], explicit_directories: [OLD] });
    expect(afterCategory.scan.entries.find((e) => e.path === B)?.category).toBe('travail');

    const state = h.session.state();
    expect(state).toMatchObject({ directories: [OLD], sends: { [A]: '/h/Factures' }, rebuilding: false });
    expect(state.scan?.entries.find((e) => e.path === B)?.category).toBe('travail');
    // The user's unticked entry stays unticked through every rebuild; the chosen directory joins ticked.
    expect(state.plan?.entries.map((e) => [e.source, e.selected])).toEqual([
      [A, true],
      [B, false],
      [OLD, true],
    ]);
  });

  it('change nothing when the build fails, and let the next one run', async () => {
    const refused = { code: 'moteur.outsideScope', detail: '/x', text: 'refusé' };
    let fail = true;
    const h = harness({
      build_plan: (args: { scan: ScanResult; options: PlanOptions }) =>
        fail ? Promise.reject(refused) : buildAnswer(args),
    });
    fail = false;
    await h.session.analyse('/h/Bureau');
    const before = h.session.state();
    fail = true;
    expect(await h.session.rebuild({ sends: { [A]: '/x' } })).toBe(false);
    expect(h.log.errors).toEqual([refused]);
    expect(h.session.state()).toEqual(before);
    fail = false;
    expect(await h.session.rebuild({ directories: [OLD] })).toBe(true);
    expect(h.session.state()).toMatchObject({ sends: {}, directories: [OLD] });
  });

  it('show the rebuild as running only while the build is under way', async () => {
    const h = harness();
    await h.session.analyse('/h/Bureau');
    h.hold('build_plan');
    const done = h.session.rebuild({ directories: [OLD] });
    await settle();
    expect(h.session.state().rebuilding).toBe(true);
    await h.release('build_plan');
    await done;
    expect(h.session.state().rebuilding).toBe(false);
  });

  it('are dropped once the session ended or the plan was replaced by one that cannot be rebuilt', async () => {
    const quarantine = plan([entry('x.jpg', 'Doublons')]);
    const leave: [string, (s: ReturnType<typeof harness>['session']) => void][] = [
      ['finish', (s) => s.finish()],
      ['installPlan', (s) => s.installPlan(quarantine)],
    ];
    for (const [what, act] of leave) {
      const h = harness();
      await h.session.analyse('/h/Bureau');
      h.hold('build_plan');
      const late = h.session.rebuild({ directories: [OLD] });
      await settle();
      act(h.session);
      const left = h.session.state();
      await h.release('build_plan');
      expect(await late, what).toBe(false);
      expect(h.session.state(), what).toEqual({ ...left, rebuilding: false });
      // And none starts any more.
      const builds = h.builds().length;
      expect(await h.session.rebuild({ directories: [] }), what).toBe(false);
      expect(h.builds().length, what).toBe(builds);
    }
  });
});

describe('a rebuild that outlives its session', () => {
  it('cannot replace the plan of the next analysis', async () => {
    const h = harness();
    await h.session.analyse('/h/Bureau');
    h.hold('build_plan');
    const late = h.session.rebuild({ directories: [OLD] });
    await settle();
    const next = h.session.analyse('/h/Téléchargements');
    await settle();
    await h.release('build_plan', 'newest');
    await next;
    const fresh = h.session.state();
    expect(fresh).toMatchObject({ rebuildable: true, directories: [] });
    await h.release('build_plan');
    expect(await late).toBe(false);
    expect(h.session.state()).toEqual({ ...fresh, rebuilding: false });
  });
});

describe('the run of a plan', () => {
  it('sends the plan as the user left it and keeps the report', async () => {
    const h = harness();
    await h.session.analyse('/h/Bureau');
    h.session.updatePlan((p) => ({ ...p, entries: p.entries.map((e, i) => ({ ...e, selected: i === 0 })) }));
    const shown = h.session.state().plan;
    h.hold('execute_plan');
    const run = h.session.run();
    expect(h.session.state().running).toBe(true);
    await h.release('execute_plan');
    await run;
    expect(h.calls.find((c) => c.command === 'execute_plan')?.args).toEqual({ plan: shown });
    expect(h.session.state()).toMatchObject({ running: false, report: REPORT, plan: shown });
    expect(h.log.busy).toEqual([true, false, true, false]);
  });

  it('does not start while the page is busy or without a plan', async () => {
    const h = harness();
    await h.session.run();
    await h.session.analyse('/h/Bureau');
    h.setBusy(true);
    await h.session.run();
    expect(h.calls.filter((c) => c.command === 'execute_plan')).toEqual([]);
    expect(h.session.state().running).toBe(false);
  });

  it('shows the error and no report when the run fails', async () => {
    const failure = { code: 'moteur.io', detail: 'd', text: 'Problème de fichier' };
    const h = harness({ execute_plan: () => Promise.reject(failure) });
    await h.session.analyse('/h/Bureau');
    await h.session.run();
    expect(h.log.errors).toEqual([failure]);
    expect(h.session.state()).toMatchObject({ running: false, report: null });
    expect(h.log.busy.at(-1)).toBe(false);
  });
});

describe('a run that gets no answer', () => {
  const journalled = (extra: Partial<OperationSummary>): OperationSummary => ({
    id: 'op',
    label: 'Rangement de Bureau',
    location_path: '/h/Bureau',
    status: 'running',
    started_ms: Date.now(),
    finished_ms: null,
    total: 2,
    succeeded: 0,
    failed: 0,
    skipped: 0,
    undoable: true,
    kind: 'rangement',
    in_place: 1,
    ...extra,
  });

  it('reads the journal and shows what it says of the run, not the preview', async () => {
    const older = journalled({ id: 'older', started_ms: 1000, status: 'completed' });
    const elsewhere = journalled({ id: 'elsewhere', location_path: '/h/Autre' });
    const h = harness({
      execute_plan: () => Promise.reject(noAnswer('execute_plan')),
      history: () => [elsewhere, journalled({}), older],
    });
    await h.session.analyse('/h/Bureau');
    await h.session.run();
    const { lost, report, running } = h.session.state();
    expect({ report, running }).toEqual({ report: null, running: false });
    expect(lost).toMatchObject({ location: '/h/Bureau', reading: false, unreachable: false });
    expect(lost?.operation?.id).toBe('op');
    expect(h.calls.at(-1)).toEqual({ command: 'history', args: { limit: 20 } });
    // No error banner: the screen itself says what happened.
    expect(h.log.errors).toEqual([]);
    expect(h.log.busy.at(-1)).toBe(false);
  });

  it('says the journal cannot be read while the program is gone, and reads it again on demand', async () => {
    let alive = false;
    const h = harness({
      execute_plan: () => Promise.reject(noAnswer('execute_plan')),
      history: () =>
        alive ? [journalled({ status: 'interrupted', succeeded: 1 })] : Promise.reject(noAnswer('history')),
    });
    await h.session.analyse('/h/Bureau');
    await h.session.run();
    expect(h.session.state().lost).toMatchObject({ operation: null, unreachable: true, reading: false });
    alive = true;
    await h.session.rereadJournal();
    expect(h.session.state().lost).toMatchObject({ unreachable: false, operation: { status: 'interrupted' } });
    // Leaving forgets it.
    h.session.finish();
    expect(h.session.state().lost).toBeNull();
  });

  it('keeps an engine refusal an ordinary failure', async () => {
    const refused = { code: 'moteur.invalid', detail: 'd', text: 'Refusé' };
    const h = harness({ execute_plan: () => Promise.reject(refused) });
    await h.session.analyse('/h/Bureau');
    await h.session.run();
    expect(h.log.errors).toEqual([refused]);
    expect(h.session.state().lost).toBeNull();
    expect(h.calls.some((c) => c.command === 'history')).toBe(false);
  });
});

describe('leaving the session', () => {
  it('forgets everything and returns to the main screen', async () => {
    const h = harness();
    await h.session.analyse('/h/Bureau');
    await h.session.rebuild({ sends: { [A]: '/h/Factures' } });
    await h.session.run();
    h.session.finish();
    expect(h.session.state()).toMatchObject({
      scan: null,
      plan: null,
      report: null,
      sends: {},
      directories: [],
      rebuildable: false,
    });
    expect(h.log.views.at(-1)).toBe('dashboard');
  });

  it('tells the page of every change, and only of changes', async () => {
    const h = harness();
    await h.session.analyse('/h/Bureau');
    const count = h.renders.length;
    h.session.updatePlan((p) => p);
    expect(h.renders.length).toBe(count);
    h.session.updatePlan((p) => ({ ...p, entries: [] }));
    expect(h.renders.at(-1)).toBe(h.session.state());
    expect(h.renders.length).toBe(count + 1);
  });
});
