// The bathroom played through the engine, one touch event a frame, as a
// child would trip over its rules: the room as built, the rub counts, a tool
// kept in hand through a lifted finger, one close-up at a time, a finished
// close-up staying shut, and the decorating layer on top.
//
// Touches land on a node's own position, which lies inside its box whatever
// the size of the art; a tool's rub lands its hidden tip on the dirt.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "levels/bathroom/Bathroom_cleaning.h"
#include "levels/bathroom/Bathroom_decoration.h"
#include "menus/Setting_Playarea.h"
#include "shell/GameState.h"
#include "shell/LevelPanel.h"
#include "shell/Navigation.h"
#include "tests/support/PlayFixture.h"

namespace {

using engine::Vec2;

// A touch that starts on nothing at all: above the tool tray, right of
// every decorating button.
constexpr Vec2 kNowhere{980, 740};

class Bathroom : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        b = start<Bathroom_cleaning>();
        ASSERT_NE(b, nullptr);
        wait(1.1);   // the bin has risen
    }

    size_t stops() const { return calls("stop_all"); }
    size_t loops(const char* file = "brush_fome.mp3") const { return plays(file, true); }

    // A stroke of the tool in hand that starts on nothing: `moves` moves
    // with the tool's hidden tip (`tip` from the finger) held on `dirt`.
    void stroke(const engine::Node* dirt, Vec2 tip, int moves) { drag(kNowhere, at(dirt) - tip, moves); }
    void pick(const engine::Node* tool) { tap(at(tool)); }

    // ------------------------------------------------------------ the room, played
    void dropAllRubbish() {
        for (int i = 1; i <= 5; ++i) {
            drag(at(b->rubbish[i]), at(b->dustbin_mouth));
            wait(0.8);   // the burst's input lock
        }
        wait(3.1);   // the tray brings the web brush
    }
    void clearWebs() {
        dropAllRubbish();
        pick(b->web_brush);
        stroke(b->web_1, {0, 170}, 156);
        wait(0.8);
        stroke(b->web_2, {0, 170}, 156);
        wait(3.1);
    }
    void clearRoom() {
        clearWebs();
        pick(b->water_tool);
        stroke(b->puddle_1, {0, -150}, 156);
        wait(0.8);
        stroke(b->puddle_2, {0, -150}, 156);
        wait(3.1);
        pick(b->vacuum);
        stroke(b->carpet_dust, {0, -100}, 156);
        wait(3.1);
        pick(b->bath_cleaner);
        stroke(b->bath_area_dust, {0, 0}, 156);
        wait(3.1);
        pick(b->wall_cleaner);
        stroke(b->wall_dust_1, {-10, 120}, 156);
        wait(0.8);
        stroke(b->wall_dust_2, {-10, 120}, 156);
        wait(0.8);
    }
    void open(const engine::Node* fixture) {
        tap(at(fixture));
        wait(1.1);   // 0.5 s to open, 0.5 s to grow, the tray slides in
    }
    void cleanMirror() {
        open(b->mirror);
        pick(b->panel_towel);
        stroke(b->mirror_view_dust1, {0, 0}, 156);
        wait(1.0);
    }
    void cleanWashbasin() {
        open(b->washbasin);
        pick(b->basin_tool1);
        restOfWashbasin();
    }
    // From the soap in hand to the clean basin.
    void restOfWashbasin() {
        stroke(b->basin_liquid1, {50, 0}, 1);
        stroke(b->basin_liquid2, {50, 0}, 1);
        wait(0.6);
        stroke(b->basin_liquid2, {50, 0}, 1);   // both soaps in: the soap goes back
        wait(0.6);
        pick(b->basin_tool2);
        stroke(b->basin_bubble, {0, 0}, 100);
        wait(0.8);
        pick(b->basin_tool3);
        stroke(b->basin_bubble, {-20, 30}, 156);
        wait(1.5);
    }
    void cleanBathtub() {
        open(b->bathtub);
        pick(b->tub_tool1);
        restOfBathtub();
    }
    // From the soap in hand to the rinsed tub.
    void restOfBathtub() {
        stroke(b->tub_liquid, {50, 0}, 100);
        wait(0.8);
        pick(b->tub_tool2);
        stroke(b->tub_bubble, {0, 0}, 100);
        wait(0.8);
        tap(at(b->tub_tap));
        wait(4.6);
    }
    void cleanToilet() {
        toiletToTheCloth();
        wipeTheSeat(103);
    }
    // The toilet from its close-up to the cloth in hand.
    void toiletToTheCloth() {
        open(b->toilet);
        pick(b->toilet_tool1);
        soapTheBowl();
        pick(b->toilet_tool2);
        stroke(b->down_bubble, {-50, -50}, 100);
        wait(0.8);
        tap(at(b->flash));
        wait(5.4);   // the flush, the seat's tools and their burst's lock
        pick(b->toilet_tool3);
        stroke(b->up_liquid, {50, 0}, 100);
        wait(0.8);
        pick(b->toilet_tool4);
    }
    // The cloth in hand: `moves` wiping moves (103 clear the seat).
    void wipeTheSeat(int moves) {
        stroke(b->up_liquid, {0, 0}, moves);
        wait(1.0);
    }
    // The bowl's soap in hand, poured in.
    void soapTheBowl() {
        stroke(b->down_liquid, {50, 0}, 100);
        wait(0.8);
    }

    Bathroom_cleaning* b = nullptr;
};

