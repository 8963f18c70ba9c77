// The kitchen played through the engine, one touch event a frame, as a child
// would trip over its rules: the sink close-up (the valve before it is armed,
// the pipe let go beside the crack), the five tools and their rub counts,
// foam that is already complete, spots that overlap, the tools' tips, the
// scrubbing loop, and leaving at any moment.
//
// Touches land on a node's own position or on fixed points inside the
// spots, so these cases hold with the committed art.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "levels/kitchen/Kitchen_Cleaning.h"
#include "menus/Setting_Playarea.h"
#include "shell/GameState.h"
#include "tests/support/PlayFixture.h"

namespace {

using engine::Vec2;

// Rub points, each inside its spot (or pair of spots) and far enough from
// the others that tools 1 to 3 touch only those.
struct RubPoint {
    Vec2 at;
    std::vector<int> spots;
};
const std::vector<RubPoint> kRubPoints = {
    {{470, 582}, {1}},    {{729, 571}, {2}},    {{342, 574}, {5}},    {{600, 480}, {6}},
    {{471, 351}, {3, 4}}, {{178, 579}, {7, 8}}, {{120, 276}, {9, 10}},
};

class Kitchen : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        k = start<Kitchen_Cleaning>();
        ASSERT_NE(k, nullptr);
        frames(2);
    }
    Setting_Playarea* panel() const { return dynamic_cast<Setting_Playarea*>(setting_panel_KC); }
    size_t loops() const { return plays("brush_fome.mp3", true); }
    // Calls since the last "stop_all".
    size_t calls_after_stop_all() const {
        size_t n = 0;
        for (auto it = audio.calls.rbegin(); it != audio.calls.rend() && it->op != "stop_all"; ++it) ++n;
        return n;
    }
    static Vec2 pos(const engine::Node* n) { return n->position(); }

    // One stroke: down at `p`, `moves` moves there, up.
    void rub(Vec2 p, int moves) { drag(p, p, moves); }

    // ------------------------------------------------------------ the sink, played
    void openCloseUp() {
        tap(at(k->sink_hotspot));
        wait(1.1);   // 0.5 s, then it grows over 0.5 s
    }
    void closeValve() {
        openCloseUp();
        wait(2.5);
        tap(at(k->valve));
        wait(1.6);   // the new pipe comes in on its card
    }
    void fitPipe() {
        closeValve();
        drag(at(k->new_pipe), at(k->pipe_crack), 5);
        wait(0.8);
    }
    void finishSink() {
        fitPipe();
        tap({500, 600});
        wait(2.1);
    }
    // ------------------------------------------------------------ the room's tasks
    void spots(int moves) {
        for (const RubPoint& r : kRubPoints) {
            rub(r.at, moves);
            wait(0.8);
        }
    }
    void foamOn() {
        finishSink();
        tap(at(k->tool1));
        spots(100);
    }
    void foamOff() {
        foamOn();
        wait(0.6);
        tap(at(k->tool2));
        spots(78);
    }
    void spotsClean() {
        foamOff();
        wait(0.6);
        tap(at(k->tool3));
        spots(25);
    }
    // The mop's tip is 200 below the finger.
    void mop(const engine::Node* patch, int moves) { rub({pos(patch).x, pos(patch).y + 200}, moves); }
    void floorWiped() {
        spotsClean();
        wait(0.6);
        tap(at(k->tool4));
        for (engine::Sprite* p : {k->water_dust1, k->water_dust2, k->foam_dust1, k->foam_dust2}) {
            mop(p, 78);
            wait(0.8);
        }
    }
    // The scrubber's head is 10 left of and 70 above the finger.
    void scrub(const engine::Node* stain, int moves) { rub({pos(stain).x + 10, pos(stain).y - 70}, moves); }
    // Task k (2..6) in hand and untouched.
    void reach(int task) {
        switch (task) {
            case 2: finishSink(); tap(at(k->tool1)); break;
            case 3: foamOn(); wait(0.6); tap(at(k->tool2)); break;
            case 4: foamOff(); wait(0.6); tap(at(k->tool3)); break;
            case 5: spotsClean(); wait(0.6); tap(at(k->tool4)); break;
            case 6: floorWiped(); wait(0.6); tap(at(k->tool5_up)); break;
        }
        wait(0.6);
    }

    Kitchen_Cleaning* k = nullptr;
};

