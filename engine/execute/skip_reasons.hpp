// Why execution leaves an entry where it is: every skip the executor reports, with its
// message code and the French reason shown after the item's name.
#pragma once

#include <string_view>

namespace clarova::skip_reasons {

struct SkipReason {
  std::string_view code;
  std::string_view text;
};

inline constexpr SkipReason kNameTaken{"saut.nomPris", "un fichier porte déjà ce nom à destination"};
inline constexpr SkipReason kDecisionNeeded{"saut.decisionRequise", "votre décision est requise"};
inline constexpr SkipReason kModified{"saut.modifie", "le fichier a été modifié depuis l'analyse"};
inline constexpr SkipReason kLink{"saut.lien", "lien symbolique, jamais déplacé"};
inline constexpr SkipReason kGone{"saut.disparu", "le fichier n'est plus à cet emplacement"};

}  // namespace clarova::skip_reasons
