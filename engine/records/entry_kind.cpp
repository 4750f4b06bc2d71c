// EntryKind: its text form, shared by the records and the "kind-is" rule condition, and
// the kind a file type on disk gives.
#include "engine/records/entry_kind.hpp"

#include "engine/base/enum_text.hpp"
#include "engine/base/json.hpp"
#include "engine/records/records.hpp"

namespace clarova {
namespace {

constexpr EnumTexts<EntryKind, 4> kEntryKindTexts{{
    {EntryKind::File, "file"},
    {EntryKind::Directory, "directory"},
    {EntryKind::Symlink, "symlink"},
    {EntryKind::Other, "other"},
}};

}  // namespace

std::string_view to_text(EntryKind kind) { return text_of(kEntryKindTexts, kind, "other"); }

std::optional<EntryKind> entry_kind_of(std::string_view text) { return value_of(kEntryKindTexts, text); }

Result<EntryKind> entry_kind_from(const Json& value, std::string_view member) {
  return enum_from_json(kEntryKindTexts, value, member);
}

EntryKind entry_kind_for(platform::FileType type) {
  switch (type) {
    case platform::FileType::Symlink: return EntryKind::Symlink;
    case platform::FileType::Directory: return EntryKind::Directory;
    case platform::FileType::Regular: return EntryKind::File;
    case platform::FileType::Other: break;
  }
  return EntryKind::Other;
}

}  // namespace clarova
