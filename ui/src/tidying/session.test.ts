import { describe, expect, it } from 'vitest';
import type { ExecutionResult, Plan } from '../records';
import { NO_SESSION, tidyingReducer, type TidyingAction, type TidyingState } from './session';
import { setSelected } from './selection';
import { entry, plan, scan, scanEntry } from './test-fixtures';

const analysis = scan([scanEntry('a.pdf'), scanEntry('b.doc')]);
const built = plan([entry('a.pdf', 'PDF'), entry('b.doc')]);
const report: ExecutionResult = {
  operation_id: 'op',
  succeeded: 2,
  failed: 0,
  skipped: 0,
  errors: [],
  cancelled: false,
};

/** Runs the actions in order from `from`. */
function reduce(from: TidyingState, ...actions: TidyingAction[]): TidyingState {
  return actions.reduce(tidyingReducer, from);
}

/** A session whose plan was built from its analysis, with choices made. */
const analysed = reduce(
  NO_SESSION,
  { type: 'analysis-started' },
  { type: 'analysed', epoch: 1, scan: analysis, plan: built },
  {
    type: 'rebuilt',
    epoch: 1,
    scan: analysis,
    directories: ['/h/Bureau/Vieux'],
    sends: { '/h/Bureau/a.pdf': '/h/Factures' },
    plan: built,
  },
);

describe('tidying session: starting and leaving', () => {
  it('holds the analysis and its plan, which can be rebuilt', () => {
    expect(analysed).toMatchObject({
      scan: analysis,
      plan: built,
      rebuildable: true,
      directories: ['/h/Bureau/Vieux'],
    });
  });

  it.each([['analysis-started'], ['finished']] as const)(
    '%s forgets the analysis, the plan, the choices and the report',
    (type) => {
      const withReport = reduce(analysed, { type: 'report-set', report });
      const next = tidyingReducer(withReport, { type });
      expect(next).toEqual({ ...NO_SESSION, epoch: withReport.epoch + 1 });
    },
  );

  it('keeps the flags of work still under way when a session starts or ends', () => {
    const busy = reduce(analysed, { type: 'rebuild-started' }, { type: 'run-started' });
    for (const type of ['analysis-started', 'finished'] as const) {
      expect(tidyingReducer(busy, { type })).toMatchObject({ rebuilding: true, running: true });
    }
  });

  it('drops a rebuild of the previous session that finishes after the next one has its plan', () => {
    const next = plan([entry('suivant.pdf')]);
    const nextSession = reduce(
      analysed,
      { type: 'analysis-started' },
      { type: 'analysed', epoch: analysed.epoch + 1, scan: analysis, plan: next },
    );
    expect(nextSession).toMatchObject({ plan: next, rebuildable: true });
    const late: TidyingAction = {
      type: 'rebuilt',
      epoch: analysed.epoch,
      scan: analysis,
      directories: [],
      sends: {},
      plan: built,
    };
    expect(tidyingReducer(nextSession, late)).toBe(nextSession);
  });

  it('drops the result of an analysis or a rebuild that finishes after the session moved on', () => {
    const moved: [string, TidyingAction][] = [
      ['a new analysis', { type: 'analysis-started' }],
      ['the end of the session', { type: 'finished' }],
      ['a plan installed from elsewhere', { type: 'plan-installed', plan: plan([entry('autre.txt')]) }],
    ];
    const late = plan([entry('tardif.pdf')]);
    for (const [what, action] of moved) {
      const after = tidyingReducer(analysed, action);
      expect(tidyingReducer(after, { type: 'analysed', epoch: analysed.epoch, scan: analysis, plan: late }), what).toBe(
        after,
      );
      expect(
        tidyingReducer(after, {
          type: 'rebuilt',
          epoch: analysed.epoch,
          scan: analysis,
          directories: [],
          sends: {},
          plan: late,
        }),
        what,
      ).toBe(after);
    }
  });
});

