import { describe, expect, it } from 'vitest';
import type { Invoke } from '../bridge/commands';
import type { DuplicateReport, Plan, ScanResult } from '../records';
import { plan, scan, scanEntry } from '../tidying/test-fixtures';
import {
  createDuplicateSearch,
  duplicatesReducer,
  NO_SEARCH,
  reportFor,
  type DuplicateSource,
  type QuarantineHost,
  type SearchHost,
} from './search';
import { report, TWO_SETS } from './test-fixtures';

type Call = [command: string, args: unknown];

/** A program that answers each command with the given function and records every call. */
function fakeProgram(answer: (command: string, args: any) => unknown) {
  const calls: Call[] = [];
  const invoke = (async (command: string, args: unknown) => {
    calls.push([command, args]);
    return answer(command, args);
  }) as unknown as Invoke;
  return { invoke, calls };
}

function searchHost(invoke: Invoke, busy = false) {
  const events: string[] = [];
  let busyNow = busy;
  const host: SearchHost = {
    invoke,
    isBusy: () => busyNow,
    setBusy: (b) => {
      busyNow = b;
      events.push(`busy ${b}`);
    },
    showError: (e) => events.push(`error ${JSON.stringify(e)}`),
  };
  return { host, events };
}

function quarantineHost(invoke: Invoke, busy = false) {
  const events: string[] = [];
  const installed: Plan[] = [];
  const host: QuarantineHost = {
    invoke,
    isBusy: () => busy,
    installPlan: (p) => {
      installed.push(p);
      events.push('installed');
    },
    clearRunReport: () => events.push('run report cleared'),
    openPreview: () => events.push('preview'),
    showError: (e) => events.push(`error ${JSON.stringify(e)}`),
  };
  return { host, events, installed };
}

const analysis: ScanResult = scan([
  scanEntry('rapport.pdf', { size: 500, modified_ms: 10 }),
  scanEntry('cache', { ignored: 'hidden' }),
  scanEntry('copie.pdf', { size: 500, modified_ms: 20 }),
]);
const ofAnalysis: DuplicateSource = { kind: 'analysis', scan: analysis };
const ofPlaces: DuplicateSource = { kind: 'places', places: ['/h/Bureau', '/h/Documents'], includeHidden: false };

describe('duplicate search', () => {
  it('compares the files of the analysis with the busy flag up, then ticks every copy but the one to keep', async () => {
    const program = fakeProgram(() => TWO_SETS);
    const { host, events } = searchHost(program.invoke);
    const search = createDuplicateSearch();
    const seen: boolean[] = [];
    search.subscribe((s) => seen.push(s.searching));
    await search.search(host, ofAnalysis);
    expect(program.calls).toEqual([
      [
        'find_duplicates',
        {
          files: [
            ['/h/Bureau/rapport.pdf', 500, 10],
            ['/h/Bureau/copie.pdf', 500, 20],
          ],
        },
      ],
    ]);
    expect(events).toEqual(['busy true', 'busy false']);
    expect(seen).toEqual([true, false]);
    const state = search.state();
    expect(reportFor(state, analysis)).toBe(TWO_SETS);
    expect([...state.selected].sort()).toEqual([
      '/h/Bureau/copie.pdf',
      '/h/Bureau/photo-2.jpg',
      '/h/Bureau/photo-3.jpg',
    ]);
  });

  it.each([
    ['a stopped search', () => report([], { cancelled: true, bytes_hashed: 99 })],
    ['a failed search', () => Promise.reject({ code: 'Io', detail: 'x', text: 'x' })],
  ])('leaves no report after %s', async (_case, answer) => {
    const program = fakeProgram(answer);
    const { host, events } = searchHost(program.invoke);
    const search = createDuplicateSearch();
    await search.search(host, ofAnalysis);
    expect(search.state().report).toBeNull();
    expect(search.state().searching).toBe(false);
    expect(events[events.length - 1]).toBe('busy false');
  });

  it('shows the error of a failed search', async () => {
    const { host, events } = searchHost(fakeProgram(() => Promise.reject('refusé')).invoke);
    await createDuplicateSearch().search(host, ofAnalysis);
    expect(events).toContain('error "refusé"');
  });

  it('keeps an empty report: no duplicates is an answer', async () => {
    const { host } = searchHost(fakeProgram(() => report([])).invoke);
    const search = createDuplicateSearch();
    await search.search(host, ofAnalysis);
    expect(reportFor(search.state(), analysis)?.groups).toEqual([]);
  });

  it('does not start while the page is busy', async () => {
    const program = fakeProgram(() => TWO_SETS);
    const { host, events } = searchHost(program.invoke, true);
    await createDuplicateSearch().search(host, ofAnalysis);
    expect(program.calls).toEqual([]);
    expect(events).toEqual([]);
  });

  it('never shows the report of another analysis', async () => {
    const { host } = searchHost(fakeProgram(() => TWO_SETS).invoke);
    const search = createDuplicateSearch();
    await search.search(host, ofAnalysis);
    const again = scan(analysis.entries);
    expect(reportFor(search.state(), again)).toBeNull();
    expect(reportFor(search.state(), null)).toBeNull();
  });

  it('lets the user tick and untick copies of the report only', async () => {
    const { host } = searchHost(fakeProgram(() => TWO_SETS).invoke);
    const search = createDuplicateSearch();
    search.toggle('/h/Bureau/copie.pdf', true);
    expect(search.state()).toBe(NO_SEARCH);
    await search.search(host, ofAnalysis);
    search.toggle('/h/Bureau/copie.pdf', false);
    search.toggle('/h/Bureau/rapport.pdf', true);
    expect(search.state().selected.has('/h/Bureau/copie.pdf')).toBe(false);
    expect(search.state().selected.has('/h/Bureau/rapport.pdf')).toBe(true);
  });
});

