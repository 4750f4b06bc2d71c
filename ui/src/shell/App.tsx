// The application shell: runs the start-up sequence, holds what the whole page shares (language,
// theme, view, the lists loaded at start, banners), builds the screen context, subscribes to the
// program's events, runs the schedule loop and lays out the side bar, the banners and the
// current screen. The tidying session lives in its own hook (tidying/use-session.ts).
import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { WATCH_EVENT, invoke, invokeKept, listen, pickFolder, setPathPrompt, type PathTexts } from '../bridge';
import { Banners, type WatchNotice } from '../components/Banners';
import { PathDialog } from '../components/PathDialog';
import { Sidebar } from '../components/Sidebar';
import { locationName } from '../format/names';
import { pathText } from '../format/path';
import { renderError } from '../i18n/render';
import { createTranslator, type Lang } from '../i18n/translate';
import type { CategoryInfo, Favourite, Location, Msg, Rule, WatchEvent } from '../records';
import { SCREEN_VIEWS, SCREENS } from '../screens';
import { CHECK_INTERVAL_MS, checkSchedule } from '../settings/schedule';
import { SETTING, type Theme } from '../settings/values';
import { useTidyingSession } from '../tidying/use-session';
import { useActivity } from './activity';
import { ScreenContext, type ScreenContextValue } from './context';
import { FALLBACK_SEPARATOR, startUp } from './startup';
import { applyTheme } from './theme';
import { homeView, type View } from './views';

const SUCCESS_VISIBLE_MS = 6000;
const HOME = homeView(SCREEN_VIEWS);

/** Stores a setting whose failure the user need not hear about. */
function storeQuietly(key: string, value: string): void {
  invoke('set_setting', { key, value }).catch(() => undefined);
}