// ---------------------------------------------------------------- the room as built
TEST_F(Bathroom, TheRoomIsBuiltInTableOrderWithItsZOrdersAndPanel) {
    const std::vector<std::string> rows = {
        "bg", "bath_area_kit", "bath_area", "bath_area_dust", "mirror", "mirror_dust2", "mirror_dust1",
        "washbasin", "washbasin_water_dust", "napkin_stand", "cupboard", "bathtub", "bathtub_kit",
        "bathtub_dust", "toilet", "toilet_dust", "toilet_water_dust", "carpet", "carpet_dust", "puddle_1",
        "puddle_2", "dustbin", "dustbin_mouth", "rubbish_1", "rubbish_2", "rubbish_3", "rubbish_4", "rubbish_5",
        "dustbin_lid", "web_1", "web_2", "wall_dust_1", "wall_dust_2", "side_panel", "web_brush_tip",
        "web_brush", "water_tool_tip", "water_tool"};
    const std::vector<std::string> above = {
        "vacuum_tip", "vacuum", "bath_cleaner", "wall_cleaner_tip", "wall_cleaner", "hint_pointer",
        "mirror_pointer", "bathtub_pointer", "toilet_pointer", "washbasin_pointer", "mirror_view"};
    const std::vector<std::string> views = {"washbasin_view", "bathtub_view", "toilet_view"};
    std::vector<std::string> z0, z2, z3;
    for (const engine::Node* n : b->children()) {
        if (n->localZOrder() == 0) z0.push_back(n->name());
        if (n->localZOrder() == 2) z2.push_back(n->name());
        if (n->localZOrder() == 3) z3.push_back(n->name());
    }
    EXPECT_EQ(z0, rows);
    EXPECT_EQ(z2, above);
    EXPECT_EQ(z3, views);
    EXPECT_EQ(b->children().back(), setting_panel_BC);
    EXPECT_EQ(setting_panel_BC->localZOrder(), 100);
    EXPECT_EQ(setting_panel_BC->position(), (Vec2{-890, 0}));
    EXPECT_EQ(setting_panel_open_mode, 1);

    EXPECT_EQ(at(b->dustbin), (Vec2{356, 212}));
    EXPECT_EQ(at(b->dustbin_lid), (Vec2{356, 212}));
    EXPECT_EQ(at(b->dustbin_mouth), (Vec2{374, 240}));
    EXPECT_FALSE(b->dustbin_mouth->isVisible());
    for (const engine::Sprite* tip : {b->web_brush_tip, b->water_tool_tip, b->vacuum_tip, b->wall_cleaner_tip})
        EXPECT_FALSE(tip->isVisible()) << tip->name();
    EXPECT_FLOAT_EQ(b->vacuum->scaleX(), 0.4f);
    EXPECT_EQ(b->rubbish[5]->image(), "Bathroom_kachro4.png");
    for (engine::LayerColor* v : {b->mirror_view, b->washbasin_view, b->bathtub_view, b->toilet_view}) {
        EXPECT_EQ(v->scaleX(), 0) << v->name();
        EXPECT_EQ(v->position(), (Vec2{0, 0}));
        EXPECT_EQ(v->opacity(), 0);
        EXPECT_TRUE(v->children().empty()) << "a view is filled when it opens";
    }
    EXPECT_EQ(b->view_mode, 1);
}

