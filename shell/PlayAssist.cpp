// The two family settings every play screen shares: assist (taps turned into
// the drags and rubs the level already understands) and the idle hint hand.
// With both off nothing here runs: the screen's touches go straight to the
// level's handlers.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/NodePath.h"
#include "engine/Observer.h"
#include "engine/Sprite.h"
#include "shell/FamilySettings.h"
#include "shell/PlayScreen.h"
#include "shell/SceneParts.h"

namespace {

constexpr int kAssistTouch = 0x5A17;        // the id of the touches the assist plays
constexpr float kNear = 40;                 // a tap this far off a piece or a target still counts
constexpr float kPointTarget = 50;          // a place target ("X,Y") is a disc this wide
constexpr float kDragSlop = 16;             // a touch that moves farther is a real drag
constexpr float kLiftSeconds = 0.15f;
constexpr float kLiftScale = 0.15f;         // the lifted piece grows by this much
constexpr int kCarryMoves = 24;             // the carry's arc, one move a frame
constexpr int kToolTravelFrames = 10;       // the tool flies to the dirt before the rub
constexpr int kFromToolMoves = 10;          // a rub that starts on the tool reaches the dirt in this many
constexpr float kRubSwing = 8;              // a rub's moves go this far left and right
constexpr float kHintAfter = 6.0f;          // seconds without a touch or progress
constexpr float kHintCycle = 3.0f;          // the hand repeats its show this often
constexpr float kHintGap = 6;               // between the hand's fingertip and what it points at
constexpr uint8_t kHintOpacity = 140;       // half transparent
constexpr int kHintZ = 1000;
constexpr const char* kHandImage = "Hint_Hand.png";
constexpr const char* kHintChime = "hint_chime.mp3";

engine::Vec2 centre(const engine::Rect& r) { return {r.midX(), r.midY()}; }

float distance(engine::Vec2 p, const engine::Rect& r) {
    float dx = std::max({r.minX() - p.x, 0.0f, p.x - r.maxX()});
    float dy = std::max({r.minY() - p.y, 0.0f, p.y - r.maxY()});
    return std::hypot(dx, dy);
}

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Shown and not faded out: something a child can see and touch.
bool showing(const engine::Node* n) { return n && n->isVisibleInTree() && n->opacity() > 0; }

bool onScreen(const engine::Node* n) {
    engine::Size win = engine::director().winSize();
    engine::Vec2 c = centre(n->worldBoundingBox());
    return c.x >= 0 && c.y >= 0 && c.x <= win.width && c.y <= win.height;
}

engine::Vec2 touchWorld(const engine::Touch& t) { return engine::director().convertToGL(t.locationInView()); }

}  // namespace

// ---------------------------------------------------------------- setup
void PlayScreen::onEnter() {
    ScreenFrame::onEnter();
    const FamilySettings& f = familySettings();
    if (f.assist) schedule([this](float dt) { assistFrame(dt); }, "assist_frame");
    if (f.hints) schedule([this](float dt) { hintFrame(dt); }, "hint_frame");
}

void PlayScreen::assistWith(std::vector<Carried> carried, std::vector<Rubbed> rubbed) {
    carried_ = std::move(carried);
    rubbed_ = std::move(rubbed);
}

engine::Node* PlayScreen::named(const std::string& name) const {
    return engine::findByPath(const_cast<PlayScreen*>(this), name);
}

PlayScreen::Step PlayScreen::assistStep() const {
    Step s = nextStep();
    if (held_ && s.from == held_ && (s.kind == Step::Carry || s.kind == Step::Rub)) s.from = nullptr;
    return s;
}

// ---------------------------------------------------------------- touches
bool PlayScreen::routeTouchBegan(const engine::Touch& t) {
    if (t.id == kAssistTouch) return ScreenFrame::routeTouchBegan(t);
    idle_ = 0;
    if (hand_shown_) hideHint();
    pending_ = swallowing_ = passing_ = false;
    if (!familySettings().assist || (carried_.empty() && rubbed_.empty())) return ScreenFrame::routeTouchBegan(t);
    if (assistBusy() || assistBegan(t)) {
        if (!pending_) swallowing_ = true;
        return true;
    }
    passing_ = true;
    return ScreenFrame::routeTouchBegan(t);
}

void PlayScreen::routeTouchMoved(const engine::Touch& t) {
    if (t.id == kAssistTouch) return ScreenFrame::routeTouchMoved(t);
    idle_ = 0;
    if (hand_shown_) hideHint();
    if (pending_) {
        if (distance(touchWorld(t), touchWorld(pending_touch_)) <= kDragSlop) return;
        // A child who can drag: the level gets the whole touch, from where it began.
        pending_ = false;
        passing_ = true;
        if (!ScreenFrame::routeTouchBegan(pending_touch_)) return;
    }
    if (swallowing_) return;
    ScreenFrame::routeTouchMoved(t);
}

