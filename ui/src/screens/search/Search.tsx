// The search screen: find files and folders by name in the places the user keeps things, see
// the results arrive while the search walks, and act on them — show one in its folder, rename
// one or several, send them to a favourite, or create a new folder or file. Where it looks is
// use-search-places.ts; what it does with the results, and the banner after, use-search-actions.ts.
import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { invoke, listen, SEARCH_EVENT } from '../../bridge';
import { Icon } from '../../components/Icon';
import { ScreenHeader } from '../../components/ScreenHeader';
import type { ExecutionResult } from '../../records';
import { singleFolder } from '../../search/places';
import { buildQuery, EMPTY_FORM, type SearchForm } from '../../search/query';
import type { SearchEvent, SearchHit } from '../../search/records';
import {
  moreCount,
  nameCollator,
  pruneSelection,
  selectedHits,
  selectShown,
  SHOWN_STEP,
  sortHits,
  toggleSelection,
} from '../../search/results';
import { createSearchRunner, IDLE, type SearchRunner, type SearchState } from '../../search/runner';
import { foundNothing, statusLine } from '../../search/status';
import { useActivity } from '../../shell/context/activity';
import { revealFailure } from '../../search/reveal';
import { foundLocations, useLists } from '../../shell/context/lists';
import { usePage } from '../../shell/context/page';
import { useTexts } from '../../shell/context/texts';
import { ActionBanner } from './ActionBanner';
import { CreatePanel } from './CreatePanel';
import { PlaceMenu } from './PlaceMenu';
import { RenamePanel } from './RenamePanel';
import { ResultRow } from './ResultRow';
import { SearchFilters } from './SearchFilters';
import { SelectionBar } from './SelectionBar';
import { SendPanel } from './SendPanel';
import { useSearchActions } from './use-search-actions';
import { useSearchPlaces } from './use-search-places';
import './search.css';