// ---------------------------------------------------------------- rubbing
// From full, a dirt is gone on the 156th rubbing move: 155 leave it at 100.
TEST_F(Bathroom, EveryRoomDirtIsGoneOnTheHundredAndFiftySixthMove) {
    dropAllRubbish();
    struct Case {
        engine::Sprite* tool;
        engine::Sprite* dirt;
        Vec2 tip;
        float wait_after;
    };
    for (Case c : {Case{b->web_brush, b->web_1, {0, 170}, 0.8f}, Case{b->web_brush, b->web_2, {0, 170}, 3.1f},
                   Case{b->water_tool, b->puddle_1, {0, -150}, 0.8f},
                   Case{b->water_tool, b->puddle_2, {0, -150}, 3.1f},
                   Case{b->vacuum, b->carpet_dust, {0, -100}, 3.1f},
                   Case{b->bath_cleaner, b->bath_area_dust, {0, 0}, 3.1f},
                   Case{b->wall_cleaner, b->wall_dust_1, {-10, 120}, 0.8f},
                   Case{b->wall_cleaner, b->wall_dust_2, {-10, 120}, 0.8f}}) {
        SCOPED_TRACE(c.dirt->name());
        pick(c.tool);
        Vec2 p = at(c.dirt) - c.tip;
        down(kNowhere);
        move(p, 155);
        EXPECT_EQ(c.dirt->opacity(), 100);
        int before = bursts;
        move(p);
        EXPECT_EQ(c.dirt->opacity() == 0 || c.dirt->opacity() == 10, true);
        EXPECT_GE(bursts - before, 1);
        up(p);
        wait(c.wait_after);
    }
    EXPECT_EQ(b->wall_cleaner_held, 2);
    EXPECT_EQ(b->mirror_ready + b->washbasin_ready + b->bathtub_ready + b->toilet_ready, 4);
}

// Lifting the finger keeps the tool in hand and its scrubbing sounding:
// the next drag from anywhere brings it back, with no new loop and no stop.
TEST_F(Bathroom, ALiftedFingerKeepsTheToolAndItsLoop) {
    dropAllRubbish();
    pick(b->web_brush);
    stroke(b->web_1, {0, 170}, 60);
    EXPECT_EQ(loops(), 1u);
    size_t stops_then = stops();
    EXPECT_EQ(b->web_brush_held, 1);
    Vec2 left = at(b->web_brush);

    wait(2);
    EXPECT_EQ(at(b->web_brush), left) << "a tool let go stays where it is";
    down(kNowhere);
    move({600, 300});
    EXPECT_EQ(at(b->web_brush), (Vec2{600, 300})) << "and comes back to the finger";
    up({600, 300});
    stroke(b->web_1, {0, 170}, 95);
    EXPECT_EQ(stops(), stops_then) << "nothing stopped the loop";
    EXPECT_EQ(loops(), 1u) << "and it was never started again";
    EXPECT_EQ(b->web_1->opacity(), 100);

    stroke(b->web_1, {0, 170}, 1);
    EXPECT_EQ(b->web_1->opacity(), 0);
    EXPECT_EQ(stops(), stops_then + 1) << "the finish stops it";
}

// The bin takes a piece as it touches the mouth; the stage runs once and
// then the pieces are out of play.
TEST_F(Bathroom, TheRubbishStageEndsOnceAndItsPiecesAreOutOfPlay) {
    drag(at(b->rubbish[2]), {700, 500});
    EXPECT_EQ(at(b->rubbish[2]), (Vec2{574, 200})) << "a missed piece goes home";
    EXPECT_EQ(plays("ohono.mp3") + plays("TryAgain.mp3"), 1u);
    EXPECT_EQ(b->rubbish_state[2], 1);

    dropAllRubbish();
    EXPECT_EQ(plays("chack.mp3"), 5u);
    EXPECT_EQ(b->rubbish[1]->tag(), 5);
    EXPECT_EQ(b->web_brush_ready, 1);
    EXPECT_EQ(at(b->web_brush), (Vec2{933, 383}));
    EXPECT_EQ(at(b->side_panel), (Vec2{933, 383}));
    EXPECT_EQ(at(b->dustbin), (Vec2{356, -320}));

    // A piece still in reach is not picked up again.
    b->rubbish[1]->stopAllActions();
    b->rubbish[1]->setPosition(700, 500);
    size_t taps = plays("Tap.mp3");
    drag({700, 500}, {374, 240});
    EXPECT_EQ(plays("Tap.mp3"), taps);
    EXPECT_EQ(b->rubbish[1]->tag(), 5);
}

