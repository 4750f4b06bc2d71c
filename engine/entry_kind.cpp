// Texts of EntryKind, as written in records and read back from them.
#include "engine/json.hpp"
#include "engine/records.hpp"

namespace clarova {

std::string_view to_text(EntryKind kind) {
  switch (kind) {
    case EntryKind::File: return "file";
    case EntryKind::Directory: return "directory";
    case EntryKind::Symlink: return "symlink";
    case EntryKind::Other: return "other";
  }
  // Reached only by a value outside the enumeration.
  return "other";
}

// Compares with the output of to_text(), so reading accepts exactly what writing produces; "File"
// with a capital is an unknown value.
Result<EntryKind> entry_kind_from(const Json& value, std::string_view member) {
  if (!value.is_string()) return fail(json::type_error(member, "un texte"));
  const auto& text = value.get_ref<const std::string&>();
  // A kind left out of this list could be written but not read back.
  for (EntryKind kind : {EntryKind::File, EntryKind::Directory, EntryKind::Symlink, EntryKind::Other})
    if (to_text(kind) == text) return kind;
  return fail(json::unknown_value_error(member, text));
}

}  // namespace clarova
