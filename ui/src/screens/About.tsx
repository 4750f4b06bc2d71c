// About: name, version, what the program does, the maker's links and one dismissible insert
// about the maker's other software.
import { useEffect, useState } from 'preact/hooks';
import { invoke } from '../bridge';
import { Card } from '../components/Card';
import { SETTING, parseInstant } from '../settings/values';
import { usePage } from '../shell/context/page';
import { useTexts } from '../shell/context/texts';
import { APP_VERSION, PRODUCT_NAME } from '../version';
import { linkAddress, type LinkKey } from './about-links';
import './about.css';

const LINKS: [LinkKey, string][] = [
  ['produit', 'apropos.lienProduit'],
  ['site', 'apropos.lienSite'],
  ['logiciels', 'apropos.lienLogiciels'],
];

const PROMO_COUNT = 3;
const PROMO_PAUSE_MS = 7 * 24 * 3_600_000;

function Promo() {
  const { tr, lang } = useTexts();
  const { showError } = usePage();
  const [which] = useState(() => 1 + Math.floor(Math.random() * PROMO_COUNT));
  const [visible, setVisible] = useState(false);

  useEffect(() => {
    invoke('get_setting', { key: SETTING.promoMasquee }).then(
      (v) => setVisible((parseInstant(v) ?? 0) <= Date.now()),
      () => setVisible(true),
    );
  }, []);

  if (!visible) return null;
  const hide = () => {
    setVisible(false);
    invoke('set_setting', { key: SETTING.promoMasquee, value: String(Date.now() + PROMO_PAUSE_MS) }).catch(
      () => undefined,
    );
  };
  return (
    <aside class="promo" aria-labelledby="promo-titre">
      <p class="promo-kicker">{tr.t('promo.titre')}</p>
      <h2 class="promo-title" id="promo-titre">
        {tr.t(`promo.${which}.titre`)}
      </h2>
      <p class="promo-text">{tr.t(`promo.${which}.texte`)}</p>
      <div class="promo-actions">
        <button
          type="button"
          class="button button-primary"
          onClick={() => invoke('open_link', { lien: 'logiciels', langue: lang }).catch(showError)}
        >
          {tr.t('promo.voir')}
        </button>
        <button type="button" class="button button-quiet" onClick={hide}>
          {tr.t('promo.masquer')}
        </button>
      </div>
    </aside>
  );
}

export function About() {
  const { tr, lang } = useTexts();
  const { showError } = usePage();
  return (
    <div class="screen">
      <header class="about-head">
        <img src="/logo.svg" alt="" width={64} height={64} />
        <div>
          <h1 class="screen-title">{PRODUCT_NAME}</h1>
          <p class="about-version">{tr.t('apropos.version', { version: APP_VERSION })}</p>
        </div>
      </header>
      <p class="about-description">{tr.t('apropos.description')}</p>
      <Card id="liens" title={tr.t('apropos.liens')}>
        <ul class="rows">
          {LINKS.map(([key, label]) => (
            <li class="row" key={key}>
              <button
                type="button"
                class="button button-quiet"
                onClick={() => invoke('open_link', { lien: key, langue: lang }).catch(showError)}
              >
                {tr.t(label)} ↗
              </button>
              <span class="row-path">{linkAddress(key, lang)}</span>
            </li>
          ))}
        </ul>
      </Card>
      <Promo />
    </div>
  );
}
