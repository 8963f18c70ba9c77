// The garden level played through the engine, one touch event a frame, as a
// child would trip over its rules: the rubbish drop, the rub steps, the
// scrubbing loop's latch, the puddles, the flag, the tree and the bench.
//
// Every touch lands on a node's own position, which lies inside its box
// whatever the size of the art, so these cases hold with the committed
// images and with none at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "levels/garden/Garden_Cleaning.h"
#include "tests/support/PlayFixture.h"
#include "menus/Setting_Playarea.h"
#include "shell/GameState.h"

namespace {

using engine::Vec2;

// Plays Garden_Cleaning one touch at a time. The task helpers chain: plantFlag runs clearPuddles,
// which runs clearDust, then clearLeaves, then dropAllRubbish. A test therefore calls just the
// last stage it needs, on a fresh level, and calling two of them would replay tasks already done.
class Garden : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // The level must exist before any helper reads g. The ASSERT below ends SetUp on failure,
        // since every later line dereferences the pointer.
        g = start<Garden_Cleaning>();
        ASSERT_NE(g, nullptr);
        wait(1.1);   // the bin has slid in
    }
    // The level keeps its settings panel in a global, so the cast gives null if the global is
    // unset or holds another type.
    Setting_Playarea* panel() const { return dynamic_cast<Setting_Playarea*>(setting_panel_GC); }
    static Vec2 above(const engine::Node* n, float dy) { return {n->position().x, n->position().y + dy}; }

    // ------------------------------------------------------------ the tasks, played
    void dropPiece(int i) {
        // Pieces are numbered from 1, as in their node names, so i runs from 1 to 5. Without the
        // wait that follows, the press on the next piece would fall inside the burst's lock and be
        // lost.
        drag(at(g->rubbish[i]), at(g->dustbin_mouth));
        wait(0.8);   // the burst's input lock
    }
    void dropAllRubbish() {
        for (int i = 1; i <= 5; ++i) dropPiece(i);
        wait(0.6);   // the panel and the leaf broom slide in
    }
    // A stroke of the tool in hand: its tip (100 below the finger) held over
    // `dirt` for `moves` moves.
    void stroke(const engine::Node* dirt, int moves) { drag({600, 700}, above(dirt, 100), moves); }
    // Taps the tool first so that the stroke, which starts on empty lawn, has something in hand.
    // It takes 156 intersecting moves to bring a dirt to opacity 0; the wait then outlasts the
    // burst that rewards it.
    void clearLeaves() {
        dropAllRubbish();
        tap(at(g->leaf_broom));
        stroke(g->leaf_pile, 156);
        wait(0.8);
    }
    void clearDust() {
        clearLeaves();
        tap(at(g->dust_broom));
        stroke(g->dust_heap, 156);
        wait(0.8);
    }
    // One tap on the water tool serves both puddles, because the tool stays in hand between
    // strokes. The wait between them lets the first puddle's burst release input before the next
    // press.
    void clearPuddles() {
        clearDust();
        tap(at(g->water_tool));
        stroke(g->puddle_1, 156);
        wait(0.8);
        stroke(g->puddle_2, 156);
        wait(0.8);
    }
    // Leaves the flag on its shadow, the tree ready and the bench still locked. No wait follows,
    // so the caller sees the state at the moment of planting.
    void plantFlag() {
        clearPuddles();
        drag(at(g->flag), at(g->flag_shadow));
    }

    Garden_Cleaning* g = nullptr;
};

// ---------------------------------------------------------------- creation
TEST_F(Garden, ContentIsBuiltInTableOrderUnderItsMemberNames) {
    const std::vector<std::string> order = {
        "bg",        "bg_toy",      "bench",         "dustbin",      "puddle_1",    "puddle_2",
        "leaf_pile", "dust_heap",   "rubbish_1",     "rubbish_2",    "rubbish_3",   "rubbish_4",
        "rubbish_5", "tree",        "flag_shadow",   "flag",         "dustbin_lid", "dustbin_mouth",
        "hint_pointer", "side_panel", "leaf_broom",  "leaf_broom_tip", "dust_broom", "dust_broom_tip",
        "water_tool", "water_tool_tip", "Setting_Playarea"};
    std::vector<std::string> names;
    // Unnamed children are skipped, so they may be added freely. A named node that is added,
    // renamed or moved in the order breaks the comparison.
    for (const engine::Node* n : g->children())
        if (!n->name().empty()) names.push_back(n->name());
    EXPECT_EQ(names, order);
    EXPECT_EQ(g->childByName("Setting_Playarea")->localZOrder(), 100);
    EXPECT_EQ(g->childByName("Setting_Playarea"), setting_panel_GC);
    EXPECT_EQ(g->water_tool->localZOrder(), 1);
    EXPECT_FLOAT_EQ(g->water_tool->scaleX(), 0.5f);
}

