import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { afterPause, type Outcome } from './after-pause';

describe('requests after a pause', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('sends only the last request, once the pause has passed since it', async () => {
    const pause = afterPause(120);
    const sent: string[] = [];
    const delivered: Outcome<string>[] = [];
    for (const name of ['r', 'ra', 'rap']) {
      pause.ask(
        async () => {
          sent.push(name);
          return name.toUpperCase();
        },
        (o) => delivered.push(o),
      );
      await vi.advanceTimersByTimeAsync(119);
    }
    expect(sent).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(sent).toEqual(['rap']);
    expect(delivered).toEqual([{ ok: true, value: 'RAP' }]);
  });

  it('drops a late answer once a newer request was made, and delivers failures of the latest', async () => {
    const pause = afterPause(100);
    let answerSlow: (value: string) => void = () => undefined;
    const delivered: Outcome<string>[] = [];
    pause.ask(
      () => new Promise<string>((resolve) => (answerSlow = resolve)),
      (o) => delivered.push(o),
    );
    await vi.advanceTimersByTimeAsync(100);
    pause.ask(
      () => Promise.reject({ code: 'moteur.notFound', detail: '/x', text: 'x' }),
      (o) => delivered.push(o),
    );
    answerSlow('trop tard');
    await vi.advanceTimersByTimeAsync(100);
    expect(delivered).toEqual([{ ok: false, error: { code: 'moteur.notFound', detail: '/x', text: 'x' } }]);
  });

  it('forgets everything when dropped', async () => {
    const pause = afterPause(100);
    const sent: number[] = [];
    const delivered: unknown[] = [];
    pause.ask(
      async () => sent.push(1),
      (o) => delivered.push(o),
    );
    pause.drop();
    await vi.advanceTimersByTimeAsync(500);
    expect(sent).toEqual([]);

    let answer: (v: string) => void = () => undefined;
    pause.ask(
      () => new Promise<string>((resolve) => (answer = resolve)),
      (o) => delivered.push(o),
    );
    await vi.advanceTimersByTimeAsync(100);
    pause.drop();
    answer('x');
    await vi.advanceTimersByTimeAsync(0);
    expect(delivered).toEqual([]);
  });
});
