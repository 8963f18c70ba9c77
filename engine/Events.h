// Touches, keys, and the listeners that receive them.
#pragma once

#include <functional>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Node;

struct Touch {
    int id = 0;
    Vec2 view;                        // window pixels, origin top left, y down
    Vec2 location;                    // design units, origin bottom left, y up
    Vec2 locationInView() const { return view; }
};

enum class KeyCode { Back, Other };

// Receives one touch at a time; a began handler that returns true claims the
// touch, and then gets its moves, end or cancel.
class TouchListener : public Ref {
public:
    static TouchListener* create();
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallow = false;             // a claimed touch goes to no listener behind
    Node* owner = nullptr;            // set when registered
};

class KeyListener : public Ref {
public:
    static KeyListener* create();
    std::function<void(KeyCode)> onPressed;
    std::function<void(KeyCode)> onReleased;
    bool swallow = false;             // the listeners behind do not hear the key
    Node* owner = nullptr;
};

}  // namespace engine
