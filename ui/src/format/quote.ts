// Quotation marks of each language around a word the user typed or a keyword of a rule:
// « mot » in French (with no-break spaces), “word” in English, «palabra» in Spanish.
import type { Lang } from '../i18n/translate';

const MARKS: Record<Lang, readonly [string, string]> = {
  fr: ['«\u00a0', '\u00a0»'],
  en: ['“', '”'],
  es: ['«', '»'],
};

export function quote(lang: Lang, text: string): string {
  const [open, close] = MARKS[lang];
  return `${open}${text}${close}`;
}
