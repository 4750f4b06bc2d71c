// The preview of a send to a favourite: each item, where it will land and under which name
// (renamed when the name is taken there), the items refused and why, and the button that sends.
import { Badge } from '../../components/Badge';
import { renderMsg } from '../../i18n/render';
import type { Favourite, Plan } from '../../records';
import { favouriteName } from '../../search/favourite-name';
import { sendTitle } from '../../search/send';
import { useActivity } from '../../shell/context/activity';
import { useTexts } from '../../shell/context/texts';
import { selectionTotals } from '../../tidying/entries';
import { Panel } from './Panel';

const SOURCE_MAX = 48;

interface Props {
  plan: Plan;
  favourite: Favourite;
  running: boolean;
  onSend(): void;
  onClose(): void;
}

export function SendPanel({ plan, favourite, running, onSend, onClose }: Props) {
  const { tr, paths } = useTexts();
  const { busy } = useActivity();
  const name = favouriteName(paths, favourite);
  const count = selectionTotals(plan.entries).count;
  return (
    <Panel id="envoi" title={sendTitle(tr, paths, plan, favourite)} onClose={onClose} locked={running} wide>
      <div class="panel-body">
        <ul class="send-list">
          {plan.entries.map((entry) => (
            <li key={entry.id} class="send-line">
              <span class="send-source" title={entry.source}>
                {paths.shorten(entry.source, SOURCE_MAX)}
              </span>
              <span class="send-arrow" aria-hidden="true">
                →
              </span>
              <span
                class="send-target"
                title={entry.destination}
              >{`★ ${name}${paths.separator}${entry.final_name}`}</span>
              {entry.collision || entry.final_name !== entry.name ? (
                <Badge tone="primary">{tr.t('apercu.renomme', { nom: entry.final_name })}</Badge>
              ) : null}
            </li>
          ))}
          {plan.blocked.map((entry) => (
            <li key={`bloque:${entry.id}`} class="send-line send-line-blocked">
              <span class="send-blocked-mark" aria-hidden="true">
                ✕
              </span>
              <span class="send-source" title={entry.source}>
                {paths.shorten(entry.source, SOURCE_MAX)}
              </span>
              <span class="send-reason">{entry.blocked ? renderMsg(tr, entry.blocked) : ''}</span>
            </li>
          ))}
        </ul>
        <div class="panel-foot">
          <span class="panel-summary" />
          <button type="button" class="button button-quiet" disabled={running} onClick={onClose}>
            {tr.t('commun.annuler')}
          </button>
          <button
            type="button"
            class="button button-primary"
            disabled={count === 0 || running || busy}
            onClick={onSend}
          >
            {tr.t('search.envoyerMaintenant')}
          </button>
        </div>
      </div>
    </Panel>
  );
}
