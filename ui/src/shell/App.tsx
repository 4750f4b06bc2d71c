// The application shell: runs the start-up sequence, holds the frame of the page (the view,
// the banners, the page's own path dialog), owns what the screens share — the texts, the
// lists, the tidying session, the duplicate search and the activity — and provides it through
// the screen contexts (shell/Providers.tsx), subscribes to the watch events, runs the schedule
// loop and lays out the side bar, the banners and the current screen. The screen and the side
// bar are drawn again only when what they read changes, not for every banner.
import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import {
  OPEN_EVENT,
  WATCH_EVENT,
  invoke,
  invokeKept,
  listen,
  PROGRESS_EVENT,
  setPathPrompt,
  type PathTexts,
} from '../bridge';
import { Banners, type WatchNotice } from '../components/Banners';
import { PathDialog } from '../components/PathDialog';
import { UndoProgressDialog, UndoQuestionDialog } from '../components/UndoDialogs';
import { askUndo, undoOperation, type UndoQuestion } from '../history/undo';
import { operationLabel, operationType } from '../format/names';
import type { OperationSummary } from '../records';
import { interruptedIds, interruptedOperations } from './recovered';
import { OutcomeContext, type OutcomeValue } from './context/outcome';
import {
  NO_OUTCOME,
  onOtherScreen,
  placeOfAction,
  shownAtTop,
  unplaced,
  withError,
  withSuccess,
  type Outcomes,
} from './outcome';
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
import { folderFromHash, hashWithoutFolder } from './opened-folder';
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
  const [interrupted, setInterrupted] = useState<OperationSummary[]>([]);
  const [watch, setWatch] = useState<WatchNotice | null>(null);
  /** How many times the program said a folder was handed to it (see opened-folder.ts). */
  const [folderHandedIn, setFolderHandedIn] = useState(0);
  // The outcome of the last action: one error or one success, where the action happened.
  const [outcomes, setOutcomes] = useState<Outcomes>(NO_OUTCOME);
  const lastPlace = useRef<string | null>(null);
  const places = useRef(new Map<string, number>());
  /** The page's own path dialog while it is open: its texts and where its answer goes. */
  const [pathPrompt, setPathPromptState] = useState<{ texts?: PathTexts; answer(path: string | null): void } | null>(
    null,
  );

  /** The question before an undo while it is open, and where its answer goes. */
  const [undoQuestion, setUndoQuestion] = useState<{ question: UndoQuestion; answer(yes: boolean): void } | null>(null);
  const [undoing, setUndoing] = useState<UndoQuestion | null>(null);
  const asking = useRef(false);
  // One question at a time: a second one while the first is open is answered "no" at once.
  const confirmUndo = useCallback((question: UndoQuestion) => {
    if (asking.current) return Promise.resolve(false);
    asking.current = true;
    return new Promise<boolean>((answer) =>
      setUndoQuestion({
        question,
        answer: (yes) => {
          asking.current = false;
          answer(yes);
        },
      }),
    );
  }, []);

  const showError = useCallback((value: unknown) => setOutcomes(withError(value, lastPlace.current)), []);
  const showSuccess = useCallback(
    (text: string) => setOutcomes(withSuccess(text, lastPlace.current, Date.now() + Math.random())),
    [],
  );
  /** A success of no action of the person's (a scheduled analysis): shown at the top. */
  const showNotice = useCallback(
    (text: string) => setOutcomes(withSuccess(text, null, Date.now() + Math.random())),
    [],
  );
  const clearError = useCallback(() => setOutcomes((o) => (o.error ? { ...o, error: null } : o)), []);
  const registerPlace = useCallback((place: string) => {
    places.current.set(place, (places.current.get(place) ?? 0) + 1);
    return () => {
      const left = (places.current.get(place) ?? 1) - 1;
      if (left > 0) {
        places.current.set(place, left);
        return;
      }
      places.current.delete(place);
      // Its outcome moves to the top for good: a card drawn again later does not show it again.
      setOutcomes((o) => unplaced(o, place));
    };
  }, []);

  // Every action remembers where it was started, for the outcome that follows it.
  useEffect(() => {
    const note = (event: Event) => {
      const place = placeOfAction(event.target instanceof Element ? event.target : null);
      if (place !== undefined) lastPlace.current = place;
    };
    document.addEventListener('click', note, true);
    document.addEventListener('change', note, true);
    return () => {
      document.removeEventListener('click', note, true);
      document.removeEventListener('change', note, true);
    };
  }, []);
  const texts = useTextsState(showSuccess);
  const lists = useListsState();
  const { tr } = texts.value;
  const [activity] = useState(() => createActivity((show) => requestAnimationFrame(show)));
  const [duplicates] = useState(createDuplicateSearch);
  // An undo's progress is forgotten with it, so that the next task starts from none.
  const showUndoing = useCallback(
    (question: UndoQuestion | null) => {
      setUndoing(question);
      if (!question) activity.clearProgress();
    },
    [activity],
  );

  const contentRef = useRef<HTMLElement>(null);
  // The latest values, for callbacks that outlive a render (timers, the schedule loop).
  const latest = useRef({ locations: lists.value.locations, tr });
  latest.current = { locations: lists.value.locations, tr };

  const navigate = useCallback((next: View) => {
    if (!SCREEN_VIEWS.has(next)) return;
    setView(next);
    lastPlace.current = null;
    setOutcomes(onOtherScreen);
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
    clearError,
    dismissWatch: () => setWatch(null),
  });

  useShortcuts({ view, navigate, session, isBusy: activity.isBusy });

  const page = useMemo(
    (): PageValue => ({ view, home: HOME, navigate, showError, showSuccess, confirmUndo, showUndoing }),
    [view, navigate, showError, showSuccess, confirmUndo, showUndoing],
  );

  const success = outcomes.success;
  useEffect(() => {
    if (!success) return;
    const timer = setTimeout(
      () => setOutcomes((o) => (o.success === success ? { ...o, success: null } : o)),
      SUCCESS_VISIBLE_MS,
    );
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
    // Before the start-up reads: a folder handed in meanwhile is either taken then or told.
    listen(OPEN_EVENT, () => setFolderHandedIn((n) => n + 1));
    listen<WatchEvent>(WATCH_EVENT, (payload) => {
      if (payload && typeof payload.path === 'string') {
        setWatch({ path: payload.path, changed_files: Number(payload.changed_files) || 0 });
      }
    });
    startUp(invoke).then((state) => {
      takeTexts(state);
      takeLists(state);
      setNotes(state.notes);
      // The operations recovery marked interrupted, by the journal, to name them and offer their undo.
      if (interruptedIds(state.notes).length > 0) {
        invoke('history', { limit: 50 })
          .then((history) => setInterrupted(interruptedOperations(state.notes, Array.isArray(history) ? history : [])))
          .catch(() => undefined);
      }
      setView(state.onboardingSeen ? HOME : 'accueil');
      if (state.errors.length > 0) setOutcomes(withError(state.errors[0], null));
      setLoading(false);
    });
  }, [takeTexts, takeLists]);

  // A folder handed in from outside: the address's, once loading is over, then the program's
  // (at start and whenever it tells of one).
  const addressFolder = useRef(folderFromHash(window.location.hash));
  useEffect(() => {
    if (loading) return;
    const fromAddress = addressFolder.current;
    if (fromAddress !== null) {
      addressFolder.current = null;
      history.replaceState(null, '', hashWithoutFolder(window.location.hash) || window.location.pathname);
      void session.analyse(fromAddress);
      return;
    }
    invoke('take_opened_folder').then((folder) => {
      if (typeof folder === 'string' && folder !== '') void session.analyse(folder);
    }, showError);
  }, [loading, folderHandedIn, session, showError]);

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
            showNotice(latest.current.tr.t('watch.planifDeclenchee', { dossier: name }));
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
  }, [loading, session, activity, showError, showNotice]);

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

  const undoInterrupted = async (op: OperationSummary) => {
    const type = operationType(op);
    const question: UndoQuestion = { label: operationLabel(tr, texts.value.paths, op), count: op.in_place, type };
    if (activity.isBusy() || !(await askUndo(page, question))) return;
    const host = { invoke, translator: tr, setBusy: activity.setBusy, showSuccess, showError, showUndoing };
    if (await undoOperation(host, op.id, type, question)) setInterrupted((ops) => ops.filter((o) => o.id !== op.id));
  };

  const onScreen = (place: string) => places.current.has(place);
  const outcomeValue: OutcomeValue = {
    outcomes,
    render: (value) => renderError(tr, value),
    register: registerPlace,
    closeError: clearError,
  };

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
      <OutcomeContext.Provider value={outcomeValue}>
        <div class="shell">
          {sidebar}
          <main id="contenu" class="content" ref={contentRef} tabIndex={-1} data-scroller>
            <Banners
              notes={notes}
              interrupted={interrupted}
              onUndoInterrupted={(op) => void undoInterrupted(op)}
              onCloseNotes={() => {
                setNotes([]);
                setInterrupted([]);
              }}
              watch={watch}
              onWatchLater={() => setWatch(null)}
              error={
                outcomes.error && shownAtTop(outcomes.error, onScreen) ? renderError(tr, outcomes.error.value) : null
              }
              onCloseError={clearError}
              success={outcomes.success && shownAtTop(outcomes.success, onScreen) ? outcomes.success.text : null}
            />
            {screen}
          </main>
        </div>
      </OutcomeContext.Provider>
      {pathPrompt ? <PathDialog {...pathPrompt.texts} onDone={resolvePath} /> : null}
      {undoQuestion ? (
        <UndoQuestionDialog
          question={undoQuestion.question}
          onAnswer={(yes) => {
            undoQuestion.answer(yes);
            setUndoQuestion(null);
          }}
        />
      ) : null}
      {undoing ? <UndoProgressDialog question={undoing} /> : null}
    </Providers>
  );
}
