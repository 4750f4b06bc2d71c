// How the journal's methods run their one statement each: values bound to ?1, ?2, … in
// order, rows read by a function of the statement, counts and sizes converted between the
// records' unsigned numbers and the database's signed ones. Internal to the journal; each
// call uses the connection's cached statement for its SQL text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/journal/sqlite.hpp"

namespace clarova::journal_sql {

// Counts and sizes are unsigned in records and signed 64-bit in the database: a value
// beyond the signed range is stored as its largest value, a negative one read as 0.
std::int64_t to_stored(std::uint64_t value);
std::uint64_t from_stored(std::int64_t value);

// The folder part of `path`, or nullopt when it names no folder.
std::optional<std::string> parent_folder(const std::string& path);

Status bind_one(sqlite::Statement& s, int index, std::string_view value);
Status bind_one(sqlite::Statement& s, int index, std::int64_t value);
Status bind_one(sqlite::Statement& s, int index, const std::optional<std::string>& value);

// Binds the values to ?1, ?2, ... in order.
template <class... Values>
Status bind_all(sqlite::Statement& statement, const Values&... values) {
  [[maybe_unused]] int index = 0;
  Status status;
  ((status = status ? bind_one(statement, ++index, values) : status), ...);
  return status;
}

// Runs a statement that returns no rows, with `values` bound in order.
template <class... Values>
Status run(sqlite::Database& db, std::string_view sql, const Values&... values) {
  auto statement = db.cached(sql);
  if (!statement) return fail(statement.error());
  if (auto bound = bind_all(**statement, values...); !bound) return bound;
  return (*statement)->run();
}

// Runs a query with `values` bound, reading each row with `read_row(statement)`.
template <class Row, class ReadRow, class... Values>
Result<std::vector<Row>> query(sqlite::Database& db, std::string_view sql, ReadRow read_row, const Values&... values) {
  auto statement = db.cached(sql);
  if (!statement) return fail(statement.error());
  if (auto bound = bind_all(**statement, values...); !bound) return fail(bound.error());
  std::vector<Row> rows;
  for (;;) {
    auto has_row = (*statement)->step();
    if (!has_row) return fail(has_row.error());
    if (!*has_row) return rows;
    rows.push_back(read_row(**statement));
  }
}

// Runs a query returning one integer in one row, with `values` bound.
template <class... Values>
Result<std::int64_t> single_integer(sqlite::Database& db, std::string_view sql, const Values&... values) {
  auto rows = query<std::int64_t>(
      db, sql, [](const sqlite::Statement& s) { return s.column_int64(0); }, values...);
  if (!rows) return fail(rows.error());
  if (rows->empty()) return fail(EngineError::db("résultat manquant"));
  return rows->front();
}

}  // namespace clarova::journal_sql