// ---------------------------------------------------------------- the close-ups
// Two fixture taps in a row: the first wins, and the second view neither
// opens nor is filled, so its hidden tools cannot answer under the first.
TEST_F(Bathroom, OneCloseUpAtATime) {
    clearRoom();
    tap(at(b->mirror));
    wait(0.2);
    tap(at(b->washbasin));
    wait(1.2);
    EXPECT_EQ(b->mirror_view->scaleX(), 1.0f);
    EXPECT_EQ(b->washbasin_view->scaleX(), 0.0f);
    EXPECT_TRUE(b->washbasin_view->children().empty());
    EXPECT_EQ(b->basin_tool1_ready, 0);
    EXPECT_EQ(b->view_mode, 2);

    // The towel cleans the mirror; the view shuts and the room's mirror is clean.
    pick(b->panel_towel);
    EXPECT_EQ(at(b->towel), (Vec2{933, 384}));
    stroke(b->mirror_view_dust1, {0, 0}, 156);
    EXPECT_EQ(b->mirror_view_dust2->opacity(), 0);
    EXPECT_EQ(b->mirror_ready, 2);
    EXPECT_EQ(b->view_mode, 1);
    EXPECT_EQ(at(b->mirror_dust1), (Vec2{2000, 2000}));
    EXPECT_EQ(at(b->mirror_pointer), (Vec2{2000, 2000}));
    EXPECT_EQ(b->mirror_pointer->runningActionCount(), 0u);
    wait(1.0);
    EXPECT_EQ(b->mirror_view->scaleX(), 0.0f);
}

TEST_F(Bathroom, AFinishedCloseUpStaysShut) {
    clearRoom();
    cleanMirror();
    ASSERT_EQ(b->mirror_ready, 2);
    size_t children = b->mirror_view->children().size();
    tap(at(b->mirror));
    wait(1.2);
    EXPECT_EQ(b->mirror_view->scaleX(), 0.0f);
    EXPECT_EQ(b->view_mode, 1);
    EXPECT_EQ(b->towel_ready, 2);
    EXPECT_EQ(b->mirror_view->children().size(), children) << "nothing made twice";
    // The other fixtures still open.
    open(b->washbasin);
    EXPECT_EQ(b->washbasin_view->scaleX(), 1.0f);
}

// The washbasin in three steps: the soap grows in, the scrubber fills the
// foam in 100 moves, the shower rinses it in 156 with its own loop.
TEST_F(Bathroom, TheWashbasinIsSoapedScrubbedAndShowered) {
    clearRoom();
    open(b->washbasin);
    ASSERT_NE(b->shower_particle, nullptr);
    EXPECT_EQ(b->shower_particle->name(), "shower_particle");
    EXPECT_EQ(b->shower_particle->parent(), b->washbasin_view);
    EXPECT_EQ(b->basin_tool1->parent(), b->washbasin_view);
    EXPECT_EQ(at(b->basin_tool1), (Vec2{950, 505}));

    const int room_bursts = bursts;
    pick(b->basin_tool1);
    EXPECT_EQ(b->basin_tool1->rotation(), 90);
    stroke(b->basin_liquid1, {50, 0}, 1);
    stroke(b->basin_liquid2, {50, 0}, 1);
    EXPECT_EQ(b->basin_tool1_held, 1) << "the soap has not grown in yet";
    wait(0.6);
    EXPECT_EQ(b->basin_tool1_held, 1) << "a finger held still ends nothing";
    stroke(b->basin_liquid2, {50, 0}, 1);
    EXPECT_EQ(b->basin_tool1_held, 2);
    EXPECT_EQ(b->basin_tool2_ready, 1);
    EXPECT_EQ(bursts, room_bursts) << "no burst for the soap";

    wait(0.6);
    pick(b->basin_tool2);
    stroke(b->basin_bubble, {0, 0}, 99);
    EXPECT_EQ(b->basin_bubble->opacity(), 198);
    stroke(b->basin_bubble, {0, 0}, 1);
    EXPECT_EQ(b->basin_bubble->opacity(), 255);
    EXPECT_EQ(b->basin_liquid1->scaleX(), 0.0f);
    EXPECT_EQ(bursts, room_bursts + 1);
    wait(0.8);

    pick(b->basin_tool3);
    Vec2 before = at(b->shower_particle);
    stroke(b->basin_bubble, {-20, 30}, 155);
    EXPECT_EQ(loops("shower.mp3"), 1u);
    EXPECT_NE(at(b->shower_particle), before) << "the water follows the shower head";
    EXPECT_EQ(b->basin_bubble->opacity(), 100);
    stroke(b->basin_bubble, {-20, 30}, 1);
    EXPECT_EQ(b->basin_dust1->opacity(), 0);
    EXPECT_EQ(b->washbasin_ready, 2);
    EXPECT_EQ(b->view_mode, 1);
    EXPECT_EQ(at(b->washbasin_water_dust), (Vec2{2000, 2000}));
    wait(1.1);
    EXPECT_EQ(b->washbasin_view->scaleX(), 0.0f);
}