// Pins the state that every other case starts from. In these cases a task's ready value is 0 while
// locked, 1 when it can be played and 2 once done.
TEST_F(Garden, StartsWithTheBinInAndEveryTaskButTheFirstLocked) {
    EXPECT_EQ(at(g->dustbin), (Vec2{118, 128}));
    EXPECT_EQ(at(g->dustbin_lid), (Vec2{140, 128}));
    EXPECT_EQ(at(g->dustbin_mouth), (Vec2{135, 290}));
    EXPECT_FALSE(g->dustbin_mouth->isVisible());
    EXPECT_FALSE(g->flag_shadow->isVisible());
    EXPECT_FALSE(g->leaf_broom_tip->isVisible());
    EXPECT_EQ(g->tree->rotation(), -90);
    // Entry 0 is a filler, so that the index matches the piece number; the loop starts at 1.
    const Vec2 homes[] = {{}, {319, 65}, {312, 206}, {488, 53}, {646, 189}, {430, 305}};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(at(g->rubbish[i]), homes[i]) << "piece " << i;
    EXPECT_EQ(g->leaf_broom_ready, 1);
    // Adding the five values checks them in one go: with states of 0, 1 and 2, the sum is 0 only
    // if each one is 0.
    EXPECT_EQ(g->dust_broom_ready + g->water_tool_ready + g->flag_ready + g->tree_ready + g->bench_ready, 0);
    EXPECT_GT(g->hint_pointer->runningActionCount(), 0u) << "the hint bounces above the bin";
    EXPECT_NEAR(g->hint_pointer->position().x, 150, 1e-3);
}

// ---------------------------------------------------------------- rubbish
TEST_F(Garden, AMissedPieceStaysSelectedAndFollowsTheNextDragFromAnywhere) {
    Vec2 home = at(g->rubbish[2]);
    down(home);
    move({700, 600});
    EXPECT_EQ(at(g->rubbish[2]), (Vec2{700, 600}));
    up({700, 600});
    EXPECT_EQ(at(g->rubbish[2]), home) << "a missed piece jumps home";
    EXPECT_EQ(missedDropVoices(), 1u);
    EXPECT_EQ(g->rubbish_state[2], 1);

    // The next drag starts on empty lawn and still pulls the piece.
    down({760, 520});
    // The press alone must not move the piece; it jumps to the finger on the first move.
    EXPECT_EQ(at(g->rubbish[2]), home);
    move({770, 530});
    EXPECT_EQ(at(g->rubbish[2]), (Vec2{770, 530}));
    up({770, 530});
    EXPECT_EQ(at(g->rubbish[2]), home);
    EXPECT_EQ(missedDropVoices(), 2u);

    // Touching another piece selects that one instead.
    down(at(g->rubbish[4]));
    move({700, 600});
    EXPECT_EQ(g->rubbish_state[2], 0);
    EXPECT_EQ(g->rubbish_state[4], 1);
    EXPECT_EQ(at(g->rubbish[2]), home);
    EXPECT_EQ(at(g->rubbish[4]), (Vec2{700, 600}));
}

