// Creating the folders a move lacks, outermost first, each new one journalled with its identity.
#include "engine/execute/missing_folders.hpp"

#include <optional>
#include <vector>

#include "engine/paths/path_compare.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/platform/file_ops.hpp"

namespace clarova {

Status create_missing_folders(Journal& journal, std::string_view operation_id, const std::string& folder) {
  // A dangling link counts as present: nothing is ever created in its place.
  std::vector<std::string> missing;  // innermost first
  // With only /a present, /a/b/c collects /a/b/c, then /a/b, and stops at /a.
  for (std::optional<std::string> current = folder; current && !platform::exists_any(*current);
       current = paths::parent_path(*current)) {
    missing.push_back(*current);
  }

  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    const std::string& path = *it;
    if (auto made = platform::make_directory(path); !made) {
      // The folder appeared after the check above; without a row, undo will not take it for one of
      // ours.
      if (made.error().kind == ErrorKind::DestinationOccupied && platform::is_directory(path)) continue;
      return made;
    }
    if (auto recorded = journal.insert_created_dir(operation_id, path, platform::file_identity(path)); !recorded)
      return recorded;
  }
  return {};
}

}  // namespace clarova
