/*
 * Builds the recovery notes, each holding a code, the named parameters and the finished French
 * text. The three notes about a move share one helper and differ in code, template and which path
 * they name; the note about an operation fills its text by position instead.
 */
#include "engine/journal/recovery_messages.hpp"

#include <utility>
#include <vector>

namespace clarova::recovery_messages {

namespace {

Msg note(std::string_view code, std::string_view tmpl, const std::string& path) {
  std::vector<std::pair<std::string, std::string>> params{{"chemin", path}};
  // The text is filled while `params` still holds the path; the return below moves it away.
  std::string text = fill_named(tmpl, params);
  return Msg{std::string(code), std::move(params), std::move(text)};
}

}  // namespace

Msg confirmed(const std::string& destination) {
  return note("reprise.confirme", "Déplacement confirmé après coupure : {chemin}", destination);
}

Msg indeterminate(const std::string& source) {
  return note("reprise.indetermine", "État indéterminé : {chemin}", source);
}

Msg to_check(const std::string& source) {
  return note("reprise.aVerifier", "À vérifier manuellement : {chemin}", source);
}

Msg marked(const std::string& operation_id, std::uint64_t confirmed) {
  const std::string n = std::to_string(confirmed);
  return Msg{"reprise.marquee",
             {{"n", n}},
             fill("Opération {} marquée comme interrompue ({} déplacements confirmés).", {operation_id, n})};
}

}  // namespace clarova::recovery_messages