// Uses separate down, move and up steps instead of drag, because the claim is about what has
// happened before the release.
TEST_F(Garden, ThePieceIsTakenDuringTheDragWithItsBurstWhereItWas) {
    Vec2 mouth = at(g->dustbin_mouth);
    down(at(g->rubbish[3]));
    EXPECT_EQ(plays("Tap.mp3"), 2u) << "selection and hint removal each tap";
    // (2000, 2000) is where the level parks the hint pointer when there is nothing to point at.
    // Other cases compare with the same spot.
    EXPECT_EQ(at(g->hint_pointer), (Vec2{2000, 2000}));
    move(mouth);
    EXPECT_EQ(g->rubbish_state[3], 2) << "taken on the move, before any release";
    EXPECT_EQ(g->rubbish[3]->tag(), 1);
    EXPECT_EQ(bursts, 1);
    // The burst's place is kept in whole numbers, so the mouth's coordinates are cut to int before
    // comparing: (135, 290).
    EXPECT_EQ(g->particle_x, static_cast<int>(mouth.x));
    EXPECT_EQ(g->particle_y, static_cast<int>(mouth.y));
    EXPECT_FALSE(inputOn()) << "the burst locks input";

    // The finger goes on and lets go far from the bin. In state 2 the piece no longer counts as
    // held, so this release must not play the missed-drop voice.
    move({600, 600});
    up({600, 600});
    EXPECT_EQ(missedDropVoices(), 0u) << "a piece in the bin is not a missed drop";
    wait(1.6);
    EXPECT_LT(g->rubbish[3]->position().y, -10000) << "the piece is sent far off-screen";
    EXPECT_TRUE(inputOn());
}

// A piece sits in the bin at full size for a second before it is sent
// away; the tap a child gives the bin as the burst ends must not pull it
// back out (a "missed" voice, and the last piece stuck to the finger once
// the bin has gone).
TEST_F(Garden, APieceInTheBinCannotBePickedBackOut) {
    for (int i = 1; i <= 4; ++i) dropPiece(i);
    drag(at(g->rubbish[5]), at(g->dustbin_mouth));
    // The moment matters: 0.75 s is late enough for the burst's lock to have ended and early
    // enough for the piece to be still in the bin. The two ASSERTs confirm both, since otherwise
    // the tap would prove nothing.
    wait(0.75);
    ASSERT_TRUE(inputOn());
    // A taken piece rests 100 below the mouth, here at (135, 190), so the tap lands exactly on it.
    Vec2 inside = above(g->dustbin_mouth, -100);
    ASSERT_EQ(at(g->rubbish[5]), inside);
    size_t taps = plays("Tap.mp3");
    tap(inside);
    EXPECT_EQ(plays("Tap.mp3"), taps);
    EXPECT_EQ(missedDropVoices(), 0u);
    EXPECT_EQ(g->rubbish_state[5], 2);

    wait(2);
    // A drag on empty lawn would pull a piece that was still selected, as it does after a miss.
    // The piece staying far below the screen shows that the selection is gone.
    drag({600, 600}, {620, 600});
    EXPECT_LT(g->rubbish[5]->position().y, -10000) << "the piece stays gone";
    EXPECT_EQ(missedDropVoices(), 0u);
}

// The completion could run again on later moves, because all five pieces stay in state 2. The case
// first checks its results, then undoes some of them by taking the broom and looks for their
// return.
TEST_F(Garden, TheRubbishCompletionRunsOnce) {
    dropAllRubbish();
    EXPECT_EQ(bursts, 5);
    EXPECT_EQ(g->rubbish[1]->tag(), 2);
    EXPECT_EQ(at(g->side_panel), (Vec2{100, 384}));
    EXPECT_EQ(at(g->leaf_broom), (Vec2{100, 400}));
    wait(0.6);
    // The bin leaves by mirroring its x across the left edge: 118 becomes -118, and the mouth's
    // 135 becomes -135.
    EXPECT_EQ(at(g->dustbin), (Vec2{-118, 128})) << "the bin has left";
    EXPECT_EQ(at(g->dustbin_mouth), (Vec2{-135, 290}));
    EXPECT_NEAR(g->hint_pointer->position().x, g->leaf_pile->position().x, 1e-3);

    // Taking the broom sends the panel and the hint away; were the completion
    // to run again, the next moves would bring both back.
    tap(at(g->leaf_broom));
    // Forty moves give forty frames, which is time for the panel to slide out and forty chances
    // for a second completion to show itself.
    drag({600, 700}, {600, 650}, 40);
    EXPECT_EQ(at(g->hint_pointer), (Vec2{2000, 2000}));
    EXPECT_EQ(at(g->side_panel), (Vec2{-400, 384}));
    EXPECT_EQ(at(g->leaf_broom), (Vec2{600, 650})) << "a released tool stays where it is";
}

