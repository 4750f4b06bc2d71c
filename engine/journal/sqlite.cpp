// SQLite connections and prepared statements: binding, stepping, columns, errors as Db.
#include "engine/journal/sqlite.hpp"

#include <sqlite3.h>

#include <limits>
#include <utility>

#include "engine/platform/file_info.hpp"

namespace clarova::sqlite {

namespace {

// sqlite3_open_v2 leaves a null handle when it cannot allocate the connection, hence the
// out-of-memory text. Otherwise the text is that of the connection's latest failure, so it is read
// before another call can replace it.
EngineError db_error(sqlite3* db) {
  if (db == nullptr) return EngineError::db(sqlite3_errstr(SQLITE_NOMEM));
  return EngineError::db(sqlite3_errmsg(db));
}

Status check(sqlite3* db, int rc) {
  if (rc != SQLITE_OK) return fail(db_error(db));
  return {};
}

}  // namespace

// ---- Statement ----

Result<Statement> Statement::prepare(sqlite3* db, std::string_view sql) {
  // The length is passed to SQLite as an int, where a larger size could turn negative, and a
  // negative length means "read up to a NUL", which a string_view need not have.
  if (sql.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return fail(EngineError::db("requête trop longue"));
  sqlite3_stmt* handle = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &handle, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(handle);
    return fail(db_error(db));
  }
  // Text holding only spaces or comments compiles without error to a null handle.
  if (handle == nullptr) return fail(EngineError::db("requête vide"));
  return Statement(handle);
}

Statement::Statement(Statement&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // The statement held so far is finalised before its handle is overwritten; on a self-move this
    // would leave a dangling handle, hence the test above.
    sqlite3_finalize(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Statement::~Statement() { sqlite3_finalize(handle_); }

EngineError Statement::error() const { return db_error(sqlite3_db_handle(handle_)); }

Status Statement::bind_text(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so `value` may die before the
  // statement is stepped.
  const int rc = sqlite3_bind_text64(handle_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc != SQLITE_OK) return fail(error());
  return {};
}

Status Statement::bind_int64(int index, std::int64_t value) {
  if (sqlite3_bind_int64(handle_, index, value) != SQLITE_OK) return fail(error());
  return {};
}

Status Statement::bind_null(int index) {
  if (sqlite3_bind_null(handle_, index) != SQLITE_OK) return fail(error());
  return {};
}

// An empty string that is present is bound as empty text, not as NULL.
Status Statement::bind_optional_text(int index, const std::optional<std::string>& value) {
  return value ? bind_text(index, *value) : bind_null(index);
}

Result<bool> Statement::step() {
  const int rc = sqlite3_step(handle_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  return fail(error());
}

Status Statement::run() {
  for (;;) {
    // `!row` is a failed step and `!*row` the normal end, so a row just leads to another step.
    auto row = step();
    if (!row) return fail(row.error());
    if (!*row) return {};
  }
}

void Statement::reset() {
  // The result of sqlite3_reset repeats the last step's error, already reported.
  sqlite3_reset(handle_);
  // sqlite3_reset keeps the bound values; without this the next user of a cached statement would
  // inherit them.
  sqlite3_clear_bindings(handle_);
}

std::int64_t Statement::column_int64(int index) const { return sqlite3_column_int64(handle_, index); }

std::string Statement::column_text(int index) const {
  // The text is fetched before its length, since fetching may convert the value and change its
  // byte count.
  const auto* text = sqlite3_column_text(handle_, index);
  if (text == nullptr) return {};
  const int bytes = sqlite3_column_bytes(handle_, index);
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

bool Statement::column_is_null(int index) const { return sqlite3_column_type(handle_, index) == SQLITE_NULL; }

std::optional<std::int64_t> Statement::column_optional_int64(int index) const {
  // NULL is tested before the value is read, because a read may convert the column and its type is
  // then no longer reliable.
  if (column_is_null(index)) return std::nullopt;
  return column_int64(index);
}

std::optional<std::string> Statement::column_optional_text(int index) const {
  if (column_is_null(index)) return std::nullopt;
  return column_text(index);
}

// ---- Database ----

Result<Database> Database::open(const std::string& path) {
  // SQLite takes a one-byte file for an empty database and overwrites it. A database
  // file is empty or at least one page of 512 bytes or more, so anything in between is
  // refused before SQLite can write to it.
  constexpr std::uint64_t kSmallestPage = 512;
  // Sizes 1 to 511 are refused; 0 and 512 go on to SQLite. A missing file makes read_info fail,
  // which skips the test and lets the open below create it.
  if (auto info = platform::read_info(path, platform::Follow::Yes);
      info && info->is_regular() && info->size > 0 && info->size < kSmallestPage) {
    return fail(EngineError::db(sqlite3_errstr(SQLITE_NOTADB)));
  }
  sqlite3* handle = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database db(handle);  // closes the handle on every return below
  // Even a failed open can return a handle, which carries the error text; the message is built
  // before `db` closes it.
  if (rc != SQLITE_OK) return fail(db_error(handle));
  return db;
}

Database::Database(Database&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), cache_(std::move(other.cache_)) {
  // A moved-from map has unspecified contents, so it is emptied explicitly. The statements stay at
  // their heap addresses, so borrowed ones survive the move.
  other.cache_.clear();
}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    close();
    handle_ = std::exchange(other.handle_, nullptr);
    cache_ = std::move(other.cache_);
    other.cache_.clear();
  }
  return *this;
}

Database::~Database() { close(); }

void Database::close() {
  cache_.clear();  // statements are finalised before their connection
  // With sqlite3_close_v2, statements from prepare() that callers still own keep the connection
  // alive until the last is finalised.
  if (handle_ != nullptr) sqlite3_close_v2(handle_);
  handle_ = nullptr;
}

Status Database::set_busy_timeout(int milliseconds) {
  return check(handle_, sqlite3_busy_timeout(handle_, milliseconds));
}

Status Database::execute(const char* sql) {
  // Execution stops at the first statement that fails; those before it have already run.
  return check(handle_, sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr));
}

Result<Statement> Database::prepare(std::string_view sql) { return Statement::prepare(handle_, sql); }

// The key is the exact text, so a different space compiles another statement. Two borrows of the
// same text share one Statement, and the end of either resets it for both.
Result<CachedStatement> Database::cached(std::string_view sql) {
  auto found = cache_.find(sql);
  if (found == cache_.end()) {
    // A failed compilation leaves nothing in the cache, so the next call tries again.
    auto statement = prepare(sql);
    if (!statement) return fail(statement.error());
    found = cache_.emplace(std::string(sql), std::make_unique<Statement>(std::move(*statement))).first;
  }
  return Result<CachedStatement>(std::in_place, *found->second);
}

std::int64_t Database::last_insert_rowid() const { return sqlite3_last_insert_rowid(handle_); }

}  // namespace clarova::sqlite
