// The table of the six tidying profiles, and a rule list with a profile applied.
#include "engine/rules/profiles.hpp"

#include <algorithm>

namespace clarova {

// Keeps the profiles in a static table built on first use, finds one by exact id, and applies it
// by rewriting the enabled flag of each rule in a list. A profile acts only through category keys,
// so its texts must match those in the rules.
Json to_json(const Profile& profile) {
  Json json = Json::object();
  json["id"] = profile.id;
  json["label"] = profile.label;
  json["description"] = profile.description;
  json["categories"] = profile.categories;
  return json;
}

// Even "complet" leaves out "a-classer", so a rule with that category is switched off by every
// profile.
const std::vector<Profile>& profile_table() {
  static const std::vector<Profile> table{
      {"complet",
       "Rangement complet",
       "Toutes les catégories, le réglage d'origine.",
       {"documents", "pdf", "images", "captures", "videos", "audio", "archives", "installateurs", "code", "travail",
        "personnel", "administratif"}},
      {"personnel",
       "Personnel",
       "Photos, vidéos, musique et documents du quotidien.",
       {"images", "captures", "videos", "audio", "documents", "personnel"}},
      {"professionnel",
       "Professionnel",
       "Documents de travail, administratif et PDF.",
       {"travail", "administratif", "documents", "pdf", "archives"}},
      {"photos", "Photos", "Images et captures d'écran uniquement.", {"images", "captures"}},
      {"developpement",
       "Développement",
       "Code, archives et installateurs.",
       {"code", "archives", "installateurs", "documents"}},
      {"administratif",
       "Administratif",
       "Factures, impôts, attestations et PDF.",
       {"administratif", "pdf", "documents"}},
  };
  return table;
}

const Profile* find_profile(std::string_view id) {
  const auto& table = profile_table();
  const auto it = std::ranges::find(table, id, &Profile::id);
  return it == table.end() ? nullptr : &*it;
}

// Works on its own copy of the list. The flag is overwritten, not combined with its old value, so
// a rule the user had turned off comes back on if its category is listed. Under "photos",
// "facture.jpg" goes to images, because the administrative rule that would have claimed it is off.
std::vector<Rule> with_profile(std::vector<Rule> rules, const Profile& profile) {
  for (Rule& rule : rules)
    rule.enabled = std::ranges::find(profile.categories, rule.category) != profile.categories.end();
  return rules;
}

}  // namespace clarova
