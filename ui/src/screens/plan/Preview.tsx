// The plan preview: what will move where, with filters, per-group and per-entry selection and
// destination changes, the items left in place, and the bar that runs the tidying. Every count
// is worked out in passes over the entries (maps keyed by source path, never a search per row),
// and long groups are drawn a window at a time, so that plans of tens of thousands of entries
// stay responsive.
import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { planWords } from '../../format/kind-words';
import { formatSize } from '../../format/size';
import { renderMsg } from '../../i18n/render';
import type { Plan, PlanEntry } from '../../records';
import { SETTING, type Policy } from '../../settings/values';
import { useActivity } from '../../shell/context/activity';
import { useLists } from '../../shell/context/lists';
import { usePage } from '../../shell/context/page';
import { useSession } from '../../shell/context/session';
import { useTexts } from '../../shell/context/texts';
import { changeCategoryInPlace } from '../../tidying/category-change';
import { categoryFolderName, destinationChoices, parseDestination } from '../../tidying/destinations';
import { keepsBothNames, selectionTotals } from '../../tidying/entries';
import { isFilterActive, NO_FILTER, passingEntries, warmFoldCache, type Filter } from '../../tidying/filter';
import { nameCollator } from '../../format/name-order';
import { buildGroups, groupColour, groupStats, sameLayout, warmNamedOrder, type Group } from '../../tidying/groups';
import { placeName } from '../../tidying/place';
import { selectOnly, setSelected } from '../../tidying/selection';
import { BeforeAfter, type AfterGroup } from './BeforeAfter';
import { FilterBar } from './FilterBar';
import { PolicyChoice } from './PolicyChoice';
import { GroupSection, ROWS_MORE } from './GroupSection';
import { LeftInPlace } from './LeftInPlace';
import './preview.css';

/** Plans larger than this open with their groups folded. */
const OPEN_GROUPS_UP_TO = 40;
const BLOCKED_LISTED = 5;
const GOLD = 'var(--gold)';

/** Groups the entries again only when destinations changed, not when the selection did. */
function useGroups(
  entries: readonly PlanEntry[],
  favourites: unknown,
  sends: Readonly<Record<string, string>>,
  lang: string,
  build: () => Group[],
): Group[] {
  const cache = useRef<{
    entries: readonly PlanEntry[];
    favourites: unknown;
    sends: unknown;
    lang: string;
    groups: Group[];
  } | null>(null);
  const c = cache.current;
  if (c && c.favourites === favourites && c.sends === sends && c.lang === lang && sameLayout(c.entries, entries)) {
    c.entries = entries;
    return c.groups;
  }
  const groups = build();
  cache.current = { entries, favourites, sends, lang, groups };
  return groups;
}

