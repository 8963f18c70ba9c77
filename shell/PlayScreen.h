// The base every play screen derives from: the common frame with the hooks a
// level fills in, and the steps the levels share as small named helpers. A
// level file reads top to bottom like its rules: its images and content
// table, then touch began, moved and ended; nothing about plumbing.
//
//     class Garden_Cleaning : public Screen<Garden_Cleaning, PlayScreen> {
//     public:
//         Garden_Cleaning() : Screen("Garden_Cleaning") {}
//         static screen_images::List images();        // registered in levels/Levels.cpp
//     protected:
//         bool initScreen() override;                 // content table, panel
//         bool onTouchBegan(const engine::Touch&) override;
//         void onTouchMoved(const engine::Touch&) override;
//         void onTouchEnded(const engine::Touch&) override;
//     };
//
// For the family's assist and hint settings a level adds one small list in
// initScreen, assistWith({carried pieces and their places}, {tools and their
// dirts}), and says what comes next from its own state in nextStep(); the
// base does the rest (PlayAssist.cpp), and with both settings off it does
// nothing at all.
//
// The back key leaves for the level screen (radial wipe) unless a level
// overrides backAction. Leaving by any route stops the loops the screen
// started and clears its settings-panel pointer.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "shell/LevelPanel.h"
#include "shell/ScreenFrame.h"
#include "shell/ScreenImages.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// One row of a level's content table: `member` gets a sprite named `name`
// (the member's own name) from `image`, at design (x, y), scaled by the
// ratios times `scale`, added at `z`. A hidden row is an invisible hit area:
// it keeps its box.
struct ContentRow {
    engine::Sprite** member;
    const char* name;
    const char* image;
    engine::Vec2 at;
    int z = 0;
    float scale = 1;
    bool hidden = false;

    ContentRow hide() const {
        ContentRow r = *this;
        r.hidden = true;
        return r;
    }
};
// SPRITE_ROW(member, image, design position [, z [, extra scale]]):
// SPRITE_ROW(bench, "bench.png", {895, 98}) names the node "bench";
// SPRITE_ROW(tip, "marker.png", {0, 0}).hide() is a hit area.
#define SPRITE_ROW(member, ...) ContentRow{&member, #member, __VA_ARGS__}

class PlayScreen : public ScreenFrame {
public:
    // How a settings panel sits on its screen: the four corners a fan opens
    // from, by fan direction (setting_panel_open_mode).
    static constexpr int kPanelFansLeft = 4;    // top right, the panel's own default
    static constexpr int kPanelFansDown = 1;    // top left
    static constexpr int kPanelFansUp = 2;      // bottom right
    static constexpr int kPanelFansRight = 3;   // top left

    ~PlayScreen() override;
    void onEnter() override;
    void onExit() override;

    // ------------------------------------------------------------ the next step
    // What the child should do next, from the level's own task state: carry
    // `from` onto `to`, rub `to` with the tool `from`, or tap `to`. Done once
    // the level has nothing left to do; None while nothing can be done (a
    // slide or a close-up still opening).
    struct Step {
        enum Kind { None, Carry, Rub, Tap, Done } kind = None;
        const engine::Node* from = nullptr;
        const engine::Node* to = nullptr;
        bool operator==(const Step&) const = default;
    };
    // The level's next step as the family's assist sees it: a piece already
    // lifted or a tool already in hand is left out (`from` null).
    Step assistStep() const;
    // The lifted piece or the tool in hand, null when none.
    const engine::Node* assistHeld() const { return held_; }
    // A tap turned into a drag or a rub is still being played.
    bool assistBusy() const { return !steps_.empty() || travel_frames_ > 0; }
    // The hint hand, while it shows.
    const engine::Sprite* hintHand() const { return hand_shown_ ? hand_ : nullptr; }

protected:
    explicit PlayScreen(const char* className);

