/*
 * Hands out the store the platform installed, or a static in-memory one while none is set.
 * Switching stores copies no values across.
 */
#include "engine/KeyValueStore.h"

namespace engine {

// ---------------------------------------------------------------- the process's store

namespace {
KeyValueStore*& installedStore() {
    static KeyValueStore* s = nullptr;
    return s;
}
MemoryStore& defaultStore() {
    static MemoryStore s;
    return s;
}
}  // namespace

KeyValueStore& store() {
    KeyValueStore* s = installedStore();
    return s ? *s : defaultStore();
}

void setStore(KeyValueStore* s) { installedStore() = s; }

int MemoryStore::getInteger(const std::string& key) {
    // find is used because operator[] would add the missing key to the map.
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

}  // namespace engine
