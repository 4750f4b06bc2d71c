// The side bar: the product mark, the navigation groups and the language buttons. On a narrow
// window (half a screen) it folds into a bar with a menu button that shows the same entries;
// choosing one folds it again.
import { useState } from 'preact/hooks';
import { Icon } from './Icon';
import { LANGS } from '../i18n/translate';
import { SCREEN_VIEWS } from '../screens';
import { usePage } from '../shell/context/page';
import { useSession } from '../shell/context/session';
import { useTexts } from '../shell/context/texts';
import { availableEntries, navOwner, type NavEntry } from '../shell/views';

const GROUPS: NavEntry['group'][] = ['nav.groupe.ranger', 'nav.groupe.gerer'];

export function Sidebar() {
  const { tr, lang, setLang } = useTexts();
  const { view, navigate } = usePage();
  const entries = availableEntries(SCREEN_VIEWS);
  const current = navOwner(view, useSession().plan?.kind ?? null);
  const [open, setOpen] = useState(false);
  return (
    <aside class={open ? 'sidebar sidebar-open' : 'sidebar'}>
      <div class="brand">
        <img src="/logo.svg" alt="" width={34} height={34} />
        <span class="brand-name">
          <span class="brand-maker">ZEV</span> Clarova
        </span>
        <button
          type="button"
          class="nav-toggle"
          aria-expanded={open}
          aria-controls="navigation"
          onClick={() => setOpen(!open)}
        >
          <span aria-hidden="true">{open ? '✕' : '☰'}</span>
          {tr.t('nav.menu')}
        </button>
      </div>
      <div class="sidebar-menu" id="navigation">
        <nav aria-label={tr.t('nav.principale')}>
          {GROUPS.map((group) => {
            const items = entries.filter((e) => e.group === group);
            if (items.length === 0) return null;
            return (
              <div class="nav-group" key={group}>
                <p class="nav-group-title" id={`groupe-${group}`}>
                  {tr.t(group)}
                </p>
                <ul aria-labelledby={`groupe-${group}`}>
                  {items.map((entry) => (
                    <li key={entry.view}>
                      <button
                        type="button"
                        class="nav-item"
                        aria-current={current === entry.view ? 'page' : undefined}
                        onClick={() => {
                          setOpen(false);
                          navigate(entry.view);
                        }}
                      >
                        <span class="nav-symbol" aria-hidden="true">
                          <Icon symbol={entry.symbol} />
                        </span>
                        {tr.t(entry.key)}
                      </button>
                    </li>
                  ))}
                </ul>
              </div>
            );
          })}
        </nav>
        <div class="sidebar-foot" role="group" aria-label={tr.t('nav.langue')}>
          {LANGS.map((code) => (
            <button
              type="button"
              key={code}
              class="lang-button"
              lang={code}
              aria-pressed={lang === code}
              onClick={() => setLang(code)}
            >
              {code.toUpperCase()}
            </button>
          ))}
        </div>
      </div>
    </aside>
  );
}
