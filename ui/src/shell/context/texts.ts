// How the page speaks and looks: the language and its translator, the theme, and how paths
// are written on the program's platform. It changes only when the user chooses another
// language or theme.
import { createContext } from 'preact';
import type { PathText } from '../../format/path';
import type { Lang, Translator } from '../../i18n/translate';
import type { Theme } from '../../settings/values';
import { useRequired } from './required';

export interface TextsValue {
  tr: Translator;
  lang: Lang;
  /** Applies a language, stores it and says so. */
  setLang(lang: Lang): void;
  theme: Theme;
  /** Applies a theme and stores it. */
  setTheme(theme: Theme): void;
  /** Paths written with the separator of the program's platform. */
  paths: PathText;
}

export const TextsContext = createContext<TextsValue | null>(null);

export function useTexts(): TextsValue {
  return useRequired(TextsContext, 'useTexts');
}
