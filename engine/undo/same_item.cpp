// Whether the item at a place is the one a row recorded: identity, birth time, description.
#include "engine/undo/same_item.hpp"

#include <cstdlib>

namespace clarova {

namespace {

// The coarsest modification time a file system this runs on keeps (FAT: 2 s).
constexpr std::int64_t kTimeSlackMs = 2000;

enum class ByIdentity { Same, Other, Undecided };

// What the identity numbers prove on their own, without the device number.
ByIdentity judge_identity(const std::optional<std::string>& recorded, const StandingItem& now) {
  if (!recorded || !now.identity) return ByIdentity::Undecided;
  const auto then = platform::parse_file_identity(*recorded);
  if (!then) return ByIdentity::Undecided;
  const bool births_known = then->birth_ns != 0 && now.identity->birth_ns != 0;
  if (births_known && then->birth_ns != now.identity->birth_ns) return ByIdentity::Other;
  if (!now.stable_inodes) return ByIdentity::Undecided;
  if (then->inode != now.identity->inode) return ByIdentity::Other;
  return births_known ? ByIdentity::Same : ByIdentity::Undecided;
}

bool matches_description(const RecordedItem& recorded, const platform::FileInfo& info) {
  if (info.is_directory()) return recorded.kind != RecordedKind::File;
  if (!info.is_regular() || recorded.kind == RecordedKind::Folder) return false;
  if (recorded.size && info.size != *recorded.size) return false;
  if (recorded.modified_ms > 0 && info.modified_ms > 0 &&
      std::llabs(info.modified_ms - recorded.modified_ms) >= kTimeSlackMs)
    return false;
  return true;
}

}  // namespace

bool is_recorded_item(const RecordedItem& recorded, const StandingItem& now) {
  switch (judge_identity(recorded.ident, now)) {
    case ByIdentity::Same: return true;
    case ByIdentity::Other: return false;
    case ByIdentity::Undecided: return matches_description(recorded, now.info);
  }
  return false;
}

}  // namespace clarova
