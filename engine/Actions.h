// The concrete actions. Each create function returns a pooled action that
// Node::runAction (or a composite) takes over.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

// Moves to a point. Outside changes of position during the move carry over.
class MoveTo : public FiniteAction {
public:
    static MoveTo* create(float d, Vec2 to);
    MoveTo(double d, Vec2 to) : FiniteAction(d), to_(to) {}
    void start(Node* t) override;
    void update(float t) override;

protected:
    Vec2 to_, start_, delta_, previous_;
    bool disturbed_ = false;
};

// Moves by a distance, relative to where the node is when it starts.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float d, Vec2 by);
    MoveBy(double d, Vec2 by) : MoveTo(d, by), by_(by) {}
    void start(Node* t) override;

private:
    Vec2 by_;
};

class ScaleTo : public FiniteAction {
public:
    static ScaleTo* create(float d, float s) { return create(d, s, s); }
    static ScaleTo* create(float d, float sx, float sy);
    ScaleTo(double d, float sx, float sy) : FiniteAction(d), end_x_(sx), end_y_(sy) {}
    void start(Node* t) override;
    void update(float t) override;

private:
    float end_x_, end_y_, start_x_ = 0, start_y_ = 0;
};

// Turns to an angle the short way round (at most 180 degrees).
class RotateTo : public FiniteAction {
public:
    static RotateTo* create(float d, float degrees);
    RotateTo(double d, float deg) : FiniteAction(d), to_(deg) {}
    void start(Node* t) override;
    void update(float t) override;

private:
    float to_, start_ = 0, diff_ = 0;
};

class RotateBy : public FiniteAction {
public:
    static RotateBy* create(float d, float degrees);
    RotateBy(double d, float deg) : FiniteAction(d), by_(deg) {}
    void start(Node* t) override;
    void update(float t) override;

private:
    float by_, start_ = 0;
};

// Hops `jumps` times along the way to a point, each hop `height` high.
class JumpTo : public FiniteAction {
public:
    static JumpTo* create(float d, Vec2 to, float height, int jumps);
    JumpTo(double d, Vec2 to, float h, int j) : FiniteAction(d), to_(to), height_(h), jumps_(j) {}
    void start(Node* t) override;
    void update(float t) override;

private:
    Vec2 to_, start_, delta_, previous_;
    bool disturbed_ = false;
    float height_;
    int jumps_;
};

class Show : public FiniteAction {
public:
    static Show* create();
    Show() : FiniteAction(0) {}
    void update(float) override;
};

class Hide : public FiniteAction {
public:
    static Hide* create();
    Hide() : FiniteAction(0) {}
    void update(float) override;
};

class Delay : public FiniteAction {
public:
    static Delay* create(float d);
    explicit Delay(double d) : FiniteAction(d) {}
    void update(float) override {}
};

class CallFunc : public FiniteAction {
public:
    static CallFunc* create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : FiniteAction(0), fn_(std::move(fn)) {}
    void update(float) override;

    void start(Node* t) override {
        FiniteAction::start(t);
        called_ = false;
    }

private:
    std::function<void()> fn_;
    bool called_ = false;
};

// Shows image files one after another, `delay` seconds each.
class Animate : public FiniteAction {
public:
    static Animate* create(std::vector<std::string> frames, float delay);
    Animate(std::vector<std::string> frames, float delay)
        : FiniteAction(delay * static_cast<double>(frames.size())), frames_(std::move(frames)) {}
    void start(Node* t) override;
    void update(float t) override;

private:
    std::vector<std::string> frames_;
    int shown_ = -1;
};

// Runs its actions one after another.
class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);
    ~Sequence() override;
    void start(Node* t) override;
    void stop() override;
    double advance(double dt) override;
    bool isDone() const override { return index_ >= actions_.size(); }
    double duration() const override;

private:
    std::vector<Action*> actions_;   // retained
    size_t index_ = 0;
    bool started_current_ = false;
};

// Runs its actions together; done when the longest is.
class Spawn : public Action {
public:
    static Spawn* create(std::initializer_list<Action*> actions);
    ~Spawn() override;
    void start(Node* t) override;
    void stop() override;
    double advance(double dt) override;
    bool isDone() const override { return done_; }
    double duration() const override;

private:
    std::vector<Action*> actions_;   // retained
    bool done_ = false;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* inner);
    ~RepeatForever() override;
    void start(Node* t) override;
    void stop() override;
    double advance(double dt) override;
    bool isDone() const override { return false; }
    double duration() const override;
    const Action* steppedInner() const override { return inner_; }
    FiniteAction* repeatedRounds() const override { return finite_; }

private:
    Action* inner_ = nullptr;        // retained
    FiniteAction* finite_ = nullptr; // inner_ when it is a finite action (nearly always)
};

// Overshoots its target, then settles back (the "back out" curve).
class EaseBackOut : public FiniteAction {
public:
    static EaseBackOut* create(FiniteAction* inner);
    explicit EaseBackOut(FiniteAction* inner);
    ~EaseBackOut() override;
    void start(Node* t) override;
    void stop() override;
    void update(float t) override;

private:
    FiniteAction* inner_;            // retained
};

}  // namespace engine
