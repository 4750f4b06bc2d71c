// Where a card shows the outcome of an action started inside it: the error or the success,
// announced by its live region and brought into view, replaced by the next outcome.
import { useEffect, useRef } from 'preact/hooks';
import { useOutcome } from '../shell/context/outcome';
import { useTexts } from '../shell/context/texts';

export function OutcomeSlot({ place }: { place: string }) {
  const outcome = useOutcome();
  const { tr } = useTexts();
  const shown = useRef<HTMLDivElement>(null);
  const register = outcome?.register;
  useEffect(() => register?.(place), [register, place]);
  const error = outcome?.outcomes.error?.place === place ? outcome.outcomes.error : null;
  const success = outcome?.outcomes.success?.place === place ? outcome.outcomes.success : null;
  const key = error ?? success;
  useEffect(() => {
    if (key) shown.current?.scrollIntoView?.({ block: 'nearest' });
  }, [key]);
  return (
    <div class="outcome-slot" aria-live="polite" ref={shown}>
      {error && outcome ? (
        <div class="outcome outcome-danger" role="alert">
          <span class="banner-symbol" aria-hidden="true">
            !
          </span>
          <p class="outcome-text">{outcome.render(error.value)}</p>
          <button type="button" class="button button-quiet button-small" onClick={outcome.closeError}>
            {tr.t('commun.fermer')}
          </button>
        </div>
      ) : success ? (
        <div class="outcome outcome-success" role="status">
          <span class="banner-symbol" aria-hidden="true">
            ✓
          </span>
          <p class="outcome-text">{success.text}</p>
        </div>
      ) : null}
    </div>
  );
}
