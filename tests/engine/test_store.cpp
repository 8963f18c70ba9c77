// The key-value store: the process-wide accessor, the SQLite file, its
// durability across a killed process, and what happens to damaged files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

// Reads the raw bytes, NULs included. A file that cannot be opened gives an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the content, and writing by length lets NUL bytes through.
void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder per test, and every log line the test caused.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/velmora_store_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "store.db").string();
        // The sink captures this fixture, so TearDown removes it by its number before the fixture
        // is destroyed.
        sink_ = engine::addLogSink(
            [this](engine::LogPriority, const std::string&, const std::string& line) {
                lines_.push_back(line);
            });
    }
    void TearDown() override {
        engine::removeLogSink(sink_);
        fs::remove_all(dir_);
    }
    // Each call opens the same file anew. Tests that check what reached the disk close the earlier
    // store first.
    std::unique_ptr<KeyValueStore> open() { return engine::openSqliteStore(path_); }

    fs::path dir_;
    std::string path_;
    std::vector<std::string> lines_;
    int sink_ = 0;
};

TEST(ProcessStore, DefaultsToMemoryAndCanBeReplaced) {
    KeyValueStore& fallback = engine::store();
    EXPECT_NE(dynamic_cast<engine::MemoryStore*>(&fallback), nullptr);
    EXPECT_EQ(fallback.getInteger("never set"), 0);

    // The accessor hands out this very object, as the address check shows, so the store must be
    // reset before the local goes out of scope.
    engine::MemoryStore mine;
    engine::setStore(&mine);
    engine::store().setInteger("temp", 1);
    EXPECT_EQ(&engine::store(), &mine);
    EXPECT_EQ(mine.getInteger("temp"), 1);
    // Null brings back the same fallback object, and the value written to the replacement has not
    // leaked into it.
    engine::setStore(nullptr);
    EXPECT_EQ(&engine::store(), &fallback);
    EXPECT_EQ(engine::store().getInteger("temp"), 0);
}

TEST_F(StoreTest, SetGetOverwriteAndReopen) {
    {
        // The inner scope closes the store, so the values read below come from the file and not
        // from pending sets.
        auto s = open();
        EXPECT_EQ(s->getInteger("temp"), 0);
        s->setInteger("temp", 1);
        s->setInteger("set_language", 4);
        s->setInteger("set_language", 7);           // overwrite before a flush
        s->setInteger("lvl", -12);
        EXPECT_EQ(s->getInteger("set_language"), 7);  // unflushed sets are visible
        s->flush();
        s->setInteger("temp", 2);                     // overwrite after a flush
        s->flush();
        s->flush();                                   // nothing pending: harmless
    }
    auto s = open();
    EXPECT_EQ(s->getInteger("temp"), 2);
    EXPECT_EQ(s->getInteger("set_language"), 7);
    EXPECT_EQ(s->getInteger("lvl"), -12);
    EXPECT_EQ(s->getInteger("missing"), 0);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(lines_.empty()) << lines_.front();
    EXPECT_FALSE(fs::exists(path_ + ".corrupt"));
}

// Keys are bound as data: quotes, SQL and odd bytes are just names.
TEST_F(StoreTest, KeysAreDataNotSql) {
    const std::vector<std::string> keys = {
        "masala[1]", "it's", "x'); DROP TABLE kv; --", "\"q\"", "", std::string("a\0b", 3),
        "\xc3\xa9t\xc3\xa9"};
    {
        auto s = open();
        // The values start at 10, so a key that was lost and reads as 0 cannot pass for the first
        // entry.
        for (size_t i = 0; i < keys.size(); ++i) s->setInteger(keys[i], static_cast<int>(i) + 10);
        s->flush();
    }
    auto s = open();
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(s->getInteger(keys[i]), static_cast<int>(i) + 10) << i;
    // The key "a\0b" was stored above. Finding nothing under "a" shows that it was not cut at its
    // NUL.
    EXPECT_EQ(s->getInteger("a"), 0);
}