// ---------------------------------------------------------------- hint and panel
// Over 0.6 s the pointer bounces between 50 and 100 above the target.
::testing::AssertionResult bobsOver(const engine::Node* pointer, const engine::Node* target) {
    float lo = 1e9f, hi = -1e9f;
    for (int f = 0; f < 40; ++f) {
        engine::director().update(PlayFixture::kFrame);
        if (pointer->position().x != target->position().x)
            return ::testing::AssertionFailure() << "pointer at x " << pointer->position().x;
        lo = std::min(lo, pointer->position().y - target->position().y);
        hi = std::max(hi, pointer->position().y - target->position().y);
    }
    if (lo < 49.9f || lo > 60 || hi > 100.1f || hi < 90)
        return ::testing::AssertionFailure() << "pointer between +" << lo << " and +" << hi;
    return ::testing::AssertionSuccess();
}

// Walks the three tools in order and checks the hand-over each time: the finished tool and its tip
// leave to the left, the next tool takes the same slot, and the hint moves to the next dirt.
TEST_F(Garden, EachStageBringsItsToolAndPointsAtItsTarget) {
    const Vec2 parked{2000, 2000}, panel_in{100, 384}, tool_in{100, 400}, tool_out{-100, 400};
    dropAllRubbish();
    EXPECT_TRUE(bobsOver(g->hint_pointer, g->leaf_pile));
    EXPECT_EQ(at(g->side_panel), panel_in);
    EXPECT_EQ(at(g->leaf_broom), tool_in);

    tap(at(g->leaf_broom));
    wait(0.6);
    EXPECT_EQ(at(g->hint_pointer), parked);
    EXPECT_EQ(at(g->side_panel), (Vec2{-400, 384})) << "the panel goes once the tool is taken";
    stroke(g->leaf_pile, 156);
    wait(0.8);
    EXPECT_TRUE(bobsOver(g->hint_pointer, g->dust_heap));
    EXPECT_EQ(at(g->side_panel), panel_in);
    EXPECT_EQ(at(g->dust_broom), tool_in);
    EXPECT_EQ(at(g->leaf_broom), tool_out);
    EXPECT_EQ(at(g->leaf_broom_tip), tool_out);

    tap(at(g->dust_broom));
    stroke(g->dust_heap, 156);
    wait(0.8);
    EXPECT_TRUE(bobsOver(g->hint_pointer, g->puddle_1));
    EXPECT_EQ(at(g->water_tool), tool_in);
    EXPECT_EQ(at(g->dust_broom), tool_out);

    tap(at(g->water_tool));
    stroke(g->puddle_1, 156);
    wait(0.8);
    stroke(g->puddle_2, 156);
    wait(0.8);
    EXPECT_EQ(at(g->hint_pointer), parked);
    // The panel rests at x -100 after the last tool, but at -400 after a tool has been taken. The
    // two exits are separate, so one value cannot stand for both.
    EXPECT_EQ(at(g->side_panel), (Vec2{-100, 384}));
    EXPECT_EQ(at(g->water_tool), tool_out);
    EXPECT_EQ(at(g->water_tool_tip), tool_out);
}

// ---------------------------------------------------------------- rub steps
class GardenRub : public Garden, public ::testing::WithParamInterface<RubStrokes> {};

