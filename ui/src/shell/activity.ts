// What the page as a whole is doing: the busy flag that keeps two long tasks (an analysis, a
// run, an undo) from starting together, and the latest progress the program reported.
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { PROGRESS_EVENT, listen } from '../bridge';
import type { ProgressEvent } from '../records';

export interface Activity {
  busy: boolean;
  setBusy(busy: boolean): void;
  /** The busy flag as it is now, for callbacks that outlive a render (timers, async steps). */
  isBusy(): boolean;
  progress: ProgressEvent | null;
  clearProgress(): void;
}

export function useActivity(): Activity {
  const [busy, setBusyState] = useState(false);
  const busyNow = useRef(false);
  const setBusy = useCallback((next: boolean) => {
    busyNow.current = next;
    setBusyState(next);
  }, []);
  const isBusy = useCallback(() => busyNow.current, []);

  const [progress, setProgress] = useState<ProgressEvent | null>(null);
  const pending = useRef<ProgressEvent | null>(null);
  const clearProgress = useCallback(() => {
    pending.current = null;
    setProgress(null);
  }, []);

  useEffect(() => {
    // Progress may come thousands of times a second: the screen takes the latest once a frame.
    let frame = 0;
    listen<ProgressEvent>(PROGRESS_EVENT, (payload) => {
      pending.current = payload && !String(payload.phase).endsWith('terminee') ? payload : null;
      if (frame === 0) {
        frame = requestAnimationFrame(() => {
          frame = 0;
          setProgress(pending.current);
        });
      }
    });
  }, []);

  return { busy, setBusy, isBusy, progress, clearProgress };
}
