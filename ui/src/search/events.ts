// One subscription to the program's search batches for the whole page, handed to whichever
// screen is listening at the moment: the bridge keeps its handlers for the life of the page, so
// a screen that comes and goes must not add one each time it appears.
import { listen, SEARCH_EVENT } from '../bridge';
import type { SearchEvent } from './records';

type Handler = (payload: SearchEvent) => void;

const handlers = new Set<Handler>();
let subscribed = false;

/** Delivers each search batch to `handler` until the returned function is called. */
export function onSearchEvent(handler: Handler, subscribe: typeof listen = listen): () => void {
  if (!subscribed) {
    subscribed = true;
    subscribe<SearchEvent>(SEARCH_EVENT, (payload) => {
      for (const h of [...handlers]) h(payload);
    });
  }
  handlers.add(handler);
  return () => {
    handlers.delete(handler);
  };
}
