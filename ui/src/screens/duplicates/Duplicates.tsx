// The duplicates screen: identical files among those of the current analysis, compared by the
// program (sizes, then digests), every copy but the one to keep ticked, and the ticked copies
// set aside in the location's quarantine folder through the plan preview, from where the run
// and its undo go as for any tidying.
import { useCallback, useMemo } from 'preact/hooks';
import { invoke } from '../../bridge';
import { BusyCard } from '../../components/BusyCard';
import { Card } from '../../components/Card';
import { EmptyState } from '../../components/EmptyState';
import { Figures } from '../../components/Figures';
import { InfoNotice } from '../../components/InfoNotice';
import { ScreenHeader } from '../../components/ScreenHeader';
import { duplicateCandidates } from '../../duplicates/candidates';
import { reportFigures } from '../../duplicates/figures';
import { reportFor } from '../../duplicates/search';
import { selectedPaths } from '../../duplicates/selection';
import { useActivity } from '../../shell/context/activity';
import { usePage } from '../../shell/context/page';
import { useSession } from '../../shell/context/session';
import { useTexts } from '../../shell/context/texts';
import { useStoreState } from '../../state/use-store';
import { DuplicateList } from './DuplicateList';
import './duplicates.css';

const PLACE_MAX = 40;

export function Duplicates() {
  const { tr, paths } = useTexts();
  const { scan, installPlan, setReport, duplicates: search } = useSession();
  const { busy, isBusy, setBusy, progress } = useActivity();
  const { navigate, home, showError } = usePage();
  const state = useStoreState(search);
  const report = reportFor(state, scan);
  const candidates = useMemo(() => duplicateCandidates(scan).length, [scan]);
  const chosen = useMemo(() => (report ? selectedPaths(report, state.selected).length : 0), [report, state.selected]);
  const onToggle = useCallback((path: string, on: boolean) => search.toggle(path, on), [search]);

  const start = () => {
    if (!scan) return;
    void search.search({ invoke, isBusy, setBusy, showError }, scan);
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

  return (
    <div class="screen duplicates-screen">
      <ScreenHeader title={tr.t('duplicates.titre')} subtitle={tr.t('duplicates.sous')} />
      <InfoNotice class="plan-banner">{tr.t('duplicates.rappel')}</InfoNotice>

      <Card
        id="doublons-analyse"
        title={tr.t('duplicates.analysesDans')}
        actions={
          <button
            type="button"
            id="doublons-chercher"
            class="button button-primary"
            disabled={!scan || busy}
            title={scan ? undefined : tr.t('duplicates.besoinAnalyse')}
            onClick={start}
          >
            {tr.t('duplicates.chercher')}
          </button>
        }
      >
        <p class="duplicates-place" title={scan?.location.path}>
          {scan ? paths.shorten(scan.location.path, PLACE_MAX) : tr.t('duplicates.aucuneAnalyse')}
        </p>
        {scan && !report && !state.searching ? (
          <p class="card-text duplicates-ready">{tr.plural(candidates, 'duplicates.pretsUn', 'duplicates.prets')}</p>
        ) : null}
      </Card>

      {state.searching ? <BusyCard phase={tr.t('duplicates.progressionPhase')} progress={progress} /> : null}

      {!scan && !state.searching ? (
        <EmptyState
          id="doublons-sans-analyse"
          title={tr.t('duplicates.analysezDabord')}
          text={tr.t('duplicates.analysezDabordTexte')}
          action={{ label: tr.t('scan.choisir'), run: () => navigate(home) }}
        />
      ) : null}

      {report && report.groups.length === 0 ? (
        <EmptyState id="doublons-aucun" title={tr.t('duplicates.vide')} text={tr.t('duplicates.videTexte')} done />
      ) : null}

      {report && report.groups.length > 0 ? (
        <>
          <Figures figures={reportFigures(tr, report)} idPrefix="doublons-" class="duplicates-figures" />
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
                {tr.plural(chosen, 'duplicates.selectionnesUn', 'duplicates.selectionnes')}
              </p>
              <p class="sticky-size">{tr.t('duplicates.quarantaineTexte')}</p>
            </div>
            <button
              type="button"
              id="doublons-quarantaine"
              class="button button-primary button-large"
              disabled={chosen === 0 || busy || state.quarantining}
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
