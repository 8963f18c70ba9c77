// Actions change a node over time; the action manager runs them once a frame.
//
// Timing: an action run during frame N gets its first step on frame N+1. A
// finite action of duration D, stepped at 1/60 s, ends on frame round(60 D)
// and lands exactly on its target value. Time left over when an action ends
// inside a frame passes to the next action of a sequence.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/BlockPool.h"
#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr double kEpsilon = 1e-6;   // seconds; absorbs float drift of a fixed step

    // Actions come from the block pool, beside the others made before them.
    static void* operator new(std::size_t n) { return poolTake(n); }
    static void operator delete(void* p, std::size_t n) { poolGive(p, n); }

    virtual void start(Node* target);           // (re)starts from the beginning
    virtual void stop() { target_ = nullptr; }
    // Runs dt seconds; returns the time not used when the action ended during it.
    virtual double advance(double dt) = 0;
    virtual bool isDone() const = 0;
    virtual double duration() const = 0;        // infinity for repeat-forever
    Node* target() const { return target_; }
    // The action this one steps every time it is stepped, if any (a repeat's).
    virtual const Action* steppedInner() const { return nullptr; }
    // The finite action this one runs round after round for ever, if that is
    // all it does: the action manager then steps the rounds itself.
    virtual class FiniteAction* repeatedRounds() const { return nullptr; }

protected:
    Node* target_ = nullptr;
};

// An action that maps elapsed time onto t in [0, 1].
class FiniteAction : public Action {
public:
    explicit FiniteAction(double d) : duration_(d < 0 ? 0 : d) {}
    void start(Node* target) override;
    // Final, so that a caller holding a FiniteAction steps it without the
    // virtual hops (a repeat does, every frame).
    double advance(double dt) final;
    bool isDone() const final { return done_; }
    double duration() const final { return duration_; }
    virtual void update(float t) = 0;           // t = 1 exactly at the end

protected:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

// A repeat's rounds: a round that ends inside the frame starts the next one
// at once, with the rest of the time (so the first image of an animation
// shows on the boundary frame); an instant round runs once a frame. Typed on
// the inner action so that a finite one (whose steps are final) is called
// directly.
template <class Inner>
void stepRounds(Inner* inner, Node* target, double dt) {
    double left = inner->advance(dt);
    while (target && inner->isDone()) {
        inner->start(target);
        if (inner->duration() <= Action::kEpsilon) break;
        left = inner->advance(left);
    }
}

class ActionManager {
public:
    void add(Action* a, Node* target, bool paused);   // retains and starts the action
    void removeAll(Node* target);
    void remove(Action* a);
    size_t count(const Node* target) const;
    void pause(Node* target);
    void resume(Node* target);
    void update(double dt);
    size_t total() const;
    size_t ending() const;   // running, not paused, and not repeating forever

private:
    struct Record {
        Node* target;
        Action* action;    // retained
        const Action* inner;   // what stepping the action steps too, asked for ahead
        // The action is a repeat of `inner` (a finite action) and nothing
        // else, run on this target alone: its rounds are stepped from here,
        // without a call through the repeat, which is never done.
        bool rounds;
        bool paused;
        bool removed;
        bool fresh;        // added while stepping: first step next frame
    };
    void drop(Record& r);
    void compact();
    std::vector<Record> records_;   // in the order the actions were run
    bool updating_ = false;
    bool fresh_ = false;            // some record is marked fresh
    bool removed_ = false;          // some record is marked removed
};

}  // namespace engine
