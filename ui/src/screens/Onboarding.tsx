// The first screen of a new user: what the program promises, then on to the main screen.
import { invoke } from '../bridge';
import { Icon } from '../components/Icon';
import { SETTING } from '../settings/values';
import { usePage } from '../shell/context/page';
import { useTexts } from '../shell/context/texts';
import './onboarding.css';

const PROMISES = [
  { symbol: '◎', title: 'onboarding.promesse1.titre', text: 'onboarding.promesse1.texte' },
  { symbol: '⛨', title: 'onboarding.promesse2.titre', text: 'onboarding.promesse2.texte' },
  { symbol: '↺', title: 'onboarding.promesse3.titre', text: 'onboarding.promesse3.texte' },
  { symbol: '⌂', title: 'onboarding.promesse4.titre', text: 'onboarding.promesse4.texte' },
];

export function Onboarding() {
  const { tr } = useTexts();
  const { navigate, home } = usePage();
  const start = () => {
    invoke('set_setting', { key: SETTING.accueilVu, value: 'oui' }).catch(() => undefined);
    navigate(home);
  };
  return (
    <div class="onboarding">
      <img class="onboarding-logo" src="/logo.svg" alt="ZEV Clarova" width={72} height={72} />
      <h1 class="onboarding-title">{tr.t('onboarding.titre')}</h1>
      <p class="onboarding-sub">{tr.t('onboarding.sous')}</p>
      <ul class="promises">
        {PROMISES.map(({ symbol, title, text }) => (
          <li class="promise" key={title}>
            <span class="promise-symbol" aria-hidden="true">
              <Icon symbol={symbol} size={22} />
            </span>
            <div>
              <h2 class="promise-title">{tr.t(title)}</h2>
              <p class="promise-text">{tr.t(text)}</p>
            </div>
          </li>
        ))}
      </ul>
      <button type="button" class="button button-primary button-large" onClick={start}>
        {tr.t('onboarding.commencer')}
      </button>
      <p class="onboarding-note">{tr.t('onboarding.sansCompte')}</p>
    </div>
  );
}