// Every stroke is a touch of its own, so the cases also show that the fading adds up across lifted
// fingers.
TEST_P(GardenRub, TheLeafPileFadesOneStepPerIntersectingMove) {
    dropAllRubbish();
    tap(at(g->leaf_broom));
    for (int n : GetParam().moves) {
        down({600, 700});
        // With the finger at (600, 700) the tip is at (600, 600), away from the pile. These ten
        // moves must not count, or the opacity would come out lower than the case expects.
        move({600, 700}, 10);   // the tip off the pile: nothing fades
        move(above(g->leaf_pile, 100), n);
        up(above(g->leaf_pile, 100));
        wait(0.8);
    }
    EXPECT_EQ(g->leaf_pile->opacity(), GetParam().opacity);
    EXPECT_EQ(g->leaf_broom_ready, GetParam().cleared ? 2 : 1);
    EXPECT_EQ(g->dust_broom_ready, GetParam().cleared ? 1 : 0);
    // Five bursts come from the rubbish, and a sixth only if the pile was cleared.
    EXPECT_EQ(bursts, 5 + (GetParam().cleared ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Cases, GardenRub, rubStrokeCases(), rubStrokeName);

// The child picks a tool and drags it onto the dirt in one touch.
TEST_F(Garden, TheScrubbingLoopStartsOnlyWhileTheLatchIsArmed) {
    // The flag limits the count to looping plays. The count runs from the start of the test, so an
    // unchanged 1 means no new loop.
    auto loops = [this] { return plays("brush_fome.mp3", true); };
    dropAllRubbish();
    down(at(g->leaf_broom));
    move(above(g->leaf_pile, 100), 156);
    EXPECT_EQ(loops(), 0u) << "the latch is 0 until the first dirt is done";
    EXPECT_EQ(g->brush_sound_state, 1) << "a finished dirt arms it";
    wait(0.8);

    down(at(g->dust_broom));
    move(above(g->dust_heap, 100), 20);
    EXPECT_EQ(loops(), 1u) << "the first rub after a finished dirt starts the loop";
    EXPECT_EQ(g->brush_sound_state, 2);
    up(above(g->dust_heap, 100));
    EXPECT_EQ(audio.calls.back().op, "stop_all") << "lifting the finger stops it";

    stroke(g->dust_heap, 20);
    EXPECT_EQ(loops(), 1u) << "later strokes are silent";
    // Completes the 156 moves: 20 in the pick-up touch, 20 in the silent stroke and 116 here. The
    // latch still reads 1 after this stroke's own release, unlike the release of the tap further
    // down.
    stroke(g->dust_heap, 116);
    EXPECT_EQ(g->dust_heap->opacity(), 0);
    EXPECT_EQ(g->brush_sound_state, 1);
    wait(0.8);

    // Picked with a tap: that release uses the latch up, so the next stroke
    // is silent too.
    tap(at(g->water_tool));
    EXPECT_EQ(g->brush_sound_state, 2);
    stroke(g->puddle_1, 20);
    EXPECT_EQ(loops(), 1u);
}

// ---------------------------------------------------------------- puddles
class GardenPuddles : public Garden, public ::testing::WithParamInterface<bool> {};

// The parameter picks which puddle goes first. One clean puddle must leave the water task open,
// whichever it is.
TEST_P(GardenPuddles, EitherOrderFinishesTheWaterTaskOnTheSecondPuddlesLastMove) {
    clearDust();
    tap(at(g->water_tool));
    engine::Sprite* first = GetParam() ? g->puddle_2 : g->puddle_1;
    engine::Sprite* second = GetParam() ? g->puddle_1 : g->puddle_2;
    stroke(first, 156);
    EXPECT_EQ(first->opacity(), 0);
    EXPECT_EQ(g->water_tool_ready, 1);
    EXPECT_FALSE(g->flag_shadow->isVisible());
    wait(0.8);

    down({600, 700});
    // Stops one move short: 155 of the 156 leave the flag locked, and the single move after it
    // sets off the whole completion.
    move(above(second, 100), 155);
    EXPECT_EQ(g->flag_ready, 0);
    move(above(second, 100));
    EXPECT_EQ(second->opacity(), 0);
    EXPECT_EQ(g->water_tool_ready, 2);
    EXPECT_EQ(g->water_tool_held, 2);
    EXPECT_TRUE(g->flag_shadow->isVisible());
    EXPECT_EQ(at(g->flag), (Vec2{357, 300})) << "the flag lies on the lawn at once";
    EXPECT_EQ(g->flag_ready, 1);
    // Five pieces, the leaf pile, the dust heap and two puddles give nine bursts.
    EXPECT_EQ(bursts, 5 + 1 + 1 + 2);
    EXPECT_EQ(at(g->hint_pointer), (Vec2{2000, 2000})) << "no hint for the flag";
}

INSTANTIATE_TEST_SUITE_P(Order, GardenPuddles, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SecondFirst" : "FirstFirst"; });

// ---------------------------------------------------------------- flag, tree, bench
TEST_F(Garden, AFlagMissingItsShadowLiesWhereItWasLetGo) {
    clearPuddles();
    down(at(g->flag));
    EXPECT_EQ(g->flag->image(), "Garden_flag.png");
    move({700, 450});
    up({700, 450});
    EXPECT_EQ(g->flag->image(), "Garden_flag_floor.png");
    EXPECT_EQ(at(g->flag), (Vec2{700, 450}));
    EXPECT_EQ(g->tree_ready, 0);
    EXPECT_EQ(plays("touch.mp3"), 0u);
}

// The flag's sound shares the latch with the scrubbing loop. The last puddle set it to 1, planting
// plays touch.mp3 and moves it to 2.
TEST_F(Garden, ThePlantedFlagSoundsAndPointsAtTheTree) {
    plantFlag();
    EXPECT_EQ(plays("touch.mp3"), 1u) << "the last puddle armed the latch";
    EXPECT_EQ(g->flag->opacity(), 250);
    EXPECT_EQ(g->flag->image(), "Garden_flag.png");
    EXPECT_EQ(at(g->flag), at(g->flag_shadow));
    EXPECT_EQ(g->flag_ready, 2);
    EXPECT_EQ(g->tree_ready, 1);
    EXPECT_EQ(g->brush_sound_state, 2);
    wait(1.1);
    EXPECT_EQ(at(g->hint_pointer), above(g->tree, 120));
    wait(1.0);
    // Checked a second time because the earlier hints bounce without end, while this one must hold
    // its place 120 above the tree.
    EXPECT_EQ(at(g->hint_pointer), above(g->tree, 120)) << "it runs once and stays";
}

TEST_F(Garden, TheTreeAndTheBenchDoNothingBeforeTheirTurn) {
    Vec2 fallen = at(g->tree);
    tap(fallen);
    tap(at(g->bench));
    EXPECT_EQ(g->tree->rotation(), -90);
    EXPECT_EQ(at(g->tree), fallen);
    EXPECT_EQ(g->tree_lifted, 0);
    EXPECT_EQ(g->bench_ready, 0);
    EXPECT_EQ(g->bench->image(), "Garden_tuteli_banch.png");
    EXPECT_FALSE(panel()->panel_open);
    EXPECT_EQ(plays("Tap.mp3"), 0u);
}

// Splits the touch on the tree in two: the press raises it, and the release unlocks the bench.
// Otherwise one touch could do both jobs.
TEST_F(Garden, TheTreeStandsAtOneTouchAndTheBenchTogglesThePanel) {
    plantFlag();
    down(at(g->tree));
    EXPECT_EQ(g->tree->rotation(), 0);
    EXPECT_EQ(at(g->tree), (Vec2{960, 300}));
    EXPECT_EQ(at(g->hint_pointer), (Vec2{2000, 2000}));
    EXPECT_EQ(g->bench_ready, 0) << "the bench waits for the end of that touch";
    // The tree has moved by now, so at() gives its standing place, (960, 300).
    up(at(g->tree));
    EXPECT_EQ(g->bench_ready, 1);
    EXPECT_EQ(g->tree_ready, 2);

    size_t taps = plays("Tap.mp3");
    tap(at(g->bench));
    EXPECT_EQ(g->bench->image(), "Garden_full_banch.png");
    EXPECT_TRUE(panel()->panel_open);
    EXPECT_GE(plays("Tap.mp3"), taps + 2) << "the bench's tap and the panel's own";
    // Lets the panel finish opening before the second tap.
    wait(1.5);
    tap(at(g->bench));
    EXPECT_FALSE(panel()->panel_open) << "a second tap folds the panel back";
}

// ---------------------------------------------------------------- back key
TEST_F(Garden, TheBackKeyLeavesForTheLevelScreenWithTheRadialWipe) {
    engine::director().dispatcher().dispatchKey(engine::KeyCode::Back, true);
    engine::director().dispatcher().dispatchKey(engine::KeyCode::Back, false);
    frames(1);
    ASSERT_NE(engine::director().screenScene(), nullptr);
    EXPECT_EQ(engine::director().screenScene()->screenName(), "LevelScreen");
    EXPECT_TRUE(engine::director().inTransition());
}

}  // namespace
