// One-shot, repeating and per-frame timers, each owned by a target node.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    static constexpr unsigned kForever = ~0u;
    using Fn = std::function<void(float)>;

    // interval 0 = every frame. repeat = extra runs after the first (kForever,
    // or 0 for a one-shot). A key that is already pending for the target is
    // left exactly as it is.
    void schedule(Node* target, const std::string& key, Fn fn, double interval, unsigned repeat,
                  double delay, bool paused);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void pause(Node* target);
    void resume(Node* target);
    void update(double dt);
    size_t count() const;

private:
    struct Timer {
        Node* target;
        std::string key;
        Fn fn;
        double interval, delay;
        unsigned repeat;
        unsigned runs = 0;
        double elapsed = 0;
        bool paused = false;
        bool removed = false;
        bool fresh = true;       // added during this update: first tick next frame
    };
    std::vector<std::shared_ptr<Timer>> timers_;   // in order of scheduling
    bool updating_ = false;
    Timer* find(const Node* target, const std::string& key) const;
    void compact();
};

}  // namespace engine
