// The duplicates screen: identical files among those of the current analysis, or below the
// places the user ticks (sub-folders included), compared by the program (sizes, then
// digests); every copy but the one the chosen keep rule names is ticked, the user may tick
// others (never a whole set), and the ticked copies are set aside in the quarantine folder of
// the place each was found in through the plan preview, from where the run and its undo go as
// for any tidying.
import { useCallback, useMemo, useState } from 'preact/hooks';
import { invoke, pickFolder } from '../../bridge';
import { BusyCard } from '../../components/BusyCard';
import { Card } from '../../components/Card';
import { EmptyState } from '../../components/EmptyState';
import { Figures } from '../../components/Figures';
import { InfoNotice } from '../../components/InfoNotice';
import { ScreenHeader } from '../../components/ScreenHeader';
import { duplicateCandidates } from '../../duplicates/candidates';
import { reportFigures } from '../../duplicates/figures';
import { keepRuleReady } from '../../duplicates/keep-rule';
import { placeChoices } from '../../duplicates/places';
import { reportFor, type DuplicateSource } from '../../duplicates/search';
import { selectedPaths } from '../../duplicates/selection';
import { useActivity } from '../../shell/context/activity';
import { useLists } from '../../shell/context/lists';
import { usePage } from '../../shell/context/page';
import { useSession } from '../../shell/context/session';
import { useTexts } from '../../shell/context/texts';
import { useStoreState } from '../../state/use-store';
import { useSearchPlaces } from '../search/use-search-places';
import { DuplicateList } from './DuplicateList';
import { DuplicatePlaces, KeepRuleChoice } from './DuplicatePlaces';
import { useKeepRule } from './use-keep-rule';
import './duplicates.css';

const PLACE_MAX = 40;
/** The phase of the program's progress while it lists the files of the places. */
const LISTING_PHASE = 'doublons-liste';

