// A thin owner of SQLite handles: `Database` owns one connection, `Statement` one
// prepared statement. Every failure is a Db error carrying SQLite's own description.
// Values always travel as bound parameters; SQL text comes from the engine's code only.
// A connection and its statements are used by one thread at a time.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/error.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace clarova::sqlite {

class Statement {
 public:
  // Compiles one SQL statement on `db`.
  static Result<Statement> prepare(sqlite3* db, std::string_view sql);

  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  // Parameters are numbered from 1, as ?1, ?2, ... in the SQL text.
  Status bind_text(int index, std::string_view value);
  Status bind_int64(int index, std::int64_t value);
  Status bind_null(int index);
  // Text, or NULL when absent.
  Status bind_optional_text(int index, const std::optional<std::string>& value);

  // Runs one step: true when a row is available, false when the statement is done.
  Result<bool> step();
  // Steps until the statement is done, ignoring any rows.
  Status run();
  // Back to the start with no parameters bound; ends any read the statement held open.
  void reset();

  // Columns of the current row, numbered from 0. A NULL reads as 0 or "".
  std::int64_t column_int64(int index) const;
  std::string column_text(int index) const;
  bool column_is_null(int index) const;
  std::optional<std::int64_t> column_optional_int64(int index) const;
  std::optional<std::string> column_optional_text(int index) const;

 private:
  explicit Statement(sqlite3_stmt* handle) : handle_(handle) {}
  EngineError error() const;

  sqlite3_stmt* handle_ = nullptr;
};

// A statement borrowed from a connection's cache; reset (bindings cleared, any read
// ended) when the borrow ends, so a cached statement never holds a transaction open.
class CachedStatement {
 public:
  explicit CachedStatement(Statement& statement) : statement_(&statement) {}
  CachedStatement(CachedStatement&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}
  CachedStatement& operator=(CachedStatement&&) = delete;
  CachedStatement(const CachedStatement&) = delete;
  CachedStatement& operator=(const CachedStatement&) = delete;
  ~CachedStatement() {
    if (statement_ != nullptr) statement_->reset();
  }

  Statement* operator->() const { return statement_; }
  Statement& operator*() const { return *statement_; }

 private:
  Statement* statement_;
};

class Database {
 public:
  // Opens `path` for reading and writing, creating the file when it does not exist.
  // A non-empty file too short to be a database is refused without being touched.
  static Result<Database> open(const std::string& path);

  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // How long a statement waits for a lock held by another connection.
  Status set_busy_timeout(int milliseconds);
  // Runs fixed SQL (one or more statements, no parameters), ignoring any rows.
  Status execute(const char* sql);
  // A new statement owned by the caller.
  Result<Statement> prepare(std::string_view sql);
  // The connection's statement for `sql`, compiled on first use and kept until the
  // connection closes.
  Result<CachedStatement> cached(std::string_view sql);
  // The rowid of the last row this connection inserted.
  std::int64_t last_insert_rowid() const;

  sqlite3* handle() const { return handle_; }

 private:
  explicit Database(sqlite3* handle) : handle_(handle) {}
  void close();

  sqlite3* handle_ = nullptr;
  // Keyed by the SQL text; unique_ptr keeps each statement's address stable.
  std::map<std::string, std::unique_ptr<Statement>, std::less<>> cache_;
};

}  // namespace clarova::sqlite
