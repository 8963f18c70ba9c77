// The native store: an SQLite file (the web build keeps its keys in the
// browser's local storage instead, and leaves this file and SQLite out).
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace engine {

// One table, kv(key TEXT PRIMARY KEY, value INTEGER). The whole table is read
// into memory when the file is opened (the game keeps a handful of keys), so
// reads never touch the disk. A set changes the in-memory value at once and
// marks the key; flush() writes every marked key in one transaction. A set that
// was never flushed is lost if the process dies: the game flushes after every
// write, so at most the write in flight goes. Closing the store flushes.
//
// Durability: the file runs in WAL mode with synchronous=FULL. In that mode
// SQLite fsyncs the write-ahead log before a commit returns, so a flushed write
// survives both the process being killed and a power cut; the log is copied back
// into the main file at checkpoints, and a log left behind by a crash is
// replayed on the next open. (The rollback-journal modes need synchronous=EXTRA
// to be as safe, since the commit there is the journal's unlink, which FULL does
// not sync; WAL also does one fsync per commit instead of several.)

namespace {

constexpr const char* kTable = "kv";

void syncFolderOf(const std::string& path);
std::string folderOf(const std::string& path);
bool setAside(const std::string& path);

// Whether the file and its folder let us write. SQLite opens a store it may
// not write read-only without a word; when the place allows writing, the
// cause is in the file itself (a header that asks for a newer SQLite to write
// it, say), and such a file is as unusable as a damaged one.
bool writablePlace(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0 && ::access(folderOf(path).c_str(), W_OK) == 0;
}

bool isReadOnly(int rc) { return (rc & 0xff) == SQLITE_READONLY; }

// Errors that mean "this file is not a store we can use".
bool isCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Errors that, met while the file is first read, come from what is in it
// ("unsupported file format" from a damaged header, a schema SQLite cannot
// parse) rather than from where it lies: such a file is not usable either.
// Busy, locked, read-only, I/O, full and out-of-memory errors are not among
// them: a good store behind them must not be set aside.
bool isBadContent(int rc) {
    int primary = rc & 0xff;
    return isCorruption(rc) || primary == SQLITE_ERROR || primary == SQLITE_FORMAT ||
           primary == SQLITE_SCHEMA || primary == SQLITE_TOOBIG || primary == SQLITE_MISMATCH ||
           primary == SQLITE_RANGE;
}

class SqliteStore final : public KeyValueStore {
public:
    // An orderly close keeps what was set; only a crash loses unflushed sets.
    ~SqliteStore() override {
        flush();
        close();
    }

    // Opens the file and reads its table. Returns SQLITE_OK, or the error that
    // stopped it (unusable() then tells the caller to set the file aside). A
    // wrong schema is reported as SQLITE_CORRUPT.
    int open(const std::string& path) {
        path_ = path;
        int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc != SQLITE_OK) return fail(rc, "open");
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        // Reading comes first, so a file that is not ours is set aside
        // untouched. The first statement reads the header: garbage shows up here.
        if ((rc = checkIntegrity()) != SQLITE_OK) return failReading(rc, "integrity check");
        bool empty = false;
        if ((rc = checkSchema(empty)) != SQLITE_OK) return failReading(rc, "schema");
        // Reading the header told SQLite whether it may write this file.
        if (sqlite3_db_readonly(db_, "main") == 1) {
            if (writablePlace(path)) {
                unusable_ = true;
                return fail(SQLITE_READONLY, "opened read-only though the file may be written");
            }
            logWarning("key-value store %s is read-only: changes last only until the game closes",
                       path.c_str());
        }
        // Where the log cannot be used (no shared memory) SQLite stays in a
        // rollback journal mode, which needs EXTRA to be as durable.
        std::string mode;
        if ((rc = queryText("PRAGMA journal_mode=WAL", mode)) != SQLITE_OK)
            return fail(rc, "journal mode");
        rc = exec(mode == "wal" ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=EXTRA");
        if (rc != SQLITE_OK) return fail(rc, "synchronous");
        if (empty) {
            rc = exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
            if (rc != SQLITE_OK) return fail(rc, "create");
            // SQLite syncs the folder for the files it adds beside the store,
            // not for the store itself: a power cut could otherwise lose the
            // new file's name while its log survives.
            syncFolderOf(path);
        }
        if ((rc = load()) != SQLITE_OK) return failReading(rc, "read");
        rc = sqlite3_prepare_v2(db_,
                                "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)",
                                -1, &upsert_, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "prepare");
        return SQLITE_OK;
    }

    void close() {
        if (upsert_) sqlite3_finalize(upsert_);
        upsert_ = nullptr;
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }

    int getInteger(const std::string& key) override {
        auto it = values_.find(key);
        return it == values_.end() ? 0 : it->second;
    }

    void setInteger(const std::string& key, int value) override {
        values_[key] = value;
        dirty_.insert(key);
    }

    void flush() override {
        if (dirty_.empty() || !db_) return;
        int rc = exec("BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) {
            for (const std::string& key : dirty_) {
                sqlite3_reset(upsert_);
                sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()),
                                  SQLITE_TRANSIENT);
                sqlite3_bind_int(upsert_, 2, values_[key]);
                rc = sqlite3_step(upsert_);
                if (rc != SQLITE_DONE) break;
                rc = SQLITE_OK;
            }
            sqlite3_reset(upsert_);
            sqlite3_clear_bindings(upsert_);
            if (rc == SQLITE_OK) rc = exec("COMMIT");
        }
        if (rc == SQLITE_OK) {
            dirty_.clear();
            if (failing_) log("key-value store %s: written again", path_.c_str());
            failing_ = false;
            return;
        }
        if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
        // Damage that only a write meets, or read-only where the place allows writing: the file is the
        // cause. It goes aside like a damaged one at open, and what this
        // process holds is written to a fresh store in its place.
        if ((isCorruption(rc) || (isReadOnly(rc) && writablePlace(path_))) && !replaced_) {
            replaced_ = true;
            const std::string why = sqlite3_errstr(rc);
            const std::string path = path_;
            close();
            if (setAside(path) && open(path) == SQLITE_OK) {
                logWarning("key-value store %s is not usable (write: %s); moved to %s.corrupt, "
                           "starting afresh", path.c_str(), why.c_str(), path.c_str());
                for (const auto& kv : values_) dirty_.insert(kv.first);
                flush();
                return;
            }
            logWarning("key-value store %s cannot be written (%s); keeping the keys in memory",
                       path.c_str(), why.c_str());
            return;
        }
        // The keys stay marked: the next flush tries again (the disk may have
        // room by then), and until one succeeds they live in memory. Said once,
        // not at every flush: the game flushes after every write. (A rollback
        // may fail when SQLite already rolled back by itself; nothing to do then.)
        if (!failing_)
            logWarning("key-value store %s cannot be written (%s: a full disk or a read-only folder?); "
                       "keeping the keys in memory",
                       path_.c_str(), sqlite3_errstr(rc));
        failing_ = true;
    }

    // Why open() failed, for the log.
    const std::string& error() const { return error_; }
    // Whether it failed on what is in the file: set it aside and start afresh.
    bool unusable() const { return unusable_; }

private:
    int failReading(int rc, const char* what) {
        unusable_ = isBadContent(rc);
        return fail(rc, what);
    }

    int fail(int rc, const char* what) {
        error_ = std::string(what) + ": " +
                 (db_ && sqlite3_errcode(db_) == rc ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        close();
        return rc;
    }

    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

    // Runs a one-row, one-column text query; the row's text, or the error.
    int queryText(const char* sql, std::string& out) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &st, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out = t ? reinterpret_cast<const char*>(t) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        return rc;
    }

    int checkIntegrity() {
        std::string result;
        int rc = queryText("PRAGMA integrity_check(1)", result);
        if (rc != SQLITE_OK) return rc;
        return result == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }

    // An empty database (`empty` set) is made into a store by the caller; one
    // that holds anything else than exactly our table is not ours.
    int checkSchema(bool& empty) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(
            db_, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'", -1, &st,
            nullptr);
        if (rc != SQLITE_OK) return rc;
        int objects = 0;
        bool haveTable = false;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++objects;
            const unsigned char* type = sqlite3_column_text(st, 0);
            const unsigned char* name = sqlite3_column_text(st, 1);
            if (type && name && std::strcmp(reinterpret_cast<const char*>(type), "table") == 0 &&
                std::strcmp(reinterpret_cast<const char*>(name), kTable) == 0)
                haveTable = true;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return rc;
        empty = objects == 0;
        if (empty) return SQLITE_OK;
        if (objects != 1 || !haveTable) return SQLITE_CORRUPT;

        // The table's columns, in order: key TEXT (the primary key), value INTEGER.
        rc = sqlite3_prepare_v2(db_, "SELECT name, upper(type), pk FROM pragma_table_info('kv')",
                                -1, &st, nullptr);
        if (rc != SQLITE_OK) return rc;
        static const char* const kColumns[][2] = {{"key", "TEXT"}, {"value", "INTEGER"}};
        int n = 0;
        bool ok = true;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const char* type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            int pk = sqlite3_column_int(st, 2);
            if (n >= 2 || !name || !type || std::strcmp(name, kColumns[n][0]) != 0 ||
                std::strcmp(type, kColumns[n][1]) != 0 || pk != (n == 0 ? 1 : 0))
                ok = false;
            ++n;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return rc;
        return ok && n == 2 ? SQLITE_OK : SQLITE_CORRUPT;
    }

    int load() {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &st, nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const unsigned char* k = sqlite3_column_text(st, 0);
            if (!k) continue;
            std::string key(reinterpret_cast<const char*>(k),
                            static_cast<size_t>(sqlite3_column_bytes(st, 0)));
            sqlite3_int64 v = sqlite3_column_int64(st, 1);
            if (v > INT_MAX) v = INT_MAX;
            if (v < INT_MIN) v = INT_MIN;
            values_[key] = static_cast<int>(v);
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    std::string path_;
    std::string error_;
    bool unusable_ = false;
    bool replaced_ = false;   // set aside once at a write already; never twice a run
    bool failing_ = false;    // the last flush failed (and said so)
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::map<std::string, int> values_;
    std::set<std::string> dirty_;
};

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

