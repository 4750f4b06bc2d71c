// A translator over small tables of the tests' own, so that the wording rules (which key, which
// plural, which parameters) are checked whatever the shipped tables say.
import { createTranslator, type Table, type Translator } from '../i18n/translate';

export function testTranslator(fr: Table, en: Table = {}): Translator {
  return createTranslator(Object.keys(en).length > 0 ? 'en' : 'fr', { fr, en, es: {} });
}
