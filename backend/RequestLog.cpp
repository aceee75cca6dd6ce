/*
 * Keeps received requests in one SQLite table and reads them back as records. The constructor
 * opens the connection and creates the table if it is missing. Add, Query and Clear then share
 * that connection, and each holds the mutex from start to end. Values go in and out through
 * short-lived prepared statements, declared after the lock so that they are finalised before it is
 * released.
 */
#include "RequestLog.h"

#include <sqlite3.h>

#include <stdexcept>

namespace BackendStandin {
namespace {

// A prepared statement, finalised when it goes.
class Statement {
public:
    // When preparing fails, SQLite leaves the statement pointer null, so nothing leaks although a
    // throwing constructor skips the destructor.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view need not
        // outlive it. Parameter indexes start at 1.
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    // True while a row is ready to read, false once the statement has finished; any other result
    // throws.
    bool Step() {
        const int result = sqlite3_step(statement_);
        if (result != SQLITE_ROW && result != SQLITE_DONE) {
            throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(sqlite3_db_handle(statement_)));
        }
        return result == SQLITE_ROW;
    }
    std::string Text(int column) const {
        // The byte count keeps text with embedded NULs whole. SQLite gives a null pointer for NULL
        // and for zero-length values, and both become an empty string.
        const auto* text = sqlite3_column_blob(statement_, column);
        const int size = sqlite3_column_bytes(statement_, column);
        return text == nullptr ? std::string()
                               : std::string(static_cast<const char*>(text), static_cast<std::size_t>(size));
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

RequestLog::RequestLog(const std::string& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
        // A failed open can still leave a handle that holds the message and must be closed, so the
        // text is copied first.
        const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open the request database " + file + ": " + message);
    }
    Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
    // AUTOINCREMENT never reuses an id, even after Clear: with rows 1 to 3 deleted, the next is 4,
    // so a reader polling with its last id misses nothing.
    Execute(
        "CREATE TABLE IF NOT EXISTS requests ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL, method TEXT NOT NULL, path TEXT NOT NULL,"
        " endpoint TEXT NOT NULL, content_type TEXT NOT NULL, token TEXT NOT NULL, body TEXT NOT NULL,"
        " status INTEGER NOT NULL, fault TEXT NOT NULL, verdict TEXT NOT NULL)");
}

RequestLog::~RequestLog() {
    sqlite3_close(db_);
}

// Takes no lock itself, because Clear already holds the mutex, which cannot be locked twice.
void RequestLog::Execute(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQLite: " + message);
    }
}

std::int64_t RequestLog::Add(const RecordedRequest& request) {
    const std::lock_guard lock(mutex_);
    Statement insert(
        db_,
        "INSERT INTO requests (time, method, path, endpoint, content_type, token, body, status, fault,"
        " verdict) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, request.time);
    insert.Bind(2, request.method);
    insert.Bind(3, request.path);
    insert.Bind(4, request.endpoint);
    insert.Bind(5, request.contentType);
    insert.Bind(6, request.token);
    insert.Bind(7, request.body);
    insert.Bind(8, static_cast<std::int64_t>(request.status));
    insert.Bind(9, request.fault);
    insert.Bind(10, request.verdict);
    insert.Step();
    // The last row id belongs to the connection, so the lock must still be held or another
    // thread's insert could change it.
    return sqlite3_last_insert_rowid(db_);
}

std::vector<RecordedRequest> RequestLog::Query(std::string_view endpoint, std::int64_t afterId) const {
    const std::lock_guard lock(mutex_);
    Statement select(
        db_,
        "SELECT id, time, method, path, endpoint, content_type, token, body, status, fault, verdict"
        " FROM requests WHERE id > ? AND (? = '' OR endpoint = ?) ORDER BY id");
    // Each question mark is its own parameter, hence the endpoint is bound twice.
    select.Bind(1, afterId);
    select.Bind(2, endpoint);
    select.Bind(3, endpoint);
    std::vector<RecordedRequest> rows;
    while (select.Step()) {
        // Columns count from 0, and their order in the SELECT must match the field order of
        // RecordedRequest.
        rows.push_back({select.Int(0), select.Text(1), select.Text(2), select.Text(3), select.Text(4),
                        select.Text(5), select.Text(6), select.Text(7), static_cast<int>(select.Int(8)),
                        select.Text(9), select.Text(10)});
    }
    return rows;
}

void RequestLog::Clear() {
    const std::lock_guard lock(mutex_);
    Execute("DELETE FROM requests");
}

}  // namespace BackendStandin
