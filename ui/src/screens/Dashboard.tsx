// The dashboard: the three guarantees, one tile per tracked location with the number of loose
// items in it, the last operation that can be undone, and a line about the last five.
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { invoke } from '../bridge';
import { Badge } from '../components/Badge';
import { Card } from '../components/Card';
import { Icon } from '../components/Icon';
import { undoButtonKey } from '../format/kind-words';
import { ScreenHeader } from '../components/ScreenHeader';
import { locationName, operationLabel, operationStateKey, operationType } from '../format/names';
import type { PathText } from '../format/path';
import { formatRelative } from '../format/time';
import { askUndo, undoOperation, type UndoQuestion } from '../history/undo';
import type { Translator } from '../i18n/translate';
import type { Location, OperationSummary } from '../records';
import { useActivity } from '../shell/context/activity';
import { useLists } from '../shell/context/lists';
import { usePage } from '../shell/context/page';
import { useSession } from '../shell/context/session';
import { useTexts } from '../shell/context/texts';
import { operationCounts, operationTime, recentSummary } from '../tidying/operations';
import './dashboard.css';

const TILE_PATH_MAX = 42;
const RECENT_LIMIT = 5;

/** A path that may wrap after its separators rather than inside a folder name. */
function breakable(paths: PathText, path: string) {
  const parts = path.split(paths.separator);
  return parts.map((part, i) => (i < parts.length - 1 ? [`${part}${paths.separator}`, <wbr key={i} />] : part));
}

/** A tile's count: waiting for the program, failed, or the number of loose items. */
type Count = 'attente' | 'echec' | number;

/** Counts the loose items of each existing location, one location after the other. */
function useCounts(locations: readonly Location[], round: number): Record<string, Count> {
  const [counts, setCounts] = useState<Record<string, Count>>({});
  useEffect(() => {
    let stopped = false;
    const paths = locations.filter((l) => l.exists).map((l) => l.path);
    setCounts(Object.fromEntries(paths.map((p) => [p, 'attente' as Count])));
    (async () => {
      for (const path of paths) {
        if (stopped) return;
        let count: Count;
        try {
          const n = await invoke('count_sortable', { path });
          count = typeof n === 'number' && Number.isFinite(n) ? n : 'echec';
        } catch {
          count = 'echec';
        }
        if (stopped) return;
        setCounts((previous) => ({ ...previous, [path]: count }));
      }
    })();
    return () => {
      stopped = true;
    };
  }, [locations, round]);
  return counts;
}

function CountLine({ tr, count }: { tr: Translator; count: Count | undefined }) {
  if (count === undefined || count === 'echec') return <p class="tile-count" />;
  if (count === 'attente') return <p class="tile-count tile-count-waiting">{tr.t('ranger.comptage')}</p>;
  if (count === 0) return <p class="tile-count">{tr.t('ranger.enOrdre')}</p>;
  return <p class="tile-count">{tr.plural(count, 'ranger.compteUn', 'ranger.compte')}</p>;
}

function LocationTile({ location, count }: { location: Location; count: Count | undefined }) {
  const { tr, paths } = useTexts();
  const { startAnalysis } = useSession();
  const { busy } = useActivity();
  const name = locationName(tr, location);
  const inOrder = count === 0;
  const badges = [];
  if (location.exists && !location.writable) badges.push(<Badge tone="alert">{tr.t('locations.lectureSeule')}</Badge>);
  for (const risk of location.risks ?? []) {
    if (risk && typeof risk === 'object' && 'cloud-folder' in risk)
      badges.push(<Badge tone="primary">{risk['cloud-folder']}</Badge>);
  }
  const classes = ['tile'];
  if (inOrder) classes.push('tile-in-order');
  if (!location.exists) classes.push('tile-missing');
  return (
    <li>
      <button
        type="button"
        class={classes.join(' ')}
        disabled={busy || !location.exists}
        onClick={() => startAnalysis(location.path)}
        title={location.path}
      >
        <span class="tile-top">
          <span class={inOrder ? 'tile-icon tile-icon-done' : 'tile-icon'} aria-hidden="true">
            {inOrder ? '✓' : <Icon symbol="▤" />}
          </span>
          {badges.length > 0 ? <span class="badges">{badges}</span> : null}
        </span>
        <span class="tile-name">{name}</span>
        <span class="tile-path">{breakable(paths, paths.shorten(location.path, TILE_PATH_MAX))}</span>
        {location.exists ? (
          <CountLine tr={tr} count={count} />
        ) : (
          <p class="tile-count tile-count-missing">{tr.t('ranger.introuvable')}</p>
        )}
        {location.exists && !inOrder ? (
          <span class="tile-action" aria-hidden="true">
            {tr.t('ranger.action')} →
          </span>
        ) : null}
      </button>
    </li>
  );
}