// ---------------------------------------------------------------- creation
TEST_F(Kitchen, TheRoomIsBuiltInTableOrderWithTheCloseUpAboveItAndThePanelOnTop) {
    std::vector<std::string> order = {
        "bg",           "floor_dust1",    "floor_dust2",     "wall_dust1",      "wall_dust2",
        "wall_bubble1", "wall_bubble2",   "box_dust1",       "box_dust2",       "box_dust3",
        "box_dust4",    "box_bubble1",    "box_bubble2",     "box_bubble3",     "box_bubble4",
        "down_box_dust1", "down_box_dust2", "down_box_bubble1", "down_box_bubble2", "up_box_dust1",
        "up_box_dust2", "up_box_bubble1", "up_box_bubble2",  "water_dust1",     "water_dust2",
        "foam_dust1",   "foam_dust2",     "sink_hotspot",    "hint_pointer"};
    for (int i = 1; i <= 10; ++i) order.push_back("dust_pointer_" + std::to_string(i));
    for (const char* n : {"side_panel", "tool1", "tool2", "tool3", "tool4_tip", "tool4", "tool5_tip", "tool5_down",
                          "tool5_up", "popup_layer", "Setting_Playarea"})
        order.push_back(n);
    std::vector<std::string> names;
    for (const engine::Node* n : k->children()) {
        if (n->name().empty()) continue;
        names.push_back(n->name());
        int z = n->name() == "popup_layer" ? 3 : n->name() == "Setting_Playarea" ? 100 : 0;
        EXPECT_EQ(n->localZOrder(), z) << n->name();
    }
    EXPECT_EQ(names, order);
    EXPECT_EQ(k->childByName("Setting_Playarea"), setting_panel_KC);

    // The close-up's container: clear, screen-sized, at scale 0, empty.
    auto* popup = dynamic_cast<engine::LayerColor*>(k->popup_layer);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->opacity(), 0);
    EXPECT_EQ(popup->contentSize().width, 1024);
    EXPECT_EQ(popup->contentSize().height, 768);
    EXPECT_EQ(popup->scaleX(), 0);
    EXPECT_EQ(popup->scaleY(), 0);
    EXPECT_EQ(pos(popup), (Vec2{0, 0}));
    EXPECT_TRUE(popup->children().empty());
}

TEST_F(Kitchen, StartsAtTheSinkWithFoamUnmadeAndEveryToolParked) {
    EXPECT_EQ(k->view_mode, 1);
    EXPECT_EQ(k->sink_ready, 1);
    EXPECT_FALSE(k->sink_hotspot->isVisible());
    EXPECT_FALSE(k->tool4_tip->isVisible());
    EXPECT_FALSE(k->tool5_tip->isVisible());
    EXPECT_EQ(k->box_dust2->image(), "Kitchen_box_dust1.png") << "spot 2 shows spot 1's splash";
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(k->foam(i)->opacity(), 0) << "spot " << i;
        EXPECT_EQ(k->foam(i)->tag(), 1) << "spot " << i;
        EXPECT_EQ(k->dust(i)->opacity(), 255) << "spot " << i;
        EXPECT_EQ(pos(k->dust(i)), pos(k->foam(i))) << "spot " << i;
        EXPECT_EQ(pos(k->dust_pointer[i]), (Vec2{2000, 2000})) << "pointer " << i;
    }
    for (engine::Sprite* t : {k->side_panel, k->tool1, k->tool2, k->tool3, k->tool4, k->tool4_tip, k->tool5_up,
                              k->tool5_down, k->tool5_tip})
        EXPECT_EQ(pos(t), (Vec2{1200, 384})) << t->name();
    // The hint bobs over the sink between 465 and 475.
    float lo = 1e9f, hi = -1e9f;
    for (int f = 0; f < 70; ++f) {
        frames(1);
        EXPECT_EQ(pos(k->hint_pointer).x, 465);
        lo = std::min(lo, pos(k->hint_pointer).y);
        hi = std::max(hi, pos(k->hint_pointer).y);
    }
    EXPECT_NEAR(lo, 465, 0.5);
    EXPECT_NEAR(hi, 475, 0.5);
}

