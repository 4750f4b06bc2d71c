// The folders and files the system created, as the journal records them for their undo.
#include "engine/journal/journal.hpp"
#include "engine/journal/journal_statements.hpp"

namespace clarova {

// The statement helpers of journal_statements.hpp.
using namespace journal_sql;

// OR IGNORE makes a repeat succeed without touching the row, so the first `ident` recorded for a
// path stays and a later one is dropped.
Status Journal::insert_created_dir(std::string_view operation_id, std::string_view path,
                                   const std::optional<std::string>& ident) {
  return run(db_, "INSERT OR IGNORE INTO created_dirs (operation_id, path, ident) VALUES (?1, ?2, ?3)", operation_id,
             path, ident);
}

Status Journal::insert_created_file(std::string_view operation_id, std::string_view path,
                                    const std::optional<std::string>& ident) {
  return run(db_, "INSERT OR IGNORE INTO created_files (operation_id, path, ident) VALUES (?1, ?2, ?3)", operation_id,
             path, ident);
}

// Reads for both tables. `sql` must select the path first and the ident second, and take the
// operation id as ?1, because the row reader goes by column position.
Result<std::vector<CreatedItem>> Journal::created_items(std::string_view sql, std::string_view operation_id) {
  return query<CreatedItem>(
      db_, sql,
      [](const sqlite::Statement& s) {
        return CreatedItem{.path = s.column_text(0), .ident = s.column_optional_text(1)};
      },
      operation_id);
}

Result<std::vector<CreatedItem>> Journal::created_dirs_of(std::string_view operation_id) {
  // Without ORDER BY, SQLite promises no order: a caller that needs inner folders before outer
  // ones has to sort the paths itself.
  return created_items("SELECT path, ident FROM created_dirs WHERE operation_id = ?1", operation_id);
}

Result<std::vector<CreatedItem>> Journal::created_files_of(std::string_view operation_id) {
  return created_items("SELECT path, ident FROM created_files WHERE operation_id = ?1", operation_id);
}

// Removes the journal's row and leaves the disk alone; a pair with no row deletes nothing, which
// SQL does not treat as an error.
Status Journal::delete_created_dir(std::string_view operation_id, std::string_view path) {
  return run(db_, "DELETE FROM created_dirs WHERE operation_id = ?1 AND path = ?2", operation_id, path);
}

// The summaries count the rows of `created_files`, so deleting one also lowers the operation's
// undoable count.
Status Journal::delete_created_file(std::string_view operation_id, std::string_view path) {
  return run(db_, "DELETE FROM created_files WHERE operation_id = ?1 AND path = ?2", operation_id, path);
}

}  // namespace clarova
