// The duplicates screen: identical files among those of the current analysis, compared by the
// program (sizes, then digests), every copy but the one to keep ticked, and the ticked copies
// set aside in the location's quarantine folder through the plan preview, from where the run
// and its undo go as for any tidying.
import { useCallback, useMemo } from 'preact/hooks';
import { invoke } from '../../bridge';
import { Card } from '../../components/Card';
import { ProgressBar } from '../../components/ProgressBar';
import { ScreenHeader } from '../../components/ScreenHeader';
import { duplicateCandidates } from '../../duplicates/candidates';
import { reportFigures } from '../../duplicates/figures';
import { reportFor, searchProgress } from '../../duplicates/search';
import { selectedPaths } from '../../duplicates/selection';
import { shortenPath } from '../../format/path';
import { useScreen } from '../../shell/context';
import { DuplicateList } from './DuplicateList';
import { useDuplicateSearch } from './use-duplicate-search';
import './duplicates.css';

const PLACE_MAX = 40;

export function Duplicates() {
  const ctx = useScreen();
  const { tr, scan, busy, progress, navigate, home, showError } = ctx;
  const { state, search } = useDuplicateSearch();
  const report = reportFor(state, scan);
  const candidates = useMemo(() => duplicateCandidates(scan).length, [scan]);
  const chosen = useMemo(() => (report ? selectedPaths(report, state.selected).length : 0), [report, state.selected]);
  const onToggle = useCallback((path: string, on: boolean) => search.toggle(path, on), [search]);

  const start = () => {
    if (!scan) return;
    void search.search({ invoke, isBusy: () => busy, setBusy: ctx.setBusy, showError }, scan);
  };

  const quarantine = () => {
    void search.quarantine({
      invoke,
      isBusy: () => busy,
      installPlan: ctx.installPlan,
      clearRunReport: () => ctx.setReport(null),
      openPreview: () => navigate('plan'),
      showError,
    });
  };

  const stop = () => invoke('cancel_current').catch(showError);

  return (
    <div class="screen duplicates-screen">
      <ScreenHeader title={tr.t('duplicates.titre')} subtitle={tr.t('duplicates.sous')} />
      <section class="banner banner-info plan-banner" role="note">
        <span class="banner-symbol banner-symbol-info" aria-hidden="true">i</span>
        <p class="banner-body">{tr.t('duplicates.rappel')}</p>
      </section>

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
          {scan ? shortenPath(scan.location.path, PLACE_MAX) : tr.t('duplicates.aucuneAnalyse')}
        </p>
        {scan && !report && !state.searching ? (
          <p class="card-text duplicates-ready">{tr.plural(candidates, 'duplicates.pretsUn', 'duplicates.prets')}</p>
        ) : null}
      </Card>

      {state.searching ? (
        <section class="card busy-card" aria-busy="true">
          <span class="busy-mark" aria-hidden="true" />
          <ProgressBar phase={tr.t('duplicates.progressionPhase')} progress={searchProgress(progress)} />
          <div class="busy-actions">
            <button type="button" class="button button-quiet" onClick={stop}>
              {tr.t('scan.arreter')}
            </button>
          </div>
        </section>
      ) : null}

      {!scan && !state.searching ? (
        <section class="card empty-state" id="doublons-sans-analyse">
          <h2 class="empty-state-title">{tr.t('duplicates.analysezDabord')}</h2>
          <p class="card-text">{tr.t('duplicates.analysezDabordTexte')}</p>
          <button type="button" class="button button-primary" onClick={() => navigate(home)}>
            {tr.t('scan.choisir')}
          </button>
        </section>
      ) : null}

      {report && report.groups.length === 0 ? (
        <section class="card empty-state" id="doublons-aucun">
          <span class="seal seal-done" aria-hidden="true">✓</span>
          <h2 class="empty-state-title">{tr.t('duplicates.vide')}</h2>
          <p class="card-text">{tr.t('duplicates.videTexte')}</p>
        </section>
      ) : null}

      {report && report.groups.length > 0 ? (
        <>
          <dl class="figures duplicates-figures">
            {reportFigures(tr, report).map((figure) => (
              <div class="figure" key={figure.key} id={`doublons-${figure.key}`}>
                <dt>{figure.label}</dt>
                <dd>{figure.value}</dd>
              </div>
            ))}
          </dl>
          <DuplicateList
            tr={tr}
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
