// The application shell: runs the start-up sequence, holds the frame of the page (the view,
// the banners, the page's own path dialog), owns what the screens share — the texts, the
// lists, the tidying session, the duplicate search and the activity — and provides it through
// the screen contexts (shell/Providers.tsx), subscribes to the watch events, runs the schedule
// loop and lays out the side bar, the banners and the current screen. The screen and the side
// bar are drawn again only when what they read changes, not for every banner.
import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { WATCH_EVENT, invoke, invokeKept, listen, PROGRESS_EVENT, setPathPrompt, type PathTexts } from '../bridge';
import { Banners, type WatchNotice } from '../components/Banners';
import { PathDialog } from '../components/PathDialog';
import { Sidebar } from '../components/Sidebar';
import { createDuplicateSearch } from '../duplicates/search';
import { locationName } from '../format/names';
import { renderError } from '../i18n/render';
import type { Msg, ProgressEvent, WatchEvent } from '../records';
import { SCREEN_VIEWS, SCREENS } from '../screens';
import { CHECK_INTERVAL_MS, checkSchedule } from '../settings/schedule';
import { useTidyingSession } from '../tidying/use-session';
import { createActivity } from './activity';
import type { PageValue } from './context/page';
import { Providers } from './Providers';
import { startUp } from './startup';
import { applyTheme } from './theme';
import { foundLocations } from './context/lists';
import { useListsState } from './use-lists-state';
import { useShortcuts } from './use-shortcuts';
import { useTextsState } from './use-texts-state';
import { homeView, type View } from './views';

const SUCCESS_VISIBLE_MS = 6000;
const HOME = homeView(SCREEN_VIEWS);

export function App() {
  const [loading, setLoading] = useState(true);
  const [view, setView] = useState<View>(HOME);
  const [notes, setNotes] = useState<Msg[]>([]);
  const [watch, setWatch] = useState<WatchNotice | null>(null);
  const [error, setError] = useState<{ value: unknown } | null>(null);
  const [success, setSuccess] = useState<{ text: string; id: number } | null>(null);
  /** The page's own path dialog while it is open: its texts and where its answer goes. */
  const [pathPrompt, setPathPromptState] = useState<{ texts?: PathTexts; answer(path: string | null): void } | null>(
    null,
  );

  const showError = useCallback((value: unknown) => setError({ value }), []);
  const showSuccess = useCallback((text: string) => setSuccess({ text, id: Date.now() + Math.random() }), []);
  const texts = useTextsState(showSuccess);
  const lists = useListsState();
  const { tr } = texts.value;
  const [activity] = useState(() => createActivity((show) => requestAnimationFrame(show)));
  const [duplicates] = useState(createDuplicateSearch);

  const contentRef = useRef<HTMLElement>(null);
  // The latest values, for callbacks that outlive a render (timers, the schedule loop).
  const latest = useRef({ locations: lists.value.locations, tr });
  latest.current = { locations: lists.value.locations, tr };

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

  const session = useTidyingSession({
    invoke,
    invokeKept,
    translator: tr,
    home: HOME,
    isBusy: activity.isBusy,
    setBusy: activity.setBusy,
    clearProgress: activity.clearProgress,
    navigate,
    showError,
    clearError: () => setError(null),
    dismissWatch: () => setWatch(null),
  });

  useShortcuts({ view, navigate, session, isBusy: activity.isBusy });

  const page = useMemo(
    (): PageValue => ({ view, home: HOME, navigate, showError, showSuccess }),
    [view, navigate, showError, showSuccess],
  );

  useEffect(() => {
    if (!success) return;
    const timer = setTimeout(() => setSuccess(null), SUCCESS_VISIBLE_MS);
    return () => clearTimeout(timer);
  }, [success]);

  // The page's own path dialog stands in for the program's choosers where it has none.
  useEffect(() => {
    setPathPrompt((texts) => new Promise((answer) => setPathPromptState({ texts, answer })));
  }, []);

  useEffect(() => listen<ProgressEvent>(PROGRESS_EVENT, activity.report), [activity]);

  // Start-up, once.
  const { take: takeTexts } = texts;
  const { take: takeLists } = lists;
  useEffect(() => {
    applyTheme('systeme');
    listen<WatchEvent>(WATCH_EVENT, (payload) => {
      if (payload && typeof payload.path === 'string') {
        setWatch({ path: payload.path, changed_files: Number(payload.changed_files) || 0 });
      }
    });
    startUp(invoke).then((state) => {
      takeTexts(state);
      takeLists(state);
      setNotes(state.notes);
      setView(state.onboardingSeen ? HOME : 'accueil');
      if (state.errors.length > 0) setError({ value: state.errors[0] });
      setLoading(false);
    });
  }, [takeTexts, takeLists]);

  // Scheduled analyses: one check as soon as loading is over, then one a minute.
  useEffect(() => {
    if (loading) return;
    let running = false;
    const check = async () => {
      if (running || activity.isBusy()) return;
      running = true;
      try {
        await checkSchedule({
          getSetting: (key) => invoke('get_setting', { key }),
          setSetting: async (key, value) => {
            await invoke('set_setting', { key, value });
          },
          nextRun: (schedule) => invoke('next_schedule_run', { schedule }),
          firstLocation: () => {
            const first = foundLocations(latest.current.locations)[0];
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
  }, [loading, session, activity, showError, showSuccess]);

  // Drawn once per view: a banner or the dialog coming and going does not draw them again.
  const Screen = SCREENS[view];
  const screen = useMemo(() => (Screen ? <Screen /> : null), [Screen]);
  const sidebar = useMemo(() => <Sidebar />, []);

  if (loading) {
    return (
      <div class="loading" role="status">
        <img src="/logo.svg" alt="" width={48} height={48} />
        <p>{tr.t('commun.chargement')}</p>
      </div>
    );
  }

  const resolvePath = (path: string | null) => {
    pathPrompt?.answer(path);
    setPathPromptState(null);
  };
  return (
    <Providers
      texts={texts.value}
      page={page}
      lists={lists.value}
      session={session}
      duplicates={duplicates}
      activity={activity}
    >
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
        {sidebar}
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
          {screen}
        </main>
      </div>
      {pathPrompt ? <PathDialog {...pathPrompt.texts} onDone={resolvePath} /> : null}
    </Providers>
  );
}
