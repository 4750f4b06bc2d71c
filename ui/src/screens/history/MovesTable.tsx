// The moves of one operation as a table: the file and where it was, where it went, its size and
// its state (with the error that stopped it). Rows have a fixed height and only those in view
// are drawn, so that an operation of tens of thousands of moves opens at once.
import { useRef } from 'preact/hooks';
import { Badge } from '../../components/Badge';
import { useRowWindow } from '../../components/windowing';
import { formatSize } from '../../format/size';
import type { PathText } from '../../format/path';
import { moveLine } from '../../history/moves';
import { renderMsg } from '../../i18n/render';
import type { Translator } from '../../i18n/translate';
import type { MoveRecord } from '../../records';

/** Height of a row in pixels; the style sheet gives `.moves-row` the same height. */
export const ROW_HEIGHT = 68;

interface Props {
  tr: Translator;
  paths: PathText;
  domId: string;
  /** The moves, or null while they are being read. */
  moves: readonly MoveRecord[] | null;
}

export function MovesTable({ tr, paths, domId, moves }: Props) {
  const body = useRef<HTMLDivElement>(null);
  const count = moves?.length ?? 0;
  const range = useRowWindow(body, count, ROW_HEIGHT);
  if (moves === null) {
    return (
      <p class="empty moves-waiting" id={domId} role="status">
        {tr.t('commun.chargement')}
      </p>
    );
  }
  const rows = [];
  for (let p = range.start; p < range.end; p += 1) {
    const move = moves[p];
    const line = moveLine(paths, move);
    rows.push(
      <div class="moves-row" role="row" aria-rowindex={p + 2} key={line.id} style={{ top: `${p * ROW_HEIGHT}px` }}>
        <span class="moves-cell" role="cell">
          <span class="moves-name" title={move.source}>
            {line.name}
          </span>
          <span class="moves-path" title={move.source}>
            {line.source}
          </span>
        </span>
        <span class="moves-cell" role="cell">
          <span class="moves-path" title={move.destination}>
            {line.destination}
          </span>
          {line.left ? (
            <span class="moves-where" title={line.left.stillAt ?? undefined}>
              {line.left.stillAt !== null ? tr.t('history.toujoursA') : tr.t('history.introuvableDepuis')}
            </span>
          ) : null}
        </span>
        <span class="moves-cell moves-size" role="cell">
          {formatSize(line.size, tr.lang)}
        </span>
        <span class="moves-cell" role="cell">
          <Badge tone={line.tone}>{tr.t(line.stateKey)}</Badge>
          {line.left ? (
            <span class="moves-error moves-left" title={renderMsg(tr, line.left.reason)}>
              {renderMsg(tr, line.left.reason)}
            </span>
          ) : line.error !== null ? (
            <span class="moves-error" title={line.error}>
              {line.error}
            </span>
          ) : null}
        </span>
      </div>,
    );
  }
  return (
    <div class="moves-table" role="table" id={domId} aria-rowcount={count + 1}>
      <div role="rowgroup">
        <div class="moves-row moves-header" role="row" aria-rowindex={1}>
          <span role="columnheader">{tr.t('history.colFichier')}</span>
          <span role="columnheader">{tr.t('history.colVers')}</span>
          <span role="columnheader" class="moves-size">
            {tr.t('history.colTaille')}
          </span>
          <span role="columnheader">{tr.t('history.colEtat')}</span>
        </div>
      </div>
      <div role="rowgroup" class="moves-body" ref={body} style={{ height: `${count * ROW_HEIGHT}px` }}>
        {rows}
      </div>
    </div>
  );
}
