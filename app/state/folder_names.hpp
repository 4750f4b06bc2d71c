// The folder names the interface sends for category folders: the names kept are the
// first 200 that are not blank, in the order given. Pure function; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace clarova::app {

inline constexpr std::size_t kMaxFolderNames = 200;

std::vector<std::string> keep_folder_names(const std::vector<std::string>& names);

}  // namespace clarova::app