    // ------------------------------------------------------------ assist (family setting)
    // What a child who only taps can do here. A carried piece is lifted by a
    // tap and dropped by a tap on one of `onto` (node names; "X,Y" for a
    // place in design units), as a drag from its centre to the target's
    // centre. `ready` says when it may be carried (default: whenever it is
    // shown on screen); a piece that is not ready gets the level's own tap.
    struct Carried {
        std::string piece;
        std::vector<std::string> onto;
        std::function<bool()> ready = {};
    };
    // A tool taken by touching (the level's own tap takes it), then each tap
    // on one of its dirts is a rub of `moves` moves with the finger at
    // `finger` from the dirt's centre (where the level's tip meets it).
    // `from_tool`: the rub starts on the tool, for a tool held only while
    // the finger stays on it. `follower`: the node the level moves with the
    // finger when that is not the tool itself (a tool shown otherwise in hand).
    // `fills`: the dirts are things the tool fills in (soap, foam), still
    // invisible before the first rub.
    struct Rubbed {
        std::string tool;
        std::vector<std::string> dirts;
        engine::Vec2 finger{0, 0};
        int moves = 170;
        bool from_tool = false;
        std::string follower = {};
        bool fills = false;
    };
    void assistWith(std::vector<Carried> carried, std::vector<Rubbed> rubbed);
    // The level's next step (see Step); the base's default has none.
    virtual Step nextStep() const { return {}; }
    // A node of this screen by name (or path "A/B"), null when none.
    engine::Node* named(const std::string& name) const;
    // Touches that reach routeTouch*: the assist turns taps into drags and
    // rubs; the hint hand goes at every touch.
    bool routeTouchBegan(const engine::Touch& t) override;
    void routeTouchMoved(const engine::Touch& t) override;
    void routeTouchEnded(const engine::Touch& t) override;

    // Back key: to the level screen with the radial wipe.
    void backAction() override;

    // ------------------------------------------------------------ content
    engine::Vec2 design(float x, float y) const { return {ratio_x * x, ratio_y * y}; }
    engine::Vec2 design(engine::Vec2 p) const { return design(p.x, p.y); }
    // The rows in order, each a child of `parent` (this screen when null):
    // at equal z they draw in table order.
    void build(std::initializer_list<ContentRow> rows, engine::Node* parent = nullptr);
    // One sprite the same way, for rows made in a loop (rubbish_1 ... rubbish_5).
    engine::Sprite* addSprite(const std::string& name, const std::string& image, engine::Vec2 at, int z = 0,
                              float scale = 1, engine::Node* parent = nullptr);

    // ------------------------------------------------------------ settings panel
    // A new panel at z-order 100, kept in `slot` (one of the setting_panel_*
    // globals, cleared again when this screen goes), placed for `fan_mode`.
    // A panel that cannot be made is logged; the level goes on without it.
    LevelPanel* addSettingsPanel(LevelPanel*& slot, int fan_mode = kPanelFansLeft);
    LevelPanel* settingsPanel() const { return panel_; }
    // Opens or folds the fan as a press of its settings button would.
    void pressSettings();

    // ------------------------------------------------------------ sounds
    static void playTap();                                   // "Tap.mp3"
    static void missedDropVoice();                           // even draw "ohono.mp3", odd "TryAgain.mp3"
    // A looping effect that stops by itself when the screen goes.
    unsigned loopEffect(const char* file);
    // Every effect stops (the loops with them).
    void stopAllEffects();

    // ------------------------------------------------------------ rewards
    // The reward burst at a node's position, truncated towards zero.
    void burstAt(const engine::Node* at);
    // A finished dirt: every effect stops, the scrubbing latch is armed again
    // and the burst plays at `at`.
    void finishAt(const engine::Node* at, int& brush_sound_state);

    // ------------------------------------------------------------ decorating
    // The advert counter the two decorating screens share (applovin_var):
    // exactly at `threshold` it goes back to 0 and a full-screen advert is
    // asked for; then this tap is counted. The test is for equality on
    // purpose: a count left at 9 or 10 by the bathroom's decorating climbs
    // past the house front's 8 and asks nothing there, and once above 10
    // neither screen asks again in this process. Fewer adverts for a child.
    static void countDecorationTap(int threshold);
    // One tap on a look button: input off for 0.8 s, "Particle_sound.mp3",
    // the counter up, the advert counter, the item shows the look `pattern`
    // names with the counter ("Floor_%d.png"), the burst at the
    // item, and the counter wraps to 0 after 5. A look that cannot be loaded
    // leaves the item as it was (logged).
    void lookTap(engine::Sprite* item, const std::string& pattern, int& counter, int advert_threshold);

    // ------------------------------------------------------------ hits
    bool hit(const engine::Node* n) const;                   // n's box holds touch_point
    static bool touching(const engine::Node* a, const engine::Node* b);   // the boxes meet

    // ------------------------------------------------------------ rubbing
    // The scrubbing loop: when the latch is armed (1) it is used up (2),
    // every effect stops and `loop_sound` starts looping.
    void brushLoopStart(int& brush_sound_state, const char* loop_sound = "brush_fome.mp3");
    // Takes `decrement` off a dirt's 8-bit opacity (wrapping as the byte
    // does) unless it is already 0; true when the new opacity is
    // `threshold` or less. The caller decides what a cleared dirt becomes.
    static bool rubDown(engine::Node* dirt, int decrement, int threshold);
    // A rub step of `tip` over `dirt` when they meet: the armed loop starts,
    // the dirt fades by `decrement`, and at `threshold` it is set to
    // `cleared` and finished with a burst. True on the clearing move.
    bool rubStep(const engine::Node* tip, engine::Node* dirt, int decrement, int threshold,
                 int& brush_sound_state, uint8_t cleared = 0, const char* loop_sound = "brush_fome.mp3");

