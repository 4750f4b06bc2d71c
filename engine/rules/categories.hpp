// The classification vocabulary: the 13 categories (key, label, folder, colour), the
// folder names of each category in French, English and Spanish, and the 14 built-in
// rules. All three are fixed tables, returned in their defined order; "a-classer" is the
// category of an entry no rule claims. Pure functions, any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/rules/rules.hpp"

namespace clarova {

inline constexpr std::string_view fallback_category = "a-classer";

struct CategoryInfo {
  std::string id;
  std::string label;
  std::string folder;
  std::string color;

  bool operator==(const CategoryInfo&) const = default;
};

// {"id", "label", "folder", "color"} in that order.
Json to_json(const CategoryInfo& category);
Json to_json(const std::vector<CategoryInfo>& categories);

// The 13 categories, in display order, "a-classer" last.
const std::vector<CategoryInfo>& category_table();
// The row of `id`, or nullptr for a key outside the table.
const CategoryInfo* find_category(std::string_view id);

// A category's folder name in each language the console tool speaks.
struct FolderNames {
  std::string key;
  std::string fr;
  std::string en;
  std::string es;

  bool operator==(const FolderNames&) const = default;
};

// One row per category, in category-table order; the French names equal the table's folders.
const std::vector<FolderNames>& folder_name_translations();
// {key: {"fr", "en", "es"}, ...} in table order.
Json folder_name_translations_json();
// The folder name of `key` in `lang` ("fr", "en" or "es"); nothing for an unknown key or language.
std::optional<std::string> folder_name_for(std::string_view key, std::string_view lang);

// The 14 built-in rules, in ascending priority; two of them share the id "builtin-personnel".
std::vector<Rule> builtin_rules();

}  // namespace clarova
