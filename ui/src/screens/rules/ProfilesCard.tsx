// The tidying profiles: one tile each, the one in force marked. Applying one switches on exactly
// the rules of its categories, the person's own rules included, so it is asked first, saying
// how many rules it switches off; the new list shows at once.
import { useEffect, useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { Badge } from '../../components/Badge';
import { Card } from '../../components/Card';
import { profileDescription, profileName } from '../../format/names';
import type { Profile } from '../../records';
import { profileQuestion } from '../../rules/profile-question';
import { profileInForce } from '../../rules/profiles';
import type { RuleStore } from '../../rules/rule-store';
import { useLists } from '../../shell/context/lists';
import { usePage } from '../../shell/context/page';
import { useTexts } from '../../shell/context/texts';
import { ConfirmDialog } from './ConfirmDialog';

export function ProfilesCard({ store }: { store: RuleStore }) {
  const { tr } = useTexts();
  const { rules, categories } = useLists();
  const { showError, showSuccess } = usePage();
  const [profiles, setProfiles] = useState<Profile[]>([]);
  const [applying, setApplying] = useState<string | null>(null);
  const [asking, setAsking] = useState<Profile | null>(null);

  useEffect(() => {
    invoke('list_profiles').then(setProfiles, showError);
  }, [showError]);

  const apply = async (profile: Profile) => {
    setAsking(null);
    setApplying(profile.id);
    try {
      await store.replace(() => invoke('apply_profile', { id: profile.id }));
      showSuccess(tr.t('rules.profilApplique', { profil: profileName(tr, profile) }));
    } catch (failure) {
      showError(failure);
    } finally {
      setApplying(null);
    }
  };

  const inForce = rules ? profileInForce(rules, profiles) : null;
  const question = asking && rules ? profileQuestion(tr, asking, rules, categories) : null;

  return (
    <Card id="profils" title={tr.t('rules.profils')}>
      {rules && profiles.length > 0 && inForce === null ? (
        <p class="field-hint profile-none">{tr.t('regles.profilAucun')}</p>
      ) : null}
      <ul class="profile-tiles">
        {profiles.map((profile) => {
          const name = profileName(tr, profile);
          const current = profile === inForce;
          return (
            <li key={profile.id} class={current ? 'profile-tile profile-current' : 'profile-tile'}>
              <h3 class="profile-name">
                {name}
                {current ? (
                  <>
                    {' '}
                    <Badge tone="success">{tr.t('regles.profilEnVigueur')}</Badge>
                  </>
                ) : null}
              </h3>
              <p class="profile-text">{profileDescription(tr, profile)}</p>
              <button
                type="button"
                class="button button-quiet button-small"
                aria-label={`${tr.t('rules.appliquer')} — ${name}`}
                disabled={applying !== null || rules === null}
                onClick={() => setAsking(profile)}
              >
                {tr.t('rules.appliquer')}
              </button>
            </li>
          );
        })}
      </ul>
      {asking && question ? (
        <ConfirmDialog
          title={question.title}
          text={question.text}
          confirm={tr.t('rules.appliquer')}
          onConfirm={() => void apply(asking)}
          onCancel={() => setAsking(null)}
        />
      ) : null}
    </Card>
  );
}
