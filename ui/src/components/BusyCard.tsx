// A long task of the program under way (an analysis, a duplicate search): what it is, its
// progress, and the button that asks the program to stop it.
import type { ComponentChildren } from 'preact';
import { invoke } from '../bridge';
import type { ProgressEvent } from '../records';
import { usePage } from '../shell/context/page';
import { useTexts } from '../shell/context/texts';
import { ProgressBar } from './ProgressBar';

interface Props {
  /** What is being done, above the bar. */
  phase: string;
  progress: ProgressEvent | null;
  /** Shown between the busy mark and the bar (a title, a line of text). */
  children?: ComponentChildren;
}

export function BusyCard({ phase, progress, children }: Props) {
  const { tr } = useTexts();
  const { showError } = usePage();
  return (
    <section class="card busy-card" aria-busy="true">
      <span class="busy-mark" aria-hidden="true" />
      {children}
      <ProgressBar phase={phase} progress={progress} />
      <div class="busy-actions">
        <button type="button" class="button button-quiet" onClick={() => invoke('cancel_current').catch(showError)}>
          {tr.t('scan.arreter')}
        </button>
      </div>
    </section>
  );
}
