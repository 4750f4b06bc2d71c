// One search result: check box, kind, name (full path as tooltip), parent folder, size, age,
// and the buttons to show it in its folder or rename it (a double click also renames).
import { memo } from 'preact/compat';
import { Icon } from '../../components/Icon';
import type { PathText } from '../../format/path';
import { formatSize } from '../../format/size';
import { formatRelative } from '../../format/time';
import type { Translator } from '../../i18n/translate';
import type { SearchHit } from '../../search/records';

const PARENT_MAX = 60;

interface Props {
  tr: Translator;
  paths: PathText;
  hit: SearchHit;
  index: number;
  selected: boolean;
  now: number;
  disabled: boolean;
  onSelect(path: string, on: boolean): void;
  onReveal(hit: SearchHit): void;
  onRename(hit: SearchHit): void;
}

function ResultRowView({ tr, paths, hit, index, selected, now, disabled, onSelect, onReveal, onRename }: Props) {
  const directory = hit.kind === 'directory';
  const id = `resultat-${index}`;
  return (
    <li class="hit-row" data-path={hit.path} onDblClick={() => !disabled && onRename(hit)}>
      <input
        id={id}
        type="checkbox"
        class="entry-check"
        checked={selected}
        title={tr.t('search.selectionner', { nom: hit.name })}
        onChange={(e) => onSelect(hit.path, e.currentTarget.checked)}
      />
      <span class={directory ? 'entry-kind entry-kind-dir' : 'entry-kind'} aria-hidden="true">
        <Icon symbol={directory ? '▰' : '▢'} size={17} />
      </span>
      <div class="hit-main">
        <label class="hit-name" for={id} title={hit.path}>
          {hit.name}
        </label>
        <p class="hit-meta">
          <span class="hit-parent" title={hit.parent}>
            {paths.shorten(hit.parent, PARENT_MAX)}
          </span>
          {directory ? null : <span>{formatSize(hit.size, tr.lang)}</span>}
          <span>{formatRelative(hit.modified_ms, tr.lang, now)}</span>
        </p>
      </div>
      <div class="hit-actions">
        <button
          type="button"
          class="button button-quiet button-small"
          name="ouvrirEmplacement"
          aria-label={`${tr.t('search.ouvrirEmplacement')} — ${hit.name}`}
          onClick={() => onReveal(hit)}
        >
          {tr.t('search.ouvrirEmplacement')}
        </button>
        <button
          type="button"
          class="button button-quiet button-small"
          name="renommer"
          aria-label={`${tr.t('search.renommer')} — ${hit.name}`}
          disabled={disabled}
          onClick={() => onRename(hit)}
        >
          {tr.t('search.renommer')}
        </button>
      </div>
    </li>
  );
}

export const ResultRow = memo(ResultRowView);
