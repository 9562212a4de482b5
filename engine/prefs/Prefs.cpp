/*
 * Holds settings in a map in memory and mirrors changes to an SQLite table. The first access opens
 * the file and loads every row; from then on reads touch only the map. Setters and deletions
 * update the map and note the key, and CommitIfDirty later writes the noted keys in one
 * transaction. All of this shares one process-wide Store, which takes no locks.
 */
#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <set>
#include <variant>

#include "engine/files/Files.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// These numbers are stored in the file and must equal the variant's index plus one, because
// WriteValue derives them that way: int is index 0 and is stored as 1. Reordering either list
// would misread existing files.
enum class Kind { Int = 1, Float = 2, String = 3 };
using StoredValue = std::variant<int, float, std::string>;

struct Store {
    std::string path;
    sqlite3* db = nullptr;
    bool opened = false;
    // std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, StoredValue, std::less<>> values;
    // Keys only; the value is looked up at commit. Setting a key to 5 and then 7 in one frame
    // writes a single row with 7, and a key missing from the map is deleted from the table.
    std::set<std::string, std::less<>> changed;
    bool clearAll = false;
};

Store& State() {
    static Store store;
    return store;
}

// SQLite leaves the handle null when it cannot allocate one, so there is no message to ask for.
std::string DbError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        Log::Error(std::string("Settings store: ") + (message ? message : "error") + " in " + sql);
        sqlite3_free(message);
        return false;
    }
    return true;
}

void CloseDb(Store& s) {
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
}

bool ReadAll(Store& s) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(s.db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // SQLite allows NULL in a text primary key, and a null pointer must not become a
        // std::string.
        if (!key) continue;
        switch (static_cast<Kind>(sqlite3_column_int(stmt, 1))) {
            case Kind::Int: s.values[key] = sqlite3_column_int(stmt, 2); break;
            case Kind::Float: s.values[key] = static_cast<float>(sqlite3_column_double(stmt, 2)); break;
            case Kind::String: {
                const unsigned char* text = sqlite3_column_text(stmt, 2);
                s.values[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
                break;
            }
            default: Log::Warning("Settings store: unknown kind of key skipped: " + std::string(key));
        }
    }
    sqlite3_finalize(stmt);
    // Any other code means that reading stopped on an error, so the rows gathered so far are not
    // the whole store.
    return rc == SQLITE_DONE;
}

