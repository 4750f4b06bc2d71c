// A rename recipe read from JSON, and the new name it gives the item at a position.
#include "engine/rename/rename_recipe.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/base/enum_text.hpp"
#include "engine/base/json.hpp"
#include "engine/base/text.hpp"
#include "engine/paths/names.hpp"
#include "engine/rename/name_text.hpp"

namespace clarova::rename {

namespace {

// Reads a recipe from a JSON object and works out the name it gives one item. Reading goes member
// by member through read_into, so absent members keep the struct's defaults. Naming splits off the
// extension, runs replacement and then letter case on the stem, brings in date and number through
// either a template or separate options, and adds prefix, suffix and extension last. That order
// matters: text added later escapes replacement and case. The disk is not touched; the date
// arrives as text from the caller.
constexpr EnumTexts<LetterCase, 4> kLetterCases{{
    {LetterCase::Unchanged, "unchanged"},
    {LetterCase::Lower, "lower"},
    {LetterCase::Upper, "upper"},
    {LetterCase::Title, "title"},
}};

constexpr std::uint8_t kMaxDigits = 6;

// Reads an optional member into `target` with `read`; absent or null leaves the default.
template <class T, class Reader>
Status read_into(const Json& json, std::string_view member, T& target, Reader read) {
  const Json* value = json::optional(json, member);
  if (value == nullptr) return {};
  auto decoded = read(*value, member);
  if (!decoded) return fail(decoded.error());
  // Written only after a successful decode, so a failed read leaves the target as it was.
  target = std::move(*decoded);
  return {};
}

Result<std::uint8_t> as_digits(const Json& value, std::string_view member) {
  auto number = json::as_u64(value, member);
  if (!number) return fail(number.error());
  // Checked before narrowing, which would turn 256 into 0. Values from 7 to 255 are accepted here
  // and limited to 6 by sequence_number.
  if (*number > std::numeric_limits<std::uint8_t>::max()) return fail(json::type_error(member, "un entier de 0 à 255"));
  return static_cast<std::uint8_t>(*number);
}

Result<LetterCase> as_letter_case(const Json& value, std::string_view member) {
  return enum_from_json(kLetterCases, value, member);
}

// The optional keeps two cases apart: an absent member leaves the current extension, while a
// present "" removes it.
Result<std::optional<std::string>> as_extension(const Json& value, std::string_view member) {
  auto text = json::as_string(value, member);
  if (!text) return fail(text.error());
  return std::optional<std::string>(std::move(*text));
}

std::string apply_case(const RenameRecipe& recipe, std::string stem) {
  switch (recipe.letter_case) {
    case LetterCase::Unchanged: return stem;
    case LetterCase::Lower: return text::to_lower(stem);
    case LetterCase::Upper: return text::to_upper(stem);
    case LetterCase::Title: return title_case(stem);
  }
  return stem;
}

bool is_blank(std::string_view text) { return text::trim_white_space(text).empty(); }

// The extension the new name ends with, leading dot included ("" for none).
std::string new_extension_of(const RenameRecipe& recipe, const NameSource& item, std::string current) {
  if (item.is_directory || !recipe.new_extension) return current;
  std::string wanted = text::trim_white_space(*recipe.new_extension);
  // Leading dots are dropped and one is put back: "..JPG" gives ".JPG". With nothing but dots the
  // search finds no character, the whole text is erased and the name ends without an extension.
  const std::size_t first_kept = wanted.find_first_not_of('.');
  wanted.erase(0, first_kept == std::string::npos ? wanted.size() : first_kept);
  return wanted.empty() ? std::string() : "." + wanted;
}

}  // namespace

Result<RenameRecipe> rename_recipe_from_json(const Json& json) {
  if (!json.is_object()) return fail(json::type_error("recipe", "un objet"));
  RenameRecipe recipe;
  const auto as_string = [](const Json& v, std::string_view m) { return json::as_string(v, m); };
  const auto as_bool = [](const Json& v, std::string_view m) { return json::as_bool(v, m); };
  const auto as_u32 = [](const Json& v, std::string_view m) { return json::as_u32(v, m); };
  // Every read in the list runs before the loop starts; the loop then returns the first failure in
  // list order, and the partly filled recipe is dropped.
  for (Status read :
       {read_into(json, "prefix", recipe.prefix, as_string), read_into(json, "suffix", recipe.suffix, as_string),
        read_into(json, "find", recipe.find, as_string), read_into(json, "replace", recipe.replace, as_string),
        read_into(json, "find_ignore_case", recipe.find_ignore_case, as_bool),
        read_into(json, "numbering", recipe.numbering, as_bool), read_into(json, "start_at", recipe.start_at, as_u32),
        read_into(json, "digits", recipe.digits, as_digits),
        read_into(json, "number_at_start", recipe.number_at_start, as_bool),
        read_into(json, "separator", recipe.separator, as_string),
        read_into(json, "case", recipe.letter_case, as_letter_case),
        read_into(json, "prepend_date", recipe.prepend_date, as_bool),
        read_into(json, "template", recipe.template_text, as_string),
        read_into(json, "new_extension", recipe.new_extension, as_extension)}) {
    if (!read) return fail(read.error());
  }
  return recipe;
}

bool uses_date(const RenameRecipe& recipe) {
  // A template may also receive "{date}" through the name it puts in, so any template counts.
  return recipe.prepend_date || !is_blank(recipe.template_text);
}

std::string sequence_number(const RenameRecipe& recipe, std::size_t position) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  // The position is capped before the addition, so the 64-bit sum cannot wrap, and the sum is
  // capped again at 4294967295. Starting at 1, position 9 gives 10, written "010" with three
  // digits.
  const std::uint64_t n = std::min<std::uint64_t>(kMax, recipe.start_at + std::min<std::uint64_t>(position, kMax));
  // A width of 0 becomes 1 and 200 becomes 6. It is a minimum: 1234567 keeps its seven digits.
  const std::size_t width = std::clamp<std::uint8_t>(recipe.digits, 1, kMaxDigits);
  std::string digits = std::to_string(n);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

std::string new_name(const RenameRecipe& recipe, const NameSource& item, std::size_t position, std::string_view date) {
  // A folder's whole name is its stem, so in "photos.old" replacement and case reach "old" too.
  auto [stem, extension] = item.is_directory ? std::pair<std::string, std::string>(std::string(item.name), "")
                                             : paths::split_extension(item.name);

  if (!recipe.find.empty())
    stem = recipe.find_ignore_case ? replace_ignoring_case(stem, recipe.find, recipe.replace)
                                   : replace_all(stem, recipe.find, recipe.replace);
  stem = apply_case(recipe, std::move(stem));

  // A template takes over from prepend_date, numbering, number_at_start and separator, which have
  // no effect beside it; start_at and digits still shape "{n}".
  if (!is_blank(recipe.template_text)) {
    // Each placeholder is replaced in the text the previous one left, in this order.
    std::string composed = replace_all(recipe.template_text, "{nom}", stem);
    composed = replace_all(composed, "{name}", stem);
    // The test looks at the text after the name went in, so a stem "a{n}" under the template
    // "{nom}" is numbered too.
    if (composed.find("{n}") != std::string::npos)
      composed = replace_all(composed, "{n}", sequence_number(recipe, position));
    // With an empty date the placeholder simply disappears.
    stem = replace_all(composed, "{date}", date);
  } else {
    if (recipe.prepend_date && !date.empty()) stem = std::string(date) + " " + stem;
    if (recipe.numbering) {
      const std::string number = sequence_number(recipe, position);
      // The date is already in front of the stem, so a number at the start comes before it:
      // number, separator, date, space, stem.
      stem = recipe.number_at_start ? number + recipe.separator + stem : stem + recipe.separator + number;
    }
  }

  // Applied with or without a template, and before the extension: "a.txt" with "p-" and "-s" gives
  // "p-a-s.txt".
  if (!recipe.prefix.empty()) stem = recipe.prefix + stem;
  if (!recipe.suffix.empty()) stem += recipe.suffix;
  return stem + new_extension_of(recipe, item, std::move(extension));
}

}  // namespace clarova::rename
