// The sets of identical files, drawn as one list of fixed-height rows a window at a time: a
// heading per set, then its files with a check box for the quarantine, where each lives, its
// size and date, and the mark of the copy suggested to keep.
import { memo } from 'preact/compat';
import { useMemo, useRef } from 'preact/hooks';
import { Badge } from '../../components/Badge';
import { Icon } from '../../components/Icon';
import { useRowWindow } from '../../components/windowing';
import { duplicateRows, rowKey, type DuplicateRow } from '../../duplicates/rows';
import { nameCollator } from '../../format/name-order';
import type { PathText } from '../../format/path';
import { formatSize } from '../../format/size';
import { formatDate } from '../../format/time';
import type { Translator } from '../../i18n/translate';
import type { DuplicateReport } from '../../records';

/** Height of a row in pixels; the style sheet gives the rows the same height. */
export const ROW_HEIGHT = 58;
const PATH_MAX = 42;

interface RowProps {
  tr: Translator;
  paths: PathText;
  row: DuplicateRow;
  position: number;
  listSize: number;
  checked: boolean;
  disabled: boolean;
  onToggle(path: string, on: boolean): void;
}

function RowView({ tr, paths, row, position, listSize, checked, disabled, onToggle }: RowProps) {
  const placement = { top: `${position * ROW_HEIGHT}px` };
  if (row.kind === 'group') {
    const { group } = row;
    return (
      <li
        class={position === 0 ? 'duplicate-head duplicate-head-first' : 'duplicate-head'}
        style={placement}
        aria-setsize={listSize}
        aria-posinset={position + 1}
        title={group.hash}
      >
        <span class="duplicate-head-mark" aria-hidden="true">
          <Icon symbol="⧉" size={17} />
        </span>
        <span class="duplicate-head-count">
          {tr.plural(group.files.length, 'commun.elementsUn', 'commun.elements')}
        </span>
        <span class="duplicate-head-size">{formatSize(group.size, tr.lang)}</span>
      </li>
    );
  }
  const { file } = row;
  const id = `doublon-${position}`;
  return (
    <li class="duplicate-row" style={placement} aria-setsize={listSize} aria-posinset={position + 1}>
      <input
        id={id}
        type="checkbox"
        class="entry-check"
        aria-label={tr.t('duplicates.mettreEnQuarantaineLabel', { nom: file.name })}
        checked={checked}
        disabled={disabled}
        onChange={(event) => {
          onToggle(file.path, event.currentTarget.checked);
          // The box shows the selection, not the click: a refused tick (the last copy of a
          // set) stays unticked, and an accepted one is drawn again from the new selection.
          event.currentTarget.checked = checked;
        }}
      />
      <div class="entry-main">
        <label class="entry-name" for={id} title={file.path}>
          {file.name}
        </label>
        <p class="entry-meta">
          <span class="duplicate-path" title={file.path}>
            {paths.shorten(file.path, PATH_MAX)}
          </span>
          <span class="entry-size">{formatSize(file.size, tr.lang)}</span>
          <span>{formatDate(file.modified_ms, tr.lang)}</span>
        </p>
      </div>
      {file.keep_suggested ? <Badge tone="success">{tr.t('duplicates.aConserver')}</Badge> : null}
    </li>
  );
}

const Row = memo(RowView);

interface Props {
  tr: Translator;
  paths: PathText;
  report: DuplicateReport;
  selected: ReadonlySet<string>;
  disabled: boolean;
  onToggle(path: string, on: boolean): void;
}

export function DuplicateList({ tr, paths, report, selected, disabled, onToggle }: Props) {
  const rows = useMemo(() => duplicateRows(report, nameCollator(tr.lang)), [report, tr.lang]);
  const list = useRef<HTMLUListElement>(null);
  const range = useRowWindow(list, rows.length, ROW_HEIGHT);
  const drawn = [];
  for (let p = range.start; p < range.end; p += 1) {
    const row = rows[p];
    drawn.push(
      <Row
        key={rowKey(row)}
        tr={tr}
        paths={paths}
        row={row}
        position={p}
        listSize={rows.length}
        checked={row.kind === 'file' && selected.has(row.file.path)}
        disabled={disabled}
        onToggle={onToggle}
      />,
    );
  }
  return (
    <ul class="duplicate-list" ref={list} style={{ height: `${rows.length * ROW_HEIGHT}px` }}>
      {drawn}
    </ul>
  );
}
