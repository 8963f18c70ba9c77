// Delivers touches and keys to the listeners of the running scene, front-most
// node first, behind one process-wide on/off switch.
#pragma once

#include <map>
#include <vector>

#include "engine/Events.h"

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    void add(TouchListener* l, Node* owner);   // retains
    void add(KeyListener* l, Node* owner);
    void removeFor(Node* owner);               // every listener of that node
    void remove(KeyListener* l);

    // While off, every event is dropped; claims made before stay.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    void dispatchTouch(TouchPhase phase, const Touch& t);
    void dispatchKey(KeyCode k, bool pressed);
    size_t listenerCount() const { return touch_.size() + keys_.size(); }
    void reset();                              // forgets every listener and claim; switch on

private:
    std::vector<Node*> priorityOrder() const;  // running nodes, front-most first
    std::vector<TouchListener*> touch_;
    std::vector<KeyListener*> keys_;
    std::map<int, std::vector<TouchListener*>> claims_;   // by touch id, retained
    bool enabled_ = true;
};

}  // namespace engine
