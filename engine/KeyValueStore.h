// The persistent integer store the game keeps its few keys in.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual int getInteger(const std::string& key) = 0;   // a missing key reads 0
    virtual void setInteger(const std::string& key, int value) = 0;
    // Makes every set so far durable: it survives a crash or power cut.
    virtual void flush() = 0;
};

// The process's store; an in-memory one until the platform installs another.
KeyValueStore& store();
void setStore(KeyValueStore* s);                         // not owned; null restores the default

class MemoryStore : public KeyValueStore {
public:
    int getInteger(const std::string& key) override;
    void setInteger(const std::string& key, int value) override { values_[key] = value; }
    void flush() override {}
    const std::map<std::string, int>& values() const { return values_; }

private:
    std::map<std::string, int> values_;
};

// A store in an SQLite file (engine/SqliteStore.cpp; native builds only).
// A file that is not a usable store is moved aside (renamed with a ".corrupt"
// suffix), logged, and replaced by a new one.
std::unique_ptr<KeyValueStore> openSqliteStore(const std::string& path);

}  // namespace engine
