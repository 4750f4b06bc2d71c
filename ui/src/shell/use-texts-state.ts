// The page's language, theme and way of writing paths: applied to the document, stored when
// the user changes them, and taken from what start-up read.
import { useCallback, useMemo, useState } from 'preact/hooks';
import { pathText } from '../format/path';
import { createTranslator, type Lang } from '../i18n/translate';
import { SETTING, type Theme } from '../settings/values';
import type { TextsValue } from './context/texts';
import { FALLBACK_SEPARATOR, type StartupState } from './startup';
import { storeQuietly } from './store-quietly';
import { applyTheme } from './theme';

export interface TextsState {
  value: TextsValue;
  /** Applies the stored theme and language and the program's separator, read at start. */
  take(startup: Pick<StartupState, 'theme' | 'lang' | 'separator'>): void;
}

export function useTextsState(showSuccess: (text: string) => void): TextsState {
  const [lang, setLangState] = useState<Lang>('fr');
  const tr = useMemo(() => createTranslator(lang), [lang]);
  const [theme, setThemeState] = useState<Theme>('systeme');
  const [paths, setPaths] = useState(() => pathText(FALLBACK_SEPARATOR));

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

  const take = useCallback(
    (startup: Pick<StartupState, 'theme' | 'lang' | 'separator'>) => {
      if (startup.theme) {
        setThemeState(startup.theme);
        applyTheme(startup.theme);
      }
      if (startup.lang) applyLang(startup.lang);
      setPaths(pathText(startup.separator));
    },
    [applyLang],
  );

  const value = useMemo(
    () => ({ tr, lang, setLang, theme, setTheme, paths }),
    [tr, lang, setLang, theme, setTheme, paths],
  );
  return { value, take };
}
