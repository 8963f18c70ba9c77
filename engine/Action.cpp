#include "engine/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

void Action::start(Node* target) { target_ = target; }

void FiniteAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

double FiniteAction::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // A duration of 0 passes this test on the first step, so the division below never sees it.
    if (elapsed_ >= duration_ - kEpsilon) {
        done_ = true;
        update(1.0f);
        // With a duration of 0.5 and 0.48 elapsed, a dt of 0.05 returns 0.03; an end accepted up
        // to kEpsilon early returns 0, not a negative rest.
        return std::max(0.0, elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

// ---------------------------------------------------------------- manager

void ActionManager::add(Action* a, Node* target, bool paused) {
    if (!a || !target) return;
    a->retain();
    // An action already running elsewhere steps on whatever target it was
    // started on last, as every call through it does: its records step it so.
    bool elsewhere = a->target() != nullptr;
    a->start(target);
    FiniteAction* rounds = elsewhere ? nullptr : a->repeatedRounds();
    if (elsewhere)
        for (auto& r : records_)
            if (r.action == a) r.rounds = false;
    records_.push_back({target, a, rounds ? rounds : a->steppedInner(), rounds != nullptr, paused, false,
                        updating_});
    fresh_ = fresh_ || updating_;
}

void ActionManager::removeAll(Node* target) {
    for (auto& r : records_)
        if (r.target == target && !r.removed) drop(r);
    // While update runs, it holds an index into records_, so erasing is left to its end.
    if (!updating_) compact();
}

void ActionManager::remove(Action* a) {
    for (auto& r : records_)
        if (r.action == a && !r.removed) drop(r);
    if (!updating_) compact();
}

void ActionManager::drop(Record& r) {
    r.removed = true;
    removed_ = true;
    r.action->stop();
}

size_t ActionManager::count(const Node* target) const {
    size_t n = 0;
    for (auto& r : records_)
        if (r.target == target && !r.removed) ++n;
    return n;
}

size_t ActionManager::ending() const {
    size_t n = 0;
    for (auto& r : records_)
        if (!r.removed && !r.paused && std::isfinite(r.action->duration())) ++n;
    return n;
}

size_t ActionManager::total() const {
    size_t n = 0;
    for (auto& r : records_)
        if (!r.removed) ++n;
    return n;
}

void ActionManager::pause(Node* target) {
    for (auto& r : records_)
        if (r.target == target) r.paused = true;
}

void ActionManager::resume(Node* target) {
    for (auto& r : records_)
        if (r.target == target) r.paused = false;
}

void ActionManager::update(double dt) {
    updating_ = true;
    // Records added while stepping are appended and wait for the next frame.
    size_t n = records_.size();
    for (size_t i = 0; i < n; ++i) {
        // A busy frame steps many actions whose objects and nodes are out of
        // the caches: ask for those a few records ahead while this one steps.
        if (i + kPrefetchAhead < n) {
            const Record& ahead = records_[i + kPrefetchAhead];
            if (!ahead.rounds) prefetch(ahead.action);
            prefetch(ahead.target);
            if (ahead.inner) prefetch(ahead.inner);
        }
        Record& r = records_[i];
        if (r.removed || r.paused || r.fresh) continue;
        // The node is not retained here: only a call can remove it, and a
        // call keeps its node alive until the frame ends (CallFunc::update).
        if (r.rounds) {
            // What the repeat's own step does; its target is this record's.
            auto* inner = static_cast<FiniteAction*>(const_cast<Action*>(r.inner));
            stepRounds(inner, r.target, dt);
            continue;
        }
        Action* action = r.action;
        action->advance(dt);
        if (!records_[i].removed && action->isDone()) drop(records_[i]);
    }
    updating_ = false;
    if (fresh_) {
        for (auto& r : records_) r.fresh = false;
        fresh_ = false;
    }
    compact();
}

void ActionManager::compact() {
    if (!removed_) return;   // most frames: nothing ended
    removed_ = false;
    std::vector<Action*> dead;
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [&](const Record& r) {
                                      if (r.removed) dead.push_back(r.action);
                                      return r.removed;
                                  }),
                   records_.end());
    for (Action* a : dead) a->release();
}

}  // namespace engine
