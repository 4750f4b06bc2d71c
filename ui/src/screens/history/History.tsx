// The history screen: the recent operations of the journal, newest first, each with its state,
// date, place and counts; its moves on demand; and undo for those that can still be undone.
import { useEffect, useRef, useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { Badge } from '../../components/Badge';
import { EmptyState } from '../../components/EmptyState';
import { Icon } from '../../components/Icon';
import { OutcomeSlot } from '../../components/OutcomeSlot';
import { ScreenHeader } from '../../components/ScreenHeader';
import { PLACE_ATTRIBUTE } from '../../shell/outcome';
import { createHistory, type HistoryHost } from '../../history/history-state';
import { operationLabel, operationType } from '../../format/names';
import { operationCard } from '../../history/operations';
import type { MoveRecord, OperationSummary } from '../../records';
import { useActivity } from '../../shell/context/activity';
import { usePage } from '../../shell/context/page';
import { useTexts } from '../../shell/context/texts';
import { useStoreState } from '../../state/use-store';
import { MovesTable } from './MovesTable';
import './history.css';

function OperationCardView({
  op,
  index,
  open,
  moves,
  undoing,
  onToggle,
  onUndo,
}: {
  op: OperationSummary;
  index: number;
  open: boolean;
  moves: readonly MoveRecord[] | null;
  undoing: boolean;
  onToggle(): void;
  onUndo(): void;
}) {
  const { tr, paths } = useTexts();
  const { busy } = useActivity();
  const card = operationCard(tr, paths, op);
  const titleId = `operation-${index}-titre`;
  const tableId = `operation-${index}-mouvements`;
  return (
    <li>
      <article
        class="card history-card"
        aria-labelledby={titleId}
        data-operation={op.id}
        {...{ [PLACE_ATTRIBUTE]: `operation-${op.id}` }}
      >
        <header class="history-card-head">
          <h2 class="history-label" id={titleId}>
            {card.label}
          </h2>
          <Badge tone={card.tone}>{tr.t(card.stateKey)}</Badge>
        </header>
        <p class="history-meta">
          <span>{card.date}</span>
          <span class="history-place" title={op.location_path}>
            {card.place}
          </span>
        </p>
        <p class="history-counts">
          {card.counts.map((part) => (
            <span key={part}>{part}</span>
          ))}
        </p>
        <div class="history-actions">
          <button
            type="button"
            class="button button-quiet button-small history-detail"
            aria-expanded={open}
            aria-controls={open ? tableId : undefined}
            onClick={onToggle}
          >
            {tr.t('history.detail')}
          </button>
          {card.undoable ? (
            <button
              type="button"
              class="button button-quiet button-small history-undo"
              disabled={busy || undoing}
              onClick={onUndo}
            >
              <Icon symbol="↺" size={16} />
              {tr.t('history.annuler')}
            </button>
          ) : null}
        </div>
        <OutcomeSlot place={`operation-${op.id}`} />
        {open ? <MovesTable tr={tr} paths={paths} domId={tableId} moves={moves} /> : null}
      </article>
    </li>
  );
}

export function History() {
  const { tr, paths } = useTexts();
  const { showError, showSuccess, confirmUndo, showUndoing } = usePage();
  const { isBusy, setBusy } = useActivity();
  const hostNow = (): HistoryHost => ({
    invoke,
    translator: tr,
    isBusy,
    setBusy,
    showSuccess,
    showError,
    confirmUndo,
    showUndoing,
  });
  const host = useRef<HistoryHost>(hostNow());
  host.current = hostNow();
  const [history] = useState(() => createHistory(() => host.current));
  const state = useStoreState(history);

  useEffect(() => {
    void history.load();
  }, [history]);

  const operations = state.operations;
  return (
    <div class="screen history-screen">
      <ScreenHeader title={tr.t('history.titre')} subtitle={tr.t('history.sous')} />
      {operations === null ? null : operations.length === 0 ? (
        <EmptyState id="historique-vide" title={tr.t('history.vide')} text={tr.t('history.videTexte')} />
      ) : (
        <ul class="history-list">
          {operations.map((op, i) => (
            <OperationCardView
              key={op.id}
              op={op}
              index={i}
              open={op.id in state.details}
              moves={state.details[op.id] ?? null}
              undoing={state.undoing !== null}
              onToggle={() => void history.toggleDetail(op.id)}
              onUndo={() =>
                void history.undo(op, {
                  label: operationLabel(tr, paths, op),
                  count: op.in_place,
                  type: operationType(op),
                })
              }
            />
          ))}
        </ul>
      )}
    </div>
  );
}
