// Binding values and converting numbers for the journal's statements.
#include "engine/journal/journal_statements.hpp"

#include <limits>

namespace clarova::journal_sql {

// The comparison is made on unsigned values before the cast. 9223372036854775808 is stored as
// 9223372036854775807; a bare cast would make it negative, and from_stored would then read it as
// 0.
std::int64_t to_stored(std::uint64_t value) {
  constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return static_cast<std::int64_t>(value > max ? max : value);
}

std::uint64_t from_stored(std::int64_t value) { return value < 0 ? 0 : static_cast<std::uint64_t>(value); }

// "data/j.db" gives "data", and "j.db" gives nullopt, so Journal::open creates no folder for it.
std::optional<std::string> parent_folder(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return std::nullopt;
  // For "/j.db" the part before the slash is empty, so the root is named explicitly.
  if (slash == 0) return std::string("/");
  return path.substr(0, slash);
}

Status bind_one(sqlite::Statement& s, int index, std::string_view value) { return s.bind_text(index, value); }
Status bind_one(sqlite::Statement& s, int index, std::int64_t value) { return s.bind_int64(index, value); }
Status bind_one(sqlite::Statement& s, int index, const std::optional<std::string>& value) {
  return s.bind_optional_text(index, value);
}

}  // namespace clarova::journal_sql
