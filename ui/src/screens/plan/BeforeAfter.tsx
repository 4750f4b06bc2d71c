// The before/after panel of the preview: the folder as it is (its first entries) and as it will
// be (the destination folders that receive selected entries). Clicking a destination filters
// the preview on it. Folds into a one-line summary once the user starts filtering.
import { useState } from 'preact/hooks';
import type { Translator } from '../../i18n/translate';
import type { PlanEntry } from '../../records';
import type { Group, GroupStats } from '../../tidying/groups';

const BEFORE_SHOWN = 5;
const AFTER_SHOWN = 6;

export interface AfterGroup {
  group: Group;
  stats: GroupStats;
  colour: string;
  isNew: boolean;
}

interface Props {
  tr: Translator;
  place: string;
  entries: readonly PlanEntry[];
  directories: number;
  leftInPlace: number;
  after: AfterGroup[];
  destination: string | null;
  collapsed: boolean;
  onExpand(): void;
  onCollapse(): void;
  onDestination(key: string): void;
}

function AfterItem({
  tr,
  item,
  active,
  onDestination,
}: {
  tr: Translator;
  item: AfterGroup;
  active: boolean;
  onDestination(key: string): void;
}) {
  const name = `${item.group.favourite ? '★ ' : ''}${item.group.name}`;
  return (
    <li>
      <button
        type="button"
        class="after-item"
        aria-pressed={active}
        title={tr.t('avantapres.filtrerSur', { nom: name })}
        onClick={() => onDestination(item.group.key)}
      >
        <span class="dot" style={{ background: item.colour }} aria-hidden="true" />
        <span class="after-name">{name}</span>
        {item.isNew ? <span class="after-new">{tr.t('avantapres.nouveau')}</span> : null}
        <span class="after-plus">+{tr.number(item.stats.selected)}</span>
      </button>
    </li>
  );
}

export function BeforeAfter(props: Props) {
  const { tr, place, entries, after, collapsed } = props;
  const [allShown, setAllShown] = useState(false);
  const local = after.filter((a) => !a.group.favourite);
  const favourites = after.filter((a) => a.group.favourite);

  if (collapsed) {
    return (
      <section class="card before-after before-after-folded">
        <p class="before-after-summary">
          {'▣ '}
          {place}
          {' → '}
          {tr.plural(after.length, 'avantapres.resumeUn', 'avantapres.resume')}
        </p>
        <button type="button" class="button button-quiet button-small" aria-expanded="false" onClick={props.onExpand}>
          {tr.t('apercu.afficher')}
        </button>
      </section>
    );
  }

  const rest = entries.length - BEFORE_SHOWN;
  const localShown = allShown ? local : local.slice(0, AFTER_SHOWN);
  return (
    <section class="card before-after" aria-label={`${tr.t('avantapres.avant')} / ${tr.t('avantapres.apres')}`}>
      <div class="before-after-columns">
        <div class="ba-column">
          <h2 class="ba-title">{tr.t('avantapres.avant')}</h2>
          <p class="ba-place">{`▣ ${place}`}</p>
          <ul class="ba-list">
            {entries.slice(0, BEFORE_SHOWN).map((e) => (
              <li key={e.source} class="ba-entry" title={e.source}>
                {`${e.kind === 'directory' ? '▰' : '▢'} ${e.name}`}
              </li>
            ))}
          </ul>
          {rest > 0 ? (
            <p class="ba-more">
              {tr.plural(rest, 'avantapres.etAutresUn', 'avantapres.etAutres')}
              {props.directories > 0
                ? ` (${tr.plural(props.directories, 'avantapres.dossiersUn', 'avantapres.dossiers')})`
                : ''}
            </p>
          ) : null}
          {props.leftInPlace > 0 ? <p class="ba-more">{tr.t('avantapres.laisses', { n: props.leftInPlace })}</p> : null}
        </div>
        <span class="ba-arrow" aria-hidden="true">
          →
        </span>
        <div class="ba-column">
          <h2 class="ba-title">{tr.t('avantapres.apres')}</h2>
          <p class="ba-place">{`▣ ${place}`}</p>
          <ul class="ba-list ba-groups">
            {localShown.map((item) => (
              <AfterItem
                key={item.group.key}
                tr={tr}
                item={item}
                active={props.destination === item.group.key}
                onDestination={props.onDestination}
              />
            ))}
          </ul>
          {local.length > AFTER_SHOWN ? (
            <button type="button" class="link-button" onClick={() => setAllShown(!allShown)}>
              {allShown
                ? tr.t('avantapres.reduire')
                : tr.plural(local.length - AFTER_SHOWN, 'avantapres.autresUn', 'avantapres.autres')}
            </button>
          ) : null}
          {favourites.length > 0 ? (
            <>
              <p class="ba-place ba-favourites">{tr.t('dest.favoris')}</p>
              <ul class="ba-list ba-groups">
                {favourites.map((item) => (
                  <AfterItem
                    key={item.group.key}
                    tr={tr}
                    item={item}
                    active={props.destination === item.group.key}
                    onDestination={props.onDestination}
                  />
                ))}
              </ul>
            </>
          ) : null}
        </div>
      </div>
      <button type="button" class="link-button ba-fold" aria-expanded="true" onClick={props.onCollapse}>
        {tr.t('apercu.masquer')}
      </button>
    </section>
  );
}