// Before the close-up has closed nothing of the room's tasks answers: the
// tools are off-screen and not ready, and the tray's places are empty.
TEST_F(Kitchen, NothingOfTheRoomAnswersBeforeThePipeIsMended) {
    const Vec2 places[] = {{933, 520}, {933, 380}, {933, 225}, {933, 450}, {933, 300}, {470, 582}, {1200, 384}};
    for (Vec2 p : places) rub(p, 5);
    EXPECT_EQ(plays("Tap.mp3"), 0u);
    EXPECT_EQ(k->tool1_held + k->tool2_held + k->tool3_held + k->tool4_held + k->tool5_held, 0);
    EXPECT_EQ(k->box_bubble1->opacity(), 0);

    closeValve();
    for (Vec2 p : places) rub(p, 5);
    EXPECT_EQ(k->tool1_held + k->tool2_held + k->tool3_held + k->tool4_held + k->tool5_held, 0);
    EXPECT_EQ(k->tool1_ready, 0);
}

// ---------------------------------------------------------------- the sink close-up
TEST_F(Kitchen, TheSinkOpensTheCloseUpHalfASecondLaterWithItsNineSprites) {
    tap(at(k->sink_hotspot));
    EXPECT_EQ(plays("Tap.mp3"), 1u);
    EXPECT_EQ(k->sink_ready, 2);
    wait(0.4);
    EXPECT_EQ(k->view_mode, 1);
    EXPECT_TRUE(k->popup_layer->children().empty());
    wait(0.1);
    ASSERT_EQ(k->view_mode, 2);

    struct Row {
        const char* name;
        Vec2 at;
    };
    const Row rows[] = {{"sink_bg", {512, 384}},    {"sink_wall", {509, 358}},  {"sink_pipe", {528, 365}},
                        {"pipe_crack", {749, 131}}, {"valve", {307, 323}},      {"water_drop", {723, 115}},
                        {"pipe_button", {-100, 512}}, {"new_pipe", {-100, 512}}, {"sink_water", {512, 1}}};
    const auto& kids = k->popup_layer->children();
    ASSERT_EQ(kids.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(kids[i]->name(), rows[i].name);
        EXPECT_EQ(kids[i]->localZOrder(), 0);
        if (kids[i]->name() != "water_drop") {
            EXPECT_EQ(pos(kids[i]), rows[i].at) << rows[i].name;
        }
    }
    EXPECT_EQ(k->water_drop->anchorPoint(), (Vec2{0.5f, 1.0f}));
    EXPECT_EQ(k->sink_water->anchorPoint(), (Vec2{0.5f, 0.0f}));
    EXPECT_LT(k->water_drop->scaleX(), 0.1f) << "the drop starts at nothing";

    wait(0.55);
    EXPECT_EQ(k->popup_layer->scaleX(), 1.0f);
    EXPECT_EQ(at(k->valve), (Vec2{307, 323})) << "grown from the middle, the close-up sits on the screen";
    tap(at(k->sink_hotspot));
    EXPECT_EQ(plays("Tap.mp3"), 1u) << "the sink opens once";

    // The drop falls 35 over a second while it grows, then hangs.
    wait(0.9);
    EXPECT_NEAR(pos(k->water_drop).y, 80, 2);
    EXPECT_NEAR(k->water_drop->scaleX(), 1, 0.05);
}

// The valve turns only 3 s after the close-up opened; the pipe piece is out
// of reach until the valve is closed.
TEST_F(Kitchen, TheValveIgnoresTapsUntilItIsArmed) {
    tap(at(k->sink_hotspot));
    while (k->view_mode != 2) frames(1);
    size_t taps = plays("Tap.mp3");
    wait(1.0);
    tap(at(k->valve));             // 1 s after opening
    wait(1.75);
    tap(at(k->valve));             // 2.8 s
    tap(at(k->new_pipe));
    EXPECT_EQ(plays("Tap.mp3"), taps);
    EXPECT_EQ(k->valve_ready, 0);
    EXPECT_EQ(k->pipe_ready, 0);
    EXPECT_EQ(k->pipe_held, 0);
    EXPECT_EQ(k->valve->rotation(), 0);
    EXPECT_EQ(k->hint_pointer->localZOrder(), 0);

    wait(0.15);                    // 3 s: armed
    EXPECT_EQ(k->valve_ready, 1);
    EXPECT_EQ(k->hint_pointer->localZOrder(), 10) << "the valve hint shows above the close-up";
    wait(1.0);
    EXPECT_NEAR(k->sink_water->scaleX(), 0, 1e-3) << "the water on the floor has drained";

    tap(at(k->valve));
    EXPECT_EQ(plays("Tap.mp3"), taps + 1);
    EXPECT_EQ(k->valve_ready, 2);
    EXPECT_EQ(k->pipe_ready, 1);
    EXPECT_EQ(pos(k->hint_pointer), (Vec2{2000, 2000}));
    wait(0.9);
    EXPECT_EQ(pos(k->new_pipe), (Vec2{-100, 512})) << "the piece waits a second";
    wait(0.7);
    // A quarter turn: -270 and 90 are the same way round, and the short way.
    EXPECT_EQ(k->valve->rotation(), 90);
    EXPECT_EQ(pos(k->new_pipe), (Vec2{100, 512}));
    EXPECT_EQ(pos(k->pipe_button), (Vec2{100, 512}));
    tap(at(k->valve));
    EXPECT_EQ(plays("Tap.mp3"), taps + 1) << "the valve closes once";
}

