// The notes recovery leaves for the user ("reprise.*") and the texts of the rows it settles.
#include "engine/journal/recovery_messages.hpp"

#include <utility>
#include <vector>

namespace clarova::recovery_messages {

namespace {

// The text is built before the parameters are moved into the message, since it reads them. With
// the path "/a/b.txt", "À vérifier manuellement : {chemin}" becomes "À vérifier manuellement :
// /a/b.txt".
Msg note(std::string_view code, std::string_view tmpl, const std::string& path) {
  std::vector<std::pair<std::string, std::string>> params{{"chemin", path}};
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

// The count passed by recovery covers all the operation's done moves, including those finished
// before the interruption. The template's places are filled in order, so operation "op1" with 3
// moves reads "Opération op1 marquée comme interrompue (3 déplacements confirmés)."
Msg marked(const std::string& operation_id, std::uint64_t confirmed) {
  const std::string n = std::to_string(confirmed);
  // The operation is named in the parameters too, so that the page can offer its undo.
  return Msg{"reprise.marquee",
             {{"n", n}, {"operation", operation_id}},
             fill("Opération {} marquée comme interrompue ({} déplacements confirmés).", {operation_id, n})};
}

// Built without note(), which supplies only {chemin}, because this template also names {copie}.
Msg both_kept(const std::string& source, const std::string& destination) {
  std::vector<std::pair<std::string, std::string>> params{{"chemin", source}, {"copie", destination}};
  std::string text =
      fill_named("Annulation interrompue : {chemin} et {copie} diffèrent, les deux sont conservés.", params);
  return Msg{"reprise.deuxCopies", std::move(params), std::move(text)};
}

// The operation's id appears only in the text here; the parameters carry just the count.
Msg undo_interrupted(const std::string& operation_id, std::uint64_t restored) {
  const std::string n = std::to_string(restored);
  return Msg{"reprise.annulationInterrompue",
             {{"n", n}},
             fill("Annulation de l'opération {} interrompue ({} éléments remis en place).", {operation_id, n})};
}

}  // namespace clarova::recovery_messages
