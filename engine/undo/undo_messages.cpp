// The messages about the items an undo left alone or could not restore.
#include "engine/undo/undo_messages.hpp"

#include <utility>
#include <vector>

#include "engine/paths/path_compare.hpp"

namespace clarova::undo_messages {

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Each placeholder in `tmpl` must have a pair of the same name in `params`: "{nom}" is filled from
// the key "nom".
Msg make(std::string_view code, Params params, std::string_view tmpl) {
  // Filled before the return, since `params` is moved into the message there and must not be read
  // afterwards.
  std::string text = fill_named(tmpl, params);
  return Msg{std::string(code), std::move(params), std::move(text)};
}

}  // namespace

std::string name_of(std::string_view path) { return paths::last_component(path).value_or(std::string(path)); }

// Named after the tidied end, whereas `occupied` and `failed` use the original one: undoing a
// rename of a.txt to b.txt reports b.txt here, a.txt there.
Msg missing(std::string_view destination) {
  return make("undo.introuvable", {{"nom", name_of(destination)}},
              "{nom} : introuvable à l'emplacement rangé, sans doute déplacé depuis.");
}

Msg occupied(std::string_view source) {
  return make("undo.occupe", {{"nom", name_of(source)}},
              "{nom} : un fichier occupe de nouveau l'emplacement d'origine, rien n'a été écrasé.");
}

Msg failed(std::string_view source, std::string_view error) {
  // For "/d/a.txt" and the error "E", the text is "a.txt : E".
  return make("undo.echec", {{"nom", name_of(source)}, {"erreur", std::string(error)}}, "{nom} : {erreur}");
}

Msg replaced(std::string_view path) {
  return make("undo.creeRemplace", {{"nom", name_of(path)}},
              "{nom} : ce n'est plus l'élément créé par Clarova, conservé.");
}

Msg modified(std::string_view path) {
  return make("undo.creeModifie", {{"nom", name_of(path)}}, "{nom} : modifié depuis sa création, conservé.");
}

}  // namespace clarova::undo_messages