TEST_F(Kitchen, APipeLetGoBesideTheCrackStaysInHandAndADragFromAnywhereBringsIt) {
    closeValve();
    down(at(k->new_pipe));
    EXPECT_EQ(k->pipe_held, 1);
    move({560, 300}, 4);
    up({560, 300});
    EXPECT_EQ(pos(k->new_pipe), (Vec2{560, 300})) << "it stays where it was let go";
    EXPECT_EQ(k->pipe_held, 1);
    EXPECT_TRUE(k->pipe_crack->isVisible());
    EXPECT_EQ(bursts, 0);

    // The next drag starts on the bare wall, far from the piece.
    down({420, 640});
    EXPECT_EQ(pos(k->new_pipe), (Vec2{560, 300}));
    move({600, 200});
    EXPECT_EQ(pos(k->new_pipe), (Vec2{600, 200}));
    up({600, 200});
    EXPECT_EQ(k->pipe_held, 1) << "missed again: still in hand";

    down({420, 640});
    move(at(k->pipe_crack), 3);
    EXPECT_EQ(k->pipe_held, 1) << "fitted when let go, not on the way";
    up(at(k->pipe_crack));
    EXPECT_EQ(k->pipe_held, 2);
    EXPECT_EQ(k->pipe_ready, 2);
    EXPECT_EQ(pos(k->new_pipe), (Vec2{719, 131})) << "30 left of the crack";
    EXPECT_FALSE(k->pipe_crack->isVisible());
    EXPECT_EQ(pos(k->pipe_button), (Vec2{-2000, 2000}));
    EXPECT_EQ(pos(k->water_drop), (Vec2{2000, 2000}));
    EXPECT_EQ(k->water_drop->runningActionCount(), 0u) << "the dripping ends";
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(k->particle_x, 749);
    EXPECT_EQ(k->particle_y, 131);
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(k->valve_reopen_ready, 1);
    wait(0.7);
    EXPECT_TRUE(inputOn());
    // The valve hint runs again, from its parked place, and ends above the valve.
    wait(0.85);
    EXPECT_EQ(pos(k->hint_pointer), (Vec2{307, 373}));
}

TEST_F(Kitchen, AnyTouchAfterTheFitOpensTheValveAndTheToolsComeIn) {
    fitPipe();
    tap({500, 600});   // bare wall
    EXPECT_EQ(bursts, 2);
    EXPECT_EQ(k->particle_x, 749);
    EXPECT_EQ(k->particle_y, 131);
    EXPECT_EQ(k->view_mode, 1);
    EXPECT_EQ(k->tool1_ready, 1);
    EXPECT_EQ(k->valve_reopen_ready, 2);
    EXPECT_EQ(pos(k->hint_pointer), (Vec2{2000, 2000}));
    wait(0.55);
    EXPECT_EQ(at(k->side_panel), (Vec2{933, 383}));
    EXPECT_EQ(at(k->tool1), (Vec2{933, 520}));
    EXPECT_EQ(at(k->tool2), (Vec2{933, 380}));
    EXPECT_EQ(at(k->tool3), (Vec2{933, 220})) << "tool 3 first comes in 5 lower";
    EXPECT_EQ(k->popup_layer->scaleX(), 1.0f) << "the close-up still covers the room";
    wait(1.0);
    EXPECT_EQ(k->valve->rotation(), 270);
    wait(0.55);
    EXPECT_EQ(k->popup_layer->scaleX(), 0.0f);
    EXPECT_EQ(k->popup_layer->children().size(), 9u) << "its sprites stay inside, unseen";
    // Every spot's pointer bobs between 50 and 100 above its dust.
    for (int i = 1; i <= 10; ++i) {
        Vec2 p = pos(k->dust_pointer[i]), d = pos(k->dust(i));
        EXPECT_EQ(p.x, d.x) << "pointer " << i;
        EXPECT_GE(p.y, d.y + 49.9f) << "pointer " << i;
        EXPECT_LE(p.y, d.y + 100.1f) << "pointer " << i;
    }
    size_t taps = plays("Tap.mp3");
    tap({500, 600});
    EXPECT_EQ(bursts, 2) << "the valve opens once";
    EXPECT_EQ(plays("Tap.mp3"), taps);
}