// A second visit starts from the beginning: the first one kept nothing.
TEST_F(Bathroom, ASecondVisitStartsFresh) {
    clearWebs();
    key();   // back to the level screen
    wait(1.2);
    ASSERT_EQ(screenName(), "LevelScreen");
    engine::Scene* again = createLevelScene(3);
    ASSERT_NE(again, nullptr);
    engine::director().replaceScene(again);
    wait(0.1);
    screen = again->children().front();
    b = dynamic_cast<Bathroom_cleaning*>(screen);
    ASSERT_NE(b, nullptr);
    wait(1.1);
    EXPECT_EQ(b->web_1->opacity(), 255);
    EXPECT_EQ(b->web_brush_ready, 0);
    EXPECT_EQ(b->rubbish[1]->tag(), engine::Node::kNoTag);
    EXPECT_EQ(at(b->web_brush), (Vec2{1200, 383}));
    EXPECT_EQ(b->mirror_view->scaleX(), 0.0f);
}

// ---------------------------------------------------------------- the bathtub and the toilet
// The hand shows the tap above the close-up; the tap rinses the tub, the
// room answers again at once, but no close-up opens under the rinsing one.
TEST_F(Bathroom, TheTapRinsesTheTubAndTheNextCloseUpWaitsForItToShut) {
    clearRoom();
    open(b->bathtub);
    EXPECT_EQ(b->tub_tool1->parent(), b->bathtub_view);
    EXPECT_EQ(at(b->tub_tool1), (Vec2{950, 450}));
    EXPECT_EQ(at(b->tub_tool2), (Vec2{950, 250}));
    EXPECT_EQ(b->tub_water_stream->anchorPoint(), (Vec2{0.5f, 1.0f}));
    pick(b->tub_tool1);
    stroke(b->tub_liquid, {50, 0}, 99);
    EXPECT_EQ(b->tub_tool1_held, 1);
    stroke(b->tub_liquid, {50, 0}, 1);
    EXPECT_EQ(b->tub_tool2_ready, 1) << "100 moves fill the soap";
    wait(0.8);
    pick(b->tub_tool2);
    stroke(b->tub_bubble, {0, 0}, 100);
    EXPECT_EQ(b->tub_tap_ready, 1);
    EXPECT_EQ(b->hint_pointer->localZOrder(), 10) << "the hand is drawn above the close-ups";
    wait(1.2);
    Vec2 hand = at(b->hint_pointer), spout = at(b->tub_tap);
    EXPECT_EQ(hand.x, spout.x) << "it bobs over the tap";
    EXPECT_LE(hand.y, spout.y);
    EXPECT_GE(hand.y, spout.y - 30);

    tap(at(b->tub_tap));
    EXPECT_EQ(b->view_mode, 1);
    EXPECT_EQ(b->bathtub_ready, 2);
    EXPECT_EQ(at(b->hint_pointer), (Vec2{2000, 2000}));
    EXPECT_EQ(at(b->bathtub_dust), (Vec2{2000, 2000}));
    wait(1.0);
    tap(at(b->mirror));
    wait(1.2);
    EXPECT_EQ(b->mirror_view->scaleX(), 0.0f) << "not under the rinsing tub";
    EXPECT_TRUE(b->mirror_view->children().empty());
    wait(2.5);
    EXPECT_EQ(b->bathtub_view->scaleX(), 0.0f);
    EXPECT_EQ(b->tub_bubble->scaleX(), 0.0f);
    open(b->mirror);
    EXPECT_EQ(b->mirror_view->scaleX(), 1.0f) << "once it has shut the mirror opens";
}