void syncFolderOf(const std::string& path) {
    int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool exists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// Moves the file and its side files to "<path>.corrupt" (replacing an older
// one). The shared-memory index is only a cache of the log and is deleted; a
// log or journal must not stay beside the new file, where SQLite would replay
// it into the fresh database.
bool setAside(const std::string& path) {
    const std::string dest = path + ".corrupt";
    for (const char* side : {"-wal", "-journal"}) {
        std::remove((dest + side).c_str());
        if (exists(path + side) && std::rename((path + side).c_str(), (dest + side).c_str()) != 0)
            std::remove((path + side).c_str());
    }
    std::remove((path + "-shm").c_str());
    if (std::rename(path.c_str(), dest.c_str()) != 0) {
        logWarning("key-value store %s: cannot move it aside: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

// The path as an SQLite file name URI: the characters a URI gives a meaning
// of its own are escaped.
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20 || c >= 0x7f) {
            char esc[4];
            std::snprintf(esc, sizeof esc, "%%%02X", c);
            uri += esc;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
}

// Reads the keys of a store without writing anything beside it: read-only
// where SQLite can use the log that way, else as an unchanging file (what
// the last orderly close checkpointed into it).
void readKeys(const std::string& path, MemoryStore& into) {
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(fileUri(path, query).c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        sqlite3_stmt* st = nullptr;
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &st, nullptr);
        std::map<std::string, int> keys;
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(st);
            if (rc != SQLITE_ROW) break;
            const unsigned char* k = sqlite3_column_text(st, 0);
            if (!k) continue;
            sqlite3_int64 v = sqlite3_column_int64(st, 1);
            keys[std::string(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(st, 0)))] =
                static_cast<int>(v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : v);
        }
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
        if (rc == SQLITE_DONE) {
            for (const auto& kv : keys) into.setInteger(kv.first, kv.second);
            return;
        }
    }
}

}  // namespace

std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& path) {
    auto s = std::make_unique<SqliteStore>();
    int rc = s->open(path);
    if (rc == SQLITE_OK) return s;
    if ((isCorruption(rc) || s->unusable()) && setAside(path)) {
        logWarning("key-value store %s is not usable (%s); moved to %s.corrupt, starting afresh",
            path.c_str(), s->error().c_str(), path.c_str());
        s = std::make_unique<SqliteStore>();
        if (s->open(path) == SQLITE_OK) return s;
    }
    logWarning("key-value store %s cannot be opened (%s); keeping the keys in memory", path.c_str(),
        s->error().c_str());
    auto memory = std::make_unique<MemoryStore>();
    // A store in a place we may not write (a read-only folder cannot hold the
    // log's side files) can still be read: the game starts from its keys.
    if (!writablePlace(path) && ::access(path.c_str(), R_OK) == 0) readKeys(path, *memory);
    return memory;
}

}  // namespace engine
