// The banner after an action on search results: what happened (success tone, or alert when
// something failed or was left aside), the first errors, and the way back.
import { Icon } from '../../components/Icon';
import type { Translator } from '../../i18n/translate';
import { actionErrors, actionText, actionTone, canUndo, type ActionReport } from '../../search/action-result';

interface Props {
  tr: Translator;
  action: ActionReport;
  undoing: boolean;
  busy: boolean;
  onUndo(): void;
  onClose(): void;
}

export function ActionBanner({ tr, action, undoing, busy, onUndo, onClose }: Props) {
  const tone = actionTone(action.report);
  const errors = actionErrors(tr, action.report);
  return (
    <section class={`banner banner-${tone} action-banner`} role="status" data-action={action.kind}>
      <span class="banner-symbol" aria-hidden="true">
        {tone === 'success' ? '✓' : '!'}
      </span>
      <div class="banner-body">
        <p class="action-text">{actionText(tr, action)}</p>
        {errors.length > 0 ? (
          <ul class="banner-list">
            {errors.map((text, i) => (
              <li key={i}>{text}</li>
            ))}
          </ul>
        ) : null}
      </div>
      <div class="banner-actions">
        <button
          type="button"
          class="button button-quiet"
          name="remettre"
          disabled={!canUndo(action.report) || undoing || busy}
          onClick={onUndo}
        >
          <Icon symbol="↺" size={16} />
          {tr.t('fin.remettre')}
        </button>
        <button type="button" class="button button-quiet" disabled={undoing} onClick={onClose}>
          {tr.t('commun.fermer')}
        </button>
      </div>
    </section>
  );
}
