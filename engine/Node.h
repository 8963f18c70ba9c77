// The scene-graph node: transform, children, z-order, and the timers, actions
// and listeners that belong to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/BlockPool.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class Renderer;
class TouchListener;
class KeyListener;

using TimerFn = std::function<void(float)>;     // receives the frame's time step, seconds

class Node : public Ref {
public:
    static constexpr int kNoTag = -1;           // tag of a node nobody tagged

    static Node* create() { return makeRef<Node>(); }
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Nodes of every kind come from the block pool, in the order they are made.
    static void* operator new(std::size_t n) { return poolTake(n); }
    static void* operator new(std::size_t n, std::align_val_t) { return poolTake(n); }
    static void operator delete(void* p, std::size_t n) { poolGive(p, n); }
    static void operator delete(void* p, std::size_t n, std::align_val_t) { poolGive(p, n); }

    // ------------------------------------------------------------ identity
    virtual const char* className() const { return "Node"; }   // shown by scene dumps
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    // ------------------------------------------------------------ transform
    // Every change goes through these setters (the members are private), so
    // that the cached local transform knows when to rebuild.
    Vec2 position() const { return position_; }                // in the parent's space
    void setPosition(Vec2 p) { position_ = p; local_dirty_ = true; }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 anchorPoint() const { return anchor_; }               // 0..1 of the content size
    void setAnchorPoint(Vec2 a) { anchor_ = a; local_dirty_ = true; }
    Size contentSize() const { return size_; }                 // unscaled size, design units
    void setContentSize(Size s) { size_ = s; local_dirty_ = true; }
    float scaleX() const { return scale_x_; }
    float scaleY() const { return scale_y_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy) { scale_x_ = sx; scale_y_ = sy; local_dirty_ = true; }
    void setScaleX(float s) { scale_x_ = s; local_dirty_ = true; }
    void setScaleY(float s) { scale_y_ = s; local_dirty_ = true; }
    float rotation() const { return rotation_; }               // degrees, positive clockwise
    void setRotation(float deg) { rotation_ = deg; local_dirty_ = true; }
    // When set, the position names the bottom-left corner and the anchor is
    // only the pivot of scale and rotation (layers and scenes work this way).
    bool ignoresAnchorForPosition() const { return ignore_anchor_; }
    void setIgnoreAnchorForPosition(bool on) { ignore_anchor_ = on; local_dirty_ = true; }

    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;                       // through every parent
    Affine worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Axis-aligned box of the content rect in the parent's space.
    Rect boundingBox() const;
    // The same box carried to world (screen, design units) space.
    Rect worldBoundingBox() const;

    // ------------------------------------------------------------ look
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisibleInTree() const;                              // this node and every ancestor
    // Whether this node's opacity fades its children too (on by default; a
    // colour layer's opacity is its fill's alone).
    bool cascadesOpacity() const { return cascade_opacity_; }
    void setCascadesOpacity(bool on) { cascade_opacity_ = on; }

    // ------------------------------------------------------------ children
    void addChild(Node* child);                                // z 0
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void addChild(Node* child, int z, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* parent() const { return parent_; }
    const std::vector<Node*>& children() const { return children_; }   // in drawing order
    Node* childByTag(int tag) const;
    Node* childByName(const std::string& name) const;
    int localZOrder() const { return z_; }
    void setLocalZOrder(int z);                                 // re-sorts the parent's children

    // ------------------------------------------------------------ life in the scene
    bool isRunning() const { return running_; }
    virtual void onEnter();                                     // joins the running scene
    virtual void onExit();                                      // leaves it
    virtual void cleanup();                                     // stops actions, timers and listeners

    // ------------------------------------------------------------ actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    size_t runningActionCount() const;

    // ------------------------------------------------------------ timers
    // Keys name a timer within this node. Scheduling a key that is already
    // pending leaves the pending timer as it is, first due time included.
    void schedule(TimerFn fn, const std::string& key);                      // every frame
    void schedule(TimerFn fn, const std::string& key, float interval);      // every `interval` s
    void scheduleOnce(TimerFn fn, const std::string& key, float delay);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // ------------------------------------------------------------ input
    void addTouchListener(TouchListener* l);                    // at this node's scene-graph priority
    void addKeyListener(KeyListener* l);

    // ------------------------------------------------------------ drawing
    // Draws this subtree: children below z 0, this node, then the rest.
    virtual void visit(Renderer& r, const Affine& parent, uint8_t parentOpacity);
    virtual void draw(Renderer&, const Affine& /*world*/, uint8_t /*opacity*/) {}

    uint32_t arrivalOrder() const { return arrival_; }
    // This node and all below it in the order they draw (back to front).
    void collectInDrawingOrder(std::vector<Node*>& out);

protected:
    void sortChildren();

    // Laid out in cache lines for the frame's walk (a node starts on a line):
    //  1st: the vtable pointer, the reference count and what update and visit
    //       read on every node (z order, transform inputs, look flags);
    //  2nd: what only set-up and look-ups read;
    //  3rd: the cached transform and the children, which visit reads, with
    //       room left for a subclass's draw fields (a sprite's fit).
    int z_ = 0;   // fills the reference count's tail padding

private:
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scale_x_ = 1, scale_y_ = 1;
    float rotation_ = 0;

protected:
    uint8_t opacity_ = 255;
    bool visible_ = true;
    bool cascade_opacity_ = true;
    bool running_ = false;

private:
    bool ignore_anchor_ = false;
    // The local transform is rebuilt by the first nodeToParentTransform after
    // a setter changed what it is made from.
    mutable bool local_dirty_ = true;
    Affine rebuildLocal() const;   // from the inputs into local_, which it returns

protected:
    // Set by a sprite (a final class): the walk draws one without children
    // in line, without the two calls through the vtable.
    bool is_sprite_ = false;
    uint32_t arrival_ = 0;
    std::string name_;
    Node* parent_ = nullptr;
    int tag_ = kNoTag;

private:
    alignas(64) mutable Affine local_{};

protected:
    std::vector<Node*> children_;   // each retained
};

}  // namespace engine