// ---------------------------------------------------------------- rub counts
// Each task's first sprite, one move short and then on its own last move.
struct RubCount {
    const char* name;
    int task;
    int moves;          // to finish
    int short_opacity;  // one move short
};
void PrintTo(const RubCount& r, std::ostream* os) { *os << r.name; }

class KitchenRub : public Kitchen, public ::testing::WithParamInterface<RubCount> {
protected:
    // The sprite the task's first stroke works on, and where the finger goes.
    engine::Sprite* target() const {
        switch (GetParam().task) {
            case 2:
            case 3: return k->box_bubble1;
            case 4: return k->box_dust1;
            case 5: return k->water_dust1;
            default: return k->floor_dust1;
        }
    }
    Vec2 finger() const {
        Vec2 t = pos(target());
        switch (GetParam().task) {
            case 5: return {t.x, t.y + 200};
            case 6: return {t.x + 10, t.y - 70};
            default: return kRubPoints[0].at;
        }
    }
};

TEST_P(KitchenRub, TheFirstSpriteFinishesOnItsOwnMoveCount) {
    const RubCount& c = GetParam();
    reach(c.task);
    int before = bursts;
    down(finger());
    move(finger(), c.moves - 1);
    EXPECT_EQ(target()->opacity(), c.short_opacity);
    EXPECT_EQ(bursts, before);
    move(finger());
    EXPECT_EQ(bursts, before + 1);
    EXPECT_EQ(target()->opacity(), c.task == 2 ? 255 : 0);
    EXPECT_EQ(k->particle_x, static_cast<int>(pos(target()).x));
    EXPECT_EQ(k->particle_y, static_cast<int>(pos(target()).y));
    EXPECT_FALSE(inputOn()) << "the burst locks input for 0.7 s";
    EXPECT_EQ(audio.calls[audio.calls.size() - 2].op, "stop_all") << "every effect stops, then the praise";
    if (c.task == 2) {
        EXPECT_EQ(k->box_bubble1->tag(), 2);
    }
    if (c.task == 3) {
        EXPECT_EQ(k->box_dust1->opacity(), 100) << "the spot is left half clean";
    }
    up(finger());
    wait(0.7);
    EXPECT_TRUE(inputOn());
}