export function Search() {
  const { tr, paths } = useTexts();
  const { locations: tracked, favourites } = useLists();
  const locations = useMemo(() => foundLocations(tracked), [tracked]);
  const { showError } = usePage();
  const { busy } = useActivity();

  const [form, setForm] = useState<SearchForm>(EMPTY_FORM);
  const [filtersOpen, setFiltersOpen] = useState(false);
  const [search, setSearch] = useState<SearchState>(IDLE);
  const [shown, setShown] = useState({ number: 0, count: SHOWN_STEP });
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const searchBox = useRef<HTMLInputElement>(null);

  useEffect(() => {
    searchBox.current?.focus();
  }, []);

  const places = useSearchPlaces();
  const { roots } = places;
  const rootsKey = roots.join('\n');

  // What callbacks that outlive a render read: the latest form, roots, translator and banners.
  const latest = useRef({ form, roots, tr, showError });
  latest.current = { form, roots, tr, showError };
  const currentQuery = useCallback(() => buildQuery(latest.current.form, latest.current.roots, Date.now()), []);

  const runner = useRef<SearchRunner | null>(null);
  runner.current ??= createSearchRunner({
    search: (query, id) => invoke('search_files', { query, id }),
    cancel: () => invoke('cancel_search'),
    sort: (hits) => sortHits(hits, nameCollator(latest.current.tr.lang)),
    onState: setSearch,
    onError: (error) => latest.current.showError(error),
  });

  useEffect(() => {
    const stop = listen<SearchEvent>(SEARCH_EVENT, (payload) => runner.current?.event(payload));
    return () => {
      stop();
      runner.current?.dispose();
    };
  }, []);

  // Every change of the form or of the places searched: a new search after the pause.
  useEffect(() => {
    runner.current?.change(currentQuery());
  }, [form, rootsKey]);

  // The selection keeps only what the list still holds: shown so from the render in which the
  // list changes (the bar never counts rows that are gone), and stored so once it has.
  const shownSelection = useMemo(() => pruneSelection(selected, search.hits), [selected, search.hits]);
  useEffect(() => {
    setSelected((current) => pruneSelection(current, search.hits));
  }, [search.hits]);

  const rerun = useCallback(() => runner.current?.runNow(currentQuery()), [currentQuery]);
  const actions = useSearchActions(rerun);
  const { panel, openPanel } = actions;

  const change = (part: Partial<SearchForm>) => setForm((current) => ({ ...current, ...part }));

  const shownCount = Math.min(search.hits.length, shown.number === search.number ? shown.count : SHOWN_STEP);
  const visible = search.hits.slice(0, shownCount);
  const more = moreCount(search.hits.length, shownCount);
  // Ages are told from one moment per search, so that a new batch redraws only the new rows.
  const now = useMemo(() => Date.now(), [search.number, search.status]);

  const onSelect = useCallback(
    (path: string, on: boolean) => setSelected((current) => toggleSelection(current, path, on)),
    [],
  );
  const onReveal = useCallback((hit: SearchHit) => {
    invoke('reveal_path', { path: hit.path }).catch((failure) =>
      latest.current.showError(revealFailure(latest.current.tr, hit, failure)),
    );
  }, []);
  const onRename = useCallback((hit: SearchHit) => openPanel({ kind: 'rename', items: [hit] }), [openPanel]);

  const status = statusLine(tr, search);
  const startFolder = singleFolder(places.place) ?? '';

  return (
    <div class="screen search-screen">
      <ScreenHeader title={tr.t('search.titre')} subtitle={tr.t('search.sous')} />

      {actions.banner ? (
        <ActionBanner
          tr={tr}
          action={actions.banner}
          undoing={actions.undoing}
          busy={busy}
          onUndo={() => void actions.undo()}
          onClose={actions.closeBanner}
        />
      ) : null}

      <section class="card search-card" aria-label={tr.t('search.label')}>
        <div class="search-line">
          <label class="search-box">
            <span class="visually-hidden">{tr.t('search.label')}</span>
            <span class="search-symbol" aria-hidden="true">
              <Icon symbol="⌕" size={17} />
            </span>
            <input
              ref={searchBox}
              class="search-input"
              type="search"
              name="recherche"
              placeholder={tr.t('search.placeholder')}
              value={form.text}
              spellcheck={false}
              autoComplete="off"
              onInput={(event) => change({ text: event.currentTarget.value })}
              onKeyDown={(event) => {
                if (event.key === 'Escape') {
                  event.preventDefault();
                  change({ text: '' });
                }
              }}
            />
          </label>
          <button type="button" class="button button-quiet" name="creer" onClick={() => openPanel({ kind: 'create' })}>
            {tr.t('create.bouton')}
          </button>
        </div>
        <div class="search-line">
          <PlaceMenu
            tr={tr}
            paths={paths}
            place={places.place}
            locations={locations}
            favourites={favourites}
            home={places.home}
            picked={places.picked}
            onChoose={(value) => void places.choose(value)}
          />
          <button
            type="button"
            class="button button-quiet"
            name="filtres"
            aria-expanded={filtersOpen}
            aria-controls="filtres-recherche"
            onClick={() => setFiltersOpen((open) => !open)}
          >
            {tr.t('search.filtres')}
          </button>
        </div>
        {filtersOpen ? <SearchFilters tr={tr} form={form} onChange={change} /> : null}
      </section>

      {status !== null ? (
        <div class="search-status" role="status">
          <p>{status}</p>
          {search.status === 'searching' ? (
            <button
              type="button"
              class="button button-quiet button-small"
              name="arreter"
              onClick={() => runner.current?.stop()}
            >
              {tr.t('search.arreter')}
            </button>
          ) : null}
        </div>
      ) : null}

      {search.status === 'idle' ? (
        <section class="card empty-state search-empty">
          <h2 class="empty-state-title">{tr.t('search.vide')}</h2>
          <p class="card-text">{tr.t('search.videTexte')}</p>
        </section>
      ) : foundNothing(search) ? (
        <section class="card empty-state search-empty">
          <h2 class="empty-state-title">{tr.t('search.aucun')}</h2>
          <p class="card-text">{tr.t('search.aucunTexte')}</p>
        </section>
      ) : null}

      {search.hits.length > 0 ? (
        <section class="card hit-card">
          <div class="hit-head">
            <button
              type="button"
              class="button button-quiet button-small"
              name="toutSelectionner"
              onClick={() => setSelected((current) => selectShown(current, search.hits, shownCount))}
            >
              {tr.t('search.toutSelectionner')}
            </button>
          </div>
          <ul class="hit-list">
            {visible.map((hit, i) => (
              <ResultRow
                key={hit.path}
                tr={tr}
                paths={paths}
                hit={hit}
                index={i}
                selected={shownSelection.has(hit.path)}
                now={now}
                disabled={busy}
                onSelect={onSelect}
                onReveal={onReveal}
                onRename={onRename}
              />
            ))}
          </ul>
          {more > 0 ? (
            <button
              type="button"
              class="button button-quiet hit-more"
              name="voirPlus"
              onClick={() => setShown({ number: search.number, count: shownCount + more })}
            >
              {tr.t('search.voirPlus', { n: more })}
            </button>
          ) : null}
        </section>
      ) : null}

      {shownSelection.size > 0 ? (
        <SelectionBar
          tr={tr}
          paths={paths}
          count={shownSelection.size}
          favourites={favourites}
          disabled={busy}
          onRename={() => openPanel({ kind: 'rename', items: selectedHits(selected, search.hits) })}
          onSend={(value) =>
            void actions.send(
              selectedHits(selected, search.hits).map((h) => h.path),
              value,
            )
          }
          onClear={() => setSelected(new Set())}
        />
      ) : null}

      {panel?.kind === 'rename' ? (
        <RenamePanel
          items={panel.items}
          onClose={() => openPanel(null)}
          onDone={(report: ExecutionResult) => actions.finished({ kind: 'renommage', report })}
        />
      ) : null}
      {panel?.kind === 'send' ? (
        <SendPanel
          plan={panel.plan}
          favourite={panel.favourite}
          running={actions.sending}
          onSend={() => void actions.sendNow(panel.plan, panel.favourite)}
          onClose={() => openPanel(null)}
        />
      ) : null}
      {panel?.kind === 'create' ? (
        <CreatePanel
          initialParent={startFolder}
          picked={places.picked}
          onClose={() => openPanel(null)}
          onDone={(report, name) => actions.finished({ kind: 'creation', report, name })}
        />
      ) : null}
    </div>
  );
}
