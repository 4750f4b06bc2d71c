// The console tool's language: French, English or Spanish, chosen by `--lang`, then by
// LC_ALL, LC_MESSAGES and LANG, and French by default. The language picks both the
// texts printed and the names of the category folders a tidying creates.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clarova::cli {

enum class Lang { Fr, En, Es };

std::string_view code(Lang lang);  // "fr", "en", "es"

// Reads one environment variable; nullopt when unset.
using EnvLookup = std::function<std::optional<std::string>(const char*)>;

Lang choose_language(const std::vector<std::string>& args, const EnvLookup& env);

}  // namespace clarova::cli
