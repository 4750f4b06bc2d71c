// One destination group of the preview: its check box, colour, name and counts, and its rows,
// drawn a window at a time. The check box acts on the group's entries that pass the filters.
import { memo } from 'preact/compat';
import { useEffect, useMemo, useRef } from 'preact/hooks';
import { formatSize } from '../../format/size';
import type { Translator } from '../../i18n/translate';
import type { PlanEntry } from '../../records';
import { useRowWindow } from '../../components/windowing';
import { currentDestination, type DestinationChoices } from '../../tidying/destinations';
import { namedIndexes, type Group, type GroupStats } from '../../tidying/groups';
import { checkState } from '../../tidying/selection';
import { EntryRow, ROW_HEIGHT } from './EntryRow';

export const ROWS_SHOWN = 40;
export const ROWS_SHOWN_FILTERING = 20;
export const ROWS_MORE = 40;

interface Props {
  tr: Translator;
  group: Group;
  /** A document-unique id for the group's list. */
  domId: string;
  stats: GroupStats;
  colour: string;
  entries: readonly PlanEntry[];
  /** The order of the rows, by name. */
  collator: Intl.Collator;
  passing: Uint8Array;
  filtering: boolean;
  open: boolean;
  /** Rows added by "voir la suite". */
  extra: number;
  /** Source path → favourite folder the user sent it to. */
  sends: Readonly<Record<string, string>>;
  childCounts: ReadonlyMap<string, number | null>;
  choices: DestinationChoices;
  rebuilding: boolean;
  onToggleOpen(key: string): void;
  onMore(key: string): void;
  onGroupCheck(indexes: number[], selected: boolean): void;
  onToggle(index: number, selected: boolean): void;
  onChoose(index: number, value: string): void;
}

function GroupRows(props: Props & { rows: number[] }) {
  const { rows, entries } = props;
  const list = useRef<HTMLUListElement>(null);
  const range = useRowWindow(list, rows.length, ROW_HEIGHT);
  const drawn = [];
  for (let p = range.start; p < range.end; p += 1) {
    const index = rows[p];
    const entry = entries[index];
    drawn.push(
      <EntryRow
        key={entry.source}
        tr={props.tr}
        entry={entry}
        index={index}
        position={p}
        listSize={rows.length}
        childCount={props.childCounts.get(entry.source) ?? null}
        destination={currentDestination(entry, props.sends)}
        choices={props.choices}
        rebuilding={props.rebuilding}
        onToggle={props.onToggle}
        onChoose={props.onChoose}
      />,
    );
  }
  return (
    <ul class="entry-list" id={props.domId} ref={list} style={{ height: `${rows.length * ROW_HEIGHT}px` }}>
      {drawn}
    </ul>
  );
}

function GroupSectionView(props: Props) {
  const { tr, group, stats, filtering, open, passing, entries, collator } = props;
  const state = checkState(stats.passingSelected, stats.passingSelectable);
  const box = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (box.current) box.current.indeterminate = state === 'indeterminate';
  }, [state]);

  // The group's passing entries by name, worked out only when its rows are shown.
  const passingRows = useMemo(
    () => (open ? namedIndexes(group, entries, collator).filter((i) => passing[i] === 1) : []),
    [open, group, entries, passing, collator],
  );
  const shown = Math.min(passingRows.length, (filtering ? ROWS_SHOWN_FILTERING : ROWS_SHOWN) + props.extra);
  const rows = shown === passingRows.length ? passingRows : passingRows.slice(0, shown);
  const remaining = passingRows.length - shown;

  const count = filtering
    ? tr.plural(stats.passing, 'commun.elementsUn', 'commun.elements')
    : tr.t('apercu.selection', {
        n: stats.selected,
        total: stats.total,
        taille: formatSize(stats.selectedSize, tr.lang),
      });
  const name = `${group.favourite ? '★ ' : ''}${group.name}`;

  return (
    <section class={open ? 'group group-open' : 'group'} aria-label={name}>
      <header class="group-head">
        <input
          ref={box}
          type="checkbox"
          class="group-check"
          aria-label={tr.t('apercu.cocherGroupe', { nom: name })}
          checked={state === 'checked'}
          disabled={props.rebuilding || stats.passingSelectable === 0}
          onChange={() => {
            const targets = group.indexes.filter((i) => passing[i] === 1);
            props.onGroupCheck(targets, state !== 'checked');
          }}
        />
        <button
          type="button"
          class="group-toggle"
          aria-expanded={open}
          aria-controls={open ? props.domId : undefined}
          title={group.key}
          onClick={() => props.onToggleOpen(group.key)}
        >
          <span class="dot" style={{ background: props.colour }} aria-hidden="true" />
          <span class="group-name">{name}</span>
          <span class="group-count">{count}</span>
          <span class="group-chevron" aria-hidden="true">
            {open ? '▴' : '▾'}
          </span>
        </button>
      </header>
      {open ? <GroupRows {...props} rows={rows} /> : null}
      {open && remaining > 0 ? (
        <button
          type="button"
          class="button button-quiet button-small group-more"
          onClick={() => props.onMore(group.key)}
        >
          {tr.t('apercu.voirSuite', { n: Math.min(remaining, ROWS_MORE) })}
        </button>
      ) : null}
    </section>
  );
}

export const GroupSection = memo(GroupSectionView);