describe('duplicate search of chosen places', () => {
  const keep = { rule: 'inside-folder', folder: '/h/Documents' } as const;

  it('sends the places, the hidden choice and the keep rule, and shows its report with or without an analysis', async () => {
    const program = fakeProgram(() => TWO_SETS);
    const { host } = searchHost(program.invoke);
    const search = createDuplicateSearch();
    await search.search(host, { ...ofPlaces, includeHidden: true }, keep);
    expect(program.calls).toEqual([
      ['find_duplicates', { places: ['/h/Bureau', '/h/Documents'], includeHidden: true, keep }],
    ]);
    expect(reportFor(search.state(), null)).toBe(TWO_SETS);
    expect(reportFor(search.state(), analysis)).toBe(TWO_SETS);
  });

  it('sends the keep rule with the files of an analysis too', async () => {
    const program = fakeProgram(() => TWO_SETS);
    await createDuplicateSearch().search(searchHost(program.invoke).host, ofAnalysis, keep);
    expect(program.calls[0][1]).toEqual({
      files: [
        ['/h/Bureau/rapport.pdf', 500, 10],
        ['/h/Bureau/copie.pdf', 500, 20],
      ],
      keep,
    });
  });

  it('asks for the quarantine of each copy in its own place', async () => {
    const program = fakeProgram((command) => (command === 'find_duplicates' ? TWO_SETS : plan([])));
    const search = createDuplicateSearch();
    await search.search(searchHost(program.invoke).host, ofPlaces, keep);
    expect(await search.quarantine(quarantineHost(program.invoke).host)).toBe(true);
    expect(program.calls[1]).toEqual([
      'quarantine_plan',
      {
        places: ['/h/Bureau', '/h/Documents'],
        pathsIn: ['/h/Bureau/copie.pdf', '/h/Bureau/photo-2.jpg', '/h/Bureau/photo-3.jpg'],
      },
    ]);
  });
});

describe('ticking by hand', () => {
  it('never ticks the last file of a set left in place, and says which one stays', async () => {
    const search = createDuplicateSearch();
    await search.search(searchHost(fakeProgram(() => TWO_SETS).invoke).host, ofAnalysis);
    search.toggle('/h/Bureau/rapport.pdf', true);
    expect(search.state().selected.has('/h/Bureau/rapport.pdf')).toBe(false);
    expect(search.state().lastStays).toBe('rapport.pdf');
    // Once its copy is back in place, the kept file may go and the message goes away.
    search.toggle('/h/Bureau/copie.pdf', false);
    expect(search.state().lastStays).toBeNull();
    search.toggle('/h/Bureau/rapport.pdf', true);
    expect(search.state().selected.has('/h/Bureau/rapport.pdf')).toBe(true);
    search.toggle('/h/Bureau/copie.pdf', true);
    expect(search.state().selected.has('/h/Bureau/copie.pdf')).toBe(false);
    expect(search.state().lastStays).toBe('copie.pdf');
  });
});

