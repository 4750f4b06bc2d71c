// Keeping the first 200 category folder names from the page that are not blank.
#include "app/state/folder_names.hpp"

#include "engine/base/text.hpp"

namespace clarova::app {

namespace {

// An empty name has no code points and so counts as blank.
bool blank(const std::string& name) {
  for (char32_t c : text::to_code_points(name))
    if (!text::is_white_space(c)) return false;
  return true;
}

}  // namespace

std::vector<std::string> keep_folder_names(const std::vector<std::string>& names) {
  std::vector<std::string> kept;
  for (const std::string& name : names) {
    // Counts kept names only; blank ones use up no place.
    if (kept.size() == kMaxFolderNames) break;
    if (!blank(name)) kept.push_back(name);
  }
  return kept;
}

}  // namespace clarova::app
