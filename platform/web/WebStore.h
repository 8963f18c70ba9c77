// The key-value store in the browser's local storage: synchronous, and kept
// across reloads. Each key is one item, "velmora:" and the key (bytes outside
// printable ASCII, and '%', written as %XX), its value the integer in decimal.
// A set writes through at once; flush has nothing left to do. Where local
// storage cannot be used (switched off, forbidden, full, or a read or write
// throws) the keys stay in memory for the session, with one warning in the log.
#pragma once

#include <map>
#include <string>

#include "engine/KeyValueStore.h"

namespace platform {

class WebStore : public engine::KeyValueStore {
public:
    WebStore();
    int getInteger(const std::string& key) override;
    void setInteger(const std::string& key, int value) override;
    void flush() override {}

    static std::string itemName(const std::string& key);
    bool persistent() const { return persistent_; }   // false: memory only

private:
    void lose(const char* what);

    bool persistent_ = true;
    std::map<std::string, int> memory_;   // every key read or set
};

}  // namespace platform
