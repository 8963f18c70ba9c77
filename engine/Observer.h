// A window onto what the engine does, for the runner's trace.
#pragma once

#include <string>

namespace engine {

class EngineObserver {
public:
    virtual ~EngineObserver() = default;
    virtual void sceneRequested(const std::string& /*screen*/, const char* /*transition*/) {}
    virtual void inputSwitched(bool /*enabled*/) {}
    virtual void particleCreated(const std::string& /*file*/, float /*x*/, float /*y*/,
                                 bool /*created*/) {}
    // Every time the game asks the texture cache for an image file: whether
    // it had to be read and decoded then (not in the cache yet), and whether
    // it gave a texture.
    virtual void imageAskedFor(const std::string& /*file*/, bool /*decoded_now*/, bool /*found*/) {}
};

EngineObserver& observer();
void setObserver(EngineObserver* o);             // not owned; null restores the silent one

}  // namespace engine