export function Duplicates() {
  const { tr, paths } = useTexts();
  const { scan, installPlan, setReport, duplicates: search } = useSession();
  const { locations, favourites } = useLists();
  const { busy, isBusy, setBusy, progress } = useActivity();
  const { navigate, home: homeScreen, showError } = usePage();
  const { home } = useSearchPlaces();
  const state = useStoreState(search);
  const report = reportFor(state, scan);
  const [keep, setKeep] = useKeepRule();
  const searched = state.source?.kind === 'places' ? state.source : null;
  const [chosen, setChosen] = useState<string[]>(() => (searched ? [...searched.places] : []));
  const [includeHidden, setIncludeHidden] = useState(searched?.includeHidden ?? false);
  // Folders picked for an earlier search stay among the choices.
  const [picked, setPicked] = useState<string[]>(() =>
    (searched?.places ?? []).filter(
      (p) => p !== home && !locations.some((l) => l.path === p) && !favourites.some((f) => f.path === p),
    ),
  );
  const choices = useMemo(
    () => placeChoices(tr, paths, locations, favourites, home, picked),
    [tr, paths, locations, favourites, home, picked],
  );
  // Only folders still offered are searched (a location removed since is not).
  const places = chosen.filter((path) => choices.some((c) => c.path === path));
  const candidates = useMemo(() => duplicateCandidates(scan).length, [scan]);
  const chosenCount = useMemo(
    () => (report ? selectedPaths(report, state.selected).length : 0),
    [report, state.selected],
  );
  const onToggle = useCallback((path: string, on: boolean) => search.toggle(path, on), [search]);

  const togglePlace = (path: string, on: boolean) =>
    setChosen((current) => (on ? [...current.filter((p) => p !== path), path] : current.filter((p) => p !== path)));
  const pick = async () => {
    try {
      const folder = await pickFolder();
      if (!folder) return;
      setPicked((current) => (current.includes(folder) ? current : [...current, folder]));
      togglePlace(folder, true);
    } catch (failure) {
      showError(failure);
    }
  };

  const source: DuplicateSource | null =
    places.length > 0 ? { kind: 'places', places, includeHidden } : scan ? { kind: 'analysis', scan } : null;
  const start = () => {
    if (!source || !keepRuleReady(keep)) return;
    void search.search({ invoke, isBusy, setBusy, showError }, source, keep);
  };

  const quarantine = () => {
    void search.quarantine({
      invoke,
      isBusy,
      installPlan,
      clearRunReport: () => setReport(null),
      openPreview: () => navigate('plan'),
      showError,
    });
  };

  const ofPlaces = state.source?.kind === 'places';
  return (
    <div class="screen duplicates-screen">
      <ScreenHeader title={tr.t('duplicates.titre')} subtitle={tr.t('duplicates.sous')} />
      <InfoNotice class="plan-banner">{tr.t('duplicates.rappel')}</InfoNotice>

      <Card
        id="doublons-analyse"
        title={places.length > 0 ? tr.t('duplicates.lieuxChoisis') : tr.t('duplicates.analysesDans')}
        actions={
          <button
            type="button"
            id="doublons-chercher"
            class="button button-primary"
            disabled={!source || busy || !keepRuleReady(keep)}
            title={source ? undefined : tr.t('duplicates.besoinAnalyse')}
            onClick={start}
          >
            {tr.t('duplicates.chercher')}
          </button>
        }
      >
        {places.length > 0 ? (
          <p class="duplicates-place" title={places.join('\n')}>
            {places.map((p) => paths.shorten(p, PLACE_MAX)).join(' · ')}
          </p>
        ) : (
          <p class="duplicates-place" title={scan?.location.path}>
            {scan ? paths.shorten(scan.location.path, PLACE_MAX) : tr.t('duplicates.aucuneAnalyse')}
          </p>
        )}
        {places.length > 0 ? (
          <p class="card-text duplicates-ready">
            {tr.plural(places.length, 'duplicates.lieuxPretsUn', 'duplicates.lieuxPrets')}
          </p>
        ) : scan && !report && !state.searching ? (
          <p class="card-text duplicates-ready">{tr.plural(candidates, 'duplicates.pretsUn', 'duplicates.prets')}</p>
        ) : null}
        <div class="duplicates-options">
          <DuplicatePlaces
            tr={tr}
            choices={choices}
            chosen={places}
            includeHidden={includeHidden}
            disabled={state.searching}
            onToggle={togglePlace}
            onHidden={setIncludeHidden}
            onPick={() => void pick()}
          />
          <KeepRuleChoice tr={tr} rule={keep} choices={choices} disabled={state.searching} onChange={setKeep} />
        </div>
      </Card>

      {state.searching ? (
        <BusyCard
          phase={tr.t(progress?.phase === LISTING_PHASE ? 'duplicates.phaseListe' : 'duplicates.progressionPhase')}
          progress={progress}
        />
      ) : null}

      {!source && !state.searching && !report ? (
        <EmptyState
          id="doublons-sans-analyse"
          title={tr.t('duplicates.analysezDabord')}
          text={tr.t('duplicates.analysezDabordTexte')}
          action={{ label: tr.t('scan.choisir'), run: () => navigate(homeScreen) }}
        />
      ) : null}

      {report && report.groups.length === 0 ? (
        <EmptyState
          id="doublons-aucun"
          title={tr.t('duplicates.vide')}
          text={tr.t(ofPlaces ? 'duplicates.videTexteLieux' : 'duplicates.videTexte')}
          done
        />
      ) : null}

      {report && report.groups.length > 0 ? (
        <>
          <Figures figures={reportFigures(tr, report)} idPrefix="doublons-" class="duplicates-figures" />
          {state.lastStays !== null ? (
            <div class="duplicates-last-stays" role="status">
              <InfoNotice>{tr.t('duplicates.dernierReste', { nom: state.lastStays })}</InfoNotice>
            </div>
          ) : null}
          <DuplicateList
            tr={tr}
            paths={paths}
            report={report}
            selected={state.selected}
            disabled={state.quarantining}
            onToggle={onToggle}
          />
          <div class="sticky-bar">
            <div class="sticky-info">
              <p class="sticky-count" id="doublons-selection">
                {tr.plural(chosenCount, 'duplicates.selectionnesUn', 'duplicates.selectionnes')}
              </p>
              <p class="sticky-size">
                {tr.t(ofPlaces ? 'duplicates.quarantaineTexteLieux' : 'duplicates.quarantaineTexte')}
              </p>
            </div>
            <button
              type="button"
              id="doublons-quarantaine"
              class="button button-primary button-large"
              disabled={chosenCount === 0 || busy || state.quarantining}
              onClick={quarantine}
            >
              {tr.t('duplicates.quarantaine')}
            </button>
          </div>
        </>
      ) : null}
    </div>
  );
}
