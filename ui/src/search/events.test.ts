import { describe, expect, it } from 'vitest';
import { SEARCH_EVENT } from '../bridge';
import { onSearchEvent } from './events';
import type { SearchEvent } from './records';

describe('search events', () => {
  it('subscribes once and hands each batch to the listeners of the moment', () => {
    const subscriptions: string[] = [];
    let deliver: (payload: unknown) => void = () => undefined;
    const subscribe = <T,>(name: string, handler: (payload: T) => void) => {
      subscriptions.push(name);
      deliver = handler as (payload: unknown) => void;
    };
    const first: SearchEvent[] = [];
    const second: SearchEvent[] = [];
    const stopFirst = onSearchEvent((p) => first.push(p), subscribe);
    const batch = { id: 1, hits: [], scanned: 5 };
    deliver(batch);
    stopFirst();
    const stopSecond = onSearchEvent((p) => second.push(p), subscribe);
    deliver({ ...batch, id: 2 });
    stopSecond();
    deliver({ ...batch, id: 3 });
    expect(subscriptions).toEqual([SEARCH_EVENT]);
    expect(first.map((p) => p.id)).toEqual([1]);
    expect(second.map((p) => p.id)).toEqual([2]);
  });
});
