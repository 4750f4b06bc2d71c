// The data folder and its journal; paths made canonical or absolute; a location's two questions.
#include "engine/paths/paths.hpp"

#include "engine/base/message.hpp"
#include "engine/platform/environment.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"

namespace clarova::paths {

Result<std::string> data_dir() {
  const auto data_home = platform::data_home();
  if (!data_home) return fail(EngineError::invalid("Dossier de données introuvable"));
  std::string folder = join(*data_home, "ZEV Clarova");
  if (auto made = platform::make_directories(folder); !made) return fail(made.error());
  return folder;
}

// Asking for this path also creates the data folder, through data_dir(); the database file itself
// is not created here.
Result<std::string> journal_path() {
  auto folder = data_dir();
  if (!folder) return fail(folder.error());
  return join(*folder, "clarova.sqlite");
}

Status refuse_nul(std::string_view path) {
  if (path.find('\0') == std::string_view::npos) return {};
  std::string shown;
  for (const char c : path) {
    // Written as two visible characters, a backslash and a zero, so that the message shows where
    // the NUL stands and is not cut there.
    if (c == '\0') shown += "\\0";
    else shown += c;
  }
  return fail(EngineError::invalid(fill("Chemin refusé : il contient un caractère nul ({})", {shown})));
}

Result<std::string> canonicalize_simple(const std::string& path) {
  if (auto clean = refuse_nul(path); !clean) return fail(clean.error());
  auto canonical = platform::canonical_path(path);
  if (!canonical) return fail(EngineError::not_found(path));
  return canonical;
}

Result<std::string> normalize_absolute(std::string_view path) {
  if (auto clean = refuse_nul(path); !clean) return fail(clean.error());
  std::string rebuilt;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view piece = path.substr(start, end - start);
    // Refused rather than resolved: if "b" is a link, "/a/b/.." on disk need not be "/a", which a
    // lexical clean-up cannot tell.
    if (piece == "..") return fail(EngineError::outside_scope(std::string(path)));
    if (!piece.empty() && piece != ".") {
      // Each kept piece brings its own leading separator, so "/a//./b/" becomes "/a/b".
      rebuilt += '/';
      rebuilt += piece;
    }
    start = end + 1;
  }
  // Tested after the loop, so a relative path holding ".." such as "a/../b" is reported as
  // OutsideScope, not as Invalid.
  if (path.empty() || path.front() != '/')
    return fail(EngineError::invalid(fill("Chemin non absolu refusé : {}", {path})));
  // "/" and "//." leave no piece at all; they stand for the root.
  if (rebuilt.empty()) rebuilt.push_back('/');
  return rebuilt;
}

bool is_external_volume(const std::string& path) {
  const auto home = platform::home_dir();
  if (!home) return false;
  // Links are followed on both sides, so that a home folder that is itself a link is judged by the
  // file system it leads to.
  const auto home_info = platform::read_info(*home, platform::Follow::Yes);
  const auto info = platform::read_info(path, platform::Follow::Yes);
  if (!home_info || !info) return false;
  // Device numbers tell file systems apart, not disks: another partition of the same disk counts
  // as external.
  return info->device != home_info->device;
}

// The qualification matters: an unqualified call would find this same function and recurse without
// end.
bool is_writable(const std::string& path) { return platform::is_writable(path); }

}  // namespace clarova::paths
