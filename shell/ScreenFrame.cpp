/*
 * Creates a screen in a fixed order steered by its FrameKind, then feeds it touches, keys and
 * timed steps. Touches are converted into touch_point before the screen's virtual handlers run, so
 * those handlers can read it directly. The scale protocol is a chain of scheduled steps: a delay,
 * a poll that waits for scale_view to change, then one squeeze of the layer. Rewards and input
 * locks share the app-wide event dispatcher, so a lock taken here also stops other layers.
 */
#include "shell/ScreenFrame.h"

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "shell/AdmobHelper.h"
#include "shell/GameState.h"
#include "shell/SceneParts.h"

namespace {

constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;
constexpr float kRewardLockSeconds = 0.7f;
constexpr float kSqueezeSeconds = 1.0f;
constexpr int kRewardZOrder = 5;

// The random picks in finel_particle use the literal sizes 3 and 18; change them together with
// these two tables.
const char* const kRewardParticles[3] = {"like.plist", "ToolCompleteParticle.plist", "dress.plist"};

const char* const kPraiseVoices[18] = {
    "Amazing.mp3",   "Beautiful.mp3", "Brilliant.mp3",    "Excillant.mp3", "Fantastic.mp3",
    "Genius.mp3",    "Good Job.mp3",  "Good One.mp3",     "Great.mp3",     "Intelligent.mp3",
    "Love Ir.mp3",   "Lovely.mp3",    "Owsam.mp3",        "Pritty.mp3",    "Superb.mp3",
    "Thats Great.mp3", "Too Good.mp3", "Well Done.mp3",
};

}  // namespace

// ---------------------------------------------------------------- the family
const FrameKind ScreenFrame::kPlayScreen{
    .ratios = Ratios::Std, .touch = TouchKind::Std, .back = Back::Listener,
    .scale_delay = 0, .rewards = true, .top_anchor = true, .enables_input = false};
const FrameKind ScreenFrame::kLevelScreen{
    .ratios = Ratios::None, .touch = TouchKind::Std, .back = Back::Listener,
    .scale_delay = 0, .rewards = false, .top_anchor = true, .enables_input = false};
const FrameKind ScreenFrame::kMainScreen{
    .ratios = Ratios::None, .touch = TouchKind::Std, .back = Back::Listener,
    .scale_delay = 0, .rewards = false, .top_anchor = true, .enables_input = false};
const FrameKind ScreenFrame::kLoadingScreen{
    .ratios = Ratios::Orientation, .touch = TouchKind::LogOnly, .back = Back::Keypad,
    .scale_delay = 5, .rewards = false, .top_anchor = true, .enables_input = true};
const FrameKind ScreenFrame::kPopup{
    .ratios = Ratios::Orientation, .touch = TouchKind::None, .back = Back::None,
    .scale_delay = 0, .rewards = false, .top_anchor = true, .enables_input = true};
// A negative delay means init never starts the scale protocol, so this kind needs no top pivot
// either.
const FrameKind ScreenFrame::kPanel{
    .ratios = Ratios::None, .touch = TouchKind::None, .back = Back::None,
    .scale_delay = -1, .rewards = false, .top_anchor = false, .enables_input = false};

// The kind is copied but only the pointer to the name is kept, so className must outlive the
// screen, as a string literal does.
ScreenFrame::ScreenFrame(const FrameKind& kind, const char* className)
    : kind_(kind), class_name_(className) {}

// ---------------------------------------------------------------- creation
bool ScreenFrame::init() {
    if (!Layer::init()) return false;
    setName(class_name_);
    // The anchor is only the pivot of the squeeze; the position stays put.
    if (kind_.top_anchor) setAnchorPoint({0.5f, 1.0f});
    // The dispatcher is shared, so this also lifts a lock that an earlier screen left on.
    if (kind_.enables_input) unlockInput();
    if (kind_.back == Back::Listener) Enable_Keyback();
    if (kind_.back == Back::Keypad) setKeypadEnabled(true);
    // Ratios come before initScreen so that the screen's content can be placed and scaled with
    // them.
    computeRatios();
    registerTouchListener();
    // On failure the scale protocol is never scheduled; the listeners above have already been
    // added by then.
    if (!initScreen()) return false;
    if (kind_.scale_delay >= 0) startScaleProtocol(kind_.scale_delay);
    return true;
}

// For a 768 x 1024 window, Orientation swaps the design sides and gives 1 and 1, while Std gives
// 0.75 and about 1.33. A square window takes the swapped branch under Orientation. With None the
// ratios stay 0, so such screens must not multiply by them.
void ScreenFrame::computeRatios() {
    if (kind_.ratios == Ratios::None) return;
    win_size = engine::director().winSize();
    bool wide = win_size.width > win_size.height;
    if (kind_.ratios == Ratios::Std || wide) {
        ratio_x = win_size.width / kDesignWidth;
        ratio_y = win_size.height / kDesignHeight;
    } else {
        ratio_x = win_size.width / kDesignHeight;
        ratio_y = win_size.height / kDesignWidth;
    }
}

