// The application shell: runs the start-up sequence, holds the shared state, builds the screen
// context, subscribes to the program's events, runs the schedule loop and lays out the side bar,
// the banners and the current screen.
import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { PROGRESS_EVENT, WATCH_EVENT, invoke, listen, pickFolder, setFolderPrompt } from '../bridge';
import { Banners, type WatchNotice } from '../components/Banners';
import { PathDialog } from '../components/PathDialog';
import { Sidebar } from '../components/Sidebar';
import { locationName } from '../format/names';
import { renderError } from '../i18n/render';
import { createTranslator, type Lang } from '../i18n/translate';
import type {
  CategoryInfo, ExecutionResult, Favori, Location, Msg, Plan, ProgressEvent, Rule, ScanResult, WatchEvent,
} from '../records';
import { SCREEN_VIEWS, SCREENS } from '../screens';
import { CHECK_INTERVAL_MS, checkSchedule } from '../settings/schedule';
import { SETTING, type Theme } from '../settings/values';
import { buildPlan } from '../tidying/build';
import { applyChanges, type RebuildChanges } from '../tidying/rebuild';
import { ScreenContext, type ScreenContextValue } from './context';
import { startUp } from './startup';
import { applyTheme } from './theme';
import { homeView, type View } from './views';

const SUCCESS_VISIBLE_MS = 6000;

/** Stores a setting whose failure the user need not hear about. */
function storeQuietly(key: string, value: string): void {
  invoke('set_setting', { key, value }).catch(() => undefined);
}

