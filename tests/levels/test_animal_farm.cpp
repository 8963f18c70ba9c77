// The animal farm played through the engine, one touch event a frame, as a
// child would trip over its rules: the rubbish and the bin, the scoop and the
// droppings, the rub steps and their loop, a tool out of turn, the water show
// and its loop, the fruit order, the horse and the back key.
//
// Touches land on nodes' own positions, which lie inside their boxes
// whatever the size of the art.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "levels/animal_farm/Animal_Farm_Cleaning.h"
#include "menus/Setting_Playarea.h"
#include "shell/GameState.h"
#include "tests/support/PlayFixture.h"

namespace {

using engine::Vec2;

// Plays the yard from a fresh start for each test. The task helpers form a chain: binRubbish,
// binDroppings, clearCobwebs, clearDust, placeAll, toTheFruit and feed each call the one before,
// so a test calls just the furthest it needs; calling two would replay work on a yard that has
// moved on. The waits belong to the chain too, since a tool still sliding in is not yet where its
// tap should land.
class Farm : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        f = start<Animal_Farm_Cleaning>();
        ASSERT_NE(f, nullptr);
        wait(0.6);   // the bin has slid in
    }
    // The cast gives null when the global is null, as it is once the yard has been left, so call
    // this while the yard is up.
    Setting_Playarea* panel() const { return dynamic_cast<Setting_Playarea*>(setting_panel_Animal); }
    // A tool is held away from its tip, so the finger has to stop `dy` from the target: with 100
    // the tip 100 below the finger is on the node, and with -100 the tip is above the finger.
    static Vec2 off(const engine::Node* n, float dy) { return {n->position().x, n->position().y + dy}; }

    // Loops started and neither stopped by id nor by a stop of every effect.
    std::vector<std::string> loopsPlaying() const {
        // Replays the recorded audio calls. `files` and `ids` run in parallel, so whatever leaves
        // one must leave the other at the same index.
        std::vector<std::string> files;
        std::vector<unsigned> ids;
        unsigned id = 1;
        for (const auto& c : audio.calls) {
            if (c.op == "play") {
                if (c.loop) {
                    files.push_back(c.file);
                    ids.push_back(id);
                }
                // One-shot sounds use up an id as well. With a tap first and a loop second, the
                // loop is id 2, and a later stop with value 2 removes it; counting loops alone
                // would match the wrong sound.
                ++id;
            }
            // The lists are emptied but `id` runs on, so sounds started later keep their place in
            // the numbering.
            if (c.op == "stop_all") files.clear(), ids.clear();
            if (c.op == "stop")
                for (size_t i = 0; i < ids.size(); ++i)
                    if (ids[i] == static_cast<unsigned>(c.value)) ids.erase(ids.begin() + i), files.erase(files.begin() + i);
        }
        return files;
    }

    // ------------------------------------------------------------ the tasks, played
    void binPiece(engine::Sprite* piece) {
        drag(at(piece), at(f->dustbin_mouth));
        wait(0.8);   // the burst's input lock
    }
    // The fourth piece completes the rubbish task, and its end brings in the next tools, hence the
    // long wait after the loop.
    void binRubbish() {
        binPiece(f->nest);
        for (int i = 1; i <= 3; ++i) binPiece(f->grass[i]);
        wait(4.6);   // the scoop and the brush slide in
    }
    // The scoop, already in hand, from wherever it is: lifted with its tip on
    // the dropping, then with the dropping over the bin's mouth.
    void scoop(int i) {
        // Two separate strokes: the first ends with the tip on the dropping, the second starts
        // from that same finger position. The finger aims 100 above both targets because the tip
        // hangs 100 below it.
        drag({300, 450}, off(f->poo[i], 100), 4);
        drag(off(f->poo[i], 100), off(f->dustbin_mouth, 100), 4);
        wait(0.8);
    }
    // Picking up the scoop is what calls the bin back, so the wait after the tap must come before
    // the first dropping is carried over.
    void binDroppings() {
        binRubbish();
        tap(at(f->poo_tool));
        wait(0.6);   // the bin is back
        scoop(1);
        scoop(2);
        wait(4.6);
    }
    // A stroke of the tool in hand, the finger `dy` from the dirt, begun on
    // empty ground.
    void stroke(const engine::Node* dirt, float dy, int moves) { drag({850, 650}, off(dirt, dy), moves); }
    void rubClean(const engine::Node* dirt, float dy) {
        // A spot takes 156 intersecting moves to clear: a puddle is still unfinished after 155 and
        // done on the next, and a cobweb rubbed 20 and then 136 times ends at opacity 0.
        stroke(dirt, dy, 156);
        wait(0.8);
    }
    // The brush's tip is above the finger, so `dy` is negative here, unlike for the tools in
    // clearDust.
    void clearCobwebs() {
        binDroppings();
        tap(at(f->cobweb_tool));
        for (int i = 1; i <= 4; ++i) rubClean(f->cobweb[i], -100);
        wait(4.6);
    }
    // The tools work in a fixed order: water, broom, green, dust. Finishing one tool's spots
    // readies the next, so the waits sit between tools and not between two spots of the same tool.
    void clearDust() {
        clearCobwebs();
        tap(at(f->water_tool));
        rubClean(f->puddle_1, 100);
        rubClean(f->puddle_2, 100);
        wait(4.6);
        tap(at(f->broom));
        rubClean(f->dust[4], 100);
        wait(4.6);
        tap(at(f->green_tool));
        rubClean(f->dust[1], 50);
        wait(4.6);
        tap(at(f->dust_tool));
        rubClean(f->dust[2], 120);
        rubClean(f->dust[3], 100);
        wait(4.6);
    }
    // No wait follows the last object: the pipe can be tapped as soon as the fruit box is down.
    void placeAll() {
        clearDust();
        drag(at(f->bucket), at(f->bucket_shadow), 5);
        wait(4.6);
        drag(at(f->water_pipe), at(f->water_pipe_shadow), 5);
        wait(4.6);
        drag(at(f->fruit_box), at(f->fruit_box_shadow), 5);
    }
    void toTheFruit() {
        placeAll();
        tapNode("water_pipe");
        wait(10.2);   // the panel after 6 s, fruit 2 free 4 s later
    }
    void deliver(int k) { drag(at(f->fruit[k]), at(f->fruit_box_tip), 5); }
    // Fruits 2, 3, 6, 7 and 8 are accepted in this order alone; each becomes free when the one
    // before it is in. Fruits 1, 4 and 5 are not part of the round.
    void feed() {
        toTheFruit();
        for (int k : {2, 3, 6, 7, 8}) deliver(k);
    }

    // A plain pointer that keeps nothing alive: once the back key has left the yard, tests look at
    // the screen name, the audio and the globals, not at this.
    Animal_Farm_Cleaning* f = nullptr;
};