function LastOperation({ op, onUndo, undoing }: { op: OperationSummary; onUndo(): void; undoing: boolean }) {
  const { tr, lang, paths } = useTexts();
  const { busy } = useActivity();
  const type = operationType(op);
  const showState = op.status === 'partially-undone' || op.status === 'interrupted';
  return (
    <Card
      id="derniere"
      title={tr.t('dashboard.derniereOp')}
      actions={
        <button type="button" class="button button-quiet" disabled={busy || undoing} onClick={onUndo}>
          <Icon symbol="↺" size={16} />
          {tr.t(undoButtonKey(type))}
        </button>
      }
    >
      <div class="last-op">
        <p class="last-op-title">
          <span>{operationLabel(tr, paths, op)}</span>
          {showState ? <Badge tone="alert">{tr.t(operationStateKey(op.status))}</Badge> : null}
        </p>
        <p class="last-op-meta">
          <span>{formatRelative(operationTime(op), lang, Date.now())}</span>
          {operationCounts(tr, op).map((part) => (
            <span key={part}>{part}</span>
          ))}
        </p>
      </div>
    </Card>
  );
}

export function Dashboard() {
  const { tr } = useTexts();
  const page = usePage();
  const { navigate, showError, showSuccess } = page;
  const { paths } = useTexts();
  const { locations } = useLists();
  const { setBusy, busy } = useActivity();
  const [round, setRound] = useState(0);
  const counts = useCounts(locations, round);
  const [last, setLast] = useState<OperationSummary | null>(null);
  const [recent, setRecent] = useState<OperationSummary[]>([]);
  const [undoing, setUndoing] = useState(false);

  const readOperations = useCallback(async () => {
    try {
      const [undoable, history] = await Promise.all([
        invoke('last_undoable'),
        invoke('history', { limit: RECENT_LIMIT }),
      ]);
      setLast(undoable ?? null);
      setRecent(Array.isArray(history) ? history : []);
    } catch (failure) {
      showError(failure);
    }
  }, [showError]);

  useEffect(() => {
    void readOperations();
  }, [readOperations]);

  // A task that ended while the dashboard was shown (an undo offered elsewhere on the page, by
  // the recovery banner say) may have changed what is in place: read and count again.
  const wasBusy = useRef(busy);
  useEffect(() => {
    if (wasBusy.current && !busy) {
      void readOperations();
      setRound((n) => n + 1);
    }
    wasBusy.current = busy;
  }, [busy, readOperations]);

  const undo = async () => {
    if (!last) return;
    const type = operationType(last);
    const question: UndoQuestion = { label: operationLabel(tr, paths, last), count: last.in_place, type };
    setUndoing(true);
    if (!(await askUndo(page, question))) {
      setUndoing(false);
      return;
    }
    const host = { invoke, translator: tr, setBusy, showSuccess, showError, showUndoing: page.showUndoing };
    await undoOperation(host, last.id, type, question);
    setUndoing(false);
    await readOperations();
    setRound((n) => n + 1);
  };

  return (
    <div class="screen">
      <ScreenHeader title={tr.t('ranger.titre')} subtitle={tr.t('ranger.sous')} />
      <ul class="guarantee-strip">
        {(['ranger.garantie1', 'ranger.garantie2', 'ranger.garantie3'] as const).map((key) => (
          <li key={key}>
            <span class="check" aria-hidden="true">
              ✓
            </span>
            {tr.t(key)}
          </li>
        ))}
      </ul>

      <ul class="tiles">
        {locations.map((location) => (
          <LocationTile key={location.path} location={location} count={counts[location.path]} />
        ))}
        <li>
          <button type="button" class="tile tile-add" onClick={() => navigate('emplacements')}>
            <span class="tile-icon tile-icon-add" aria-hidden="true">
              +
            </span>
            <span class="tile-name">{tr.t('ranger.ajouter')}</span>
            <span class="tile-path">{tr.t('ranger.ajouterTexte')}</span>
          </button>
        </li>
      </ul>

      {last ? <LastOperation op={last} onUndo={() => void undo()} undoing={undoing} /> : null}

      {recent.length > 0 ? (
        <p class="recent-summary">
          <span class="recent-summary-label">{tr.t('ranger.bilan')}</span>
          {recentSummary(tr, recent)}
        </p>
      ) : null}
    </div>
  );
}
