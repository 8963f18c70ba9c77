/*
 * Keeps timers in one list and runs the due ones from update, in the order they were scheduled.
 * Removal only sets a flag, which find and count respect; compact then erases the flagged entries,
 * at once outside update or at its end. Callbacks can therefore schedule and unschedule timers
 * while the list is being walked.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"

namespace engine {

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const {
    for (auto& t : timers_)
        if (!t->removed && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key, Fn fn, double interval,
                         unsigned repeat, double delay, bool paused) {
    if (!target || !fn) return;
    if (find(target, key)) return;   // already pending: keep its due time
    auto t = std::make_shared<Timer>();
    t->target = target;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = std::max(0.0, interval);
    t->delay = std::max(0.0, delay);
    t->repeat = repeat;
    t->paused = paused;
    t->fresh = updating_;
    timers_.push_back(std::move(t));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* t = find(target, key)) t->removed = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->removed = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::pause(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = true;
}

void Scheduler::resume(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = false;
}

size_t Scheduler::count() const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](auto& t) { return !t->removed; }));
}

void Scheduler::update(double dt) {
    updating_ = true;
    // Timers added by callbacks lie past n, and indexing, unlike iterators, survives a
    // reallocation.
    size_t n = timers_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<Timer> t = timers_[i];   // stays alive through its own call
        if (t->removed || t->paused || t->fresh) continue;
        t->elapsed += dt;
        // The first run waits for the delay (or one interval without one).
        double due = (t->runs == 0 && t->delay > 0) ? t->delay : t->interval;
        if (t->elapsed < due - Action::kEpsilon) continue;
        // The excess carries over: with interval 0.5 and steps of 0.3, the run at 0.6 leaves 0.1
        // towards the next. A timer runs at most once per update, however long the step.
        t->elapsed = std::max(0.0, t->elapsed - due);
        ++t->runs;
        // The count includes the run about to happen, so repeat 0 ends after one run and repeat 2
        // after three. Flagging before the call lets the callback schedule the same key again.
        if (t->repeat != kForever && t->runs > t->repeat) t->removed = true;
        Node* target = t->target;
        target->retain();   // a timer may remove its own node
        t->fn(static_cast<float>(dt));
        target->release();
    }
    updating_ = false;
    for (auto& t : timers_) t->fresh = false;
    compact();
}

void Scheduler::compact() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->removed; }),
                  timers_.end());
}

}  // namespace engine
