// Text form of EntryKind, shared by the records and the "kind-is" rule condition.
#include <array>
#include <utility>

#include "engine/base/json.hpp"
#include "engine/records/records.hpp"

namespace clarova {
namespace {

constexpr std::array<std::pair<EntryKind, std::string_view>, 4> entry_kind_texts{{
    {EntryKind::File, "file"},
    {EntryKind::Directory, "directory"},
    {EntryKind::Symlink, "symlink"},
    {EntryKind::Other, "other"},
}};

}  // namespace

std::string_view to_text(EntryKind kind) {
  for (const auto& [value, text] : entry_kind_texts)
    if (value == kind) return text;
  return "other";
}

Result<EntryKind> entry_kind_from(const Json& value, std::string_view member) {
  auto text = json::as_string(value, member);
  if (!text) return fail(text.error());
  for (const auto& [kind, kind_text] : entry_kind_texts)
    if (kind_text == *text) return kind;
  return fail(json::unknown_value_error(member, *text));
}

}  // namespace clarova
