/*
 * Holds a reference to each registered touch and key listener and calls them in reverse drawing
 * order of their owner nodes. A Began touch is offered down that order, and the listeners that
 * accept it are recorded by touch id; later phases go straight to that record without looking at
 * the scene again. Every dispatch keeps references of its own while handlers run, so a handler may
 * unregister listeners midway, and a null owner marks the ones to skip.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Observer.h"

namespace engine {

TouchListener* TouchListener::create() {
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

KeyListener* KeyListener::create() {
    auto* l = new KeyListener();
    l->autorelease();
    return l;
}

void EventDispatcher::add(TouchListener* l, Node* owner) {
    if (!l || !owner || std::find(touch_.begin(), touch_.end(), l) != touch_.end()) return;
    l->retain();
    l->owner = owner;
    touch_.push_back(l);
}

void EventDispatcher::add(KeyListener* l, Node* owner) {
    if (!l || !owner || std::find(keys_.begin(), keys_.end(), l) != keys_.end()) return;
    l->retain();
    l->owner = owner;
    keys_.push_back(l);
}

void EventDispatcher::removeFor(Node* owner) {
    auto drop = [owner](auto& list) {
        // Keep the others in order; let go of this node's only after they are out of the list.
        auto mine = std::stable_partition(list.begin(), list.end(),
                                          [owner](auto* l) { return l->owner != owner; });
        std::vector<Ref*> gone(mine, list.end());
        for (auto it = mine; it != list.end(); ++it) (*it)->owner = nullptr;   // claims go quiet
        list.erase(mine, list.end());
        for (Ref* l : gone) l->release();
    };
    drop(touch_);
    drop(keys_);
}

void EventDispatcher::remove(KeyListener* l) {
    auto it = std::find(keys_.begin(), keys_.end(), l);
    if (it == keys_.end()) return;
    keys_.erase(it);
    // Cleared before the release, which may free l; a dispatchKey still under way then skips it.
    l->owner = nullptr;
    l->release();
}

void EventDispatcher::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    observer().inputSwitched(on);
}

std::vector<Node*> EventDispatcher::priorityOrder() const {
    std::vector<Node*> order;
    if (Node* s = director().runningScene()) s->collectInDrawingOrder(order);
    std::reverse(order.begin(), order.end());   // front-most first
    return order;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, const Touch& t) {
    if (!enabled_) return;
    if (phase == TouchPhase::Began) {
        // An id that begins again starts afresh: claims left over, say because the end came while
        // the switch was off, are dropped without a cancel call.
        for (auto* l : claims_[t.id]) l->release();
        claims_[t.id].clear();
        // Listeners in the order of their nodes, front-most first.
        std::vector<TouchListener*> ordered;
        // Nodes on the outside give the order; listeners of one node keep the order they were
        // added in. With node B in front of A and touch_ holding a1, b1, b2, the result is b1, b2,
        // a1.
        for (Node* n : priorityOrder())
            for (auto* l : touch_)
                if (l->owner == n && n->isRunning()) ordered.push_back(l);
        for (auto* l : ordered) l->retain();
        for (auto* l : ordered) {
            if (!l->owner || !l->onBegan) continue;
            if (!l->onBegan(t)) continue;
            l->retain();
            claims_[t.id].push_back(l);
            if (l->swallow) break;
        }
        for (auto* l : ordered) l->release();
        return;
    }
    auto it = claims_.find(t.id);
    if (it == claims_.end()) return;
    std::vector<TouchListener*> claimed = it->second;
    // An end or cancel takes the record out before handlers run, and its references pass to the
    // copy; a move leaves the record in place, so the copy needs references of its own.
    if (phase != TouchPhase::Moved) claims_.erase(it);
    else for (auto* l : claimed) l->retain();
    for (auto* l : claimed) {
        if (!l->owner) continue;
        if (phase == TouchPhase::Moved && l->onMoved) l->onMoved(t);
        if (phase == TouchPhase::Ended && l->onEnded) l->onEnded(t);
        if (phase == TouchPhase::Cancelled && l->onCancelled) l->onCancelled(t);
    }
    for (auto* l : claimed) l->release();   // the claim's reference, or the extra one
}

void EventDispatcher::dispatchKey(KeyCode k, bool pressed) {
    if (!enabled_) return;
    std::vector<KeyListener*> ordered;
    for (Node* n : priorityOrder())
        for (auto* l : keys_)
            if (l->owner == n && n->isRunning()) ordered.push_back(l);
    for (auto* l : ordered) l->retain();
    for (auto* l : ordered) {
        if (!l->owner) continue;
        if (pressed && l->onPressed) l->onPressed(k);
        if (!pressed && l->onReleased) l->onReleased(k);
        // Swallowing needs no handler for this direction: a listener with only onReleased also
        // stops presses.
        if (l->swallow) break;
    }
    for (auto* l : ordered) l->release();
}

void EventDispatcher::reset() {
    for (auto& [id, list] : claims_)
        for (auto* l : list) l->release();
    claims_.clear();
    // The null owner silences these listeners in a dispatch that may still be running.
    for (auto* l : touch_) { l->owner = nullptr; l->release(); }
    for (auto* l : keys_) { l->owner = nullptr; l->release(); }
    touch_.clear();
    keys_.clear();
    enabled_ = true;
}

}  // namespace engine
