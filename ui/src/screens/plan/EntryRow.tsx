// One row of the preview: check box, kind, name, size or content, badges and destination menu.
// Rows have a fixed height so that long groups can be drawn a window at a time.
import { memo } from 'preact/compat';
import { Badge } from '../../components/Badge';
import { Icon } from '../../components/Icon';
import { formatSize } from '../../format/size';
import { renderMsg } from '../../i18n/render';
import type { Translator } from '../../i18n/translate';
import type { PlanEntry } from '../../records';
import type { DestinationChoices } from '../../tidying/destinations';
import { isBlocked } from '../../tidying/entries';
import { DestinationMenu } from './DestinationMenu';

/** Height of a row in pixels; the style sheet gives `.entry-row` the same height. */
export const ROW_HEIGHT = 60;

/** Collision warnings are told by the renamed badge and the banner, not once more per row. */
const COLLISION_WARNING = /^avert\.collision/;

interface Props {
  tr: Translator;
  entry: PlanEntry;
  index: number;
  /** Position of the row in its list, for placement and for assistive technologies. */
  position: number;
  listSize: number;
  childCount: number | null;
  destination: string;
  choices: DestinationChoices;
  rebuilding: boolean;
  onToggle(index: number, selected: boolean): void;
  onChoose(index: number, value: string): void;
}

function EntryRowView(props: Props) {
  const { tr, entry, index, position, childCount, rebuilding } = props;
  const blocked = isBlocked(entry);
  const directory = entry.kind === 'directory';
  const badges = [];
  if (entry.final_name !== entry.name) {
    badges.push(<Badge tone="primary">{tr.t('apercu.renomme', { nom: String(entry.final_name) })}</Badge>);
  }
  if (blocked) badges.push(<Badge tone="alert">{tr.t('mouvement.skipped')}</Badge>);
  for (const warning of entry.warnings ?? []) {
    if (!COLLISION_WARNING.test(String(warning.code)))
      badges.push(<Badge tone="alert">{renderMsg(tr, warning)}</Badge>);
  }
  const detail = directory
    ? childCount !== null
      ? tr.t('scan.contient', { n: childCount })
      : ''
    : formatSize(entry.size, tr.lang);
  const checkboxId = `entree-${index}`;
  return (
    <li
      class={blocked ? 'entry-row entry-row-blocked' : 'entry-row'}
      style={{ top: `${position * ROW_HEIGHT}px` }}
      aria-setsize={props.listSize}
      aria-posinset={position + 1}
    >
      <input
        id={checkboxId}
        type="checkbox"
        class="entry-check"
        checked={entry.selected === true && !blocked}
        disabled={blocked || rebuilding}
        onChange={(event) => props.onToggle(index, event.currentTarget.checked)}
      />
      <span class={directory ? 'entry-kind entry-kind-dir' : 'entry-kind'} aria-hidden="true">
        <Icon symbol={directory ? '▰' : '▢'} size={17} />
      </span>
      <div class="entry-main">
        <label class="entry-name" for={checkboxId} title={entry.source}>
          {entry.name}
        </label>
        <p class="entry-meta">
          {detail ? <span class="entry-size">{detail}</span> : null}
          {badges}
        </p>
      </div>
      <DestinationMenu
        tr={tr}
        choices={props.choices}
        value={props.destination}
        label={tr.t('apercu.deplacerVers', { nom: entry.name })}
        disabled={rebuilding}
        onChoose={(value) => props.onChoose(index, value)}
      />
    </li>
  );
}

export const EntryRow = memo(EntryRowView);
