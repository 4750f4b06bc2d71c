// A progress bar fed by the program's progress payloads: determinate with a known total,
// indeterminate otherwise, with the item being handled shown beneath.
import type { ProgressEvent } from '../records';
import { useTexts } from '../shell/context/texts';
import { progressView } from '../tidying/progress';

interface Props {
  /** What is being done, shown above the bar and naming it for assistive technologies. */
  phase: string;
  progress: ProgressEvent | null;
  /** The total to use when the payload carries none. */
  fallbackTotal?: number;
}

export function ProgressBar({ phase, progress, fallbackTotal = 0 }: Props) {
  const { tr } = useTexts();
  const view = progressView(tr, progress, fallbackTotal);
  const determinate = view.percent !== null;
  return (
    <div class="progress">
      <div class="progress-head">
        <span class="progress-phase">{phase}</span>
        <span class="progress-text">{view.text}</span>
      </div>
      <div
        class="progress-track"
        role="progressbar"
        aria-label={phase}
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={determinate ? (view.percent ?? 0) : undefined}
        aria-valuetext={view.text}
      >
        <div
          class={determinate ? 'progress-fill' : 'progress-fill progress-indeterminate'}
          style={determinate ? { width: `${view.percent}%` } : undefined}
        />
      </div>
      <p class="progress-label" title={view.label}>
        {view.label || '\u00a0'}
      </p>
    </div>
  );
}
