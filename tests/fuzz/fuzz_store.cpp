// Any bytes as the key-value store's file: opened as a store, or moved aside
// to "<file>.corrupt" and replaced by a fresh store that reads every key as 0.
// Never a crash; the store still takes and keeps a write.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace {

std::string folder;

void removeFiles(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".corrupt", ".corrupt-wal", ".corrupt-journal"})
        std::remove((path + suffix).c_str());
}

void removeFolder() {
    removeFiles(folder + "/store.sqlite");
    rmdir(folder.c_str());
}

// Shared memory where there is some: the store syncs every write.
const std::string& scratch() {
    if (folder.empty()) {
        char shm[] = "/dev/shm/velmora_fuzz_store_XXXXXX";
        char tmp[] = "/tmp/velmora_fuzz_store_XXXXXX";
        const char* made = mkdtemp(shm);
        if (!made) made = mkdtemp(tmp);
        if (!made) std::abort();
        folder = made;
        std::atexit(removeFolder);
        // Quiet, unless VELMORA_FUZZ_VERBOSE is set (to see why an input fails).
        bool verbose = std::getenv("VELMORA_FUZZ_VERBOSE") != nullptr;
        engine::addLogSink([verbose](engine::LogPriority, const std::string&, const std::string& line) {
            if (verbose) std::fprintf(stderr, "%s\n", line.c_str());
        });
    }
    return folder;
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_store: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = scratch() + "/store.sqlite";
    removeFiles(path);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    {
        auto store = engine::openSqliteStore(path);
        check(store != nullptr, "no store");
        if (exists(path + ".corrupt")) {
            for (const char* key : {"temp", "set_language", "lvl", "pizza_level"})
                check(store->getInteger(key) == 0, "a store started afresh that is not empty");
        }
        store->setInteger("fuzz", 42);
        store->flush();
    }
    // What was flushed is there on the next open.
    auto again = engine::openSqliteStore(path);
    check(again->getInteger("fuzz") == 42, "a flushed write was lost");
    again.reset();
    removeFiles(path);
    return 0;
}
