/*
 * Changes a node's position, scale, rotation, visibility or image as time passes, and combines
 * such actions into sequences, parallel groups, endless repeats and an eased variant. Time enters
 * through advance: the finite actions turn it into a fraction t and apply it in update, while the
 * combining ones hand it to their children. start has to run before any step, because it captures
 * the node's current state that later steps are computed from. Stopping clears target_, which the
 * sequence and the group test after each child's step.
 */
#include "engine/Actions.h"

#include <cmath>
#include <limits>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace engine {

namespace {
// Forwards the arguments to the constructor and autoreleases the result, so a caller that wants to
// keep the action has to retain it.
template <class T, class... A>
T* pooled(A&&... args) {
    T* t = new T(static_cast<A&&>(args)...);
    t->autorelease();
    return t;
}

// a + (b - a) t that is exactly b at t = 1.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
}  // namespace

// ---------------------------------------------------------------- moves

MoveTo* MoveTo::create(float d, Vec2 to) { return pooled<MoveTo>(d, to); }

void MoveTo::start(Node* t) {
    FiniteAction::start(t);
    start_ = previous_ = t->position();
    delta_ = to_ - start_;
    disturbed_ = false;
}

void MoveTo::update(float t) {
    // Someone else moved the node since our last step: keep their change.
    Vec2 now = target_->position();
    // Shifting the origin carries the outside change through to the end. Moving from x 0 to 100,
    // the node is at 50 when someone puts it at 60: start_ becomes 10 and the move ends at 110.
    if (!(now == previous_)) {
        start_ = start_ + (now - previous_);
        disturbed_ = true;
    }
    // An undisturbed move finishes on to_ itself, free of rounding from start_ + delta_. A
    // disturbed one must not, or it would throw away the outside change.
    Vec2 p = (t == 1.0f && !disturbed_) ? to_ : start_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

MoveBy* MoveBy::create(float d, Vec2 by) { return pooled<MoveBy>(d, by); }

// Measures from wherever the node stands at each start, so repeated rounds add up.
void MoveBy::start(Node* t) {
    FiniteAction::start(t);
    start_ = previous_ = t->position();
    delta_ = by_;
    to_ = start_ + delta_;
    disturbed_ = false;
}

// ---------------------------------------------------------------- scale and turn

ScaleTo* ScaleTo::create(float d, float sx, float sy) { return pooled<ScaleTo>(d, sx, sy); }

void ScaleTo::start(Node* t) {
    FiniteAction::start(t);
    start_x_ = t->scaleX();
    start_y_ = t->scaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(lerp(start_x_, end_x_, t), lerp(start_y_, end_y_, t));
}

RotateTo* RotateTo::create(float d, float deg) { return pooled<RotateTo>(d, deg); }

void RotateTo::start(Node* t) {
    FiniteAction::start(t);
    // Turns the short way: from 350 to 10 the difference of -340 becomes 20, and the node ends at
    // 370, not 10. A single correction suffices only while the difference stays within 540 either
    // way.
    start_ = std::fmod(t->rotation(), 360.0f);
    diff_ = to_ - start_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}

void RotateTo::update(float t) {
    float end = start_ + diff_;
    target_->setRotation(t == 1.0f ? end : start_ + diff_ * t);
}

RotateBy* RotateBy::create(float d, float deg) { return pooled<RotateBy>(d, deg); }

void RotateBy::start(Node* t) {
    FiniteAction::start(t);
    // Not wrapped to 360, so a by_ of 720 makes two full turns.
    start_ = t->rotation();
}

void RotateBy::update(float t) { target_->setRotation(lerp(start_, start_ + by_, t)); }

// ---------------------------------------------------------------- jump

JumpTo* JumpTo::create(float d, Vec2 to, float h, int j) { return pooled<JumpTo>(d, to, h, j); }

void JumpTo::start(Node* t) {
    FiniteAction::start(t);
    start_ = previous_ = t->position();
    delta_ = to_ - start_;
    disturbed_ = false;
}

void JumpTo::update(float t) {
    Vec2 now = target_->position();
    if (!(now == previous_)) {
        start_ = start_ + (now - previous_);
        disturbed_ = true;
    }
    // Each jump is a parabola over its share of t. With 2 jumps and height 50, t = 0.25 gives frac
    // 0.5 and y = 50, the peak; at t = 1 frac is 0, so the node lands.
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    float y = height_ * 4 * frac * (1 - frac);
    Vec2 p = (t == 1.0f && !disturbed_) ? to_ : Vec2{start_.x + delta_.x * t, start_.y + delta_.y * t + y};
    target_->setPosition(p);
    previous_ = p;
}

// ---------------------------------------------------------------- instants

Show* Show::create() { return pooled<Show>(); }
void Show::update(float) { target_->setVisible(true); }
Hide* Hide::create() { return pooled<Hide>(); }
void Hide::update(float) { target_->setVisible(false); }
Delay* Delay::create(float d) { return pooled<Delay>(d); }
CallFunc* CallFunc::create(std::function<void()> fn) { return pooled<CallFunc>(std::move(fn)); }

void CallFunc::update(float) {
    if (called_) return;
    // Set before the call, so a nested step from inside fn_ cannot run it again.
    called_ = true;
    if (!fn_) return;
    // The call may remove our node while its actions are still stepping
    // (a sequence goes on with what follows the call): it lives to the
    // frame's end.
    if (target_) target_->retain(), target_->autorelease();
    fn_();
}

// ---------------------------------------------------------------- frames

Animate* Animate::create(std::vector<std::string> frames, float delay) {
    return pooled<Animate>(std::move(frames), delay);
}

void Animate::start(Node* t) {
    FiniteAction::start(t);
    // No index matches -1, so a restart sets the first image again.
    shown_ = -1;
}

void Animate::update(float t) {
    if (frames_.empty()) return;
    int n = static_cast<int>(frames_.size());
    // Images get equal shares of t: with 4 of them, t = 0.5 shows index 2. At t = 1 the product is
    // 4, which the clamp brings back to 3.
    int i = std::min(n - 1, static_cast<int>(t * static_cast<float>(n)));
    if (i == shown_) return;
    shown_ = i;
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setImage(frames_[static_cast<size_t>(i)]);
}

// ---------------------------------------------------------------- sequence

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    auto* s = pooled<Sequence>();
    for (Action* a : actions)
        if (a) {
            a->retain();
            s->actions_.push_back(a);
        }
    return s;
}