TEST_F(Bathroom, TheToiletFlushesSwapsItsToolsAndIsWipedClean) {
    clearRoom();
    open(b->toilet);
    EXPECT_EQ(b->flash->rotation(), 30);
    pick(b->toilet_tool1);
    stroke(b->down_liquid, {50, 0}, 100);
    wait(0.8);
    pick(b->toilet_tool2);
    stroke(b->down_bubble, {-50, -50}, 100);
    EXPECT_EQ(b->flash_ready, 1);
    wait(0.8);

    tap(at(b->flash));
    EXPECT_EQ(b->flash->rotation(), 0);
    wait(0.55);
    EXPECT_FALSE(b->down_water1->isVisible());
    EXPECT_TRUE(b->down_water2->isVisible());
    wait(0.5);
    EXPECT_TRUE(b->down_water1->isVisible()) << "the two frames take turns";
    int before = bursts;
    wait(3.5);
    EXPECT_EQ(bursts - before, 1) << "the swap's burst";
    EXPECT_EQ(b->toilet_tool3_ready, 1);
    wait(0.6);
    EXPECT_EQ(at(b->toilet_tool1).x, 9500);
    EXPECT_EQ(at(b->toilet_tool2_tip).x, 9500);
    EXPECT_EQ(at(b->toilet_tool3), (Vec2{950, 450}));
    EXPECT_EQ(at(b->toilet_tool4), (Vec2{950, 250}));
    EXPECT_EQ(b->down_bubble->scaleX(), 0.0f);

    wait(0.2);
    pick(b->toilet_tool3);
    stroke(b->up_liquid, {50, 0}, 100);
    EXPECT_EQ(b->toilet_tool4_ready, 1);
    wait(0.8);
    pick(b->toilet_tool4);
    stroke(b->up_liquid, {0, 0}, 102);
    EXPECT_EQ(b->up_liquid->opacity(), 51);
    stroke(b->up_liquid, {0, 0}, 1);
    for (const engine::Sprite* d : {b->up_liquid, b->up_dust1, b->up_dust2, b->up_dust3})
        EXPECT_EQ(d->opacity(), 0) << d->name();
    EXPECT_EQ(b->toilet_ready, 2) << "done on the wiping move";
    EXPECT_EQ(b->view_mode, 1);
    EXPECT_EQ(at(b->toilet_water_dust), (Vec2{2000, 2000}));
}

// A close-up's tool taken while its tray still slides in stays where it was
// taken, tip and all, and follows the finger from there: the slide no
// longer pulls it away. The touch lands on the tool's place in its view
// (the view grows as the tray slides, so that is where the rules look).
TEST_F(Bathroom, ACloseUpToolTakenMidSlideStaysInTheHand) {
    clearRoom();
    struct Case {
        const engine::Node* fixture;
        engine::Sprite* Bathroom_cleaning::*tool;
        engine::Sprite* Bathroom_cleaning::*tip;
        int Bathroom_cleaning::*held;
        std::function<void()> finish;
    };
    for (const Case& c : {Case{b->washbasin, &Bathroom_cleaning::basin_tool1, &Bathroom_cleaning::basin_tool1_tip,
                        &Bathroom_cleaning::basin_tool1_held, [this] { restOfWashbasin(); }},
                   Case{b->bathtub, &Bathroom_cleaning::tub_tool1, &Bathroom_cleaning::tub_tool1_tip,
                        &Bathroom_cleaning::tub_tool1_held, [this] { restOfBathtub(); }},
                   Case{b->toilet, &Bathroom_cleaning::toilet_tool1, &Bathroom_cleaning::toilet_tool1_tip,
                        &Bathroom_cleaning::toilet_tool1_held, [this] { soapTheBowl(); }}}) {
        SCOPED_TRACE(c.fixture->name());
        tap(at(c.fixture));
        wait(0.5 + 0.25);   // the view opened a quarter of a second ago
        engine::Sprite* tool = b->*c.tool;
        engine::Sprite* tip = b->*c.tip;
        ASSERT_NE(tool, nullptr);
        tap(tool->position());
        EXPECT_EQ(b->*c.held, 1);
        const Vec2 taken = tool->position();
        EXPECT_GT(taken.x, 1100) << "taken on its way in";
        wait(0.6);
        EXPECT_EQ(tool->position(), taken) << "not pulled on to the tray";
        EXPECT_EQ(tool->runningActionCount(), 0u);
        EXPECT_EQ(tip->runningActionCount(), 0u);
        down(kNowhere);
        move({600, 300});
        EXPECT_EQ(tool->position(), (Vec2{600, 300}));
        up({600, 300});
        c.finish();
    }
}