export function App() {
  const [loading, setLoading] = useState(true);
  const [lang, setLangState] = useState<Lang>('fr');
  const tr = useMemo(() => createTranslator(lang), [lang]);
  const [theme, setThemeState] = useState<Theme>('systeme');
  const [view, setView] = useState<View>(HOME);
  const [paths, setPaths] = useState(() => pathText(FALLBACK_SEPARATOR));

  const [categories, setCategories] = useState<CategoryInfo[]>([]);
  const [rules, setRules] = useState<Rule[] | null>(null);
  const [favourites, setFavourites] = useState<Favourite[]>([]);
  const [locations, setLocationsState] = useState<Location[]>([]);

  const [notes, setNotes] = useState<Msg[]>([]);
  const [watch, setWatch] = useState<WatchNotice | null>(null);
  const [error, setError] = useState<{ value: unknown } | null>(null);
  const [success, setSuccess] = useState<{ text: string; id: number } | null>(null);
  /** The page's own path dialog while it is open: its texts and where its answer goes. */
  const [pathPrompt, setPathPromptState] = useState<{ texts?: PathTexts; answer(path: string | null): void } | null>(null);

  const activity = useActivity();
  const { isBusy, setBusy, clearProgress } = activity;

  const contentRef = useRef<HTMLElement>(null);
  // The latest values, for callbacks that outlive a render (timers, the schedule loop).
  const latest = useRef({ locations, tr, favourites });
  latest.current = { locations, tr, favourites };

  const navigate = useCallback((next: View) => {
    if (!SCREEN_VIEWS.has(next)) return;
    setView(next);
    setError(null);
    const content = contentRef.current;
    if (content) {
      content.scrollTop = 0;
      content.focus({ preventScroll: true });
    }
  }, []);

  const showError = useCallback((value: unknown) => setError({ value }), []);
  const showSuccess = useCallback((text: string) => setSuccess({ text, id: Date.now() + Math.random() }), []);

  const { state: tidying, session } = useTidyingSession({
    invoke,
    invokeKept,
    translator: tr,
    home: HOME,
    isBusy,
    setBusy,
    clearProgress,
    navigate,
    showError,
    clearError: () => setError(null),
    dismissWatch: () => setWatch(null),
  });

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
      showSuccess(createTranslator(next).t('settings.langueAppliquee'));
    },
    [applyLang, showSuccess],
  );

  const setTheme = useCallback((next: Theme) => {
    setThemeState(next);
    applyTheme(next);
    storeQuietly(SETTING.theme, next);
  }, []);

  const setLocations = useCallback((list: Location[]) => {
    setLocationsState(list);
    storeQuietly(SETTING.emplacements, JSON.stringify(list.map((l) => l.path)));
  }, []);

  const storeFavourites = useCallback(async (list: Favourite[]) => {
    setFavourites(list);
    await invoke('set_setting', { key: SETTING.favoris, value: JSON.stringify(list) });
  }, []);

  const addFavourite = useCallback(async (): Promise<Favourite | null> => {
    const chosen = await pickFolder();
    if (!chosen) return null;
    const location = await invoke('inspect_location', { path: chosen });
    const current = latest.current.favourites;
    if (current.some((f) => f.path === location.path)) return null;
    const favourite: Favourite = { path: location.path, label: location.label };
    await storeFavourites([...current, favourite]);
    return favourite;
  }, [storeFavourites]);

  const removeFavourite = useCallback(
    (path: string) => storeFavourites(latest.current.favourites.filter((f) => f.path !== path)),
    [storeFavourites],
  );

  // The page's own path dialog stands in for the program's choosers where it has none.
  useEffect(() => {
    setPathPrompt((texts) => new Promise((answer) => setPathPromptState({ texts, answer })));
  }, []);

  // Start-up, once.
  useEffect(() => {
    applyTheme('systeme');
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
      setPaths(pathText(state.separator));
      setCategories(state.categories);
      setRules(state.rules);
      setNotes(state.notes);
      setFavourites(state.favourites);
      setLocationsState(state.locations);
      setView(state.onboardingSeen ? HOME : 'accueil');
      if (state.errors.length > 0) setError({ value: state.errors[0] });
      setLoading(false);
    });
  }, [applyLang]);

  // Scheduled analyses: one check as soon as loading is over, then one a minute.
  useEffect(() => {
    if (loading) return;
    let running = false;
    const check = async () => {
      if (running || isBusy()) return;
      running = true;
      try {
        await checkSchedule({
          getSetting: (key) => invoke('get_setting', { key }),
          setSetting: async (key, value) => {
            await invoke('set_setting', { key, value });
          },
          nextRun: (schedule) => invoke('next_schedule_run', { schedule }),
          firstLocation: () => {
            const first = latest.current.locations[0];
            return first ? { path: first.path, name: locationName(latest.current.tr, first) } : null;
          },
          runDue: (path, name) => {
            showSuccess(latest.current.tr.t('watch.planifDeclenchee', { dossier: name }));
            void session.analyse(path);
          },
          now: () => Date.now(),
        });
      } catch (failure) {
        showError(failure);
      } finally {
        running = false;
      }
    };
    void check();
    const timer = setInterval(check, CHECK_INTERVAL_MS);
    return () => clearInterval(timer);
  }, [loading, session, isBusy, showError, showSuccess]);

  const context: ScreenContextValue = {
    tr, lang, setLang, theme, setTheme, paths,
    view, home: HOME, navigate, startAnalysis: (path) => void session.analyse(path),
    categories, rules, setRules, favourites, locations, setLocations,
    scan: tidying.scan,
    plan: tidying.plan,
    installPlan: session.installPlan,
    updatePlan: session.updatePlan,
    planRebuildable: tidying.rebuildable,
    chosenDirectories: tidying.directories,
    sends: tidying.sends,
    rebuildPlan: session.rebuild,
    rebuilding: tidying.rebuilding,
    report: tidying.report,
    setReport: session.setReport,
    runPlan: () => void session.run(),
    running: tidying.running,
    finishTidying: session.finish,
    progress: activity.progress,
    busy: activity.busy,
    setBusy,
    isBusy,
    addFavourite, removeFavourite, showError, showSuccess,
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
    pathPrompt?.answer(path);
    setPathPromptState(null);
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
      {pathPrompt ? <PathDialog {...pathPrompt.texts} onDone={resolvePath} /> : null}
    </ScreenContext.Provider>
  );
}
