// What the desktop is told when a watched folder changed: a title with the folder's
// display name and a text with the count, in the page's language, and the label of the
// action that opens the folder's preview. The same words as the page's watch banner;
// nothing but the folder's name and the count is in it (no path, no file name).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace clarova::app {

struct WatchNotice {
  std::string title;
  std::string body;
  std::string action;
};

// `folder` is the watch's folder text, `language` the stored setting "langue" ("fr",
// "en" or "es"; anything else is French, the program's language).
WatchNotice watch_notice(std::string_view folder, std::uint64_t changed_files,
                         std::optional<std::string_view> language);

}  // namespace clarova::app