// ---------------------------------------------------------------- the decorating layer
class BathroomDecorated : public Bathroom {
protected:
    void cleanAll() {
        clearRoom();
        cleanMirror();
        cleanWashbasin();
        cleanBathtub();
        cleanToilet();
        wait(1.2);   // the buttons drop in
    }
    size_t decorations() const {
        size_t n = 0;
        for (const engine::Node* c : b->children()) n += c->name() == "Bathroom_decoration";
        return n;
    }
    Bathroom_decoration* d() const { return b->decoration; }
};

TEST_F(BathroomDecorated, TheLayerIsMadeOnceWhateverTheTouches) {
    cleanAll();
    ASSERT_NE(d(), nullptr);
    EXPECT_EQ(decorations(), 1u);
    EXPECT_EQ(d()->parent(), b);
    EXPECT_EQ(d()->localZOrder(), 5000);
    for (int k = 0; k < 12; ++k) {
        down({100.0f + 60 * k, 300});
        move({900, 500}, 3);
        move({200, 150}, 3);
        up({200, 150});
        wait(0.1);
    }
    EXPECT_EQ(decorations(), 1u);
    EXPECT_EQ(plays("Particle_sound.mp3"), 0u) << "no button was under those touches";

    std::vector<std::string> names;
    for (const engine::Node* c : d()->children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"bg", "shower", "commode", "carpet", "mirror", "washbasin", "bathtub",
                                               "buttons_1", "buttons_2", "buttons_3", "buttons_4", "buttons_5",
                                               "buttons_6", "Setting_Playarea"}));
    EXPECT_FLOAT_EQ(d()->bg->scaleY(), 1.2f);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(at(d()->buttons[i]), (Vec2{150.0f * i, 700})) << i;
    EXPECT_EQ(setting_panel_BD, d()->childByName("Setting_Playarea"));
    EXPECT_EQ(setting_panel_BD->position(), (Vec2{0, -720}));
    EXPECT_EQ(setting_panel_open_mode, 2);
}

// Under the layer only its own fan answers; the room's stays silent.
TEST_F(BathroomDecorated, OnlyTheDecoratingFanAnswers) {
    cleanAll();
    size_t taps = plays("Tap.mp3");
    tap({60, 710});   // the room's fan button, under the layer
    EXPECT_EQ(plays("Tap.mp3"), taps);
    wait(1.1);
    tap({950, 20});   // the upper half of the layer's own button
    EXPECT_EQ(plays("Tap.mp3"), taps + 1);
}

