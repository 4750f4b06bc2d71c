#include "engine/undo/same_item.hpp"

#include <cstdlib>

namespace clarova {

namespace {

// The coarsest modification time a file system this runs on keeps (FAT: 2 s).
constexpr std::int64_t kTimeSlackMs = 2000;

enum class ByIdentity { Same, Other, Undecided };

// What the identity numbers prove on their own, without the device number.
ByIdentity judge_identity(const std::optional<std::string>& recorded,
                          const std::optional<platform::FileIdentity>& now) {
  if (!recorded || !now) return ByIdentity::Undecided;
  const auto then = platform::parse_file_identity(*recorded);
  if (!then || then->birth_ns == 0 || now->birth_ns == 0) return ByIdentity::Undecided;
  if (then->birth_ns != now->birth_ns) return ByIdentity::Other;
  return then->inode == now->inode ? ByIdentity::Same : ByIdentity::Undecided;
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

bool is_recorded_item(const RecordedItem& recorded, const platform::FileInfo& info,
                      const std::optional<platform::FileIdentity>& identity) {
  switch (judge_identity(recorded.ident, identity)) {
    case ByIdentity::Same: return true;
    case ByIdentity::Other: return false;
    case ByIdentity::Undecided: return matches_description(recorded, info);
  }
  return false;
}

}  // namespace clarova
