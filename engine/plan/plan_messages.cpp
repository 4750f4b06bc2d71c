// The "bloque.*" and "avert.*" messages of plan entries, each with its French text.
#include "engine/plan/plan_messages.hpp"

#include <string>

namespace clarova::plan_messages {

namespace {

// Builds the user-facing messages of plan entries, each pairing a code with its finished French
// text. Those without parameters pass through this helper, which leaves the parameter list empty;
// cloud_file and collision_keep_both assemble their Msg directly because their value goes into
// both the parameters and the text.
Msg plain(std::string_view code, std::string_view text) { return Msg{std::string(code), {}, std::string(text)}; }

}  // namespace

Msg invalid_path() { return plain("bloque.cheminInvalide", "Chemin refusé pour raison de sécurité."); }

// blocked_reason tests for a clean absolute path first, so this one is about a well-formed
// candidate.
Msg outside_root() { return plain("bloque.horsPerimetre", "Destination hors du dossier autorisé."); }

Msg recursion() { return plain("bloque.recursion", "Ce dossier serait déplacé à l'intérieur de lui-même."); }

Msg link() { return plain("bloque.lien", "Les liens symboliques ne sont pas déplacés."); }

Msg cloud_file(std::string_view provider) {
  return Msg{"avert.fichierCloud",
             {{"service", std::string(provider)}},
             fill("Fichier synchronisé avec {} : le déplacement sera répercuté.", {provider})};
}

Msg recent() { return plain("avert.recent", "Modifié il y a moins d'une minute."); }

Msg download_in_progress() { return plain("avert.telechargement", "Téléchargement en cours"); }

// Expects the name already numbered: "photo (2).jpg" becomes both "nom" and the quoted text.
Msg collision_keep_both(std::string_view new_name) {
  return Msg{"avert.collisionKeepBoth",
             {{"nom", std::string(new_name)}},
             fill("Un fichier porte déjà ce nom : sera enregistré sous « {} ».", {new_name})};
}

Msg collision_skip() { return plain("avert.collisionSkip", "Un fichier porte déjà ce nom : sera laissé en place."); }

// Under the Ask policy, PlanBuilder::add leaves such an entry unselected, whereas a Skip collision
// alone does not untick it.
Msg collision_ask() {
  return plain("avert.collisionAsk", "Un fichier porte déjà ce nom : votre décision est requise.");
}

Msg quarantine() {
  return plain("avert.quarantaine", "Mise en quarantaine : le fichier est déplacé, jamais supprimé.");
}

}  // namespace clarova::plan_messages