void ScreenFrame::registerTouchListener() {
    if (kind_.touch == TouchKind::None) return;
    engine::TouchListener* listener = engine::TouchListener::create();
    if (kind_.touch == TouchKind::Std) {
        // The lambdas go through the virtual route functions, so a frame that overrides one gets
        // the touch before the screen's handler does.
        listener->onBegan = [this](const engine::Touch& t) { return routeTouchBegan(t); };
        listener->onMoved = [this](const engine::Touch& t) { routeTouchMoved(t); };
        listener->onEnded = [this](const engine::Touch& t) { routeTouchEnded(t); };
        listener->onCancelled = [this](const engine::Touch&) { touchCancelled(); };
    } else {
        listener->onBegan = [this](const engine::Touch& t) {
            convertTouch(t);
            return true;
        };
        auto logged = [this](const engine::Touch& t) {
            convertTouch(t);
            engine::log("x= %f  y = %f", static_cast<double>(touch_point.x),
                        static_cast<double>(touch_point.y));
        };
        listener->onMoved = logged;
        listener->onEnded = logged;
    }
    addTouchListener(listener);
}

bool ScreenFrame::routeTouchBegan(const engine::Touch& t) {
    convertTouch(t);
    return onTouchBegan(t);
}

void ScreenFrame::routeTouchMoved(const engine::Touch& t) {
    convertTouch(t);
    onTouchMoved(t);
}

void ScreenFrame::routeTouchEnded(const engine::Touch& t) {
    convertTouch(t);
    onTouchEnded(t);
}

void ScreenFrame::startScaleProtocol(float delay) {
    scheduleOnce([this](float dt) { delay_5_second(dt); }, "delay_5_second", delay);
}

// ---------------------------------------------------------------- scale protocol
void ScreenFrame::delay_5_second(float /*dt*/) {
    // Scheduled without an interval, so the poll runs each frame until it removes itself.
    schedule([this](float dt) { getscale_method(dt); }, "getscale_method");
}

void ScreenFrame::getscale_method(float /*dt*/) {
    // Exactly 1 stands for "no answer yet": the request is repeated and the poll goes on while the
    // value stays 1.
    if (scale_view == 1.0f) {
        AdmobHelper::getScale_View();
        engine::log("continues call= %f", static_cast<double>(scale_view));
        return;
    }
    unschedule("getscale_method");
    engine::log("not zero call= %f", static_cast<double>(scale_view));
    schedule([this](float dt) { view_scale(dt); }, "view_scale");
}

void ScreenFrame::view_scale(float /*dt*/) {
    // A layer already scaled in height is left alone, and the step stays scheduled until its scale
    // is 1 again.
    if (scaleY() != 1.0f) return;
    engine::Size win = engine::director().winSize();
    // In a 1024 x 768 window with scale_view 0.9 the targets are 1 and 0.9: the layer shrinks to
    // 691.2 high and, pivoting on its top edge, frees 76.8 at the bottom.
    runAction(engine::ScaleTo::create(kSqueezeSeconds, win.width / kDesignWidth,
                                      win.height / kDesignHeight * scale_view));
    // Removed as soon as the action starts, so that later frames cannot start a second squeeze.
    unschedule("view_scale");
    engine::log("trelin_VIEW_SCALE= %f", static_cast<double>(scale_view));
}

// ---------------------------------------------------------------- input lock and rewards
void ScreenFrame::lockInput() { engine::director().dispatcher().setEnabled(false); }

void ScreenFrame::unlockInput() { engine::director().dispatcher().setEnabled(true); }

void ScreenFrame::set_touch_enable(float /*dt*/) { unlockInput(); }

void ScreenFrame::lockInputFor(float seconds) {
    lockInput();
    // The lock is app-wide but its release is a timer on this layer, so the layer has to keep
    // running until it fires.
    scheduleOnce([this](float dt) { set_touch_enable(dt); }, "set_touch_enable", seconds);
}

void ScreenFrame::finel_particle(float /*dt*/) {
    if (!kind_.rewards) return;
    // Locked before the burst is made; if making it fails, the timer still gives input back.
    lockInputFor(kRewardLockSeconds);

    // Gives 1 to 3, the number that is logged; the table index is one less.
    uint32_t r = engine::random32() % 3 + 1;
    engine::log("case%u", static_cast<unsigned>(r));
    reward_particle = shell::makeParticles(kRewardParticles[r - 1]);
    // A failed burst also skips the praise voice, and reward_particle is then null.
    if (!reward_particle) return;

    uint32_t v = engine::random32() % 18 + 1;
    engine::audio().playEffect(kPraiseVoices[v - 1], false, 1.0f, 0.0f, 1.0f);

    reward_particle->setPosition(static_cast<float>(particle_x), static_cast<float>(particle_y));
    // A kind with rewards needs computed ratios, since ratios left at 0 would shrink the burst to
    // nothing.
    reward_particle->setScale(ratio_x, ratio_y);
    addChild(reward_particle, kRewardZOrder);
}

// ---------------------------------------------------------------- keys and touches
void ScreenFrame::Enable_Keyback() {
    engine::KeyListener* listener = engine::KeyListener::create();
    // Ends in the same onKeyReleased that the keypad route overrides, which is why a kind picks
    // one route or the other.
    listener->onReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    addKeyListener(listener);
}

void ScreenFrame::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) backAction();
}

// A cancelled touch does not reach onTouchEnded, and touch_point keeps its last value.
void ScreenFrame::touchCancelled() { engine::log("touch cancelled"); }

void ScreenFrame::convertTouch(const engine::Touch& touch) {
    engine::Vec2 gl = engine::director().convertToGL(touch.locationInView());
    // Node space undoes the layer's own scale, so touch_point still matches the positions of its
    // children after the squeeze.
    touch_point = convertToNodeSpace(gl);
}