// The room's settings button pressed in the second before the last wipe:
// its fan had opened, and its own re-enable a second later would have woken
// its buttons under the layer. It folds back and stays deaf instead; the
// layer's fan still answers.
TEST_F(BathroomDecorated, TheRoomsFanPressedJustBeforeTheLastWipeStaysShutUnderTheLayer) {
    clearRoom();
    cleanMirror();
    cleanWashbasin();
    cleanBathtub();
    toiletToTheCloth();
    stroke(b->up_liquid, {0, 0}, 60);

    auto* fan = dynamic_cast<Setting_Playarea*>(setting_panel_BC);
    ASSERT_NE(fan, nullptr);
    tap({60, 710});
    ASSERT_TRUE(fan->panel_open) << "the room's fan opened";
    wipeTheSeat(43);   // clean on the 43rd move, well inside the fan's second
    ASSERT_NE(d(), nullptr);
    wait(1.5);         // past the press's one-second re-enable

    EXPECT_FALSE(fan->panel_open);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_FALSE(fan->button_menus[k]->isEnabled()) << k;
        EXPECT_EQ(fan->button_menus[k]->position(), fan->button_menus[1]->position()) << "folded " << k;
    }
    size_t taps = plays("Tap.mp3");
    logs.clear();
    for (Vec2 p : {Vec2{60, 710}, Vec2{60, 570}, Vec2{60, 430}, Vec2{60, 290}, Vec2{60, 150}}) {
        tap(p);
        wait(1.1);
    }
    EXPECT_EQ(plays("Tap.mp3"), taps);
    EXPECT_EQ(screenName(), "Bathroom_cleaning");
    EXPECT_EQ(logged("Android full screen called") + logged("More_games") + logged("SHARE IT"), 0u);
    fan->pressSettings();
    EXPECT_FALSE(fan->panel_open) << "nor does the room open it itself";
    EXPECT_EQ(plays("Tap.mp3"), taps);

    tap({950, 20});   // the layer's own fan
    EXPECT_EQ(plays("Tap.mp3"), taps + 1);
}

// One back key: one scene change, one level-screen advert.
TEST_F(BathroomDecorated, OneBackKeyLeavesOnce) {
    cleanAll();
    logs.clear();
    key();
    wait(1.2);
    EXPECT_EQ(screenName(), "LevelScreen");
    EXPECT_EQ(logged("Android full screen called"), 1u);
    EXPECT_EQ(logged("AppLovin_FullAd CALLED"), 0u);
}

// Each button turns its item: the first tap shows look 1 again, then 2 to 5,
// then 1; every accepted tap sparkles, bursts at its item and locks input
// for 0.8 s, which the burst's own 0.7 s does not shorten.
TEST_F(BathroomDecorated, EveryButtonGoesRoundItsLooks) {
    cleanAll();
    struct Item {
        engine::Sprite* sprite;
        const char* look;
    };
    const Item items[7] = {{},
                           {d()->carpet, "Bathroom_Decoration_carpet"},
                           {d()->mirror, "Bathroom_Decoration_mirror"},
                           {d()->shower, "Bathroom_Decoration_shower"},
                           {d()->washbasin, "Bathroom_Decoration_washbasian"},
                           {d()->bathtub, "Bathroom_Decoration_bathtub"},
                           {d()->commode, "Bathroom_Decoration_commot"}};
    for (int i = 1; i <= 6; ++i) {
        for (int look : {1, 2, 3, 4, 5, 1}) {
            int before = bursts;
            down(at(d()->buttons[i]));
            EXPECT_EQ(items[i].sprite->image(), std::string(items[i].look) + std::to_string(look) + ".png")
                << "button " << i;
            EXPECT_EQ(bursts - before, 1);
            up(at(d()->buttons[i]));
            wait(0.7);
            EXPECT_FALSE(inputOn()) << "still locked at 0.7 s";
            wait(0.1);
            EXPECT_TRUE(inputOn());
        }
    }
    EXPECT_EQ(plays("Particle_sound.mp3"), 36u);
}

// The advert counter is the house front's too: a full-screen advert when it
// stands at exactly 10; above that it climbs on and never asks again.
TEST_F(BathroomDecorated, TheAdvertCounterCarriesOverFromTheHouseFront) {
    cleanAll();
    struct Case {
        int left;
        std::vector<int> adverts;   // after each of four taps
    };
    for (Case c : {Case{9, {0, 1, 1, 1}}, Case{10, {1, 1, 1, 1}}, Case{11, {0, 0, 0, 0}}, Case{0, {0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.left);
        applovin_var = c.left;
        logs.clear();
        std::vector<int> seen;
        for (int k = 0; k < 4; ++k) {
            tap(at(d()->buttons[2]));
            wait(0.85);
            seen.push_back(static_cast<int>(logged("AppLovin_FullAd CALLED")));
        }
        EXPECT_EQ(seen, c.adverts);
    }
}

}  // namespace
