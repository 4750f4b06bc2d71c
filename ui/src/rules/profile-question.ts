// The question asked before a profile is applied: which categories keep their rules, how many
// rules now on it switches off (and how many of them are the person's own), and that nothing
// moves.
import { categoryName, profileName } from '../format/names';
import type { Translator } from '../i18n/translate';
import type { CategoryInfo, Profile, Rule } from '../records';
import { profileChanges } from './profiles';

/** The question asked before applying `profile` to `rules`. */
export function profileQuestion(
  tr: Translator,
  profile: Profile,
  rules: readonly Rule[],
  categories: readonly CategoryInfo[],
): { title: string; text: string } {
  const name = profileName(tr, profile);
  const labelOf = (id: string) => categoryName(tr, id, categories.find((c) => c.id === id)?.label ?? id);
  const changes = profileChanges(rules, profile);
  const sentences = [tr.t('regles.profilGarde', { categories: profile.categories.map(labelOf).join(', ') })];
  if (changes.switchedOff === 0) sentences.push(tr.t('regles.profilRienCoupe'));
  else {
    sentences.push(tr.plural(changes.switchedOff, 'regles.profilCoupeUn', 'regles.profilCoupe'));
    if (changes.personalSwitchedOff > 0)
      sentences.push(tr.plural(changes.personalSwitchedOff, 'regles.profilPersoUn', 'regles.profilPerso'));
  }
  sentences.push(tr.t('regles.profilSansRisque'));
  return { title: tr.t('regles.profilTitre', { profil: name }), text: sentences.join(' ') };
}
