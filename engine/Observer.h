// A window onto what the engine does, for the runner's trace.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace engine {

// One field of a game's own event: a text, a number or a list of whole numbers.
struct EventField {
    std::string key;
    std::variant<std::string, double, std::vector<int>> value;
};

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
    // What the game itself reports (a setting changed, a gate opened), as
    // event `ev` with its fields in order.
    virtual void gameEvent(const std::string& /*ev*/, const std::vector<EventField>& /*fields*/) {}
};

EngineObserver& observer();
void setObserver(EngineObserver* o);             // not owned; null restores the silent one

}  // namespace engine
