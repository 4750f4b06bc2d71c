// The search screen: find files and folders by name in the places the user keeps things, see
// the results arrive while the search walks, and act on them — show one in its folder, rename
// one or several, send them to a favourite, or create a new folder or file. Each action ends
// with a banner that can undo it, and the search runs again to show the disk as it now is.
import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { invoke, listen, pickFolder, SEARCH_EVENT } from '../../bridge';
import { Icon } from '../../components/Icon';
import { ScreenHeader } from '../../components/ScreenHeader';
import { undoSummary } from '../../format/undo-summary';
import type { ExecutionResult, Favourite, Location, Plan } from '../../records';
import type { ActionReport } from '../../search/action-result';
import { EVERYWHERE, homeFromKnownFolders, parsePlace, placeAvailable, rootsOf, singleFolder, type Place, type PlaceLists } from '../../search/places';
import { buildQuery, EMPTY_FORM, type SearchForm } from '../../search/query';
import type { SearchEvent, SearchHit } from '../../search/records';
import { moreCount, nameCollator, pruneSelection, selectedHits, selectShown, SHOWN_STEP, sortHits, toggleSelection } from '../../search/results';
import { createSearchRunner, IDLE, type SearchRunner, type SearchState } from '../../search/runner';
import { foundNothing, statusLine } from '../../search/status';
import { useScreen } from '../../shell/context';
import { parseDestination } from '../../tidying/destinations';
import { ActionBanner } from './ActionBanner';
import { CreatePanel } from './CreatePanel';
import { PICK_FOLDER, PlaceMenu } from './PlaceMenu';
import { RenamePanel } from './RenamePanel';
import { ResultRow } from './ResultRow';
import { SearchFilters } from './SearchFilters';
import { SelectionBar } from './SelectionBar';
import { SendPanel } from './SendPanel';
import './search.css';

type OpenPanel =
  | { kind: 'rename'; items: SearchHit[] }
  | { kind: 'send'; plan: Plan; favourite: Favourite }
  | { kind: 'create' };

