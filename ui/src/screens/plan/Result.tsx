// The end of a tidying: complete, partial or interrupted, where things went, what did not move
// and why, and the way back ("tout remettre comme avant").
import { useMemo, useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { Card } from '../../components/Card';
import { Icon } from '../../components/Icon';
import { planWords } from '../../format/kind-words';
import { operationLabel } from '../../format/names';
import { undoOperation } from '../../history/undo';
import { renderMsg } from '../../i18n/render';
import type { ExecutionResult, Msg, Plan } from '../../records';
import { useActivity } from '../../shell/context/activity';
import { useLists } from '../../shell/context/lists';
import { usePage } from '../../shell/context/page';
import { useSession } from '../../shell/context/session';
import { useTexts } from '../../shell/context/texts';
import { selectionTotals } from '../../tidying/entries';
import { buildGroups, groupColour, groupStats } from '../../tidying/groups';
import { placeName } from '../../tidying/place';
import { isPartial, notProcessed, resultTitleKey } from '../../tidying/result';
import './result.css';

/** A failure message names its entry in its parameters only; the list shows the name first. */
function messageLine(render: (m: Msg) => string, msg: Msg): string {
  const text = render(msg);
  const name = (msg.params ?? []).find((p) => Array.isArray(p) && p[0] === 'nom')?.[1];
  return name && !text.includes(name) ? `${name} — ${text}` : text;
}

export function Result({ plan, report }: { plan: Plan; report: ExecutionResult }) {
  const { tr, paths } = useTexts();
  const { showError, showSuccess, showUndoing } = usePage();
  const { favourites, categories, locations } = useLists();
  const { sends, finishTidying } = useSession();
  const { busy, setBusy } = useActivity();
  const [undoing, setUndoing] = useState(false);
  const selected = useMemo(() => selectionTotals(plan.entries).count, [plan]);
  const partial = isPartial(report, selected);
  const place = placeName(tr, paths, plan.location_path, locations);

  const destinations = useMemo(() => {
    const groups = buildGroups(paths, plan.entries, favourites, sends);
    const stats = groupStats(groups, plan.entries, new Uint8Array(plan.entries.length));
    return groups
      .map((group, i) => ({ group, count: stats[i].selected, colour: groupColour(group, categories, 'var(--gold)') }))
      .filter((d) => d.count > 0);
  }, [paths, plan, favourites, sends, categories]);

  const words = planWords(plan.kind);
  const text = [tr.plural(report.succeeded, ...words.doneText, { dossier: place })];
  if (report.skipped > 0 || report.failed > 0)
    text.push(tr.t('fin.partiel', { skip: report.skipped, ko: report.failed }));
  if (report.cancelled) {
    text.push(tr.plural(notProcessed(report, selected), 'fin.nonTraitesUn', 'fin.nonTraites'));
    text.push(tr.t('exec.interrompu'));
  }

  const open = () => {
    const path = destinations.length === 1 ? destinations[0].group.key : plan.destination_root;
    invoke('open_folder', { path }).catch(showError);
  };

  const putBack = async () => {
    setUndoing(true);
    const host = { invoke, translator: tr, setBusy, showSuccess, showError, showUndoing };
    const type = plan.kind ?? 'rangement';
    const shown = {
      label: operationLabel(tr, paths, { kind: type, location_path: plan.location_path }),
      count: report.succeeded,
      type,
    };
    const undone = await undoOperation(host, report.operation_id, type, shown);
    setUndoing(false);
    if (undone) finishTidying();
  };

  return (
    <div class="screen result-screen">
      <section class={partial ? 'card result-head result-partial' : 'card result-head'}>
        <span class={partial ? 'seal seal-partial' : 'seal seal-done'} aria-hidden="true">
          {partial ? '!' : '✓'}
        </span>
        <div>
          <h1 class="result-title">{tr.t(resultTitleKey(report, selected, words))}</h1>
          <p class="result-text">{text.join(' ')}</p>
        </div>
      </section>

      {!partial && destinations.length > 0 ? (
        <ul class="result-groups">
          {destinations.map(({ group, count, colour }) => (
            <li class="result-group" key={group.key} title={group.key}>
              <span class="dot" style={{ background: colour }} aria-hidden="true" />
              <span class="result-group-name">{`${group.favourite ? '★ ' : ''}${group.name}`}</span>
              <span class="result-group-count">{tr.plural(count, 'commun.elementsUn', 'commun.elements')}</span>
            </li>
          ))}
        </ul>
      ) : null}

      {report.errors.length > 0 ? (
        <Card id="non-deplaces" title={tr.t('exec.nonDeplaces')} class="card-alert">
          <ul class="message-list">
            {report.errors.map((msg, i) => (
              <li key={i}>{messageLine((m) => renderMsg(tr, m), msg)}</li>
            ))}
          </ul>
        </Card>
      ) : null}

      <div class="result-actions">
        <button type="button" class="button button-quiet" onClick={open}>
          {tr.t('fin.ouvrir')}
        </button>
        <button
          type="button"
          class="button button-quiet"
          disabled={busy || undoing || report.succeeded === 0}
          onClick={() => void putBack()}
        >
          <Icon symbol="↺" size={16} />
          {tr.t('fin.remettre')}
        </button>
        <button type="button" class="button button-primary" onClick={finishTidying}>
          {tr.t('fin.terminer')}
        </button>
      </div>
      <p class="result-note">{tr.t(words.undoable)}</p>
    </div>
  );
}
