// Settings kept in an SQLite file, one row per key with its kind; a damaged file is moved aside and
// replaced, and a store that cannot be written lives in memory for the run.
//
// Sections:
//   sqlite helpers  the schema, owning and reusing statements, telling damage from passing trouble
//   damaged files   moving a damaged file aside, with its journals, under a timestamped name
//   the store       opening and checking the database, its prepared statements, reading and writing rows
//   opening         the store opened, replaced when damaged, kept in memory when it cannot be written
//   values          whole numbers, floats and texts by key; keys tested and deleted

#include "engine/storage/Settings.h"

#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// ---- sqlite helpers ----

// Marks a file as our settings store ("PPST") and numbers its layout.
constexpr int kApplicationId = 0x50505354;
// A file with another number is treated as having the wrong schema and is moved aside, so raising
// this makes existing stores start empty unless Validate learns to convert them.
constexpr int kSchemaVersion = 1;
// How long a write waits for a lock held by another process before it fails.
constexpr int kBusyTimeoutMs = 200;

// These numbers are written to the kind column, so changing one would make existing rows count as
// another kind.
enum class Kind : int64_t { Int = 1, Float = 2, String = 3 };

// The transaction makes the table and both marks appear together; a file with just some of them
// would be rejected at the next open. The value column has no type, so SQLite keeps a value as it
// was bound and the text "12" stays text.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE settings (key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA application_id = 1347441492;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1347441492 && kSchemaVersion == 1, "keep kCreateSchema in step");

// Closing accepts null, and with the v2 form a connection that still has open statements is closed
// once they are finalized.
struct DatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabasePtr = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// One use of a cached statement: reset and unbound when it ends, which also ends its read.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    // SQLite refuses new bindings on a statement that is still running, so the reset is what lets
    // the next use bind. Clearing drops the pointers to the caller's text, which may be gone by
    // then.
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    // A copy would reset the statement while the other one is still reading from it.
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* operator->() const { return statement_; }
    sqlite3_stmt* Get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

// Parameter numbers start at 1. The length is passed along, so the text need not end with a zero
// byte.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL, not an empty text. The destructor argument nullptr is
    // SQLITE_STATIC: the text outlives this use of the statement.
    const char* data = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text64(statement, index, data, text.size(), nullptr, SQLITE_UTF8);
}

// The connection reports the error of its latest failed call, so ask before calling SQLite again
// on it. Without a connection, the code alone gives a general text.
std::string ErrorText(sqlite3* database, int code) {
    return database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code);
}

// Damage is a reason to replace the file; a lock or a full disk is not.
bool IsDamage(int code) {
    // The low byte is the primary code and the rest adds detail: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xFF is 5, SQLITE_BUSY.
    switch (code & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
            return false;
        default:
            return true;
    }
}

// Returns the first column of the first row. On nullopt, `code` holds the reason, which is
// SQLITE_DONE when the query gave no row.
std::optional<int64_t> QueryInteger(sqlite3* database, const char* sql, int& code) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(database, sql, -1, &raw, nullptr);
    const StatementPtr statement(raw);
    if (code != SQLITE_OK) {
        return std::nullopt;
    }
    code = sqlite3_step(raw);
    if (code != SQLITE_ROW) {
        return std::nullopt;
    }
    // A successful step returns SQLITE_ROW; callers get SQLITE_OK as the one code for success.
    code = SQLITE_OK;
    return sqlite3_column_int64(raw, 0);
}

// ---- damaged files ----