void PlayScreen::routeTouchEnded(const engine::Touch& t) {
    if (t.id == kAssistTouch) return ScreenFrame::routeTouchEnded(t);
    idle_ = 0;
    if (hand_shown_) hideHint();
    if (pending_) {
        pending_ = false;
        lift(pending_row_);
        return;
    }
    if (swallowing_) {
        swallowing_ = false;
        return;
    }
    passing_ = false;
    ScreenFrame::routeTouchEnded(t);
}

// A tap with assist on. True when the assist takes the touch (pending_ set
// when it may still turn out to be a real drag); false leaves it to the level.
bool PlayScreen::assistBegan(const engine::Touch& t) {
    const engine::Vec2 p = touchWorld(t);
    // A tool whose task is over is no longer in hand; nor is a piece the
    // level no longer lets be carried.
    if (held_ && held_is_tool_) {
        Step next = nextStep();
        if (next.kind != Step::None && (next.kind != Step::Rub || (next.from && next.from != held_))) held_ = nullptr;
    } else if (held_ && !carriedReady(held_row_)) {
        letGo();
    }
    if (held_ && !held_is_tool_) {
        const Carried& row = carried_[static_cast<size_t>(held_row_)];
        engine::Vec2 best_at;
        float best = kNear + 1;
        for (const std::string& place : row.onto) {
            engine::Vec2 at;
            engine::Node* n = targetNode(place, at);
            float d = n ? distance(p, n->worldBoundingBox()) : std::max(0.0f, distance(p, at) - kPointTarget);
            if ((n || place.find(',') != std::string::npos) && d < best) {
                best = d;
                best_at = at;
            }
        }
        engine::Node* piece = held_;
        bool on_piece = distance(p, piece->worldBoundingBox()) <= kNear;
        letGo();
        if (best <= kNear) {
            queueCarry(centre(piece->worldBoundingBox()), best_at);
            return true;
        }
        if (on_piece) return true;   // tapped again: put down where it lies
    } else if (held_) {
        const Rubbed& row = rubbed_[static_cast<size_t>(held_row_)];
        engine::Node* tool = held_;
        const engine::Node* dirt = nullptr;
        bool in_dirt = false;
        float best = kNear + 1;
        for (const std::string& name : row.dirts) {
            // A dirt may be a hidden hit area (a bin's mouth); a finished
            // one has faded to nothing or been sent off the screen.
            engine::Node* d = named(name);
            if (!d || (d->opacity() == 0 && !row.fills) || !onScreen(d) ||
                (d->parent() && !d->parent()->isVisibleInTree()))
                continue;
            float dist = distance(p, d->worldBoundingBox());
            in_dirt = in_dirt || dist == 0;
            if (dist < best) {
                best = dist;
                dirt = d;
            }
        }
        bool in_tool = tool->worldBoundingBox().containsPoint(p) ||
                       (follower_ && follower_->worldBoundingBox().containsPoint(p));
        if (in_tool && !in_dirt) {
            // The tool goes back where it was taken.
            if (follower_) follower_->runAction(engine::MoveTo::create(0.3f, tool_home_));
            held_ = nullptr;
            return true;
        }
        if (dirt && best <= kNear) {
            queueRub(held_row_, dirt);
            return true;
        }
        // Elsewhere: the tool stays in hand, and the tap is the level's.
    }
    int row = carriedNear(p, kNear);
    if (row >= 0) {
        pending_ = true;
        pending_touch_ = t;
        pending_row_ = row;
        return true;
    }
    // A tool the level takes at a tap: the assist keeps it in hand. The
    // level's own test decides (its box against the touch point, as the
    // level sees them), and only the tool the level wants next is taken.
    convertTouch(t);
    Step next = nextStep();
    for (size_t i = 0; i < rubbed_.size(); ++i) {
        engine::Node* tool = named(rubbed_[i].tool);
        if (!showing(tool) || !hit(tool)) continue;
        if (next.kind == Step::Rub && next.from && next.from != tool) continue;
        held_ = tool;
        held_is_tool_ = true;
        held_row_ = static_cast<int>(i);
        follower_ = rubbed_[i].follower.empty() ? tool : named(rubbed_[i].follower);
        if (follower_) tool_home_ = follower_->position();
        break;
    }
    return false;
}

// ---------------------------------------------------------------- pieces
bool PlayScreen::carriedReady(int row) const {
    const Carried& c = carried_[static_cast<size_t>(row)];
    const engine::Node* n = named(c.piece);
    if (!showing(n) || !onScreen(n)) return false;
    return !c.ready || c.ready();
}

