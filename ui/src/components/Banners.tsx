// The banners above every screen, in this order: recovery notes, a watched folder that
// changed, the last error, the last success (which the shell hides after a few seconds).
import { operationLabel } from '../format/names';
import { renderMsg } from '../i18n/render';
import type { Msg, OperationSummary } from '../records';
import { useActivity } from '../shell/context/activity';
import { useSession } from '../shell/context/session';
import { useTexts } from '../shell/context/texts';

export interface WatchNotice {
  path: string;
  changed_files: number;
}

const NOTES_SHOWN = 6;

interface Props {
  notes: Msg[];
  /** The operations the notes marked interrupted that can still be undone. */
  interrupted: OperationSummary[];
  onUndoInterrupted(op: OperationSummary): void;
  onCloseNotes(): void;
  watch: WatchNotice | null;
  onWatchLater(): void;
  error: string | null;
  onCloseError(): void;
  success: string | null;
}

export function Banners(props: Props) {
  const { tr, paths } = useTexts();
  const { startAnalysis } = useSession();
  const { busy } = useActivity();
  const { notes, watch, error, success } = props;
  return (
    <div class="banners">
      {notes.length > 0 ? (
        <section class="banner banner-alert" aria-labelledby="reprise-titre">
          <div class="banner-body">
            <h2 class="banner-title" id="reprise-titre">
              {tr.t('reprise.titre')}
            </h2>
            <p>{tr.t('reprise.texte')}</p>
            <ul class="banner-list">
              {notes.slice(0, NOTES_SHOWN).map((note, i) => (
                <li key={i}>{renderMsg(tr, note)}</li>
              ))}
            </ul>
            {props.interrupted.length > 0 ? (
              <ul class="banner-list recovered-list">
                {props.interrupted.map((op) => (
                  <li key={op.id} class="recovered">
                    <span>
                      {tr.plural(op.in_place, 'reprise.operationUn', 'reprise.operation', {
                        operation: operationLabel(tr, paths, op),
                      })}
                    </span>
                    <button
                      type="button"
                      class="button button-quiet button-small"
                      disabled={busy}
                      onClick={() => props.onUndoInterrupted(op)}
                    >
                      {tr.t('reprise.annuler')}
                    </button>
                  </li>
                ))}
              </ul>
            ) : null}
          </div>
          <button type="button" class="button button-quiet" onClick={props.onCloseNotes}>
            {tr.t('commun.fermer')}
          </button>
        </section>
      ) : null}
      {watch ? (
        <section class="banner banner-info" aria-live="polite">
          <div class="banner-body">
            <h2 class="banner-title">{tr.t('watch.titre', { dossier: paths.last(watch.path) })}</h2>
            <p>{tr.plural(watch.changed_files, 'watch.texteUn', 'watch.texte')}</p>
          </div>
          <div class="banner-actions">
            <button
              type="button"
              class="button button-primary"
              disabled={busy}
              onClick={() => startAnalysis(watch.path)}
            >
              {tr.t('watch.analyser')}
            </button>
            <button type="button" class="button button-quiet" onClick={props.onWatchLater}>
              {tr.t('watch.plusTard')}
            </button>
          </div>
        </section>
      ) : null}
      {error !== null ? (
        <section class="banner banner-danger" role="alert">
          <span class="banner-symbol" aria-hidden="true">
            !
          </span>
          <p class="banner-body">{error}</p>
          <button type="button" class="button button-quiet" onClick={props.onCloseError}>
            {tr.t('commun.fermer')}
          </button>
        </section>
      ) : null}
      <div aria-live="polite" class="banner-slot">
        {success !== null ? (
          <section class="banner banner-success" role="status">
            <span class="banner-symbol" aria-hidden="true">
              ✓
            </span>
            <p class="banner-body">{success}</p>
          </section>
        ) : null}
      </div>
    </div>
  );
}