export function Preview({ plan }: { plan: Plan }) {
  const texts = useTexts();
  const lists = useLists();
  const session = useSession();
  const { showError } = usePage();
  const { busy } = useActivity();
  const { tr, paths } = texts;
  const { favourites, categories } = lists;
  const { sends, scan, planRebuildable, chosenDirectories, rebuilding } = session;
  const entries = plan.entries;

  const [filter, setFilter] = useState<Filter>(NO_FILTER);
  const [filterUsed, setFilterUsed] = useState(false);
  const [panelOpened, setPanelOpened] = useState(false);
  const [openGroups, setOpenGroups] = useState<Record<string, boolean>>({});
  const [extraRows, setExtraRows] = useState<Record<string, number>>({});

  const filtering = isFilterActive(filter);
  const defaultOpen = filtering || entries.length <= OPEN_GROUPS_UP_TO;

  // The latest plan and contexts, for callbacks that must stay the same across renders.
  const latest = useRef({ plan, texts, lists, session, showError, defaultOpen });
  latest.current = { plan, texts, lists, session, showError, defaultOpen };
  useEffect(() => setExtraRows({}), [filter]);

  const groups = useGroups(entries, favourites, sends, tr.lang, () => buildGroups(paths, entries, favourites, sends));
  const collator = useMemo(() => nameCollator(tr.lang), [tr.lang]);
  // Groups are put in name order once the preview shows, before the user opens them.
  useEffect(() => warmNamedOrder(groups, latest.current.plan.entries, collator), [groups, collator]);
  // Names are folded for the filter before the user types, once per layout of the plan.
  useEffect(() => warmFoldCache(latest.current.plan.entries.map((e) => String(e.name))), [groups]);
  const { flags, count: passingCount } = useMemo(
    () => passingEntries(paths, entries, filter),
    [paths, entries, filter],
  );
  const stats = useMemo(() => groupStats(groups, entries, flags), [groups, entries, flags]);
  const totals = useMemo(() => selectionTotals(entries), [entries]);
  const choices = useMemo(
    () => destinationChoices(tr, categories, favourites, planRebuildable),
    [tr, categories, favourites, planRebuildable],
  );
  const colours = useMemo(() => groups.map((g) => groupColour(g, categories, GOLD)), [groups, categories]);

  // What the analysis tells about the entries: directory contents and existing folders.
  const analysisFacts = useMemo(() => {
    const childCounts = new Map<string, number | null>();
    const directories = new Set<string>();
    for (const e of scan?.entries ?? []) {
      if (e.kind === 'directory') {
        directories.add(e.path);
        childCounts.set(e.path, typeof e.child_count === 'number' ? e.child_count : null);
      }
    }
    return { childCounts, directories };
  }, [scan]);

  const leftEntries = useMemo(
    () => (planRebuildable && scan ? scan.entries.filter((e) => e.ignored != null) : []),
    [planRebuildable, scan],
  );
  const chosenSet = useMemo(() => new Set(chosenDirectories), [chosenDirectories]);
  const leftCount = leftEntries.filter((e) => !chosenSet.has(e.path)).length;
  const directoryCount = useMemo(() => entries.reduce((n, e) => n + (e.kind === 'directory' ? 1 : 0), 0), [entries]);
  const keepsBoth = useMemo(() => keepsBothNames({ entries, blocked: plan.blocked }), [entries, plan.blocked]);

  const place = placeName(tr, paths, plan.location_path, lists.locations);
  const words = planWords(plan.kind);

  // The policy is one stored setting: stored first, then the plan is rebuilt under it.
  const choosePolicy = useCallback(async (policy: Policy) => {
    try {
      await invoke('set_setting', { key: SETTING.politique, value: policy });
    } catch (failure) {
      latest.current.showError(failure);
      return;
    }
    await latest.current.session.rebuildPlan({});
  }, []);

  const changeFilter = useCallback((next: Filter) => {
    setFilter(next);
    if (isFilterActive(next)) setFilterUsed(true);
  }, []);

  const toggleDestination = useCallback((key: string) => {
    setFilter((current) => {
      const next = { ...current, destination: current.destination === key ? null : key };
      if (isFilterActive(next)) setFilterUsed(true);
      return next;
    });
  }, []);

  const onToggle = useCallback((index: number, selected: boolean) => {
    latest.current.session.updatePlan((p) => setSelected(p, [index], selected));
  }, []);

  const onGroupCheck = useCallback((indexes: number[], selected: boolean) => {
    latest.current.session.updatePlan((p) => setSelected(p, indexes, selected));
  }, []);

  /** Applies a destination chosen in a menu to the entries at the given positions. */
  const applyDestination = useCallback(async (indexes: number[], value: string) => {
    const { plan: p, texts: t, lists: l, session: c } = latest.current;
    const sources = indexes.map((i) => p.entries[i].source);
    const choice = parseDestination(value);
    try {
      if (choice.kind === 'category') {
        if (c.planRebuildable) {
          await c.rebuildPlan({ categories: Object.fromEntries(sources.map((s) => [s, choice.id])) });
        } else {
          const folder = categoryFolderName(t.tr, l.categories, choice.id);
          c.updatePlan((current) => changeCategoryInPlace(t.paths, current, indexes, choice.id, folder));
        }
      } else if (c.planRebuildable && choice.kind === 'favourite') {
        await c.rebuildPlan({ sends: Object.fromEntries(sources.map((s) => [s, choice.path])) });
      } else if (c.planRebuildable && choice.kind === 'add') {
        const added = await l.addFavourite();
        if (added) await c.rebuildPlan({ sends: Object.fromEntries(sources.map((s) => [s, added.path])) });
      }
    } catch (failure) {
      latest.current.showError(failure);
    }
  }, []);

  const onChoose = useCallback(
    (index: number, value: string) => void applyDestination([index], value),
    [applyDestination],
  );

  const passingIndexes = () => {
    const list: number[] = [];
    for (let i = 0; i < flags.length; i += 1) if (flags[i] === 1) list.push(i);
    return list;
  };

  const onToggleOpen = useCallback(
    (key: string) => setOpenGroups((current) => ({ ...current, [key]: !(current[key] ?? latest.current.defaultOpen) })),
    [],
  );
  const onMore = useCallback(
    (key: string) => setExtraRows((current) => ({ ...current, [key]: (current[key] ?? 0) + ROWS_MORE })),
    [],
  );

  const chooseDirectory = (path: string, chosen: boolean): Promise<boolean> => {
    const current = latest.current.session.chosenDirectories;
    const next = chosen ? [...current.filter((p) => p !== path), path] : current.filter((p) => p !== path);
    return session.rebuildPlan({ directories: next });
  };

  const after: AfterGroup[] = [];
  groups.forEach((group, i) => {
    if (stats[i].selected > 0) {
      after.push({
        group,
        stats: stats[i],
        colour: colours[i],
        isNew: Boolean(scan) && !group.favourite && !analysisFacts.directories.has(group.key),
      });
    }
  });
  const destinationGroup =
    filter.destination === null ? null : (groups.find((g) => g.key === filter.destination) ?? null);

  const collisionBanner =
    plan.collisions > 0
      ? keepsBoth
        ? tr.plural(plan.collisions, 'apercu.collisionsUn', 'apercu.collisions')
        : tr.plural(plan.collisions, 'apercu.collisionsIgnoreesUn', 'apercu.collisionsIgnorees')
      : null;

  const banners = (
    <>
      {collisionBanner ? (
        <section class="banner banner-info plan-banner" role="note">
          <span class="banner-symbol banner-symbol-info" aria-hidden="true">
            i
          </span>
          <div class="banner-body">
            <p>{collisionBanner}</p>
            {planRebuildable ? (
              <PolicyChoice
                tr={tr}
                policy={keepsBoth ? 'keep-both' : 'skip'}
                disabled={rebuilding || busy}
                onChoose={choosePolicy}
              />
            ) : null}
          </div>
        </section>
      ) : null}
      {plan.blocked.length > 0 ? (
        <section class="banner banner-danger plan-banner" role="note" aria-labelledby="bloques-titre">
          <span class="banner-symbol" aria-hidden="true">
            !
          </span>
          <div class="banner-body">
            <h2 class="banner-title" id="bloques-titre">
              {tr.plural(plan.blocked.length, 'plan.bloquesUn', 'plan.bloques')}
            </h2>
            <ul class="banner-list">
              {plan.blocked.slice(0, BLOCKED_LISTED).map((e) => (
                <li key={e.source} title={e.source}>
                  {e.name}
                  {' — '}
                  {e.blocked ? renderMsg(tr, e.blocked) : ''}
                </li>
              ))}
            </ul>
          </div>
        </section>
      ) : null}
    </>
  );

  const left = planRebuildable ? (
    <LeftInPlace
      tr={tr}
      entries={leftEntries}
      chosen={chosenDirectories}
      initiallyOpen={entries.length === 0}
      disabled={rebuilding || busy}
      onChoose={chooseDirectory}
    />
  ) : null;

  if (entries.length === 0) {
    return (
      <div class="screen">
        {banners}
        <section class="card empty-state empty-plan">
          <span class="seal seal-done" aria-hidden="true">
            ✓
          </span>
          <p class="empty-place">{`▣ ${place}`}</p>
          <h1 class="empty-state-title">{tr.t('apercu.rien')}</h1>
          <p class="card-text">{tr.t('apercu.rienTexte')}</p>
          <button type="button" class="button button-primary" onClick={session.finishTidying}>
            {tr.t('apercu.autreDossier')}
          </button>
        </section>
        {left}
      </div>
    );
  }

  return (
    <div class="screen plan-screen">
      <header class="screen-head">
        <h1 class="screen-title">{tr.plural(entries.length, ...words.title, { dossier: place })}</h1>
        <p class="screen-sub">{tr.t(words.subtitle, { dossier: place })}</p>
      </header>
      {banners}
      <BeforeAfter
        tr={tr}
        place={place}
        entries={entries}
        directories={directoryCount}
        leftInPlace={leftCount}
        after={after}
        destination={filter.destination}
        collapsed={filterUsed && !panelOpened}
        onExpand={() => setPanelOpened(true)}
        onCollapse={() => {
          setFilterUsed(true);
          setPanelOpened(false);
        }}
        onDestination={toggleDestination}
      />
      <FilterBar
        tr={tr}
        filter={filter}
        filtering={filtering}
        destinationName={destinationGroup ? `${destinationGroup.favourite ? '★ ' : ''}${destinationGroup.name}` : null}
        showRenamed={plan.collisions > 0 && keepsBoth}
        showDirectories={directoryCount > 0}
        passing={passingCount}
        choices={choices}
        rebuilding={rebuilding}
        onFilter={changeFilter}
        onSelectPassing={(selected) => {
          const targets = passingIndexes();
          session.updatePlan((p) => setSelected(p, targets, selected));
        }}
        onSelectOnly={() => session.updatePlan((p) => selectOnly(p, flags))}
        onClassify={(value) => void applyDestination(passingIndexes(), value)}
      />
      {filtering && passingCount === 0 ? (
        <section class="card no-result">
          <p>{tr.t('filtre.aucunResultat')}</p>
          <button type="button" class="button button-quiet button-small" onClick={() => changeFilter(NO_FILTER)}>
            {tr.t('filtre.reinitialiser')}
          </button>
        </section>
      ) : null}
      <div class="groups">
        {groups.map((group, i) =>
          stats[i].passing > 0 ? (
            <GroupSection
              key={group.key}
              tr={tr}
              group={group}
              domId={`groupe-${i}`}
              stats={stats[i]}
              colour={colours[i]}
              entries={entries}
              collator={collator}
              passing={flags}
              filtering={filtering}
              open={openGroups[group.key] ?? defaultOpen}
              extra={extraRows[group.key] ?? 0}
              sends={sends}
              childCounts={analysisFacts.childCounts}
              choices={choices}
              rebuilding={rebuilding}
              onToggleOpen={onToggleOpen}
              onMore={onMore}
              onGroupCheck={onGroupCheck}
              onToggle={onToggle}
              onChoose={onChoose}
            />
          ) : null,
        )}
      </div>
      {left}
      <div class="sticky-bar">
        <div class="sticky-info">
          <p class="sticky-count">
            {totals.count === 0 ? tr.t('plan.aucunCoche') : tr.plural(totals.count, 'plan.cochesUn', 'plan.coches')}
          </p>
          <p class="sticky-size" aria-live="polite">
            {rebuilding
              ? tr.t('apercu.mettreAJour')
              : tr.t('plan.totalTaille', { taille: formatSize(totals.size, tr.lang) })}
          </p>
        </div>
        <button type="button" class="button button-quiet" onClick={session.finishTidying}>
          {tr.t('commun.annuler')}
        </button>
        <button
          type="button"
          class="button button-primary button-large"
          disabled={totals.count === 0 || busy || rebuilding}
          onClick={session.runPlan}
        >
          {tr.plural(totals.count, ...words.run)}
        </button>
      </div>
    </div>
  );
}