// ---------------------------------------------------------------- creation
TEST_F(Farm, TheYardIsBuiltInTableOrderUnderItsMemberNames) {
    // The comparison is of whole sequences, so both the grouping by z order and the order within a
    // group count. A node added to the yard has to be entered here at its exact place.
    const std::vector<std::string> z0 = {
        "bg", "window_1", "window_2", "upper_stand", "table", "water_tub", "pipe_water", "tub_water",
        "water_tub_upper", "stand", "dustbin", "nest_stand", "dust_1", "dust_2", "dust_3", "dust_4", "nest",
        "grass_1", "grass_2", "grass_3", "cobweb_1", "cobweb_2", "cobweb_3", "cobweb_4", "poo_1", "poo_2",
        "puddle_1", "puddle_2", "dustbin_mouth", "bucket_shadow", "water_pipe_shadow", "fruit_box_shadow"};
    const std::vector<std::string> z1 = {
        "side_panel", "poo_tool", "poo_tool_tip", "cobweb_tool", "cobweb_tool_tip", "water_tool", "water_tool_tip",
        "broom", "broom_tip", "green_tool", "green_tool_tip", "dust_tool", "dust_tool_tip", "bucket",
        "water_pipe", "fruit_box", "fruit_box_tip", "fruit_box_lid"};
    std::vector<std::string> names;
    for (const engine::Node* n : f->children()) names.push_back(n->name());
    std::vector<std::string> want = z0;
    want.insert(want.end(), z1.begin(), z1.end());
    for (const char* n : {"hint_pointer", "dustbin_lid", "Setting_Playarea"}) want.push_back(n);
    EXPECT_EQ(names, want);

    EXPECT_EQ(f->hint_pointer->localZOrder(), 2);
    EXPECT_EQ(f->dustbin_lid->localZOrder(), 11);
    EXPECT_EQ(f->childByName("Setting_Playarea")->localZOrder(), 100);
    EXPECT_EQ(f->childByName("Setting_Playarea"), setting_panel_Animal);
    // The tag later marks progress: 1 on a piece in the bin, 2 on the nest when the rubbish task
    // has run. A node built with a tag could pass for one already dealt with.
    for (const engine::Node* n : f->children()) EXPECT_EQ(n->tag(), engine::Node::kNoTag) << n->name();

    // The tips and the bin's mouth are invisible but still have positions, which the touches and
    // drops are measured against.
    std::set<std::string> hidden;
    for (const engine::Node* n : f->children())
        if (!n->isVisible()) hidden.insert(n->name());
    EXPECT_EQ(hidden, (std::set<std::string>{"pipe_water", "tub_water", "dustbin_mouth", "poo_tool_tip",
                                             "cobweb_tool_tip", "water_tool_tip", "broom_tip", "green_tool_tip",
                                             "dust_tool_tip", "fruit_box_tip"}));
    EXPECT_FLOAT_EQ(f->water_tool->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(f->broom->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(f->fruit_box->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(f->pipe_water->scaleY(), 1.1f);
    // These are places after the slide-in that SetUp waits for, while the side panel is still off
    // to the left.
    EXPECT_EQ(at(f->dustbin), (Vec2{140, 65}));
    EXPECT_EQ(at(f->dustbin_lid), (Vec2{140, 65}));
    EXPECT_EQ(at(f->side_panel), (Vec2{-418, 384}));
}

// ---------------------------------------------------------------- rubbish
TEST_F(Farm, AMissedPieceStaysSelectedAndADragFromAnywhereBinsItSilently) {
    Vec2 home = at(f->grass[2]);
    drag(home, {600, 600}, 3);
    EXPECT_EQ(at(f->grass[2]), home) << "a missed piece jumps home";
    EXPECT_EQ(missedDropVoices(), 1u);
    // State 1 is selected and 2 is in the bin. The missed piece keeps state 1, which is why the
    // next drag can move it from empty ground.
    EXPECT_EQ(f->grass_state[2], 1);
    EXPECT_EQ(at(f->hint_pointer), (Vec2{2000, 2000}));

    drag({700, 500}, at(f->dustbin_mouth), 3);
    EXPECT_EQ(f->grass_state[2], 2);
    EXPECT_EQ(f->grass[2]->tag(), 1);
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(plays("chack.mp3"), 0u) << "the drag began on no piece: the latch was used up";
    EXPECT_EQ(missedDropVoices(), 1u);
}

// A piece sits shrinking in the bin for two seconds; the tap a child gives
// it there must not take it out again, nor run the rubbish task twice.
TEST_F(Farm, APieceInTheBinCannotBeSelectedAgain) {
    binPiece(f->nest);
    for (int i = 1; i <= 2; ++i) binPiece(f->grass[i]);
    // A bare drag instead of binPiece, so that the checks run at once, before the burst's lock is
    // over.
    drag(at(f->grass[3]), at(f->dustbin_mouth));
    EXPECT_EQ(f->nest->tag(), 2) << "the rubbish task has run";
    wait(0.75);
    // Without this the test could pass for the wrong reason: a locked input would ignore the drag
    // as well. After 0.75 s the lock is over and the piece is still inside its two seconds in the
    // bin.
    ASSERT_TRUE(inputOn());
    size_t taps = plays("Tap.mp3");
    drag(at(f->grass[3]), {600, 600}, 3);
    EXPECT_EQ(plays("Tap.mp3"), taps);
    EXPECT_EQ(missedDropVoices(), 0u);
    EXPECT_EQ(f->grass_state[3], 2);
    EXPECT_EQ(f->grass[3]->tag(), 1);
    EXPECT_EQ(f->nest->tag(), 2);
    // One for the nest and one for each of the three tufts; a fifth would mean the last tuft was
    // binned twice.
    EXPECT_EQ(bursts, 4);
    wait(2);
    EXPECT_LT(f->grass[3]->position().y, -10000) << "sent away as usual";
}

// Touching a tuft stops the lying nest's pulse; a nest already in the bin
// keeps sinking and is sent away.
TEST_F(Farm, ATuftTouchedWhileTheNestSinksLeavesTheNestGoing) {
    binPiece(f->nest);
    // binPiece has waited 0.8 s by now, so the nest is partway through its shrinking when the tuft
    // is touched.
    drag(at(f->grass[1]), {600, 600}, 2);
    wait(2);
    EXPECT_LT(f->nest->position().y, -10000);
    EXPECT_FLOAT_EQ(f->nest->scaleX(), 0);
}

TEST_F(Farm, TheRubbishTaskBringsTheScoopAndSendsTheBinAway) {
    binRubbish();
    EXPECT_EQ(bursts, 4);
    EXPECT_EQ(f->poo_tool_ready, 1);
    EXPECT_EQ(at(f->side_panel), (Vec2{100, 384}));
    EXPECT_EQ(at(f->poo_tool), (Vec2{100, 500}));
    EXPECT_EQ(at(f->poo_tool_tip), (Vec2{100, 500}));
    EXPECT_EQ(at(f->cobweb_tool), (Vec2{100, 250}));
    EXPECT_EQ(at(f->dustbin), (Vec2{-418, 112}));
    EXPECT_EQ(at(f->dustbin_mouth), (Vec2{-418, 112}));

    // Out of turn: the brush does nothing.
    tap(at(f->cobweb_tool));
    EXPECT_EQ(f->cobweb_tool_held, 0);
    // One for each piece picked up earlier, the nest and three tufts; the tap on the brush added
    // none.
    EXPECT_EQ(plays("Tap.mp3"), 4u);

    tap(at(f->poo_tool));
    // The mouth is in place straight after the tap, while the bin itself needs the following wait
    // to slide in.
    EXPECT_EQ(at(f->dustbin_mouth), (Vec2{130, 130}));
    wait(0.6);
    EXPECT_EQ(at(f->dustbin), (Vec2{140, 65}));
    EXPECT_EQ(at(f->side_panel), (Vec2{-200, 384}));
    EXPECT_EQ(at(f->cobweb_tool), (Vec2{-200, 250}));
}

// ---------------------------------------------------------------- droppings
TEST_F(Farm, ADroppingInTheBinStaysThereAndBurstsOnce) {
    binRubbish();
    tap(at(f->poo_tool));
    wait(0.6);
    drag({300, 450}, off(f->poo[1], 100), 4);
    EXPECT_EQ(f->poo[1]->localZOrder(), 10) << "taken on at the lift";
    down(off(f->poo[1], 100));
    move({500, 500});
    // The finger is at y 500 and the tip 100 below it, so the dropping is at 400.
    EXPECT_EQ(at(f->poo[1]), (Vec2{500, 400})) << "it rides on the tip";
    up({500, 500});
    drag({500, 500}, off(f->dustbin_mouth, 100), 4);
    EXPECT_EQ(f->poo[1]->tag(), 1);
    // Four from the rubbish and one for this dropping.
    EXPECT_EQ(bursts, 5);
    // The dropping has to be at rest before its place is noted, or its own sinking would look like
    // the scoop moving it.
    wait(1.1);   // sunk into the bin
    Vec2 inside = at(f->poo[1]);

    // The next strokes of the scoop leave it in the bin.
    drag(off(f->dustbin_mouth, 100), off(f->poo[2], 100), 6);
    EXPECT_EQ(at(f->poo[1]), inside);
    drag(off(f->poo[2], 100), off(f->dustbin_mouth, 100), 6);
    EXPECT_EQ(bursts, 6) << "one burst per dropping";
    // Ready 2 marks the scoop's task as finished, and the brush gets 1 at the same moment, before
    // anything has slid in.
    EXPECT_EQ(f->poo_tool_ready, 2);
    EXPECT_EQ(f->cobweb_tool_ready, 1);
    EXPECT_EQ(f->poo_tool->opacity(), 100);
    wait(3);
    EXPECT_LT(f->poo[1]->position().y, -10000);
    EXPECT_LT(f->poo[2]->position().y, -10000);
    wait(1.7);
    EXPECT_EQ(at(f->poo_tool), (Vec2{100, 500})) << "the faded scoop comes back on top";
    EXPECT_EQ(at(f->cobweb_tool), (Vec2{100, 250}));
    EXPECT_EQ(at(f->dustbin), (Vec2{-140, 65}));
}

// ---------------------------------------------------------------- rub steps
class FarmRub : public Farm, public ::testing::WithParamInterface<RubStrokes> {};

// Each case gives a list of strokes, and the fading adds up over them: the opacity is checked once
// at the end, so progress lost at a lift would show.
TEST_P(FarmRub, ACobwebFadesOneStepPerIntersectingMoveAndKeepsItsProgress) {
    binDroppings();
    tap(at(f->cobweb_tool));
    for (int n : GetParam().moves) {
        down({850, 650});
        move({850, 600}, 10);   // the tip off every web: nothing fades
        move(off(f->cobweb[2], -100), n);
        up(off(f->cobweb[2], -100));
        wait(0.8);
    }
    EXPECT_EQ(f->cobweb[2]->opacity(), GetParam().opacity);
    // Six bursts come from getting here, four for rubbish and two for droppings; a cleared cobweb
    // adds one.
    EXPECT_EQ(bursts, 6 + (GetParam().cleared ? 1 : 0));
    for (int i : {1, 3, 4}) EXPECT_EQ(f->cobweb[i]->opacity(), 255);
}

INSTANTIATE_TEST_SUITE_P(Cases, FarmRub, rubStrokeCases(), rubStrokeName);

// The loop starts in a stroke begun on the tool; lifting the finger stops
// every effect; a finished cobweb arms it again, a finished dust spot not.
TEST_F(Farm, TheRubLoopStartsWhenArmedAndLiftingTheFingerStopsIt) {
    binDroppings();
    down(at(f->cobweb_tool));
    move(off(f->cobweb[1], -100), 20);
    // Twenty moves give one start: the first uses up the arming, and the state is 2 from then on.
    EXPECT_EQ(plays("brush_fome.mp3", true), 1u);
    EXPECT_EQ(loopsPlaying(), std::vector<std::string>{"brush_fome.mp3"});
    up(off(f->cobweb[1], -100));
    EXPECT_EQ(audio.calls.back().op, "stop_all");
    EXPECT_EQ(f->brush_sound_state, 2);

    // With the 20 moves already made, 136 more reach the 156 that clear the web.
    stroke(f->cobweb[1], -100, 136);
    EXPECT_EQ(plays("brush_fome.mp3", true), 1u) << "a stroke begun elsewhere is silent";
    EXPECT_EQ(f->cobweb[1]->opacity(), 0);
    EXPECT_EQ(f->brush_sound_state, 1) << "a finished cobweb arms the loop";
    wait(0.8);
    stroke(f->cobweb[2], -100, 10);
    // This stroke also begins on empty ground, yet it sounds, because the cleared web set the
    // state back to 1. The lift at its end stops the loop again.
    EXPECT_EQ(plays("brush_fome.mp3", true), 2u);
    EXPECT_TRUE(loopsPlaying().empty());
}

TEST_F(Farm, EachRubTaskEndsOnItsLastMoveWithTheNextPairComing) {
    clearCobwebs();
    // Rubbing takes a web down to 0; the end of the task then sets it to 10 and moves it far away.
    EXPECT_EQ(f->cobweb[1]->opacity(), 10) << "the task's done marker";
    EXPECT_EQ(at(f->cobweb[1]), (Vec2{200000, 200000}));
    EXPECT_EQ(f->cobweb_tool->opacity(), 255) << "the brush is not faded";
    EXPECT_EQ(at(f->cobweb_tool), (Vec2{-418, 384}));
    // Six from the earlier tasks, four for the webs and one for the finished task.
    EXPECT_EQ(bursts, 6 + 4 + 1);
    EXPECT_EQ(at(f->water_tool), (Vec2{100, 500}));
    EXPECT_EQ(at(f->broom), (Vec2{100, 250}));
    EXPECT_EQ(f->water_tool_ready, 1);

    tap(at(f->water_tool));
    rubClean(f->puddle_1, 100);
    // rubClean is split by hand here, 155 moves and then one, to pin down the move that ends the
    // task.
    down({850, 650});
    move(off(f->puddle_2, 100), 155);
    EXPECT_EQ(f->broom_ready, 0);
    move(off(f->puddle_2, 100));
    EXPECT_EQ(f->broom_ready, 1) << "the completion fires on the clearing move";
    EXPECT_EQ(f->water_tool->opacity(), 100);
    // Two puddles and one for the finished task on top of the eleven before.
    EXPECT_EQ(bursts, 11 + 3);
    wait(0.8 + 4.6);
    EXPECT_EQ(at(f->water_tool), (Vec2{100, 500})) << "the faded water tool is back on top";

    // The green tool rubs with a tip 50 below and bursts on its spot.
    tap(at(f->broom));
    rubClean(f->dust[4], 100);
    wait(4.6);
    tap(at(f->green_tool));
    rubClean(f->dust[1], 50);
    EXPECT_EQ(f->particle_x, 504);
    EXPECT_EQ(f->particle_y, 341);
    EXPECT_EQ(f->dust_tool_ready, 1);
    wait(4.6);
    tap(at(f->dust_tool));
    rubClean(f->dust[2], 120);
    EXPECT_EQ(f->bucket_ready, 0);
    rubClean(f->dust[3], 100);
    EXPECT_EQ(f->bucket_ready, 1);
    // The outlines are in place as soon as the last spot is clean; the bucket and the pipe arrive
    // after the wait.
    EXPECT_EQ(at(f->bucket_shadow), (Vec2{240, 197}));
    EXPECT_EQ(at(f->water_pipe_shadow), (Vec2{723, 302}));
    wait(4.6);
    EXPECT_EQ(at(f->bucket), (Vec2{100, 500}));
    EXPECT_EQ(at(f->water_pipe), (Vec2{100, 250}));
}

// ---------------------------------------------------------------- objects and water
TEST_F(Farm, ObjectsGoOnTheirOutlinesOnlyInTurn) {
    clearDust();
    tap(at(f->water_pipe));
    EXPECT_EQ(f->water_pipe_held, 0) << "the pipe waits for the bucket";
    Vec2 missed{500, 500};
    drag(at(f->bucket), missed, 3);
    EXPECT_EQ(at(f->bucket), missed) << "let go away from its outline it stays, in hand";
    // Held 1 is in hand and 2 is placed. Unlike a missed piece of rubbish, a missed object does
    // not go home, and the next drag may start anywhere.
    EXPECT_EQ(f->bucket_held, 1);
    drag({600, 600}, at(f->bucket_shadow), 3);
    EXPECT_EQ(f->bucket_held, 2);
    EXPECT_EQ(at(f->bucket), (Vec2{240, 197}));
    EXPECT_EQ(f->bucket->localZOrder(), 0);
    EXPECT_EQ(f->bucket_shadow->opacity(), 10);
    EXPECT_EQ(f->water_pipe_ready, 1);
    drag(at(f->bucket), {400, 400}, 3);
    EXPECT_EQ(at(f->bucket), (Vec2{240, 197})) << "a placed object stays";
}

TEST_F(Farm, TheShowerLoopStopsWhenTheYardIsLeftDuringTheWaterShow) {
    placeAll();
    EXPECT_EQ(f->pipe_tap_state, 1);
    tapNode("water_pipe");
    EXPECT_TRUE(f->pipe_water->isVisible());
    EXPECT_EQ(loopsPlaying(), std::vector<std::string>{"shower.mp3"});
    // Two seconds in, the six-second jet is still running, so the loop is active when the key is
    // pressed.
    wait(2);
    key();
    EXPECT_EQ(screenName(), "LevelScreen");
    EXPECT_TRUE(loopsPlaying().empty()) << "the shower must not play on in the menus";
}

TEST_F(Farm, TheWaterRisesAndTheJetStopsAfterSixSeconds) {
    placeAll();
    tapNode("water_pipe");
    wait(6.5);
    EXPECT_FALSE(f->pipe_water->isVisible());
    EXPECT_TRUE(f->tub_water->isVisible());
    EXPECT_EQ(at(f->tub_water), (Vec2{775, 220}));
    ASSERT_NE(f->fruit_panel, nullptr) << "the fruit panel came 6 s after the tap";
    // The sound outlasts the jet; it is the first delivered fruit that stops it.
    EXPECT_EQ(loopsPlaying(), std::vector<std::string>{"shower.mp3"});
}

// ---------------------------------------------------------------- fruit and horse
TEST_F(Farm, OnlyTheNextFruitInTheOrderCanBeTaken) {
    toTheFruit();
    size_t taps = plays("Tap.mp3");
    // Every fruit except 2, whose turn it is.
    for (int k : {1, 3, 4, 5, 6, 7, 8}) {
        Vec2 p = at(f->fruit[k]);
        drag(p, at(f->fruit_box_tip), 3);
        EXPECT_EQ(at(f->fruit[k]), p) << "fruit " << k << " before its turn";
        EXPECT_EQ(f->fruit_held[k], 0);
    }
    EXPECT_EQ(plays("Tap.mp3"), taps);

    // Fruit 2 missed stays in hand; a later drag from anywhere delivers it.
    drag(at(f->fruit[2]), {300, 300}, 3);
    EXPECT_EQ(f->fruit_held[2], 1);
    EXPECT_EQ(at(f->fruit[2]), (Vec2{300, 300}));
    EXPECT_EQ(loopsPlaying(), std::vector<std::string>{"shower.mp3"});
    size_t touches = plays("touch.mp3");
    drag({200, 600}, at(f->fruit_box_tip), 3);
    // The opacity of 250 marks a fruit as delivered, and its place is now inside the box.
    EXPECT_EQ(f->fruit[2]->opacity(), 250);
    EXPECT_EQ(at(f->fruit[2]), (Vec2{750, 130}));
    EXPECT_EQ(plays("touch.mp3"), touches + 1) << "the miss left the latch armed";
    EXPECT_TRUE(loopsPlaying().empty()) << "the first fruit in ends the shower";
    EXPECT_EQ(f->fruit_ready[3], 1);
    // Delivery frees the next fruit in the order and no further one.
    EXPECT_EQ(f->fruit_ready[6], 0);
}

TEST_F(Farm, TheFifthFruitBringsTheHorseAndOpensTheFan) {
    feed();
    EXPECT_EQ(f->fruit_ready[2], 3);
    // The horse comes with a delay, so right after the fifth fruit there is still no layer.
    EXPECT_EQ(f->horse_layer, nullptr);
    int before = bursts;
    wait(1.1);
    ASSERT_NE(f->horse_layer, nullptr);
    EXPECT_EQ(bursts, before + 1);
    EXPECT_EQ(f->horse_layer->name(), "horse_layer");
    EXPECT_EQ(f->horse_layer->children().size(), 8u);
    EXPECT_EQ(node("horse_layer/horse_tail"), f->horse_tail);
    EXPECT_TRUE(panel()->panel_open);
    wait(1.0);
    EXPECT_EQ(f->horse_layer->position(), (Vec2{0, 0}));
    // The fruits that were not asked for have shrunk away.
    for (int k : {1, 4, 5}) EXPECT_FLOAT_EQ(f->fruit[k]->scaleX(), 0);

    // Nothing in the yard answers a touch any more.
    size_t calls_before = audio.calls.size();
    for (int k = 1; k <= 8; ++k) drag(at(f->fruit[k]), at(f->fruit_box_tip), 3);
    tapNode("water_pipe");
    drag({500, 300}, {520, 320}, 5);
    EXPECT_EQ(audio.calls.size(), calls_before);
    EXPECT_EQ(bursts, before + 1);
}

// ---------------------------------------------------------------- back key
TEST_F(Farm, TheBackKeyDoesNothingInsideABurstsLockAndLeavesAfterIt) {
    // The finger is not lifted: reaching the mouth is enough to bin the nest and start the lock.
    down(at(f->nest));
    move(at(f->dustbin_mouth));
    // Guards the next check: with the input already free, the key would leave the yard.
    ASSERT_FALSE(inputOn());
    key();
    EXPECT_EQ(screenName(), "Animal_Farm_Cleaning");
    wait(0.7);
    key();
    EXPECT_EQ(screenName(), "LevelScreen");
    // The new screen is already the current one while the transition still runs, and the global
    // panel pointer must be null by then, not just when the old scene is gone.
    EXPECT_TRUE(engine::director().inTransition());
    EXPECT_EQ(setting_panel_Animal, nullptr);
}

}  // namespace
