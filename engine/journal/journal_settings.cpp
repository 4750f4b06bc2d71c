// The settings store: one text value per key, in the journal's `settings` table.
#include <utility>

#include "engine/journal/journal.hpp"
#include "engine/journal/journal_statements.hpp"

namespace clarova {

// The statement helpers of journal_statements.hpp.
using namespace journal_sql;

Result<std::optional<std::string>> Journal::get_setting(std::string_view key) {
  auto values = query<std::string>(
      db_, "SELECT value FROM settings WHERE key = ?1", [](const sqlite::Statement& s) { return s.column_text(0); },
      key);
  if (!values) return fail(values.error());
  if (values->empty()) return std::optional<std::string>();
  return std::optional<std::string>(std::move(values->front()));
}

Status Journal::set_setting(std::string_view key, std::string_view value) {
  return run(db_,
             "INSERT INTO settings (key, value) VALUES (?1, ?2) "
             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
             key, value);
}

}  // namespace clarova
