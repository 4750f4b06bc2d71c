import { describe, expect, it } from 'vitest';
import { whileBusy, type BusyFlag } from './while-busy';

/** A flag that records each change and what the task saw of it. */
function flag() {
  let busy = false;
  const changes: boolean[] = [];
  const value: BusyFlag = {
    isBusy: () => busy,
    setBusy: (next) => {
      busy = next;
      changes.push(next);
    },
  };
  return { value, changes, isBusy: () => busy };
}

describe('running a task while busy', () => {
  it('raises the flag for the whole task, lowers it after, and hands back its result', async () => {
    const f = flag();
    let seen: boolean | null = null;
    const result = await whileBusy(f.value, async () => {
      seen = f.isBusy();
      await Promise.resolve();
      return 42;
    });
    expect(seen).toBe(true);
    expect(result).toBe(42);
    expect(f.changes).toEqual([true, false]);
    expect(f.isBusy()).toBe(false);
  });

  it('lowers the flag when the task fails, and passes the failure on', async () => {
    const f = flag();
    await expect(
      whileBusy(f.value, async () => {
        throw { code: 'moteur.io', detail: 'disque', text: 'Erreur' };
      }),
    ).rejects.toEqual({ code: 'moteur.io', detail: 'disque', text: 'Erreur' });
    expect(f.changes).toEqual([true, false]);
  });

  it('lowers the flag when the task fails before its first pause', async () => {
    const f = flag();
    const task = () => {
      throw new Error('tout de suite');
    };
    await expect(whileBusy(f.value, task as () => Promise<never>)).rejects.toThrow('tout de suite');
    expect(f.isBusy()).toBe(false);
  });

  it('keeps the flag raised until the task has really ended', async () => {
    const f = flag();
    let finish!: () => void;
    const running = whileBusy(f.value, () => new Promise<void>((resolve) => (finish = resolve)));
    await Promise.resolve();
    expect(f.isBusy()).toBe(true);
    finish();
    await running;
    expect(f.isBusy()).toBe(false);
  });
});
