// A rename recipe: how one list of items gets its new names (prefix, suffix, find and
// replace, letter case, numbering, date, template, new extension), and the name it gives
// the item at a given position. Only the stem is transformed; a folder's whole name is
// its stem and keeps no extension. Pure: the caller supplies what was read from disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/error.hpp"

namespace clarova::rename {

enum class LetterCase { Unchanged, Lower, Upper, Title };

struct RenameRecipe {
  std::string prefix;
  std::string suffix;
  std::string find;
  std::string replace;
  bool find_ignore_case = false;
  bool numbering = false;
  std::uint32_t start_at = 1;
  std::uint8_t digits = 2;
  bool number_at_start = false;
  std::string separator = " ";
  LetterCase letter_case = LetterCase::Unchanged;
  bool prepend_date = false;
  std::string template_text;
  std::optional<std::string> new_extension;  // nullopt keeps the extension

  bool operator==(const RenameRecipe&) const = default;
};

// Every member optional (absent or null takes the default), unknown members ignored. A
// member of the wrong type, a "case" outside "unchanged", "lower", "upper", "title", or
// a "digits" above 255 is Invalid with the JSON reader's wording.
Result<RenameRecipe> rename_recipe_from_json(const Json& json);

// What the recipe needs to know about one item.
struct NameSource {
  std::string_view name;  // current name
  bool is_directory = false;
};

// True when the recipe may show the modification date (so it must be looked up).
bool uses_date(const RenameRecipe& recipe);

// The new name of the item at `position` (from 0) of the list. `date` is the item's
// local modification date "YYYY-MM-DD", or empty when it has none.
std::string new_name(const RenameRecipe& recipe, const NameSource& item, std::size_t position, std::string_view date);

// The number written for `position`: start_at + position (saturating at 2^32 - 1),
// zero-padded to max(1, min(digits, 6)) digits.
std::string sequence_number(const RenameRecipe& recipe, std::size_t position);

}  // namespace clarova::rename
