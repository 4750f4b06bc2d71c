// HOME, the XDG data folder and the user dirs, from the environment and user-dirs.dirs.
#include "engine/platform/environment.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace clarova::platform {

// Finds the user's folders from environment variables, falling back from an XDG variable to a path
// under HOME. The user_dir lookup builds on the rest: home_dir and config_home locate
// user-dirs.dirs, read_user_dirs_value parses it, and the result is compared with the cleaned home
// path. Nothing is cached, so each call reads the environment and the file afresh.
std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> home_dir() {
  auto home = environment("HOME");
  if (!home || home->empty()) return std::nullopt;
  return home;
}

std::optional<std::string> data_home() {
  auto xdg = environment("XDG_DATA_HOME");
  if (xdg && !xdg->empty() && (*xdg)[0] == '/') return xdg;
  auto home = home_dir();
  if (!home) return std::nullopt;
  return *home + "/.local/share";
}

namespace {

// The size check keeps "/" itself from becoming empty.
std::string strip_trailing_slashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The value of `key` in user-dirs.dirs, unquoted and with $HOME expanded.
std::optional<std::string> read_user_dirs_value(const std::string& file, const std::string& key,
                                                const std::string& home) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::optional<std::string> found;
  std::string line;
  while (std::getline(in, line)) {
    std::string_view view(line);
    while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
    if (view.empty() || view.front() == '#') continue;
    // Requiring "=" right after the key keeps a longer name from matching: XDG_DESKTOP_DIR does
    // not accept a line starting XDG_DESKTOP_DIR2=.
    if (view.substr(0, key.size()) != key || view.size() <= key.size() || view[key.size()] != '=') continue;
    view.remove_prefix(key.size() + 1);
    if (view.size() < 2 || view.front() != '"') continue;
    const auto close = view.find('"', 1);
    if (close == std::string_view::npos) continue;
    // The opening quote is at index 0, so for "$HOME/Bureau" the closing one is at 13 and 12
    // characters are kept.
    std::string value(view.substr(1, close - 1));
    if (value.rfind("$HOME", 0) == 0) {
      value = home + value.substr(5);
    } else if (value.empty() || value[0] != '/') {
      continue;  // only absolute paths or $HOME-relative ones are valid
    }
    found = std::move(value);  // the last assignment wins, as in a shell
  }
  return found;
}

}  // namespace

std::optional<std::string> config_home() {
  auto config = environment("XDG_CONFIG_HOME");
  if (config && !config->empty() && (*config)[0] == '/') return *config;
  auto home = home_dir();
  if (!home) return std::nullopt;
  return strip_trailing_slashes(*home) + "/.config";
}

std::optional<std::string> own_program_file() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  // readlink cuts a long path short without an error and adds no terminator, so a completely
  // filled buffer may hold a partial path and is refused.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return std::nullopt;
  path.resize(static_cast<std::size_t>(length));
  return path;
}

std::optional<std::string> user_dir(const std::string& key, const std::string& fallback) {
  auto home = home_dir();
  if (!home) return std::nullopt;
  const std::string clean_home = strip_trailing_slashes(*home);
  const std::string config_dir = config_home().value_or(clean_home + "/.config");
  auto value = read_user_dirs_value(config_dir + "/user-dirs.dirs", key, clean_home);
  // A missing file or one with only malformed lines for the key ends here too, like an absent key.
  if (!value) return clean_home + "/" + fallback;
  std::string path = strip_trailing_slashes(*value);
  // Both sides have lost their trailing slashes, so "$HOME/" with HOME=/home/u/ becomes /home/u
  // and still counts as disabled.
  if (path == clean_home) return std::nullopt;
  return path;
}

bool running_as_root() { return ::geteuid() == 0; }

}  // namespace clarova::platform
