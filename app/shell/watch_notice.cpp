// The watch notice's texts in the three languages.
#include "app/shell/watch_notice.hpp"

#include <array>

#include "engine/paths/path_compare.hpp"

namespace clarova::app {

namespace {

// The views refer to string literals, which last as long as the program.
struct NoticeTexts {
  std::string_view language;
  std::string_view title;     // {dossier}
  std::string_view body_one;  // {n}
  std::string_view body_many;
  std::string_view action;
};

// French must stay first: watch_notice starts from kTexts[0] and keeps it when the language is
// absent or matches no entry.
constexpr std::array kTexts{
    NoticeTexts{"fr", "{dossier} a changé", "{n} élément ajouté ou modifié. Rien n'a été déplacé.",
                "{n} éléments ajoutés ou modifiés. Rien n'a été déplacé.", "Analyser maintenant"},
    NoticeTexts{"en", "{dossier} has changed", "{n} item added or modified. Nothing was moved.",
                "{n} items added or modified. Nothing was moved.", "Analyse now"},
    NoticeTexts{"es", "{dossier} ha cambiado", "{n} elemento añadido o modificado. No se ha movido nada.",
                "{n} elementos añadidos o modificados. No se ha movido nada.", "Analizar ahora"},
};

// Replaces the first occurrence only and returns the text unchanged when the placeholder is
// absent. The inserted value is not searched again, so a folder called {n} appears under that very
// name in the title.
std::string filled(std::string_view text, std::string_view placeholder, std::string_view value) {
  std::string out(text);
  if (auto at = out.find(placeholder); at != std::string::npos) out.replace(at, placeholder.size(), value);
  return out;
}

}  // namespace

WatchNotice watch_notice(std::string_view folder, std::uint64_t changed_files,
                         std::optional<std::string_view> language) {
  const NoticeTexts* texts = &kTexts[0];
  for (const NoticeTexts& candidate : kTexts) {
    if (language && *language == candidate.language) texts = &candidate;
  }
  // The root has no last component: it is shown as itself.
  const std::string name = paths::last_component(folder).value_or(std::string(folder));
  // Exactly 1 takes the singular and every other count the plural, so 0 gives "0 items added or
  // modified" in English.
  const std::string_view body = changed_files == 1 ? texts->body_one : texts->body_many;
  return {filled(texts->title, "{dossier}", name), filled(body, "{n}", std::to_string(changed_files)),
          std::string(texts->action)};
}

}  // namespace clarova::app
