// The maker's pages that the About screen opens through `open_link`, with the address shown
// beside each button (the program opens the same addresses, by key and language).
import type { Lang } from '../i18n/translate';

export type LinkKey = 'produit' | 'site' | 'logiciels';

const SITE = 'https://www.zev-software.fr/';

const ADDRESSES: Record<LinkKey, Record<Lang, string>> = {
  produit: {
    fr: 'https://www.zev-software.fr/clarova',
    en: 'https://www.zev-software.fr/en/clarova',
    es: 'https://www.zev-software.fr/es/clarova',
  },
  site: { fr: SITE, en: SITE, es: SITE },
  logiciels: {
    fr: 'https://www.zev-software.fr/logiciels',
    en: 'https://www.zev-software.fr/en/software',
    es: 'https://www.zev-software.fr/es/software',
  },
};

export function linkAddress(key: LinkKey, lang: Lang): string {
  return ADDRESSES[key][lang];
}