// Opens the file, checks it and reads every value; false leaves no handle open.
bool TryLoad(Store& s) {
    if (sqlite3_open_v2(s.path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Error("Settings store cannot be opened: " + s.path + ": " + DbError(s.db));
        // A failed open can still hand back a handle, which has to be closed.
        CloseDb(s);
        return false;
    }
    sqlite3_busy_timeout(s.db, 1000);
    bool ok = Exec(s.db, "PRAGMA journal_mode=WAL") && Exec(s.db, "PRAGMA synchronous=NORMAL") &&
              Exec(s.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
    // The check reports a single row reading "ok" when it finds no damage; otherwise the rows
    // describe the problems.
    sqlite3_stmt* check = nullptr;
    if (ok && sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK) {
        ok = sqlite3_step(check) == SQLITE_ROW &&
             std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    } else {
        ok = false;
    }
    // Done before any CloseDb, since sqlite3_close refuses a connection that still has statements.
    sqlite3_finalize(check);
    ok = ok && ReadAll(s);
    if (!ok) {
        // Drops rows from a partial read, so the next attempt starts empty.
        s.values.clear();
        CloseDb(s);
    }
    return ok;
}

void MoveAside(const std::string& path) {
    if (std::optional<std::string> aside = Files::KeepAside(path)) {
        Log::Error("Settings store was unreadable, moved to " + *aside);
    } else {
        Log::Error("Settings store cannot be moved aside: " + path);
        std::remove(path.c_str());
    }
    // These side files belong to the old database; left in place, they could be applied to the new
    // one created under the same name.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) std::remove((path + suffix).c_str());
}

// Gives the store, loading it on first use. The flag is set before loading, so a failure is not
// retried on every access. After a failed load the file is moved aside and a new one is tried
// once; if that fails too, db stays null and values live in memory.
Store& Opened() {
    Store& s = State();
    if (s.opened) return s;
    s.opened = true;
    if (s.path.empty()) s.path = Files::DataPath("prefs.db");
    if (TryLoad(s)) return s;
    MoveAside(s.path);
    if (!TryLoad(s)) Log::Error("Settings store runs in memory only: " + s.path);
    return s;
}

void MarkChanged(std::string_view key) { Opened().changed.emplace(key); }

// Writes one key, or deletes its row when value is null.
bool WriteValue(sqlite3* db, sqlite3_stmt* put, sqlite3_stmt* drop, const std::string& key,
                const StoredValue* value) {
    sqlite3_stmt* stmt = value ? put : drop;
    // A statement that has been stepped must be reset before it accepts new bindings.
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
        sqlite3_bind_int(stmt, 2, static_cast<int>(value->index()) + 1);
        if (auto* i = std::get_if<int>(value)) sqlite3_bind_int(stmt, 3, *i);
        if (auto* f = std::get_if<float>(value)) sqlite3_bind_double(stmt, 3, *f);
        if (auto* t = std::get_if<std::string>(value))
            sqlite3_bind_text(stmt, 3, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(stmt) == SQLITE_DONE) return true;
    Log::Error("Settings store cannot write key " + key + ": " + DbError(db));
    return false;
}

bool WriteChanges(Store& s) {
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* drop = nullptr;
    // Takes the write lock at once, so a busy file is noticed before any work is done.
    bool ok = Exec(s.db, "BEGIN IMMEDIATE");
    if (!ok) return false;
    ok = sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &put,
                            nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &drop, nullptr) == SQLITE_OK;
    // The wipe must come before the changed keys, or it would erase values set after DeleteAll.
    if (ok && s.clearAll) ok = Exec(s.db, "DELETE FROM prefs");
    for (auto it = s.changed.begin(); ok && it != s.changed.end(); ++it) {
        auto found = s.values.find(*it);
        ok = WriteValue(s.db, put, drop, *it, found == s.values.end() ? nullptr : &found->second);
    }
    // Finalizing a null statement does nothing, so this also serves when a prepare failed.
    sqlite3_finalize(put);
    sqlite3_finalize(drop);
    if (ok) return Exec(s.db, "COMMIT");
    Exec(s.db, "ROLLBACK");
    return false;
}

// Gives null both for a missing key and for one of another kind. The pointer leads into the map,
// so the getters copy the value at once.
template <class T>
const T* Find(std::string_view key) {
    Store& s = Opened();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

void Prefs::Open(const std::string& path) {
    Close();
    // Only the path is noted here; the file is opened by the first access.
    State().path = path;
}

void Prefs::Close() {
    Store& s = State();
    if (!s.opened) return;
    Save();
    CloseDb(s);
    // The path is cleared too, so an access without a new Open goes to the default file.
    s = Store{};
}

const std::string& Prefs::Path() { return Opened().path; }

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    Opened().values.insert_or_assign(std::string(key), value);
    MarkChanged(key);
}

void Prefs::SetFloat(std::string_view key, float value) {
    Opened().values.insert_or_assign(std::string(key), value);
    MarkChanged(key);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Opened().values.insert_or_assign(std::string(key), std::string(value));
    MarkChanged(key);
}

bool Prefs::HasKey(std::string_view key) {
    Store& s = Opened();
    return s.values.find(key) != s.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Store& s = Opened();
    auto it = s.values.find(key);
    // A key that is not in the map needs no write, and the store stays unchanged.
    if (it == s.values.end()) return;
    s.values.erase(it);
    MarkChanged(key);
}

void Prefs::DeleteAll() {
    Store& s = Opened();
    s.values.clear();
    // Earlier marks are covered by the wipe; keys set from now on are marked again and written
    // after it.
    s.changed.clear();
    s.clearAll = true;
}

void Prefs::Save() { CommitIfDirty(); }

// Uses State rather than Opened, so a frame that never touched the settings does not open the
// file.
bool Prefs::CommitIfDirty() {
    Store& s = State();
    if (!s.opened || (s.changed.empty() && !s.clearAll)) return false;
    // Without a file the marks are dropped, or they would pile up; the values stay readable.
    if (!s.db) {
        s.changed.clear();
        s.clearAll = false;
        return false;
    }
    // The marks survive a failed write, so the next call repeats the whole batch.
    if (!WriteChanges(s)) return false;
    s.changed.clear();
    s.clearAll = false;
    return true;
}

}  // namespace engine