describe('quarantine of the ticked copies', () => {
  const quarantinePlan = plan([]);

  async function searched(answer: (command: string, args: any) => unknown) {
    const program = fakeProgram((command, args) => (command === 'find_duplicates' ? TWO_SETS : answer(command, args)));
    const search = createDuplicateSearch();
    await search.search(searchHost(program.invoke).host, ofAnalysis);
    program.calls.length = 0;
    return { program, search };
  }

  it('asks for the plan of the analysed location, installs it, forgets the report and opens the preview', async () => {
    const { program, search } = await searched(() => quarantinePlan);
    search.toggle('/h/Bureau/photo-3.jpg', false);
    const { host, events, installed } = quarantineHost(program.invoke);
    expect(await search.quarantine(host)).toBe(true);
    expect(program.calls).toEqual([
      ['quarantine_plan', { root: '/h/Bureau', pathsIn: ['/h/Bureau/copie.pdf', '/h/Bureau/photo-2.jpg'] }],
    ]);
    expect(installed).toEqual([quarantinePlan]);
    expect(events).toEqual(['installed', 'run report cleared', 'preview']);
    expect(search.state().report).toBeNull();
    expect(search.state().quarantining).toBe(false);
  });

  it('keeps the report and the ticks when the program refuses', async () => {
    const { program, search } = await searched(() =>
      Promise.reject({ code: 'NotFound', detail: 'copie.pdf', text: 'introuvable' }),
    );
    const before = search.state().selected;
    const { host, events, installed } = quarantineHost(program.invoke);
    expect(await search.quarantine(host)).toBe(false);
    expect(installed).toEqual([]);
    expect(events).toHaveLength(1);
    expect(events[0]).toMatch(/^error /);
    expect(search.state().report).toBe(TWO_SETS);
    expect(search.state().selected).toBe(before);
    expect(search.state().quarantining).toBe(false);
  });

  it.each([
    ['nothing is ticked', false],
    ['the page is busy', true],
  ])('asks nothing when %s', async (_case, busy) => {
    const { program, search } = await searched(() => quarantinePlan);
    if (!busy) for (const path of search.state().selected) search.toggle(path, false);
    const { host, installed } = quarantineHost(program.invoke, busy);
    expect(await search.quarantine(host)).toBe(false);
    expect(program.calls).toEqual([]);
    expect(installed).toEqual([]);
  });

  it('asks nothing before a search', async () => {
    const program = fakeProgram(() => quarantinePlan);
    expect(await createDuplicateSearch().quarantine(quarantineHost(program.invoke).host)).toBe(false);
    expect(program.calls).toEqual([]);
  });
});

describe('state changes', () => {
  it('drop a report that arrives for another analysis than the one searched', () => {
    const started = duplicatesReducer(NO_SEARCH, { type: 'search-started', source: ofAnalysis });
    const other = duplicatesReducer(started, {
      type: 'search-ended',
      source: { kind: 'analysis', scan: scan([]) },
      report: TWO_SETS as DuplicateReport,
    });
    expect(other.report).toBeNull();
    expect(other.searching).toBe(false);
  });

  it('start a new search from nothing: no report and no ticks of the previous one', () => {
    const found = duplicatesReducer(duplicatesReducer(NO_SEARCH, { type: 'search-started', source: ofAnalysis }), {
      type: 'search-ended',
      source: ofAnalysis,
      report: TWO_SETS,
    });
    const again = duplicatesReducer(found, { type: 'search-started', source: ofAnalysis });
    expect(again.report).toBeNull();
    expect(again.selected.size).toBe(0);
    expect(again.searching).toBe(true);
  });
});