std::string TwoDigits(unsigned value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// "20240131T235959Z"
std::string UtcTimestamp() {
    using namespace std::chrono;
    // Date and time come from one clock reading, so they cannot fall on different sides of
    // midnight. Rounding down to the day leaves the time of day as the difference.
    const auto now = floor<seconds>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    return std::to_string(static_cast<int>(date.year())) + TwoDigits(static_cast<unsigned>(date.month())) +
           TwoDigits(static_cast<unsigned>(date.day())) + "T" +
           TwoDigits(static_cast<unsigned>(time.hours().count())) +
           TwoDigits(static_cast<unsigned>(time.minutes().count())) +
           TwoDigits(static_cast<unsigned>(time.seconds().count())) + "Z";
}

// Appending with += extends the file name, as in "settings.db-wal"; the / operator would make a
// path inside a folder of that name.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Renames a damaged store, with the journal files SQLite keeps beside it, to a free
// "<name>.corrupt-<UTC time>[-n]". Returns the new name, or nullopt when it cannot be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& reason) {
    const std::filesystem::path base = WithSuffix(file, ".corrupt-" + UtcTimestamp());
    std::filesystem::path target = base;
    std::error_code error;
    // Two moves within one second would share a name, so the later ones try "-2", "-3" and so on.
    // If the check itself fails it returns false, the loop ends and the rename reports the
    // problem.
    for (int n = 2; std::filesystem::exists(target, error); ++n) {
        target = WithSuffix(base, "-" + std::to_string(n));
    }
    std::filesystem::rename(file, target, error);
    if (error) {
        reason = error.message();
        return std::nullopt;
    }
    // A stale journal beside a fresh file would be replayed into it; beside the moved copy it
    // may help recover it.
    for (const char* journal : {"-journal", "-wal", "-shm"}) {
        const std::filesystem::path from = WithSuffix(file, journal);
        if (std::filesystem::exists(from, error)) {
            std::filesystem::rename(from, WithSuffix(target, journal), error);
            // A journal that cannot be moved is deleted, since leaving it beside the new file
            // would be worse than losing it for recovery.
            if (error) {
                std::filesystem::remove(from, error);
            }
        }
    }
    return target;
}

}  // namespace

// ---- the store ----

// An open SQLite database of settings with its prepared statements.
class Settings::Store {
public:
    // Takes over the connection. The statements are still null at this point, so Prepare has to
    // succeed before the other methods are used.
    explicit Store(DatabasePtr database) : database_(std::move(database)) {}

    // Damaged tells the constructor that the file may be moved aside and replaced; Unavailable
    // means it has to stay where it is.
    enum class Failure { None, Damaged, Unavailable };

    struct Opened {
        std::unique_ptr<Store> store;
        Failure failure = Failure::None;
        std::string reason;
    };

    // Opens (or creates) the store in the file and checks that it is whole and ours. A read-only
    // file is copied into memory (failure Unavailable, with the store).
    static Opened Open(const std::filesystem::path& file) {
        sqlite3* raw = nullptr;
        // SQLite takes file names in UTF-8.
        const std::u8string name = file.u8string();
        const int code = sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &raw,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // SQLite can hand out a connection even when opening fails, so it is owned before the code
        // is checked. The error text below is built before this owner closes it.
        DatabasePtr database(raw);
        if (code != SQLITE_OK) {
            std::error_code error;
            // Moving aside helps only when there is a file to move. A missing file, as in a folder
            // that could not be created, makes the store unavailable instead.
            const bool exists = std::filesystem::is_regular_file(file, error);
            return {nullptr, exists ? Failure::Damaged : Failure::Unavailable,
                    "cannot open: " + ErrorText(raw, code)};
        }
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
        // This also creates the table in a new file, so it has to run before Prepare, whose
        // statements need the table.
        if (Opened checked = Validate(raw); checked.failure != Failure::None) {
            return checked;
        }
        auto store = std::make_unique<Store>(std::move(database));
        // The marks can be right while the table is not: without its kind column, for example, the
        // select cannot be prepared.
        if (const int prepared = store->Prepare(); prepared != SQLITE_OK) {
            return {nullptr, Failure::Damaged,
                    "wrong schema: " + ErrorText(store->database_.get(), prepared)};
        }
        // SQLite opens a write-protected file for reading even when writing was requested, and
        // this is where it shows. The copy is made after the checks, so it comes from a store that
        // passed them.
        if (sqlite3_db_readonly(store->database_.get(), "main") == 1) {
            return {CopyToMemory(*store), Failure::Unavailable, "the file is read-only"};
        }
        return {std::move(store), Failure::None, {}};
    }