int PlayScreen::carriedNear(engine::Vec2 p, float margin) const {
    int found = -1;
    float best = margin;
    for (size_t i = 0; i < carried_.size(); ++i) {
        if (!carriedReady(static_cast<int>(i))) continue;
        float d = distance(p, named(carried_[i].piece)->worldBoundingBox());
        if (d <= best && (found < 0 || d < best)) {
            best = d;
            found = static_cast<int>(i);
        }
    }
    return found;
}

engine::Node* PlayScreen::targetNode(const std::string& place, engine::Vec2& at) const {
    float x = 0, y = 0;
    if (place.find(',') != std::string::npos && std::sscanf(place.c_str(), "%f,%f", &x, &y) == 2) {
        at = {x, y};
        return nullptr;
    }
    engine::Node* n = named(place);
    if (n) at = centre(n->worldBoundingBox());
    return n;
}

void PlayScreen::lift(int row) {
    engine::Node* n = named(carried_[static_cast<size_t>(row)].piece);
    if (!n) return;
    held_ = n;
    held_is_tool_ = false;
    held_row_ = row;
    lift_ = 0;
    lift_base_ = {n->scaleX(), n->scaleY()};
    lift_set_ = lift_base_;
}

void PlayScreen::letGo() {
    if (held_ && !held_is_tool_ && held_->scaleX() == lift_set_.x && held_->scaleY() == lift_set_.y)
        held_->setScale(lift_base_.x, lift_base_.y);
    held_ = nullptr;
}

// ---------------------------------------------------------------- the played touches
void PlayScreen::queueCarry(engine::Vec2 from, engine::Vec2 to) {
    steps_.push_back({static_cast<int>(engine::TouchPhase::Began), from});
    float len = distance(from, to);
    float rise = std::min(80.0f, len * 0.25f);
    for (int k = 1; k <= kCarryMoves; ++k) {
        float f = static_cast<float>(k) / kCarryMoves;
        float arc = std::sin(f * 3.14159265f) * rise;
        steps_.push_back({static_cast<int>(engine::TouchPhase::Moved),
                          {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f + arc}});
    }
    steps_.push_back({static_cast<int>(engine::TouchPhase::Ended), to});
}

void PlayScreen::queueRub(int row, const engine::Node* dirt) {
    const Rubbed& r = rubbed_[static_cast<size_t>(row)];
    engine::Vec2 finger = centre(dirt->worldBoundingBox()) + r.finger;
    if (r.from_tool) {
        engine::Vec2 from = centre(held_->worldBoundingBox());
        steps_.push_back({static_cast<int>(engine::TouchPhase::Began), from});
        for (int k = 1; k <= kFromToolMoves; ++k) {
            float f = static_cast<float>(k) / kFromToolMoves;
            steps_.push_back({static_cast<int>(engine::TouchPhase::Moved),
                              {from.x + (finger.x - from.x) * f, from.y + (finger.y - from.y) * f}});
        }
    } else {
        // The finger goes down on the dirt; then the tool in hand flies
        // there before the first move puts it under the finger, as the
        // level always does.
        travel_after_began_ = follower_ != nullptr;
        travel_total_ = kToolTravelFrames;
        if (follower_) {
            travel_from_ = follower_->position();
            travel_to_ = follower_->parent() ? follower_->parent()->convertToNodeSpace(finger) : finger;
        }
        steps_.push_back({static_cast<int>(engine::TouchPhase::Began), finger});
    }
    for (int k = 1; k <= r.moves; ++k)
        steps_.push_back({static_cast<int>(engine::TouchPhase::Moved),
                          {finger.x + ((k - 1) % 2 ? kRubSwing : -kRubSwing), finger.y}});
    steps_.push_back({static_cast<int>(engine::TouchPhase::Ended), finger});
}

void PlayScreen::assistFrame(float dt) {
    // The lifted piece grows a little; a level's own scale action (a
    // pulse) still runs underneath.
    if (held_ && !held_is_tool_) {
        if (held_->scaleX() != lift_set_.x || held_->scaleY() != lift_set_.y)
            lift_base_ = {held_->scaleX(), held_->scaleY()};
        lift_ = std::min(1.0f, lift_ + dt / kLiftSeconds);
        float k = 1 + kLiftScale * lift_;
        lift_set_ = {lift_base_.x * k, lift_base_.y * k};
        held_->setScale(lift_set_.x, lift_set_.y);
    }
    if (travel_frames_ > 0 && follower_) {
        --travel_frames_;
        float f = 1 - static_cast<float>(travel_frames_) / static_cast<float>(travel_total_);
        follower_->setPosition(travel_from_ + (travel_to_ - travel_from_) * f);
        return;
    }
    travel_frames_ = 0;
    if (steps_.empty()) return;
    engine::EventDispatcher& d = engine::director().dispatcher();
    Synthetic s = steps_.front();
    // A touch can only start while input is on; the child would wait too.
    if (s.phase == static_cast<int>(engine::TouchPhase::Began) && !d.isEnabled()) return;
    steps_.pop_front();
    engine::Touch t;
    t.id = kAssistTouch;
    t.view = engine::director().convertToView(s.at);
    t.location = engine::director().convertToGL(t.view);
    d.dispatchTouch(static_cast<engine::TouchPhase>(s.phase), t);
    if (travel_after_began_ && s.phase == static_cast<int>(engine::TouchPhase::Began)) {
        travel_after_began_ = false;
        travel_frames_ = travel_total_;
    }
}

