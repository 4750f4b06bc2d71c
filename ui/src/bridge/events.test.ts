import { afterEach, describe, expect, it, vi } from 'vitest';
import { createServedTransport } from './served-transport';
import { createWindowTransport } from './window-transport';

describe('window events', () => {
  it('stops delivering to a removed handler, the others still called', () => {
    const fakeWindow = {} as Window;
    const transport = createWindowTransport(fakeWindow, { postMessage: async () => '{"ok":true,"value":null}' });
    const dispatch = (fakeWindow as unknown as { __clarovaEvent(n: string, p: unknown): void }).__clarovaEvent;
    const seen: string[] = [];
    // The first handler leaves while the first event is being delivered.
    const removeFirst = transport.subscribe('clarova://search', (_n, p) => {
      seen.push(`un:${String(p)}`);
      removeFirst();
    });
    transport.subscribe('clarova://search', (_n, p) => seen.push(`deux:${String(p)}`));
    dispatch('clarova://search', 1);
    dispatch('clarova://search', 2);
    expect(seen).toEqual(['un:1', 'deux:1', 'deux:2']);
  });
});

describe('served events', () => {
  /** A stand-in for the browser's event stream: records its listeners, delivers on demand. */
  class FakeEventSource {
    static last: FakeEventSource | null = null;
    listeners = new Map<string, ((event: { data: string }) => void)[]>();
    constructor(readonly url: string) {
      FakeEventSource.last = this;
    }
    addEventListener(name: string, listener: (event: { data: string }) => void) {
      this.listeners.set(name, [...(this.listeners.get(name) ?? []), listener]);
    }
    send(name: string, data: string) {
      for (const listener of this.listeners.get(name) ?? []) listener({ data });
    }
  }
  afterEach(() => vi.unstubAllGlobals());

  it('listens to the stream once per event and hands each payload to the handlers of the moment', () => {
    vi.stubGlobal('EventSource', FakeEventSource);
    const transport = createServedTransport('http://127.0.0.1:9', 'ab');
    const first: unknown[] = [];
    const second: unknown[] = [];
    const removeFirst = transport.subscribe('clarova://search', (_n, p) => first.push(p));
    const stream = FakeEventSource.last;
    if (stream === null) throw new Error('no event stream opened');
    expect(stream.url).toBe('http://127.0.0.1:9/events?token=ab');
    stream.send('clarova://search', '{"id":1}');
    removeFirst();
    const removeSecond = transport.subscribe('clarova://search', (_n, p) => second.push(p));
    stream.send('clarova://search', '{"id":2}');
    // A payload that is not JSON reaches no one.
    stream.send('clarova://search', 'pas du json');
    removeSecond();
    stream.send('clarova://search', '{"id":3}');
    expect(stream.listeners.get('clarova://search')).toHaveLength(1);
    expect(first).toEqual([{ id: 1 }]);
    expect(second).toEqual([{ id: 2 }]);
  });
});