export function Search() {
  const ctx = useScreen();
  const { tr, paths, locations, favourites, busy, setBusy, showError, showSuccess, addFavourite } = ctx;

  const [form, setForm] = useState<SearchForm>(EMPTY_FORM);
  const [place, setPlace] = useState<Place>(EVERYWHERE);
  const [picked, setPicked] = useState<string[]>([]);
  const [knownFolders, setKnownFolders] = useState<Location[]>([]);
  const [filtersOpen, setFiltersOpen] = useState(false);
  const [search, setSearch] = useState<SearchState>(IDLE);
  const [shown, setShown] = useState({ number: 0, count: SHOWN_STEP });
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const [panel, setPanel] = useState<OpenPanel | null>(null);
  const [sending, setSending] = useState(false);
  const [banner, setBanner] = useState<ActionReport | null>(null);
  const [undoing, setUndoing] = useState(false);
  const searchBox = useRef<HTMLInputElement>(null);

  useEffect(() => {
    searchBox.current?.focus();
  }, []);

  // The home folder, as the known folders tell it: the tracked ones, else with the program's
  // defaults, asked for only then.
  const trackedHome = useMemo(() => homeFromKnownFolders(paths, locations), [paths, locations]);
  const needDefaults = trackedHome === null;
  useEffect(() => {
    if (!needDefaults) return;
    invoke('default_locations').then((list) => setKnownFolders(Array.isArray(list) ? list : []), () => undefined);
  }, [needDefaults]);
  const home = useMemo(
    () => trackedHome ?? homeFromKnownFolders(paths, [...locations, ...knownFolders]),
    [paths, trackedHome, locations, knownFolders],
  );

  const lists: PlaceLists = { locations, favourites, home, picked };
  const effectivePlace = placeAvailable(place, lists) ? place : EVERYWHERE;
  const roots = rootsOf(paths, effectivePlace, lists);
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

  const change = (part: Partial<SearchForm>) => setForm((current) => ({ ...current, ...part }));

  const choosePlace = async (value: string) => {
    if (value !== PICK_FOLDER) {
      const next = parsePlace(value);
      if (next) setPlace(next);
      return;
    }
    try {
      const chosen = await pickFolder();
      if (!chosen) return;
      setPicked((current) => (current.includes(chosen) ? current : [...current, chosen]));
      setPlace({ kind: 'picked', path: chosen });
    } catch (failure) {
      showError(failure);
    }
  };

  const shownCount = Math.min(search.hits.length, shown.number === search.number ? shown.count : SHOWN_STEP);
  const visible = search.hits.slice(0, shownCount);
  const more = moreCount(search.hits.length, shownCount);
  // Ages are told from one moment per search, so that a new batch redraws only the new rows.
  const now = useMemo(() => Date.now(), [search.number, search.status]);

  const onSelect = useCallback((path: string, on: boolean) => setSelected((current) => toggleSelection(current, path, on)), []);
  const onReveal = useCallback((hit: SearchHit) => {
    invoke('reveal_path', { path: hit.path }).catch((failure) => latest.current.showError(failure));
  }, []);
  const onRename = useCallback((hit: SearchHit) => setPanel({ kind: 'rename', items: [hit] }), []);

  /** An action is over: its banner replaces the previous one and the search runs again. */
  const finished = (action: ActionReport) => {
    setPanel(null);
    setBanner(action);
    rerun();
  };

  const send = async (value: string) => {
    const paths = selectedHits(selected, search.hits).map((h) => h.path);
    try {
      const choice = parseDestination(value);
      let favourite: Favourite | null = null;
      if (choice.kind === 'add') favourite = await addFavourite();
      else if (choice.kind === 'favourite' && choice.path !== '') {
        const path = choice.path;
        favourite = favourites.find((f) => f.path === path) ?? { path, label: '' };
      }
      if (!favourite || paths.length === 0) return;
      const plan = await invoke('send_to_favorite_plan', { pathsIn: paths, favorite: favourite.path });
      setPanel({ kind: 'send', plan, favourite });
    } catch (failure) {
      showError(failure);
    }
  };

  const sendNow = async (plan: Plan) => {
    if (busy || sending) return;
    setSending(true);
    setBusy(true);
    try {
      const report = await invoke('execute_plan', { plan });
      finished({ kind: 'envoi', report });
    } catch (failure) {
      setPanel(null);
      showError(failure);
    } finally {
      setBusy(false);
      setSending(false);
    }
  };

  const undo = async () => {
    if (!banner || busy) return;
    setUndoing(true);
    setBusy(true);
    try {
      const result = await invoke('undo_operation', { id: banner.report.operation_id });
      showSuccess(undoSummary(tr, banner.kind, result));
      setBanner(null);
      rerun();
    } catch (failure) {
      showError(failure);
    } finally {
      setBusy(false);
      setUndoing(false);
    }
  };

  const status = statusLine(tr, search);
  const startFolder = singleFolder(effectivePlace) ?? '';

  return (
    <div class="screen search-screen">
      <ScreenHeader title={tr.t('search.titre')} subtitle={tr.t('search.sous')} />

      {banner ? (
        <ActionBanner tr={tr} action={banner} undoing={undoing} busy={busy} onUndo={() => void undo()} onClose={() => setBanner(null)} />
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
          <button type="button" class="button button-quiet" name="creer" onClick={() => setPanel({ kind: 'create' })}>
            {tr.t('create.bouton')}
          </button>
        </div>
        <div class="search-line">
          <PlaceMenu
            tr={tr}
            paths={paths}
            place={effectivePlace}
            locations={locations}
            favourites={favourites}
            home={home}
            picked={picked}
            onChoose={(value) => void choosePlace(value)}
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
            <button type="button" class="button button-quiet button-small" name="arreter" onClick={() => runner.current?.stop()}>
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
          onRename={() => setPanel({ kind: 'rename', items: selectedHits(selected, search.hits) })}
          onSend={(value) => void send(value)}
          onClear={() => setSelected(new Set())}
        />
      ) : null}

      {panel?.kind === 'rename' ? (
        <RenamePanel
          items={panel.items}
          onClose={() => setPanel(null)}
          onDone={(report: ExecutionResult) => finished({ kind: 'renommage', report })}
        />
      ) : null}
      {panel?.kind === 'send' ? (
        <SendPanel
          plan={panel.plan}
          favourite={panel.favourite}
          running={sending}
          onSend={() => void sendNow(panel.plan)}
          onClose={() => setPanel(null)}
        />
      ) : null}
      {panel?.kind === 'create' ? (
        <CreatePanel
          initialParent={startFolder}
          picked={picked}
          onClose={() => setPanel(null)}
          onDone={(report, name) => finished({ kind: 'creation', report, name })}
        />
      ) : null}
    </div>
  );
}
