// The scene-graph node: transform, children, z-order, and the timers, actions
// and listeners that belong to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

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

    // ------------------------------------------------------------ identity
    virtual const char* className() const { return "Node"; }   // shown by scene dumps
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    // ------------------------------------------------------------ transform
    Vec2 position() const { return position_; }                // in the parent's space
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 anchorPoint() const { return anchor_; }               // 0..1 of the content size
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Size contentSize() const { return size_; }                 // unscaled size, design units
    void setContentSize(Size s) { size_ = s; }
    float scaleX() const { return scale_x_; }
    float scaleY() const { return scale_y_; }
    void setScale(float s) { scale_x_ = scale_y_ = s; }
    void setScale(float sx, float sy) { scale_x_ = sx; scale_y_ = sy; }
    void setScaleX(float s) { scale_x_ = s; }
    void setScaleY(float s) { scale_y_ = s; }
    float rotation() const { return rotation_; }               // degrees, positive clockwise
    void setRotation(float deg) { rotation_ = deg; }
    // When set, the position names the bottom-left corner and the anchor is
    // only the pivot of scale and rotation (layers and scenes work this way).
    bool ignoresAnchorForPosition() const { return ignore_anchor_; }
    void setIgnoreAnchorForPosition(bool on) { ignore_anchor_ = on; }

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

    std::string name_;
    int tag_ = kNoTag;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scale_x_ = 1, scale_y_ = 1;
    float rotation_ = 0;
    uint8_t opacity_ = 255;
    bool visible_ = true;
    bool ignore_anchor_ = false;
    bool cascade_opacity_ = true;
    bool running_ = false;
    int z_ = 0;
    uint32_t arrival_ = 0;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;   // each retained
    bool children_dirty_ = false;

private:
    // The local transform and what it was made from: rebuilt only when one
    // of those changed (subclasses set the members directly too).
    struct TransformInputs {
        Vec2 position, anchor;
        Size size;
        float scale_x, scale_y, rotation;
        bool ignore_anchor;
        bool operator==(const TransformInputs&) const = default;
    };
    TransformInputs transformInputs() const {
        return {position_, anchor_, size_, scale_x_, scale_y_, rotation_, ignore_anchor_};
    }
    mutable TransformInputs made_from_{};
    mutable Affine local_{};
    mutable bool local_valid_ = false;
};

}  // namespace engine