    // An empty store in memory, or null if even that fails.
    static std::unique_ptr<Store> OpenInMemory() {
        sqlite3* raw = nullptr;
        const int code =
            sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        DatabasePtr database(raw);
        if (code != SQLITE_OK || sqlite3_exec(raw, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
            return nullptr;
        }
        auto store = std::make_unique<Store>(std::move(database));
        return store->Prepare() == SQLITE_OK ? std::move(store) : nullptr;
    }

    // The value column of the key's row when it holds that kind, passed to `read`.
    template <typename T, typename Read>
    T Get(std::string_view key, Kind kind, T fallback, Read read) const {
        // Lives until the result has been built, so `read` still sees the current row. Pointers
        // into the row end with it, so `read` must return data of its own.
        const StatementUse use(select_.get());
        BindText(use.Get(), 1, key);
        // A missing key, a failed read and another kind all give the fallback. Nothing is
        // converted: a key stored with SetInt does not answer GetFloat.
        if (sqlite3_step(use.Get()) != SQLITE_ROW ||
            sqlite3_column_int64(use.Get(), 0) != static_cast<int64_t>(kind)) {
            return fallback;
        }
        return read(use.Get(), fallback);
    }

    // The kind is not looked at, so this can be true for a key whose typed getter returns the
    // fallback.
    bool Has(std::string_view key) const {
        const StatementUse use(select_.get());
        BindText(use.Get(), 1, key);
        return sqlite3_step(use.Get()) == SQLITE_ROW;
    }

    // Stores the key with its kind; `bind` binds the value as parameter 3. Outside BEGIN/COMMIT
    // each statement is a transaction of its own, committed (and, at synchronous = FULL, synced)
    // before sqlite3_step returns.
    template <typename Bind>
    void Set(std::string_view key, Kind kind, Bind bind, std::string_view context) {
        const StatementUse use(upsert_.get());
        BindText(use.Get(), 1, key);
        sqlite3_bind_int64(use.Get(), 2, static_cast<int64_t>(kind));
        // Whatever `bind` points SQLite to has to stay alive until Finish has run the statement.
        bind(use.Get());
        Finish(use.Get(), "store", key, context);
    }

    void Delete(std::string_view key, std::string_view context) {
        const StatementUse use(delete_.get());
        BindText(use.Get(), 1, key);
        // Deleting a key that does not exist changes no row and counts as success.
        Finish(use.Get(), "delete", key, context);
    }

    void DeleteAll(std::string_view context) {
        // The rows go, but the table and both marks stay, so the file still passes Validate at the
        // next open.
        const StatementUse use(deleteAll_.get());
        Finish(use.Get(), "delete all settings", {}, context);
    }

private:
    static Opened Validate(sqlite3* database) {
        // Set before the schema is written, so that creating the store is synced to disk as well.
        int code = sqlite3_exec(database, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            return Problem(database, code);
        }
        sqlite3_stmt* raw = nullptr;
        // The argument 1 stops the check at the first problem found. A file that is not a database
        // gives an error here instead of a row.
        code = sqlite3_prepare_v2(database, "PRAGMA quick_check(1)", -1, &raw, nullptr);
        const StatementPtr check(raw);
        if (code == SQLITE_OK) {
            code = sqlite3_step(raw);
        }
        if (code != SQLITE_ROW) {
            return Problem(database, code);
        }
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        if (verdict == nullptr || std::string_view(verdict) != "ok") {
            return {nullptr, Failure::Damaged, std::string("fails its check: ") + (verdict ? verdict : "")};
        }
        const auto applicationId = QueryInteger(database, "PRAGMA application_id", code);
        const auto version = QueryInteger(database, "PRAGMA user_version", code);
        const auto objects = QueryInteger(database, "SELECT count(*) FROM sqlite_schema", code);
        if (!applicationId || !version || !objects) {
            return Problem(database, code);
        }
        // SQLite starts a new file with both marks at 0 and no tables, and this is the case that
        // gets the schema. Zero marks with tables present belong to some other database and fall
        // into the branch below.
        if (*applicationId == 0 && *version == 0 && *objects == 0) {
            code = sqlite3_exec(database, kCreateSchema, nullptr, nullptr, nullptr);
            if (code != SQLITE_OK) {
                // Execution stops at the first failing statement, which can leave the transaction
                // open.
                sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
                return Problem(database, code);
            }
        } else if (*applicationId != kApplicationId || *version != kSchemaVersion) {
            return {nullptr, Failure::Damaged, "wrong schema: not a settings store of this version"};
        }
        // The default result has no failure and no store; Open builds the store itself afterwards.
        return {};
    }

    static Opened Problem(sqlite3* database, int code) {
        return {nullptr, IsDamage(code) ? Failure::Damaged : Failure::Unavailable, ErrorText(database, code)};
    }

    // Starts from an empty store and overwrites its content with the source's pages. The
    // statements prepared on the copy stay usable, because SQLite prepares them again when the
    // schema changes. If the backup cannot start, the result is the empty store.
    static std::unique_ptr<Store> CopyToMemory(Store& source) {
        std::unique_ptr<Store> copy = OpenInMemory();
        if (copy == nullptr) {
            return nullptr;
        }
        sqlite3_backup* backup =
            sqlite3_backup_init(copy->database_.get(), "main", source.database_.get(), "main");
        if (backup != nullptr) {
            // A page count of -1 copies everything in one step.
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        return copy;
    }

    // Stops at the first statement that fails and returns its code. The parameter numbers in the
    // SQL match the bind calls, and the select's columns are kind at 0 and value at 1, which the
    // getters rely on.
    int Prepare() {
        const struct {
            StatementPtr* target;
            const char* sql;
        } statements[] = {
            {&select_, "SELECT kind, value FROM settings WHERE key = ?1"},
            {&upsert_, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"},
            {&delete_, "DELETE FROM settings WHERE key = ?1"},
            {&deleteAll_, "DELETE FROM settings"},
        };
        for (const auto& statement : statements) {
            sqlite3_stmt* raw = nullptr;
            // The flag tells SQLite that the statement will be kept and used many times.
            const int code = sqlite3_prepare_v3(database_.get(), statement.sql, -1, SQLITE_PREPARE_PERSISTENT,
                                                &raw, nullptr);
            statement.target->reset(raw);
            if (code != SQLITE_OK) {
                return code;
            }
        }
        return SQLITE_OK;
    }

    // Runs a statement that returns no rows, so success is SQLITE_DONE. Anything else is logged,
    // as in: Cannot store setting "volume": database is locked. The caller does not learn of it.
    void Finish(sqlite3_stmt* statement, std::string_view action, std::string_view key,
                std::string_view context) {
        const int code = sqlite3_step(statement);
        if (code != SQLITE_DONE) {
            std::string message = "Cannot " + std::string(action);
            if (!key.empty()) {
                message += " setting \"" + std::string(key) + "\"";
            }
            Log::Error(message + ": " + sqlite3_errmsg(database_.get()), context);
        }
    }

    // Declared first, destroyed last: the statements are finalized before the database closes.
    DatabasePtr database_;
    StatementPtr select_;
    StatementPtr upsert_;
    StatementPtr delete_;
    StatementPtr deleteAll_;
};

// ---- opening ----

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    const std::string context = file_.string();
    std::error_code error;
    if (file_.has_parent_path()) {
        // The error is not checked here: if the folder cannot be made, opening the file fails and
        // gives the reason. A bare file name has no folder to create.
        std::filesystem::create_directories(file_.parent_path(), error);
    }
    Store::Opened opened = Store::Open(file_);
    if (opened.failure == Store::Failure::Damaged) {
        std::string moveError;
        // Open has already closed the damaged file when it returns, which matters on Windows,
        // where an open file often cannot be renamed.
        if (const auto aside = MoveAside(file_, moveError)) {
            Log::Error("Settings store unreadable (" + opened.reason + "); moved aside to " +
                           aside->string() + " and replaced by an empty one",
                       context);
            // There is one retry. If the new file fails too, for whatever reason, the settings
            // stay in memory.
            opened = Store::Open(file_);
        } else {
            opened = {nullptr, Store::Failure::Unavailable,
                      "store unreadable (" + opened.reason + ") and cannot be moved aside: " + moveError};
        }
    }
    persistent_ = opened.failure == Store::Failure::None;
    if (!persistent_) {
        Log::Error("Settings are kept in memory only for this run: " + opened.reason, context);
        // A read-only file arrives with a copy of its content, which is kept so that saved values
        // can still be read. The other failures start empty.
        if (opened.store == nullptr) {
            opened.store = Store::OpenInMemory();
        }
    }
    store_ = std::move(opened.store);
}

// Defaulted here, where Store is complete, because destroying its owner needs the full type. A
// moved-from object has no store, and its methods handle that.
Settings::~Settings() = default;
Settings::Settings(Settings&& other) noexcept = default;
Settings& Settings::operator=(Settings&& other) noexcept = default;

// ---- values ----

int32_t Settings::GetInt(std::string_view key, int32_t fallback) const {
    if (store_ == nullptr) {
        return fallback;
    }
    return store_->Get(key, Kind::Int, fallback, [](sqlite3_stmt* statement, int32_t otherwise) {
        // The kind column says Int, but the value is checked as well, since the table itself does
        // not tie one to the other.
        if (sqlite3_column_type(statement, 1) != SQLITE_INTEGER) {
            return otherwise;
        }
        const int64_t value = sqlite3_column_int64(statement, 1);
        // A number outside 32 bits, such as 3000000000, gives the fallback instead of being cut to
        // a wrong value.
        const bool fits =
            value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
        return fits ? static_cast<int32_t>(value) : otherwise;
    });
}

void Settings::SetInt(std::string_view key, int32_t value) {
    if (store_ != nullptr) {
        store_->Set(
            key, Kind::Int, [value](sqlite3_stmt* statement) { sqlite3_bind_int64(statement, 3, value); },
            file_.string());
    }
}

float Settings::GetFloat(std::string_view key, float fallback) const {
    if (store_ == nullptr) {
        return fallback;
    }
    return store_->Get(key, Kind::Float, fallback, [](sqlite3_stmt* statement, float otherwise) {
        switch (sqlite3_column_type(statement, 1)) {
            case SQLITE_FLOAT:
            // A whole number in a Float row is accepted too, so 2 reads as 2.0f.
            case SQLITE_INTEGER:
                return static_cast<float>(sqlite3_column_double(statement, 1));
            case SQLITE_NULL:
                // SQLite stores a NaN as NULL.
                return std::numeric_limits<float>::quiet_NaN();
            default:
                return otherwise;
        }
    });
}

void Settings::SetFloat(std::string_view key, float value) {
    if (store_ != nullptr) {
        store_->Set(
            key, Kind::Float,
            [value](sqlite3_stmt* statement) {
                // Widening a float to double is exact, so narrowing it again in GetFloat returns
                // the same float.
                sqlite3_bind_double(statement, 3, static_cast<double>(value));
            },
            file_.string());
    }
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    if (store_ == nullptr) {
        return std::string(fallback);
    }
    // The fallback is copied into a string because the result has to own its text: SQLite's buffer
    // ends with the statement's use.
    return store_->Get(
        key, Kind::String, std::string(fallback), [](sqlite3_stmt* statement, std::string otherwise) {
            if (sqlite3_column_type(statement, 1) != SQLITE_TEXT) {
                return otherwise;
            }
            const auto* text = sqlite3_column_text(statement, 1);
            // The size is asked for after the text, so that it counts the bytes of the UTF-8 form.
            // Using it keeps zero bytes inside the text.
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, 1));
            return text != nullptr ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
        });
}

void Settings::SetString(std::string_view key, std::string_view value) {
    if (store_ != nullptr) {
        // The view is bound without a copy, which works because the statement runs before this
        // call returns. An empty value is stored as empty text, so it reads back as empty and not
        // as the fallback.
        store_->Set(
            key, Kind::String, [value](sqlite3_stmt* statement) { BindText(statement, 3, value); },
            file_.string());
    }
}

bool Settings::HasKey(std::string_view key) const {
    // Without a store the answer is false, which matches the getters returning their fallbacks.
    return store_ != nullptr && store_->Has(key);
}

void Settings::DeleteKey(std::string_view key) {
    if (store_ != nullptr) {
        store_->Delete(key, file_.string());
    }
}

void Settings::DeleteAll() {
    if (store_ != nullptr) {
        store_->DeleteAll(file_.string());
    }
}

}  // namespace Engine