// A flushed write survives the process being killed the moment flush
// returns; a set made after the last flush is lost with the process.
TEST_F(StoreTest, FlushedWriteSurvivesSigkill) {
    {
        // The parent's store is closed again before the fork, because an SQLite connection must
        // not be carried into a child process.
        auto s = open();
        s->setInteger("temp", 1);
        s->flush();
    }
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        auto s = engine::openSqliteStore(path_);
        s->setInteger("temp", 5);
        s->setInteger("dressup[4]", 1);
        s->flush();
        s->setInteger("lvl", 9);          // never flushed
        // SIGKILL cannot be caught and runs no destructors, so closing the store cannot write the
        // pending set.
        raise(SIGKILL);
        _exit(0);                          // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Confirms that the child reached its kill and did not end in another way, which would make
    // the reads below meaningless.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    auto s = open();
    // The file held 1 before the fork, so reading 5 proves that the child's flush arrived.
    EXPECT_EQ(s->getInteger("temp"), 5);
    EXPECT_EQ(s->getInteger("dressup[4]"), 1);
    EXPECT_EQ(s->getInteger("lvl"), 0);
    EXPECT_FALSE(fs::exists(path_ + ".corrupt"));
}

// ---------------------------------------------------------------- damaged files

// Runs SQL on a database file with the sqlite library directly.
void makeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper. The calling test goes on, with the failure
    // recorded.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A real store with enough keys to span several pages, cut short.
void makeTruncatedStore(const std::string& path, size_t keep) {
    {
        auto s = engine::openSqliteStore(path);
        for (int i = 0; i < 400; ++i)
            s->setInteger("a fairly long key so the table needs pages #" + std::to_string(i), i);
        s->flush();
    }
    ASSERT_FALSE(fs::exists(path + "-wal"));   // the last close checkpointed
    // The file must be longer than the cut, because resize_file would otherwise extend it with
    // zeros.
    ASSERT_GT(fs::file_size(path), keep);
    fs::resize_file(path, keep);
}

// A good store holding temp = 5, one byte of its header then set to `value`.
void makeStoreWithHeaderByte(const std::string& path, size_t at, char value) {
    makeDatabase(path, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, "
                       "value INTEGER NOT NULL); INSERT INTO kv VALUES('temp', 5);");
    std::string b = readAll(path);
    b[at] = value;
    writeAll(path, b);
}

// The name becomes part of the generated test name, so it may hold only letters, digits and
// underscores.
struct DamagedCase {
    const char* name;
    std::function<void(const std::string&)> make;
};

class DamagedStore : public StoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStore, IsSetAsideAndReplaced) {
    // An earlier set-aside file is already in the way, so opening also has to replace that one.
    writeAll(path_ + ".corrupt", "an older damaged file");
    GetParam().make(path_);
    // Taken before the open, which moves the damaged file away from this path.
    const std::string bad = readAll(path_);

    auto s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(dynamic_cast<engine::MemoryStore*>(s.get()), nullptr) << "fell back to memory";
    // Some damaged files do hold a row for temp, such as the value 5 in unsupported_format.
    // Reading 0 shows that nothing is carried over.
    EXPECT_EQ(s->getInteger("temp"), 0);
    s->setInteger("temp", 1);
    s->flush();
    // Closes the store so that the second open has to find the new value on disk.
    s.reset();

    // Comparing inside EXPECT_TRUE keeps the binary content out of the failure message.
    EXPECT_TRUE(readAll(path_ + ".corrupt") == bad) << "the damaged file is kept as it was";
    ASSERT_FALSE(lines_.empty());
    EXPECT_NE(lines_.front().find(".corrupt"), std::string::npos) << lines_.front();