export function App() {
  const [loading, setLoading] = useState(true);
  const [lang, setLangState] = useState<Lang>('fr');
  const tr = useMemo(() => createTranslator(lang), [lang]);
  const [theme, setThemeState] = useState<Theme>('systeme');
  const [view, setView] = useState<View>(homeView(SCREEN_VIEWS));

  const [categories, setCategories] = useState<CategoryInfo[]>([]);
  const [rules, setRules] = useState<Rule[]>([]);
  const [favoris, setFavoris] = useState<Favori[]>([]);
  const [emplacements, setEmplacementsState] = useState<Location[]>([]);

  const [analyse, setAnalyse] = useState<ScanResult | null>(null);
  const [plan, setPlanState] = useState<Plan | null>(null);
  const [planModifiable, setPlanModifiable] = useState(false);
  const [dossiersChoisis, setDossiersChoisis] = useState<string[]>([]);
  const [envois, setEnvois] = useState<Record<string, string>>({});
  const [rapport, setRapport] = useState<ExecutionResult | null>(null);
  const [reconstruction, setReconstruction] = useState(false);
  const [execution, setExecution] = useState(false);
  const [progression, setProgression] = useState<ProgressEvent | null>(null);
  const [occupe, setOccupe] = useState(false);

  const [notes, setNotes] = useState<Msg[]>([]);
  const [watch, setWatch] = useState<WatchNotice | null>(null);
  const [error, setError] = useState<{ value: unknown } | null>(null);
  const [success, setSuccess] = useState<{ text: string; id: number } | null>(null);
  const [pathPrompt, setPathPrompt] = useState<((path: string | null) => void) | null>(null);

  const contentRef = useRef<HTMLElement>(null);
  // The latest values, for callbacks that outlive a render (events, timers, the schedule loop).
  const latest = useRef({ occupe, emplacements, tr, favoris, analyse, plan, dossiersChoisis, envois });
  latest.current = { occupe, emplacements, tr, favoris, analyse, plan, dossiersChoisis, envois };
  const pendingProgress = useRef<ProgressEvent | null>(null);
  const clearProgress = useCallback(() => {
    pendingProgress.current = null;
    setProgression(null);
  }, []);
  // Rebuilds run one after the other, each from what the previous one left.
  const rebuilds = useRef<Promise<unknown>>(Promise.resolve());

  const aller = useCallback((next: View) => {
    if (!SCREEN_VIEWS.has(next)) return;
    setView(next);
    setError(null);
    const content = contentRef.current;
    if (content) {
      content.scrollTop = 0;
      content.focus({ preventScroll: true });
    }
  }, []);

  const erreur = useCallback((value: unknown) => setError({ value }), []);
  const succes = useCallback((text: string) => setSuccess({ text, id: Date.now() + Math.random() }), []);

  useEffect(() => {
    if (!success) return;
    const timer = setTimeout(() => setSuccess(null), SUCCESS_VISIBLE_MS);
    return () => clearTimeout(timer);
  }, [success]);

  const applyLang = useCallback((next: Lang) => {
    setLangState(next);
    document.documentElement.lang = next;
  }, []);

  const setLang = useCallback(
    (next: Lang) => {
      applyLang(next);
      storeQuietly(SETTING.langue, next);
      succes(createTranslator(next).t('settings.langueAppliquee'));
    },
    [applyLang, succes],
  );

  const setTheme = useCallback((next: Theme) => {
    setThemeState(next);
    applyTheme(next);
    storeQuietly(SETTING.theme, next);
  }, []);

  const setEmplacements = useCallback((locations: Location[]) => {
    setEmplacementsState(locations);
    storeQuietly(SETTING.emplacements, JSON.stringify(locations.map((l) => l.path)));
  }, []);

  const storeFavoris = useCallback(async (list: Favori[]) => {
    setFavoris(list);
    await invoke('set_setting', { key: SETTING.favoris, value: JSON.stringify(list) });
  }, []);

  const ajouterFavori = useCallback(async (): Promise<Favori | null> => {
    const chosen = await pickFolder();
    if (!chosen) return null;
    const location = await invoke<Location>('inspect_location', { path: chosen });
    const current = latest.current.favoris;
    if (current.some((f) => f.path === location.path)) return null;
    const favori: Favori = { path: location.path, label: location.label };
    await storeFavoris([...current, favori]);
    return favori;
  }, [storeFavoris]);

  const retirerFavori = useCallback(
    (path: string) => storeFavoris(latest.current.favoris.filter((f) => f.path !== path)),
    [storeFavoris],
  );

  const modifierPlan = useCallback((next: Plan | ((current: Plan) => Plan)) => {
    setPlanState((current) => (typeof next === 'function' ? (current ? next(current) : current) : next));
  }, []);

  const setPlan = useCallback((next: Plan | null) => {
    setPlanState(next);
    setPlanModifiable(false);
  }, []);

  const analyser = useCallback(
    async (path: string) => {
      setOccupe(true);
      setAnalyse(null);
      setPlanState(null);
      setRapport(null);
      setWatch(null);
      setDossiersChoisis([]);
      setEnvois({});
      clearProgress();
      setError(null);
      aller('analyse');
      try {
        const scan = await invoke<ScanResult>('scan_location', { path });
        const built = await buildPlan(invoke, latest.current.tr, scan, [], {}, null);
        setAnalyse(scan);
        setPlanState(built);
        setPlanModifiable(true);
        aller('plan');
      } catch (failure) {
        aller(homeView(SCREEN_VIEWS));
        erreur(failure);
      } finally {
        setOccupe(false);
        clearProgress();
      }
    },
    [aller, erreur, clearProgress],
  );

  const reconstruirePlan = useCallback(
    (changes: RebuildChanges): Promise<boolean> => {
      const run = async () => {
        const { analyse: scan, dossiersChoisis: dossiers, envois: sends, plan: previous, tr: t } = latest.current;
        if (!scan) return false;
        const next = applyChanges({ analyse: scan, dossiers, envois: sends }, changes);
        setReconstruction(true);
        try {
          const built = await buildPlan(invoke, t, next.analyse, next.dossiers, next.envois, previous);
          // Replaced together, and visible to a rebuild queued behind this one at once.
          latest.current = { ...latest.current, analyse: next.analyse, dossiersChoisis: next.dossiers, envois: next.envois, plan: built };
          setAnalyse(next.analyse);
          setDossiersChoisis(next.dossiers);
          setEnvois(next.envois);
          setPlanState(built);
          return true;
        } catch (failure) {
          erreur(failure);
          return false;
        } finally {
          setReconstruction(false);
        }
      };
      const result = rebuilds.current.then(run, run);
      rebuilds.current = result;
      return result;
    },
    [erreur],
  );

  const executer = useCallback(async () => {
    const current = latest.current.plan;
    if (!current || latest.current.occupe) return;
    setOccupe(true);
    setExecution(true);
    clearProgress();
    setError(null);
    try {
      setRapport(await invoke<ExecutionResult>('execute_plan', { plan: current }));
    } catch (failure) {
      erreur(failure);
    } finally {
      setExecution(false);
      setOccupe(false);
      clearProgress();
    }
  }, [erreur, clearProgress]);

  const terminer = useCallback(() => {
    setRapport(null);
    setPlanState(null);
    setPlanModifiable(false);
    setAnalyse(null);
    setDossiersChoisis([]);
    setEnvois({});
    aller(homeView(SCREEN_VIEWS));
  }, [aller]);

  // The page's own path dialog stands in for the folder picker where the program has none.
  useEffect(() => {
    setFolderPrompt(() => new Promise((resolve) => setPathPrompt(() => resolve)));
  }, []);

  // Start-up, once.
  useEffect(() => {
    applyTheme('systeme');
    // Progress may come thousands of times a second: the screen takes the latest once a frame.
    let frame = 0;
    listen<ProgressEvent>(PROGRESS_EVENT, (payload) => {
      pendingProgress.current = payload && !String(payload.phase).endsWith('terminee') ? payload : null;
      if (frame === 0) {
        frame = requestAnimationFrame(() => {
          frame = 0;
          setProgression(pendingProgress.current);
        });
      }
    });
    listen<WatchEvent>(WATCH_EVENT, (payload) => {
      if (payload && typeof payload.path === 'string') {
        setWatch({ path: payload.path, changed_files: Number(payload.changed_files) || 0 });
      }
    });
    startUp(invoke).then((state) => {
      if (state.theme) {
        setThemeState(state.theme);
        applyTheme(state.theme);
      }
      if (state.lang) applyLang(state.lang);
      setCategories(state.categories);
      setRules(state.rules);
      setNotes(state.notes);
      setFavoris(state.favoris);
      setEmplacementsState(state.locations);
      setView(state.onboardingSeen ? homeView(SCREEN_VIEWS) : 'accueil');
      if (state.errors.length > 0) setError({ value: state.errors[0] });
      setLoading(false);
    });
  }, [applyLang]);

  // Scheduled analyses: one check as soon as loading is over, then one a minute.
  useEffect(() => {
    if (loading) return;
    let running = false;
    const check = async () => {
      if (running || latest.current.occupe) return;
      running = true;
      try {
        await checkSchedule({
          getSetting: (key) => invoke<string | null>('get_setting', { key }),
          setSetting: async (key, value) => {
            await invoke('set_setting', { key, value });
          },
          nextRun: (schedule) => invoke<number | null>('next_schedule_run', { schedule }),
          firstLocation: () => {
            const first = latest.current.emplacements[0];
            return first ? { path: first.path, name: locationName(latest.current.tr, first) } : null;
          },
          runDue: (path, name) => {
            succes(latest.current.tr.t('watch.planifDeclenchee', { dossier: name }));
            void analyser(path);
          },
          now: () => Date.now(),
        });
      } catch (failure) {
        erreur(failure);
      } finally {
        running = false;
      }
    };
    void check();
    const timer = setInterval(check, CHECK_INTERVAL_MS);
    return () => clearInterval(timer);
  }, [loading, analyser, erreur, succes]);

  const context: ScreenContextValue = {
    tr, lang, setLang, theme, setTheme,
    view, home: homeView(SCREEN_VIEWS), aller, analyser: (path) => void analyser(path),
    categories, rules, setRules, favoris, emplacements, setEmplacements,
    analyse, plan, setPlan, modifierPlan, planModifiable, dossiersChoisis, envois,
    reconstruirePlan, reconstruction,
    rapport, setRapport, executer: () => void executer(), execution, terminer,
    progression, occupe, setOccupe,
    ajouterFavori, retirerFavori, erreur, succes,
  };

  if (loading) {
    return (
      <div class="loading" role="status">
        <img src="/logo.svg" alt="" width={48} height={48} />
        <p>{tr.t('commun.chargement')}</p>
      </div>
    );
  }

  const Screen = SCREENS[view];
  const resolvePath = (path: string | null) => {
    pathPrompt?.(path);
    setPathPrompt(null);
  };
  return (
    <ScreenContext.Provider value={context}>
      <a
        class="skip-link"
        href="#contenu"
        onClick={(event) => {
          // The address's fragment carries the served mode's token: focus without touching it.
          event.preventDefault();
          contentRef.current?.focus();
        }}
      >
        {tr.t('nav.aller')}
      </a>
      <div class="shell">
        <Sidebar />
        <main id="contenu" class="content" ref={contentRef} tabIndex={-1} data-scroller>
          <Banners
            notes={notes}
            onCloseNotes={() => setNotes([])}
            watch={watch}
            onWatchLater={() => setWatch(null)}
            error={error ? renderError(tr, error.value) : null}
            onCloseError={() => setError(null)}
            success={success?.text ?? null}
          />
          {Screen ? <Screen /> : null}
        </main>
      </div>
      {pathPrompt ? <PathDialog onDone={resolvePath} /> : null}
    </ScreenContext.Provider>
  );
}
