// The tidying profiles: one tile each; applying one switches on exactly the rules of its
// categories and the new list shows at once.
import { useEffect, useState } from 'preact/hooks';
import { invoke } from '../../bridge';
import { Card } from '../../components/Card';
import { profileDescription, profileName } from '../../format/names';
import type { Profile } from '../../records';
import type { RuleStore } from '../../rules/rule-store';
import { usePage } from '../../shell/context/page';
import { useTexts } from '../../shell/context/texts';

export function ProfilesCard({ store }: { store: RuleStore }) {
  const { tr } = useTexts();
  const { showError, showSuccess } = usePage();
  const [profiles, setProfiles] = useState<Profile[]>([]);
  const [applying, setApplying] = useState<string | null>(null);

  useEffect(() => {
    invoke('list_profiles').then(setProfiles, showError);
  }, [showError]);

  const apply = async (profile: Profile) => {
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

  return (
    <Card id="profils" title={tr.t('rules.profils')}>
      <ul class="profile-tiles">
        {profiles.map((profile) => {
          const name = profileName(tr, profile);
          return (
            <li key={profile.id} class="profile-tile">
              <h3 class="profile-name">{name}</h3>
              <p class="profile-text">{profileDescription(tr, profile)}</p>
              <button
                type="button"
                class="button button-quiet button-small"
                aria-label={`${tr.t('rules.appliquer')} — ${name}`}
                disabled={applying !== null}
                onClick={() => void apply(profile)}
              >
                {tr.t('rules.appliquer')}
              </button>
            </li>
          );
        })}
      </ul>
    </Card>
  );
}