    lines_.clear();
    // The replacement must itself be a sound store: the value is there and no further line is
    // logged.
    auto again = open();
    EXPECT_EQ(again->getInteger("temp"), 1);
    EXPECT_TRUE(lines_.empty()) << lines_.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStore,
    ::testing::Values(
        DamagedCase{"garbage", [](const std::string& p) {
                        std::string junk(3000, '\0');
                        for (size_t i = 0; i < junk.size(); ++i)
                            junk[i] = static_cast<char>(i * 131 + 7);
                        writeAll(p, junk);
                    }},
        DamagedCase{"text", [](const std::string& p) { writeAll(p, "temp=1\n"); }},
        DamagedCase{"header_only", [](const std::string& p) { makeTruncatedStore(p, 100); }},
        DamagedCase{"truncated", [](const std::string& p) { makeTruncatedStore(p, 3 * 4096 + 17); }},
        DamagedCase{"wrong_columns",
                    [](const std::string& p) {
                        makeDatabase(p, "CREATE TABLE kv(name TEXT, v REAL); "
                                        "INSERT INTO kv VALUES('temp', 1.5);");
                    }},
        DamagedCase{"other_tables",
                    [](const std::string& p) {
                        makeDatabase(p, "CREATE TABLE scores(level INTEGER, points INTEGER);");
                    }},
        // The header's schema format number (bytes 44 to 47) damaged: SQLite
        // answers "unsupported file format", not "corrupt".
        DamagedCase{"unsupported_format",
                    [](const std::string& p) {
                        makeDatabase(p, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, "
                                        "value INTEGER NOT NULL); INSERT INTO kv VALUES('temp', 5);");
                        std::string b = readAll(p);
                        b[47] = 9;
                        writeAll(p, b);
                    }},
        // The header's write and read versions (bytes 18 and 19) above 2: SQLite
        // opens the first read-only, which would lose every write without a
        // word, and refuses the second.
        DamagedCase{"write_version_3", [](const std::string& p) { makeStoreWithHeaderByte(p, 18, 3); }},
        DamagedCase{"read_version_3", [](const std::string& p) { makeStoreWithHeaderByte(p, 19, 3); }},
        // A primary-key index that disagrees with its table (found by the
        // store's fuzz target): reads work, the first write meets the damage.
        DamagedCase{"damaged_index", [](const std::string& p) {
                        const char* src = std::getenv("VELMORA_SOURCE_DIR");
                        const fs::path tests = src ? fs::path(src) / "tests" : fs::path(__FILE__).parent_path().parent_path();
                        writeAll(p, readAll(tests / "fuzz/corpus/store/damaged_index.sqlite"));
                        ASSERT_GT(fs::file_size(p), 4096u);
                    }},
        DamagedCase{"extra_table", [](const std::string& p) {
                        makeDatabase(p,
                                     "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, "
                                     "value INTEGER NOT NULL); CREATE TABLE other(x);");
                    }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// An empty file is a new database, not a damaged one.
TEST_F(StoreTest, EmptyFileIsAFreshStore) {
    writeAll(path_, "");
    auto s = open();
    s->setInteger("temp", 1);
    s->flush();
    EXPECT_FALSE(fs::exists(path_ + ".corrupt"));
    EXPECT_TRUE(lines_.empty()) << lines_.front();
}

// A stale log and index beside a damaged file do not leak into the new store.
TEST_F(StoreTest, StaleSideFilesDoNotHurtTheNewStore) {
    writeAll(path_, std::string(2048, 'x'));
    // These are the names SQLite itself uses for the write-ahead log and its index. Left beside
    // the new database, they would be taken as belonging to it.
    writeAll(path_ + "-wal", std::string(4096, 'w'));
    writeAll(path_ + "-shm", std::string(32768, 's'));
    auto s = open();
    s->setInteger("temp", 3);
    s->flush();
    s.reset();
    EXPECT_TRUE(fs::exists(path_ + ".corrupt"));
    auto again = open();
    EXPECT_EQ(again->getInteger("temp"), 3);
    // The single line comes from setting the damaged file aside, and the second open adds none.
    EXPECT_EQ(lines_.size(), 1u);
}

// When no file can be made at all, the keys live in memory for the run.
TEST_F(StoreTest, UnusablePlaceFallsBackToMemory) {
    writeAll(dir_ / "plain_file", "x");
    // Three ways to fail: the folder does not exist, a plain file stands where a folder is needed,
    // and the path is itself a folder.
    for (const fs::path& p : {dir_ / "missing_folder" / "store.db", dir_ / "plain_file" / "store.db",
                              dir_}) {
        lines_.clear();
        auto s = engine::openSqliteStore(p.string());
        ASSERT_NE(s, nullptr) << p;
        EXPECT_NE(dynamic_cast<engine::MemoryStore*>(s.get()), nullptr) << p;
        s->setInteger("temp", 1);
        s->flush();
        // The value is read from the same object, since a memory store has no file to reopen.
        EXPECT_EQ(s->getInteger("temp"), 1);
        EXPECT_FALSE(lines_.empty()) << p;
    }
    // The folder given as a path must stay in place and not be renamed aside like a damaged file.
    EXPECT_TRUE(fs::is_directory(dir_));
    EXPECT_FALSE(fs::exists(dir_.string() + ".corrupt"));
}

// ---------------------------------------------------------------- no room to write

// Runs `body` in a child process and hands back what it returns ("" when all
// went well). With `unprivileged`, a process running as root becomes
// "nobody" first, so that permissions hold for it as for a player.
std::string inChild(const std::function<std::string()>& body, bool unprivileged = false) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        close(fds[0]);
        std::string out;
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) out = "cannot drop root";
        if (out.empty()) out = body();
        if (!out.empty() && write(fds[1], out.data(), out.size()) < 0) _exit(3);
        _exit(0);
    }
    close(fds[1]);
    std::string got;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) got += " (the child did not exit cleanly)";
    return got;
}