// ---------------------------------------------------------------- the hint hand
void PlayScreen::hideHint() {
    hand_shown_ = false;
    if (hand_) hand_->setVisible(false);
    engine::observer().gameEvent("hint", {{"op", std::string("hide")},
                                          {"target", last_step_.to ? last_step_.to->name() : std::string()}});
}

void PlayScreen::hintFrame(float dt) {
    Step s = assistStep();
    if (!(s == last_step_)) {
        if (hand_shown_) hideHint();
        last_step_ = s;
        idle_ = 0;
    }
    bool can_show = (s.kind == Step::Carry || s.kind == Step::Rub || s.kind == Step::Tap) && s.to;
    if (assistBusy() || !can_show) {
        idle_ = 0;
        if (hand_shown_) hideHint();
        return;
    }
    if (!hand_shown_) {
        idle_ += dt;
        if (idle_ < kHintAfter) return;
        if (!hand_) {
            hand_ = shell::addSprite(this, "idle_hint", kHandImage, {-1000, -1000}, kHintZ);
            hand_->setScale(ratio_x, ratio_y);
        }
        hand_shown_ = true;
        hand_time_ = 0;
        hand_->setVisible(true);
        shell::playEffect(kHintChime);
        engine::observer().gameEvent("hint", {{"op", std::string("show")}, {"target", s.to->name()}});
    } else {
        hand_time_ += dt;
    }
    placeHand(s);
}

// The fingertip at the top middle of the art points at the target from
// just below it (from just above, upside down, when there is no room
// below); the hand's box stays off the target's.
void PlayScreen::placeHand(const Step& s) {
    const engine::Rect target = s.to->worldBoundingBox();
    const engine::Rect hb = hand_->worldBoundingBox();
    const float hw = hb.size.width, hh = hb.size.height;
    auto beside = [&](const engine::Rect& r, bool& above) {
        above = r.minY() - kHintGap - hh < 0;
        return engine::Vec2{r.midX(), above ? r.maxY() + kHintGap + hh / 2 : r.minY() - kHintGap - hh / 2};
    };
    bool above = false;
    engine::Vec2 end = beside(target, above);
    engine::Vec2 at = end;
    float u = std::fmod(hand_time_, kHintCycle);
    float fade = 1;
    if ((s.kind == Step::Carry || s.kind == Step::Rub) && s.from) {
        // From the piece (or the tool still to take) to where it goes.
        bool from_above = false;
        engine::Vec2 start = beside(s.from->worldBoundingBox(), from_above);
        float f = std::clamp((u - 0.3f) / 1.2f, 0.0f, 1.0f);
        f = f * f * (3 - 2 * f);
        at = start + (end - start) * f;
        at.y += std::sin(f * 3.14159265f) * 40;
        above = f < 0.5f ? from_above : above;
        fade = std::min(std::clamp(u / 0.3f, 0.0f, 1.0f), std::clamp((kHintCycle - u) / 0.5f, 0.0f, 1.0f));
        if (s.kind == Step::Rub && f >= 1) at.x += std::sin(u * 2 * 3.14159265f / 0.6f) * 14;
    } else if (s.kind == Step::Rub) {
        at.x += std::sin(u * 2 * 3.14159265f / 0.6f) * 14;
    } else {
        at.y += (above ? 1 : -1) * 12 * std::fabs(std::sin(u * 3.14159265f / 0.8f));
    }
    // Never over the target: out of its box, on the side it points from.
    engine::Rect box(at.x - hw / 2, at.y - hh / 2, hw, hh);
    if (box.intersectsRect(target)) at.y = above ? target.maxY() + kHintGap + hh / 2 : target.minY() - kHintGap - hh / 2;
    hand_->setScaleY(std::fabs(hand_->scaleY()) * (above ? -1 : 1));
    hand_->setPosition(convertToNodeSpace(at));
    hand_->setOpacity(static_cast<uint8_t>(kHintOpacity * fade));
}
