// The life of the searches of the search screen. Every change of the form waits 180 ms for the
// next one; then a new search starts under the next search number, and only that number counts:
// batches and answers of older searches (the program stops them, but they may still be on the
// way) never reach the list. A form with nothing to look for abandons the current search.
// The screen feeds the changes and the search events in, and draws what `onState` hands out.
import { TIMERS, type Clock } from './after-pause';
import type { SearchHit, SearchEvent, SearchQuery, SearchResult } from './records';

export const DEBOUNCE_MS = 180;

export interface SearchOutcome {
  duration_ms: number;
  truncated: boolean;
  cancelled: boolean;
}

export interface SearchState {
  /** idle: no query (the empty state); searching: hits are arriving; done / failed: it ended. */
  status: 'idle' | 'searching' | 'done' | 'failed';
  /** The number of the search the list belongs to (0 before the first one). */
  number: number;
  /** In walk order while searching, in display order once done. */
  hits: SearchHit[];
  scanned: number;
  outcome: SearchOutcome | null;
}

export const IDLE: SearchState = { status: 'idle', number: 0, hits: [], scanned: 0, outcome: null };

export interface SearchHost {
  search(query: SearchQuery, id: number): Promise<SearchResult>;
  /** Stops the search the program is running (whichever it is). */
  cancel(): Promise<unknown>;
  /** Puts the final list in display order. */
  sort(hits: readonly SearchHit[]): SearchHit[];
  onState(state: SearchState): void;
  /** A failure of the current search, or of stopping it. */
  onError(error: unknown): void;
  /** What the pause after a change waits on; the page's timers by default. */
  clock?: Clock;
}

export interface SearchRunner {
  /** The form changed: search `query` after the pause, or abandon the search when it is null. */
  change(query: SearchQuery | null): void;
  /** Searches `query` at once (after an action changed the disk); null abandons. */
  runNow(query: SearchQuery | null): void;
  /** One batch of the search event. */
  event(payload: SearchEvent): void;
  /** The user stops the current search: it ends as cancelled, with what it found so far. */
  stop(): void;
  state(): SearchState;
  /** The screen goes away: the pending and running searches are dropped. */
  dispose(): void;
}

export function createSearchRunner(host: SearchHost): SearchRunner {
  let state = IDLE;
  let counter = 0;
  /** The number whose events and answer count; 0 when none does. */
  let current = 0;
  let timer: unknown = null;
  const clock = host.clock ?? TIMERS;

  const set = (next: SearchState) => {
    state = next;
    host.onState(state);
  };

  const clearTimer = () => {
    if (timer !== null) clock.unschedule(timer);
    timer = null;
  };

  const cancelRunning = () => {
    if (state.status === 'searching') host.cancel().catch(host.onError);
  };

  const abandon = () => {
    clearTimer();
    cancelRunning();
    current = 0;
    if (state.status !== 'idle' || state.hits.length > 0) set({ ...IDLE, number: state.number });
  };

  const start = (query: SearchQuery) => {
    clearTimer();
    counter += 1;
    const id = counter;
    current = id;
    set({ status: 'searching', number: id, hits: [], scanned: 0, outcome: null });
    host.search(query, id).then(
      (result) => {
        if (id !== current) return;
        current = 0;
        set({
          status: 'done',
          number: id,
          hits: host.sort(Array.isArray(result.hits) ? result.hits : []),
          scanned: Number(result.scanned) || 0,
          outcome: {
            duration_ms: Number(result.duration_ms) || 0,
            truncated: result.truncated === true,
            cancelled: result.cancelled === true,
          },
        });
      },
      (error: unknown) => {
        if (id !== current) return;
        current = 0;
        set({ ...state, status: 'failed' });
        host.onError(error);
      },
    );
  };

  return {
    change(query) {
      if (query === null) {
        abandon();
        return;
      }
      clearTimer();
      timer = clock.schedule(() => {
        timer = null;
        start(query);
      }, DEBOUNCE_MS);
    },
    runNow(query) {
      if (query === null) abandon();
      else start(query);
    },
    event(payload) {
      // A number is current only while its search runs.
      if (!payload || current === 0 || payload.id !== current) return;
      const batch = Array.isArray(payload.hits) ? payload.hits : [];
      set({
        ...state,
        hits: batch.length > 0 ? [...state.hits, ...batch] : state.hits,
        scanned: Number(payload.scanned) || state.scanned,
      });
    },
    stop: cancelRunning,
    state: () => state,
    dispose() {
      clearTimer();
      cancelRunning();
      current = 0;
    },
  };
}