// The game's first run: sixteen keys, each written and flushed at once.
void firstRun(KeyValueStore& s) {
    for (int i = 0; i < 16; ++i) {
        s.setInteger("key" + std::to_string(i), 1);
        s.flush();
    }
}

// What the log said about the file: the warnings that name it.
size_t warningsNaming(const std::vector<std::string>& lines, const std::string& path) {
    size_t n = 0;
    for (const std::string& l : lines) n += l.find(path) != std::string::npos && l.find("written again") == std::string::npos;
    return n;
}

// A read-only folder, with and without a store in it already: one warning
// naming the file, every key kept in memory, and the game goes on.
TEST_F(StoreTest, AReadOnlyFolderKeepsTheKeysInMemoryWithOneWarningNamingTheFile) {
    {
        auto s = open();
        s->setInteger("set_language", 4);
    }
    fs::path empty_dir = dir_ / "empty";
    fs::create_directories(empty_dir);
    for (const fs::path& d : {dir_, empty_dir}) {
        // Owned by the one who plays, and not writable by them.
        ASSERT_EQ(::chown(d.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(path_.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(d.c_str(), 0555), 0);
    }
    struct Case {
        std::string path;
        bool had_store;
    };
    for (const Case& c : {Case{path_, true}, Case{(empty_dir / "store.db").string(), false}}) {
        SCOPED_TRACE(c.path);
        std::string why = inChild([&] {
            lines_.clear();
            auto s = engine::openSqliteStore(c.path);
            if (!s) return std::string("no store");
            if (s->getInteger("set_language") != (c.had_store ? 4 : 0))
                return "set_language read as " + std::to_string(s->getInteger("set_language"));
            firstRun(*s);
            s->setInteger("set_language", 7);
            s->flush();
            for (int i = 0; i < 16; ++i)
                if (s->getInteger("key" + std::to_string(i)) != 1) return "key" + std::to_string(i) + " lost";
            if (s->getInteger("set_language") != 7) return std::string("set_language lost");
            size_t n = warningsNaming(lines_, c.path);
            if (n != 1) {
                std::string all;
                for (auto& l : lines_) all += "\n  " + l;
                return std::to_string(n) + " warnings naming the file:" + all;
            }
            return std::string();
        }, true);
        EXPECT_EQ(why, "");
    }
    for (const fs::path& d : {dir_, empty_dir}) ::chmod(d.c_str(), 0755);
    EXPECT_FALSE(fs::exists(empty_dir / "store.db"));
    EXPECT_FALSE(fs::exists(path_ + ".corrupt")) << "a good store was set aside";
    EXPECT_EQ(open()->getInteger("set_language"), 4) << "the store on disk was changed";
}

// The disk fills up (a file-size limit stands in for it): one warning naming
// the file, the keys kept in memory; when there is room again the keys are
// written at the next flush.
TEST_F(StoreTest, AFullDiskKeepsTheKeysInMemoryWithOneWarningAndWritesThemWhenThereIsRoom) {
    {
        auto s = open();
        s->setInteger("temp", 1);
        s->flush();
    }
    std::string why = inChild([&] {
        auto s = engine::openSqliteStore(path_);
        lines_.clear();
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit was {};
        getrlimit(RLIMIT_FSIZE, &was);
        struct rlimit full = was;
        full.rlim_cur = 0;   // no file may grow
        setrlimit(RLIMIT_FSIZE, &full);
        firstRun(*s);
        size_t n = warningsNaming(lines_, path_);
        if (n != 1) return std::to_string(n) + " warnings naming the file while the disk was full";
        if (s->getInteger("key15") != 1 || s->getInteger("temp") != 1) return std::string("a key was lost");
        setrlimit(RLIMIT_FSIZE, &was);
        s->flush();
        if (warningsNaming(lines_, path_) != 1) return std::string("a warning after there was room again");
        return std::string();
    });
    EXPECT_EQ(why, "");
    auto s = open();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(s->getInteger("key" + std::to_string(i)), 1) << i;
}

}  // namespace
