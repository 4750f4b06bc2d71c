// The console tool's language from `--lang`, then LC_ALL, LC_MESSAGES and LANG, else French.
#include "cli/language.hpp"

#include "engine/base/text.hpp"

namespace clarova::cli {

// Settles the language from the first source that gives a usable answer, matching only the first
// two letters in lower case, and turns a language back into its short code.
std::string_view code(Lang lang) {
  switch (lang) {
    case Lang::En: return "en";
    case Lang::Es: return "es";
    case Lang::Fr: break;
  }
  return "fr";
}

namespace {

std::optional<Lang> from_prefix(const std::string& lowered) {
  if (lowered.size() < 2) return std::nullopt;
  if (lowered.starts_with("en")) return Lang::En;
  if (lowered.starts_with("es")) return Lang::Es;
  if (lowered.starts_with("fr")) return Lang::Fr;
  return std::nullopt;
}

}  // namespace

Lang choose_language(const std::vector<std::string>& args, const EnvLookup& env) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--lang") continue;
    if (i + 1 < args.size()) {
      // An unknown value, or none after `--lang`, leaves the choice to the environment.
      if (auto lang = from_prefix(text::to_lower(args[i + 1]))) return *lang;
    }
    break;  // only the first --lang counts
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    auto value = env(name);
    if (!value || value->empty() || !text::is_valid_utf8(*value)) continue;
    const std::string lowered = text::to_lower(*value);
    if (lowered.starts_with("en")) return Lang::En;
    if (lowered.starts_with("es")) return Lang::Es;
    // Another language also ends the search: LC_ALL=de_DE gives French even when LANG is en_US.
    return Lang::Fr;
  }
  return Lang::Fr;
}

}  // namespace clarova::cli
