// The fixed tables of the 13 categories and of their folder names in three languages.
#include "engine/rules/categories.hpp"

#include <algorithm>

namespace clarova {

// Holds two parallel tables, one row per category, and answers lookups by scanning them for an
// exact key. Each table is a function-local static, built on the first call and then shared by
// reference, so rows and pointers to them stay valid while the program runs. The JSON writers read
// the same rows in the same order.
Json to_json(const CategoryInfo& category) {
  Json json = Json::object();
  json["id"] = category.id;
  json["label"] = category.label;
  json["folder"] = category.folder;
  json["color"] = category.color;
  return json;
}

// Starting from an explicit array makes an empty list come out as [] rather than null.
Json to_json(const std::vector<CategoryInfo>& categories) {
  Json json = Json::array();
  for (const CategoryInfo& category : categories) json.push_back(to_json(category));
  return json;
}

// Columns are id, label, folder and colour. Label and folder can differ: "code" is shown as
// "Développement et code" but stored under "Développement".
const std::vector<CategoryInfo>& category_table() {
  static const std::vector<CategoryInfo> table{
      {"documents", "Documents", "Documents", "#3F7CAC"},
      {"pdf", "PDF", "PDF", "#B4574A"},
      {"images", "Images", "Images", "#5C9E6E"},
      {"captures", "Captures d'écran", "Captures d'écran", "#7A6BA8"},
      {"videos", "Vidéos", "Vidéos", "#C08A3E"},
      {"audio", "Musique et audio", "Musique et audio", "#3E9A94"},
      {"archives", "Archives", "Archives", "#8A7B6B"},
      {"installateurs", "Installateurs", "Installateurs", "#9A5B7A"},
      {"code", "Développement et code", "Développement", "#4A6FA5"},
      {"travail", "Travail", "Travail", "#1F5278"},
      {"personnel", "Personnel", "Personnel", "#6E8F5C"},
      {"administratif", "Administratif", "Administratif", "#A8663E"},
      {"a-classer", "À classer", "À classer", "#7A8288"},
  };
  return table;
}

// Case counts, so "PDF" finds nothing while "pdf" does. CategoryFolders::choose relies on the
// nullptr to fall back to its own folder name for unknown keys.
const CategoryInfo* find_category(std::string_view id) {
  const auto& table = category_table();
  const auto it = std::ranges::find(table, id, &CategoryInfo::id);
  return it == table.end() ? nullptr : &*it;
}

// The French column repeats the folder, not the label, of category_table. Nothing here checks
// that, so a changed folder name must be edited in both tables.
const std::vector<FolderNames>& folder_name_translations() {
  static const std::vector<FolderNames> table{
      {"documents", "Documents", "Documents", "Documentos"},
      {"pdf", "PDF", "PDF", "PDF"},
      {"images", "Images", "Images", "Imágenes"},
      {"captures", "Captures d'écran", "Screenshots", "Capturas de pantalla"},
      {"videos", "Vidéos", "Videos", "Vídeos"},
      {"audio", "Musique et audio", "Music and audio", "Música y audio"},
      {"archives", "Archives", "Archives", "Archivos comprimidos"},
      {"installateurs", "Installateurs", "Installers", "Instaladores"},
      {"code", "Développement", "Development", "Desarrollo"},
      {"travail", "Travail", "Work", "Trabajo"},
      {"personnel", "Personnel", "Personal", "Personal"},
      {"administratif", "Administratif", "Paperwork", "Administrativo"},
      {"a-classer", "À classer", "To sort", "Por clasificar"},
  };
  return table;
}

Json folder_name_translations_json() {
  Json json = Json::object();
  for (const FolderNames& row : folder_name_translations())
    json[row.key] = Json{{"fr", row.fr}, {"en", row.en}, {"es", row.es}};
  return json;
}

// The key is checked before the language. Language codes are compared whole, so "FR" or "fr-CA"
// gives nullopt just as an unknown key does, and the caller must choose the fallback.
std::optional<std::string> folder_name_for(std::string_view key, std::string_view lang) {
  const auto& table = folder_name_translations();
  const auto it = std::ranges::find(table, key, &FolderNames::key);
  if (it == table.end()) return std::nullopt;
  if (lang == "fr") return it->fr;
  if (lang == "en") return it->en;
  if (lang == "es") return it->es;
  return std::nullopt;
}

}  // namespace clarova
