/*
 * Keeps the scene tree: transforms, ordered children, entering and leaving, and the drawing walk.
 * children_ stays sorted by z and then by arrival, which insertion and re-sorting both keep up and
 * the drawing walk relies on. A parent holds one reference to each child. Actions, timers and
 * listeners live in the director's services under the node's pointer; leaving the stage pauses the
 * first two, while cleanup or destruction drops all three. Local transforms are cached and rebuilt
 * only when marked dirty.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Events.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/Trig.h"

namespace engine {

namespace {
// Handed out in rising order across all nodes; it only decides which of two siblings with equal z
// draws later.
uint32_t next_arrival = 1;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// A node's own opacity under the one its parent passes down.
uint8_t fadedBy(uint8_t own, uint8_t parent) {
    // The 127 rounds to about the nearest step: 200 under 128 gives 25727 / 255 = 100. A parent at
    // 255 leaves the value unchanged.
    return static_cast<uint8_t>((static_cast<unsigned>(own) * parent + 127) / 255);
}
}  // namespace

Node::Node() : arrival_(next_arrival++) {}

Node::~Node() {
    Director& d = director();
    // The services know this node by its pointer, so its entries must go before the memory does.
    d.scheduler().unscheduleAll(this);
    d.actions().removeAll(this);
    d.dispatcher().removeFor(this);
    for (Node* c : children_) {
        // A child may live on through another reference, so it must not keep a pointer to this
        // node.
        c->parent_ = nullptr;
        c->release();
    }
}

// ---------------------------------------------------------------- transform

// Inlined into the frame's walk, where the new transform goes on in registers.
[[gnu::always_inline]] inline Affine Node::rebuildLocal() const {
    float ax = anchor_.x * size_.width, ay = anchor_.y * size_.height;
    float r = rotation_ * kDegToRad;
    float cs = 1, sn = 0;
    // An unrotated node skips the trigonometry and keeps exactly 1 and 0, which also lets visit
    // recognise an identity transform.
    if (rotation_ != 0) sinCos(r, sn, cs);
    // Clockwise rotation in a y-up space, after the scale.
    Affine m{cs * scale_x_, -sn * scale_x_, sn * scale_y_, cs * scale_y_, 0, 0};
    // This is where the pivot must land in the parent. Take size 100x50, anchor 0.5, 0.5, position
    // (10, 20) and scale 2: ignoring the anchor gives t = (60, 45), the scaled pivot is (100, 50),
    // and the translation becomes (-40, -5). Otherwise the pivot lands on the position itself.
    Vec2 t = ignore_anchor_ ? Vec2{position_.x + ax, position_.y + ay} : position_;
    Vec2 pivot = m.apply({ax, ay});
    m.tx = t.x - pivot.x;
    m.ty = t.y - pivot.y;
    local_ = m;
    // From here local_ is reused as it stands, so changing any input read above has to set the
    // flag again.
    local_dirty_ = false;
    return m;
}

Affine Node::nodeToParentTransform() const { return local_dirty_ ? rebuildLocal() : local_; }

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, up to the root; the result is not cached, so the
    // cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, size_.width, size_.height});
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyToRect({0, 0, size_.width, size_.height});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// ---------------------------------------------------------------- children

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0); }

void Node::addChild(Node* child, int z) {
    // A child that already has a parent is ignored, not moved; it has to be removed from there
    // first.
    if (!child || child->parent_ || child == this) return;
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->arrival_ = next_arrival++;
    // The newest arrival draws after its equals: it goes after the last child
    // of the same or a lower z, and the order stays sorted.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int zz, const Node* c) { return zz < c->z_; });
    children_.insert(at, child);
    // Last, so that onEnter finds the child linked and in its place. Under a parent that is not
    // running, the child enters when the parent does.
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int z, int tag) {
    // Set before the add, so the child's onEnter can already read it.
    if (child) child->setTag(tag);
    addChild(child, z);
}

void Node::addChild(Node* child, int z, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, z);
}

void Node::removeChild(Node* child, bool cleanup_too) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The child exits while still linked to its parent, and the release comes last because it may
    // destroy the child. Without cleanup, its actions and timers stay paused and resume if it
    // enters again.
    if (child->running_) child->onExit();
    if (cleanup_too) child->cleanup();
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent(bool cleanup_too) {
    if (parent_) parent_->removeChild(this, cleanup_too);
}

void Node::removeAllChildren(bool cleanup_too) {
    while (!children_.empty()) removeChild(children_.back(), cleanup_too);
}

// Looks at direct children only; among equal tags the one drawn first is returned.
Node* Node::childByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == z_) return;
    z_ = z;
    // The new number has to be taken before sortChildren, which compares it.
    arrival_ = next_arrival++;   // a moved node draws after its new equals
    if (parent_) parent_->sortChildren();
}

void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
}

// ---------------------------------------------------------------- life

void Node::onEnter() {
    // Set before the children are walked, so a child added meanwhile is entered by addChild at
    // once.
    running_ = true;
    director().scheduler().resume(this);
    director().actions().resume(this);
    // Children may be added or removed by a child's onEnter; walk a copy.
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        // An earlier sibling's onEnter may have removed this child or already caused it to enter;
        // the reference taken above keeps the pointer valid for the check.
        if (c->parent_ == this && !c->running_) c->onEnter();
        c->release();
    }
}

void Node::onExit() {
    running_ = false;
    director().scheduler().pause(this);
    director().actions().pause(this);
    std::vector<Node*> kids = children_;
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->running_) c->onExit();
        c->release();
    }
}

// Drops what onExit merely pauses, through the whole subtree; a node used again afterwards needs
// its actions, timers and listeners set up anew.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    director().dispatcher().removeFor(this);
    for (Node* c : children_) c->cleanup();
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument keeps an action given to a node that is not running on hold until onEnter
    // resumes it; the timers below do the same.
    director().actions().add(action, this, !running_);
    return action;
}

void Node::stopAllActions() { director().actions().removeAll(this); }
void Node::stopAction(Action* action) { director().actions().remove(action); }
size_t Node::runningActionCount() const { return director().actions().count(this); }

// ---------------------------------------------------------------- timers

void Node::schedule(TimerFn fn, const std::string& key) { schedule(std::move(fn), key, 0); }

void Node::schedule(TimerFn fn, const std::string& key, float interval) {
    director().scheduler().schedule(this, key, std::move(fn), interval, Scheduler::kForever, 0,
                                    !running_);
}

void Node::scheduleOnce(TimerFn fn, const std::string& key, float delay) {
    director().scheduler().schedule(this, key, std::move(fn), 0, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) { director().scheduler().unschedule(this, key); }
void Node::unscheduleAll() { director().scheduler().unscheduleAll(this); }
bool Node::isScheduled(const std::string& key) const {
    return director().scheduler().isScheduled(this, key);
}

// ---------------------------------------------------------------- input

void Node::addTouchListener(TouchListener* l) { director().dispatcher().add(l, this); }
void Node::addKeyListener(KeyListener* l) { director().dispatcher().add(l, this); }

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& r, const Affine& parent, uint8_t parentOpacity) {
    // Hiding a node hides its whole subtree, since the walk stops here.
    if (!visible_) return;
    Affine world = parent * (local_dirty_ ? rebuildLocal() : local_);
    uint8_t shown = fadedBy(opacity_, parentOpacity);
    if (children_.empty()) {   // a leaf
        draw(r, world, shown);
        return;
    }
    // Without cascading, children get the opacity this node was given: a clear layer under 255 has
    // shown 0 but passes on 255.
    uint8_t inherited = cascade_opacity_ ? shown : parentOpacity;
    // Children out of the caches are asked for a few ahead: their first line
    // (transform inputs) and their third (cached transform, a sprite's draw fields).
    auto ask = [this](size_t k) {
        if (k < children_.size()) {
            const char* c = reinterpret_cast<const char*>(children_[k]);
            prefetch(c);
            prefetch(c + 128);
        }
    };
    // Under a node at the identity (a scene's layers are), the product with
    // it is left out: it changes nothing but the sign of a zero.
    const bool plain = world.a == 1 && world.b == 0 && world.c == 0 && world.d == 1 && world.tx == 0 &&
                       world.ty == 0;
    // A sprite without children, as most are, is drawn here: what its own
    // visit and draw would do, without the two calls.
    auto child = [&](Node* c) __attribute__((always_inline)) {
        // Only childless sprites take the short way; a change to how visit treats visibility,
        // transform or opacity has to be made here too.
        if (!c->is_sprite_ || !c->children_.empty()) return c->visit(r, world, inherited);
        if (!c->visible_) return;
        Affine local = c->local_dirty_ ? c->rebuildLocal() : c->local_;
        Affine at = plain ? local : world * local;
        static_cast<Sprite*>(c)->drawQuad(r, at, fadedBy(c->opacity_, inherited));
    };
    // Primes the first few children; each loop step then asks for one more, and ask ignores
    // indexes past the end.
    for (size_t k = 0; k < kPrefetchAhead; ++k) ask(k);
    size_t i = 0;
    // Children with negative z go behind the node's own drawing and the rest in front; i carries
    // on between the loops, so z values -1, 0, 3 draw as -1, the node, 0, 3.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) {
        ask(i + kPrefetchAhead);
        child(children_[i]);
    }
    draw(r, world, shown);
    for (; i < children_.size(); ++i) {
        ask(i + kPrefetchAhead);
        child(children_[i]);
    }
}

// Follows the same order as visit, but includes hidden nodes.
void Node::collectInDrawingOrder(std::vector<Node*>& out) {
    size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->collectInDrawingOrder(out);
    out.push_back(this);
    for (; i < children_.size(); ++i) children_[i]->collectInDrawingOrder(out);
}

}  // namespace engine