INSTANTIATE_TEST_SUITE_P(Tasks, KitchenRub,
                         ::testing::Values(RubCount{"FoamOn", 2, 100, 198}, RubCount{"FoamOff", 3, 78, 101},
                                           RubCount{"SpotClean", 4, 25, 52}, RubCount{"Mop", 5, 78, 101},
                                           RubCount{"Scrubber", 6, 78, 101}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- tool 1 and complete foam
TEST_F(Kitchen, ToolOneLeavesCompleteFoamAlone) {
    reach(2);
    EXPECT_EQ(pos(k->side_panel), (Vec2{1933, 383})) << "the tray goes once the tool is taken";
    EXPECT_EQ(pos(k->tool2), (Vec2{1950, 378}));
    EXPECT_EQ(pos(k->tool3), (Vec2{1950, 260}));
    rub(kRubPoints[0].at, 100);
    ASSERT_EQ(k->box_bubble1->tag(), 2);
    EXPECT_EQ(pos(k->dust_pointer[1]), (Vec2{2000, 2000})) << "the first rub sent its pointer away";
    EXPECT_NE(pos(k->dust_pointer[2]), (Vec2{2000, 2000})) << "the other pointers still bob";
    wait(0.8);

    size_t calls = audio.calls.size();
    int before = bursts;
    // Begun off the tool: touching the tool in hand takes it again, with a tap.
    drag({600, 700}, kRubPoints[0].at, 40);
    EXPECT_EQ(k->box_bubble1->opacity(), 255);
    EXPECT_EQ(k->box_bubble1->tag(), 2);
    EXPECT_EQ(bursts, before);
    EXPECT_EQ(audio.calls.size(), calls) << "no scrubbing sound over finished foam";

    // A spot not yet complete still takes foam from the same stroke's tool.
    rub(kRubPoints[1].at, 10);
    EXPECT_EQ(k->box_bubble2->opacity(), 20);
}

// ---------------------------------------------------------------- spots that overlap
class KitchenPair : public Kitchen, public ::testing::WithParamInterface<int> {};

TEST_P(KitchenPair, OverlappingSpotsFinishOnTheSameMove) {
    const RubPoint& r = kRubPoints[static_cast<size_t>(GetParam())];
    ASSERT_EQ(r.spots.size(), 2u);
    engine::Sprite* a = k->foam(r.spots[0]);
    engine::Sprite* b = k->foam(r.spots[1]);
    reach(2);
    down(r.at);
    move(r.at, 99);
    EXPECT_EQ(a->opacity(), 198);
    EXPECT_EQ(b->opacity(), 198);
    size_t from = audio.calls.size();
    move(r.at);
    EXPECT_EQ(a->tag(), 2);
    EXPECT_EQ(b->tag(), 2);
    EXPECT_EQ(bursts, 2 + 2) << "the sink's two, then one for each spot";
    EXPECT_EQ(k->particle_x, static_cast<int>(pos(b).x)) << "the later spot's burst is the last";
    // Nothing scrubs on after the move: the last effect call before the
    // praise stops everything.
    std::vector<std::string> ops;
    for (size_t i = from; i < audio.calls.size(); ++i) ops.push_back(audio.calls[i].op + ":" + audio.calls[i].file);
    ASSERT_GE(ops.size(), 2u);
    EXPECT_EQ(ops[ops.size() - 2], "stop_all:");
    EXPECT_EQ(plays("brush_fome.mp3", true) > 0, true);
    up(r.at);

    // Tool 2 wipes both off on one move too; each is left half clean.
    wait(0.8);
    spots(100);
    wait(0.6);
    tap(at(k->tool2));
    wait(0.6);
    down(r.at);
    move(r.at, 77);
    EXPECT_EQ(a->opacity(), 101);
    EXPECT_EQ(b->opacity(), 101);
    move(r.at);
    EXPECT_EQ(a->opacity(), 0);
    EXPECT_EQ(b->opacity(), 0);
    EXPECT_EQ(k->dust(r.spots[0])->opacity(), 100);
    EXPECT_EQ(k->dust(r.spots[1])->opacity(), 100);
}

INSTANTIATE_TEST_SUITE_P(Pairs, KitchenPair, ::testing::Values(4, 5, 6), [](const auto& info) {
    const RubPoint& r = kRubPoints[static_cast<size_t>(info.param)];
    return "Spots" + std::to_string(r.spots[0]) + "And" + std::to_string(r.spots[1]);
});

// ---------------------------------------------------------------- the tasks hand over
TEST_F(Kitchen, EachTaskHandsOverToTheNextTool) {
    foamOn();
    EXPECT_EQ(k->tool1_ready, 2);
    EXPECT_EQ(k->tool1_held, 2);
    EXPECT_EQ(k->tool2_ready, 1);
    EXPECT_EQ(k->tool1->opacity(), 100) << "a used tool is shown faded";
    EXPECT_EQ(bursts, 2 + 10 + 1) << "the last spot's burst and the task's";
    wait(0.6);
    EXPECT_EQ(pos(k->side_panel), (Vec2{933, 383}));
    EXPECT_EQ(pos(k->tool1), (Vec2{933, 520}));
    EXPECT_EQ(pos(k->tool3), (Vec2{933, 225}));
    tap(at(k->tool1));
    EXPECT_EQ(k->tool1_held, 2) << "a used tool cannot be taken again";

    tap(at(k->tool2));
    spots(78);
    EXPECT_EQ(k->tool2_ready, 2);
    EXPECT_EQ(k->tool3_ready, 1);
    EXPECT_EQ(bursts, 13 + 11);
    wait(0.6);
    EXPECT_EQ(pos(k->tool2), (Vec2{933, 380}));
    EXPECT_EQ(k->tool2->opacity(), 100);
    EXPECT_EQ(pos(k->tool3), (Vec2{933, 225}));

    tap(at(k->tool3));
    spots(25);
    EXPECT_EQ(k->tool3_ready, 2);
    EXPECT_EQ(k->tool4_ready, 1);
    EXPECT_EQ(bursts, 24 + 11);
    EXPECT_EQ(pos(k->tool3), (Vec2{1200, 384})) << "tool 3 does not come back";
    // The hint visits the mop's four patches, half a second each, and
    // stays over the last.
    wait(1.3);
    EXPECT_EQ(pos(k->hint_pointer), (Vec2{pos(k->foam_dust2).x, pos(k->foam_dust2).y + 50}));
    wait(1.0);
    EXPECT_EQ(pos(k->hint_pointer), (Vec2{pos(k->foam_dust2).x, pos(k->foam_dust2).y + 50}));
    EXPECT_EQ(pos(k->tool4), (Vec2{933, 450}));
    EXPECT_EQ(pos(k->tool4_tip), (Vec2{933, 200}));

    tap(at(k->tool4));
    EXPECT_EQ(pos(k->hint_pointer), (Vec2{20000, 2000}));
    for (engine::Sprite* p : {k->water_dust1, k->water_dust2, k->foam_dust1, k->foam_dust2}) {
        mop(p, 78);
        wait(0.8);
    }
    EXPECT_EQ(k->tool4_ready, 2);
    EXPECT_EQ(k->tool5_ready, 1);
    EXPECT_EQ(bursts, 35 + 5);
    EXPECT_EQ(pos(k->tool4), (Vec2{1200, 384}));
    EXPECT_EQ(k->tool4->opacity(), 100);
    wait(1.2);
    EXPECT_EQ(pos(k->hint_pointer), (Vec2{pos(k->floor_dust2).x, pos(k->floor_dust2).y + 50}))
        << "over the first stain three times, then the second";
    EXPECT_EQ(pos(k->tool5_up), (Vec2{933, 300}));
    EXPECT_EQ(pos(k->tool5_down), (Vec2{933, 400}));
    EXPECT_EQ(pos(k->tool5_tip), (Vec2{933, 300}));
}

// ---------------------------------------------------------------- the tools' tips
TEST_F(Kitchen, TheMopWipesWithItsHeadFarBelowTheFinger) {
    reach(5);
    rub(pos(k->water_dust1), 20);
    EXPECT_EQ(k->water_dust1->opacity(), 255) << "the finger on the patch puts the head below it";
    EXPECT_EQ(pos(k->tool4_tip), (Vec2{274, -67}));
    mop(k->water_dust1, 20);
    EXPECT_EQ(k->water_dust1->opacity(), 215);
    EXPECT_EQ(pos(k->tool4), (Vec2{274, 333}));
}

TEST_F(Kitchen, TheScrubberSpinsItsHeadAboveTheFingerAndTheCleanFloorOpensThePanel) {
    reach(6);
    ASSERT_FALSE(panel()->panel_open);
    down({500, 400});
    move({500, 400});
    EXPECT_EQ(pos(k->tool5_up), (Vec2{500, 400}));
    EXPECT_EQ(pos(k->tool5_down), (Vec2{490, 470}));
    EXPECT_EQ(pos(k->tool5_tip), (Vec2{490, 470}));
    move({500, 400}, 30);
    EXPECT_EQ(k->tool5_down->runningActionCount(), 1u) << "one spin, however many moves";
    EXPECT_NEAR(std::fmod(k->tool5_down->rotation(), 360.0f), 180, 7) << "a turn a second";
    up({500, 400});

    scrub(k->floor_dust1, 78);
    wait(0.8);
    scrub(k->floor_dust2, 77);
    EXPECT_FALSE(panel()->panel_open);
    down({pos(k->floor_dust2).x + 10, pos(k->floor_dust2).y - 70});
    move({pos(k->floor_dust2).x + 10, pos(k->floor_dust2).y - 70});
    EXPECT_EQ(k->tool5_ready, 2);
    EXPECT_EQ(k->tool5_held, 2);
    EXPECT_TRUE(panel()->panel_open) << "the clean kitchen fans the settings out";
    EXPECT_EQ(k->tool5_down->runningActionCount(), 0u) << "the spin ends";
    for (engine::Sprite* part : {k->tool5_up, k->tool5_down, k->tool5_tip})
        EXPECT_EQ(pos(part), (Vec2{1200, 384})) << part->name();
    EXPECT_EQ(bursts, 40 + 2) << "no burst for the task itself";
    up({0, 0});
    wait(1.5);
    move({500, 400}, 5);
    EXPECT_EQ(pos(k->tool5_up), (Vec2{1200, 384})) << "nothing follows the finger any more";
}

// ---------------------------------------------------------------- the scrubbing loop
// The loop starts on the first rub after a pick or a finished spot; it
// stops when the finger lifts, and the next rub starts it again.
TEST_F(Kitchen, TheScrubbingLoopPlaysOnThroughALiftedFingerUntilASpotIsDone) {
    reach(2);
    down(kRubPoints[1].at);
    EXPECT_EQ(loops(), 0u);
    move(kRubPoints[1].at, 10);
    EXPECT_EQ(loops(), 1u) << "once, not once a move";
    EXPECT_EQ(k->brush_sound_state, 2);
    size_t calls = audio.calls.size();
    up(kRubPoints[1].at);
    EXPECT_EQ(audio.calls.size(), calls) << "lifting the finger stops nothing";
    EXPECT_EQ(k->tool1_held, 1) << "the tool stays in hand";

    // The next stroke starts on the tool in hand, which takes it up again
    // and re-arms the latch: the loop starts afresh, the old one stopped.
    rub(kRubPoints[1].at, 10);
    EXPECT_EQ(loops(), 2u);
    EXPECT_EQ(calls_after_stop_all(), 1u);
    EXPECT_EQ(k->box_bubble2->opacity(), 40) << "the release lost no progress";
}

// Leaving with the loop playing stops it: it does not follow the child out.
TEST_F(Kitchen, LeavingMidRubStopsTheScrubbingLoop) {
    reach(2);
    down(kRubPoints[0].at);
    move(kRubPoints[0].at, 5);
    ASSERT_EQ(loops(), 1u);
    unsigned loop_id = 0;
    for (size_t i = 0, n = 0; i < audio.calls.size(); ++i) {
        if (audio.calls[i].op != "play") continue;
        ++n;
        if (audio.calls[i].file == "brush_fome.mp3") loop_id = static_cast<unsigned>(n);
    }
    size_t before = audio.calls.size();
    key();
    bool stopped = false;
    for (size_t i = before; i < audio.calls.size(); ++i) {
        const auto& c = audio.calls[i];
        stopped |= (c.op == "stop" && c.value == static_cast<float>(loop_id)) || c.op == "stop_all";
    }
    size_t at_leave = audio.calls.size();
    EXPECT_TRUE(stopped);
    EXPECT_EQ(screenName(), "LevelScreen");
    up(kRubPoints[0].at);
    wait(1.5);
    for (size_t i = at_leave; i < audio.calls.size(); ++i) EXPECT_NE(audio.calls[i].file, "brush_fome.mp3");
}

// ---------------------------------------------------------------- leaving at any moment
struct Moment {
    const char* name;
    int step;   // how far the level has got
};
void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }
class KitchenLeave : public Kitchen, public ::testing::WithParamInterface<Moment> {};

TEST_P(KitchenLeave, TheBackKeyLeavesSafely) {
    switch (GetParam().step) {
        case 0: tap(at(k->sink_hotspot)); break;                               // the close-up pending
        case 1: openCloseUp(); break;                                           // the valve not armed
        case 2: closeValve(); down(at(k->new_pipe)); move({400, 400}); break;   // pipe in hand
        case 3: fitPipe(); tap({500, 600}); wait(1.0); break;                   // the close-up closing
        case 4: reach(6); scrub(k->floor_dust1, 20); break;                     // the scrubber spinning
    }
    wait(0.75);   // any burst's lock is over
    key();
    EXPECT_EQ(screenName(), "LevelScreen");
    EXPECT_EQ(setting_panel_KC, nullptr) << "the panel pointer goes with the level";
    wait(3.5);    // the level's timers would have fired by now
    EXPECT_EQ(screenName(), "LevelScreen");
    EXPECT_TRUE(inputOn());
}

INSTANTIATE_TEST_SUITE_P(Moments, KitchenLeave,
                         ::testing::Values(Moment{"SinkTapped", 0}, Moment{"CloseUpOpen", 1},
                                           Moment{"PipeInHand", 2}, Moment{"CloseUpClosing", 3},
                                           Moment{"Scrubbing", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