Sequence::~Sequence() {
    for (Action* a : actions_) a->release();
}

// Children are started only when their turn comes, so each captures the node as the previous one
// left it.
void Sequence::start(Node* t) {
    Action::start(t);
    index_ = 0;
    started_current_ = false;
}

void Sequence::stop() {
    // Only the current child can be running: earlier ones were stopped in advance, later ones have
    // not started.
    if (index_ < actions_.size() && started_current_) actions_[index_]->stop();
    Action::stop();
}

double Sequence::advance(double dt) {
    while (index_ < actions_.size()) {
        Action* a = actions_[index_];
        if (!started_current_) {
            a->start(target_);
            started_current_ = true;
        }
        // Unused time flows on to the next child: if the first has 0.1 s to run and dt is 0.15,
        // the second gets 0.05 in the same frame. Instant children use no time, so several can run
        // in one step.
        dt = a->advance(dt);
        if (!target_) return 0;   // stopped from inside (a call stopped our node)
        if (!a->isDone()) return 0;
        a->stop();
        ++index_;
        started_current_ = false;
    }
    return dt;
}

double Sequence::duration() const {
    double d = 0;
    for (Action* a : actions_) d += a->duration();
    return d;
}

// ---------------------------------------------------------------- spawn

Spawn* Spawn::create(std::initializer_list<Action*> actions) {
    auto* s = pooled<Spawn>();
    for (Action* a : actions)
        if (a) {
            a->retain();
            s->actions_.push_back(a);
        }
    return s;
}

Spawn::~Spawn() {
    for (Action* a : actions_) a->release();
}

void Spawn::start(Node* t) {
    Action::start(t);
    // An empty group is done at once and hands back all its time.
    done_ = actions_.empty();
    for (Action* a : actions_) a->start(t);
}

void Spawn::stop() {
    for (Action* a : actions_) a->stop();
    Action::stop();
}

double Spawn::advance(double dt) {
    if (done_) return dt;
    double left = dt;
    bool all = true;
    for (Action* a : actions_) {
        if (a->isDone()) continue;
        double l = a->advance(dt);
        if (!target_) return 0;
        // The group ends with its slowest child, so the smallest remainder counts: children of 0.1
        // and 0.12 s stepped by 0.15 leave 0.05 and 0.03, and 0.03 is returned.
        if (a->isDone()) left = std::min(left, l);
        else all = false;
    }
    if (!all) return 0;
    done_ = true;
    return left;
}

double Spawn::duration() const {
    double d = 0;
    for (Action* a : actions_) d = std::max(d, a->duration());
    return d;
}

// ---------------------------------------------------------------- repeat

RepeatForever* RepeatForever::create(Action* inner) {
    auto* r = pooled<RepeatForever>();
    if (inner) inner->retain();
    r->inner_ = inner;
    // Null for a sequence or group; advance then steps inner_ through virtual calls instead.
    r->finite_ = dynamic_cast<FiniteAction*>(inner);
    return r;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::start(Node* t) {
    Action::start(t);
    if (inner_) inner_->start(t);
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

double RepeatForever::advance(double dt) {
    if (finite_) stepRounds(finite_, target_, dt);
    else if (inner_) stepRounds(inner_, target_, dt);
    // A repeat uses up all its time, so nothing placed after it in a sequence is reached.
    return 0;
}

double RepeatForever::duration() const { return std::numeric_limits<double>::infinity(); }

// ---------------------------------------------------------------- ease

EaseBackOut* EaseBackOut::create(FiniteAction* inner) { return pooled<EaseBackOut>(inner); }

EaseBackOut::EaseBackOut(FiniteAction* inner) : FiniteAction(inner ? inner->duration() : 0), inner_(inner) {
    if (inner_) inner_->retain();
}

EaseBackOut::~EaseBackOut() {
    if (inner_) inner_->release();
}

void EaseBackOut::start(Node* t) {
    FiniteAction::start(t);
    // Starting the inner action lets it capture the node's state; its own advance is never called
    // here, as update drives it directly.
    if (inner_) inner_->start(t);
}

void EaseBackOut::stop() {
    if (inner_) inner_->stop();
    FiniteAction::stop();
}

void EaseBackOut::update(float t) {
    if (!inner_) return;
    if (t >= 1.0f) {
        inner_->update(1.0f);
        return;
    }
    constexpr float kOvershoot = 1.70158f;
    float u = t - 1;
    // Runs from 0 at t = 0 to 1 at t = 1 but passes the goal on the way: t = 0.5 gives about 1.09.
    // The inner action must therefore cope with values above 1.
    inner_->update(u * u * ((kOvershoot + 1) * u + kOvershoot) + 1);
}

}  // namespace engine