    // ------------------------------------------------------------ tools
    // A tool in hand and its hidden tip, kept `tip_offset` from the tool.
    struct Tool {
        engine::Sprite* tool;
        engine::Sprite* tip;
        engine::Vec2 tip_offset;
    };
    // Taken when ready (1) and touched: a tap, and held becomes 1.
    bool takeTool(engine::Node* tool, int ready, int& held);
    // The tool follows the finger with its tip at its offset.
    void carry(const Tool& t);

    // ------------------------------------------------------------ drops
    // A piece taken by a bin: it shrinks to nothing while it sinks
    // `sink_depth` below the mouth over `sink_seconds`, and after
    // `away_after` seconds it is sent a million units down over 0.5 s.
    static void swallowIntoBin(engine::Node* piece, const engine::Node* mouth, float sink_depth,
                               float sink_seconds, float away_after);
    // Return home: a move-to back to `home` over `seconds`.
    static void returnHome(engine::Node* item, engine::Vec2 home, float seconds);

    // ------------------------------------------------------------ moves
    static void slide(std::initializer_list<engine::Node*> nodes, engine::Vec2 to, float seconds);
    // Waits `delay`, then a move-to.
    static void slideAfter(engine::Node* n, float delay, engine::Vec2 to, float seconds);

    // ------------------------------------------------------------ the hint pointer
    // Bounces for ever: to `low` over 0.1 s, then to `high` over 0.5 s.
    static void bob(engine::Node* pointer, engine::Vec2 low, engine::Vec2 high);
    // The same over a target node: `low` and `high` above its current position.
    static void bobOver(engine::Node* pointer, const engine::Node* target, float low, float high);
    // Stops the pointer and puts it out of sight at layer (2000, 2000).
    static void parkPointer(engine::Node* pointer);

private:
    // ------------------------------------------------------------ assist state
    struct Synthetic {
        int phase;                        // engine::TouchPhase
        engine::Vec2 at;                  // world design units
    };
    std::vector<Carried> carried_;
    std::vector<Rubbed> rubbed_;
    engine::Node* held_ = nullptr;        // lifted piece or tool in hand
    int held_row_ = -1;
    bool held_is_tool_ = false;
    engine::Node* follower_ = nullptr;    // what moves with the tool in hand (the tool itself mostly)
    engine::Vec2 tool_home_;              // where that was when the tool was taken, parent's units
    float lift_ = 0;                      // 0 .. 1 of the lift's scale-up
    engine::Vec2 lift_base_;              // the piece's own scale
    engine::Vec2 lift_set_;               // the scale the lift last set
    bool pending_ = false;                // a touch began on a piece: a tap or a real drag?
    engine::Touch pending_touch_;
    int pending_row_ = -1;
    bool swallowing_ = false;             // the real touch in progress is the assist's
    bool passing_ = false;                // the real touch in progress is the level's
    std::deque<Synthetic> steps_;         // one event a frame
    bool travel_after_began_ = false;     // the tool flies to the finger once the rub's touch is down
    bool synthetic_began_ = false;
    int travel_frames_ = 0;               // the tool in hand still flying to a dirt
    engine::Vec2 travel_from_, travel_to_;
    int travel_total_ = 0;
    void assistFrame(float dt);
    bool assistBegan(const engine::Touch& t);
    int carriedNear(engine::Vec2 p, float margin) const;
    bool carriedReady(int row) const;
    void lift(int row);
    void letGo();
    void queueCarry(engine::Vec2 from, engine::Vec2 to);
    void queueRub(int row, const engine::Node* dirt);
    engine::Node* targetNode(const std::string& place, engine::Vec2& at) const;
    // ------------------------------------------------------------ hint state
    engine::Sprite* hand_ = nullptr;
    bool hand_shown_ = false;
    float idle_ = 0;
    float hand_time_ = 0;
    Step last_step_;
    void hintFrame(float dt);
    void hideHint();
    void placeHand(const Step& s);

    LevelPanel* panel_ = nullptr;         // child of this screen
    LevelPanel** panel_slot_ = nullptr;   // the global that names it
    std::vector<unsigned> loops_;         // looping effects still playing
    void forgetPanel();
};