describe('tidying session: rebuilds', () => {
  it('replaces the analysis, the choices and the plan together', () => {
    const changed = scan([scanEntry('a.pdf', { category: 'travail' }), scanEntry('b.doc')]);
    const rebuilt = plan([entry('a.pdf', 'Travail'), entry('b.doc')]);
    const next = tidyingReducer(analysed, {
      type: 'rebuilt',
      epoch: analysed.epoch,
      scan: changed,
      directories: [],
      sends: { '/h/Bureau/b.doc': '/h/Projets' },
      plan: rebuilt,
    });
    expect(next).toEqual({
      ...analysed,
      scan: changed,
      directories: [],
      sends: { '/h/Bureau/b.doc': '/h/Projets' },
      plan: rebuilt,
    });
  });

  it('never replaces a plan that cannot be rebuilt', () => {
    const quarantine = plan([entry('x.jpg', 'Doublons')]);
    const installed = tidyingReducer(analysed, { type: 'plan-installed', plan: quarantine });
    const next = tidyingReducer(installed, {
      type: 'rebuilt',
      epoch: installed.epoch,
      scan: analysis,
      directories: [],
      sends: {},
      plan: built,
    });
    expect(next.plan).toBe(quarantine);
    expect(next.rebuildable).toBe(false);
  });

  it('shows a rebuild under way until it ends', () => {
    const started = tidyingReducer(analysed, { type: 'rebuild-started' });
    expect(started.rebuilding).toBe(true);
    expect(tidyingReducer(started, { type: 'rebuild-ended' }).rebuilding).toBe(false);
    expect(tidyingReducer(analysed, { type: 'rebuild-ended' })).toBe(analysed);
  });
});

describe('tidying session: changes of the plan by the page', () => {
  it('applies each change to the plan as the previous change left it', () => {
    const next = reduce(
      analysed,
      { type: 'plan-edited', edit: (p) => setSelected(p, [0], false) },
      { type: 'plan-edited', edit: (p) => setSelected(p, [1], false) },
    );
    expect(next.plan?.entries.map((e) => e.selected)).toEqual([false, false]);
    expect(next.rebuildable).toBe(true);
    expect(next.epoch).toBe(analysed.epoch);
  });

  it('changes nothing when there is no plan to change, or the change gives the same plan', () => {
    let called = false;
    const change = (p: Plan) => {
      called = true;
      return p;
    };
    expect(tidyingReducer(NO_SESSION, { type: 'plan-edited', edit: change })).toBe(NO_SESSION);
    expect(called).toBe(false);
    expect(tidyingReducer(analysed, { type: 'plan-edited', edit: change })).toBe(analysed);
    expect(called).toBe(true);
  });

  it('replaces the plan with a given one, keeping whether it can be rebuilt', () => {
    const other = plan([entry('c.txt')]);
    expect(tidyingReducer(analysed, { type: 'plan-edited', edit: other })).toMatchObject({
      plan: other,
      rebuildable: true,
    });
    expect(tidyingReducer(NO_SESSION, { type: 'plan-edited', edit: other })).toMatchObject({
      plan: other,
      rebuildable: false,
    });
  });

  it('installs a plan that cannot be rebuilt, keeping the analysis', () => {
    const other = plan([entry('c.txt')]);
    expect(tidyingReducer(analysed, { type: 'plan-installed', plan: other })).toMatchObject({
      plan: other,
      rebuildable: false,
      scan: analysis,
      epoch: analysed.epoch + 1,
    });
  });
});

describe('tidying session: the run', () => {
  it('is shown running until it ends, then holds its report', () => {
    const running = tidyingReducer(analysed, { type: 'run-started' });
    expect(running).toMatchObject({ running: true, report: null });
    expect(tidyingReducer(running, { type: 'run-ended', report })).toMatchObject({
      running: false,
      report,
      plan: built,
    });
  });

  it('keeps the plan and no report when the run failed', () => {
    const failed = reduce(analysed, { type: 'run-started' }, { type: 'run-ended' });
    expect(failed).toMatchObject({ running: false, report: null, plan: built });
  });

  it('lets the page set or forget the report', () => {
    const withReport = tidyingReducer(analysed, { type: 'report-set', report });
    expect(withReport.report).toBe(report);
    expect(tidyingReducer(withReport, { type: 'report-set', report: null }).report).toBeNull();
  });
});
