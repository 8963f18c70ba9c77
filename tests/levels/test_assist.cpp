// The family's assist and hint settings on real levels, one touch event a
// frame: a tap-tap carry sounds exactly as the drag it stands for, a lifted
// piece grows and goes back, a tool in hand rubs a dirt at a tap and goes
// back at a tap on it, a child who can drag still drags; the hint hand comes
// after 6 s idle beside its target, chimes once, goes at a touch, and leaves
// the game as it would have been without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "levels/animal_farm/Animal_Farm_Cleaning.h"
#include "levels/bathroom/Bathroom_cleaning.h"
#include "levels/bedroom/Bedroom_cleaning.h"
#include "levels/garden/Garden_Cleaning.h"
#include "shell/FamilySettings.h"
#include "tests/support/PlayFixture.h"

namespace {

using engine::Vec2;

class Assist : public PlayFixture {
protected:
    void TearDown() override {
        resetFamilySettings();
        PlayFixture::TearDown();
    }
    // A fresh start of the same level with the same seed, the settings as given.
    void restart(bool assist, bool hints) {
        PlayFixture::TearDown();
        setFamilySetting("assist", assist ? 1 : 0, "option");
        setFamilySetting("hints", hints ? 1 : 0, "option");
        PlayFixture::SetUp();
        audio.calls.clear();
        bursts = 0;
    }
    // What was heard, in order, and how many bursts: the trace of a drop.
    std::vector<std::string> heard() const {
        std::vector<std::string> out;
        for (const auto& c : audio.calls)
            if (c.op == "play" || c.op == "stop_all") out.push_back(c.op + " " + c.file);
        out.push_back("bursts " + std::to_string(bursts));
        return out;
    }
    // Every node's place and look under the screen, the hint hand left out.
    static void describe(const engine::Node* n, std::string& out) {
        if (n->name() == "idle_hint") return;
        out += n->name() + " " + std::to_string(n->position().x) + "," + std::to_string(n->position().y) + " " +
               std::to_string(n->scaleX()) + " " + std::to_string(n->opacity()) + " " +
               std::to_string(n->isVisible()) + "\n";
        for (const engine::Node* c : n->children()) describe(c, out);
    }
    std::string state() const {
        std::string s;
        describe(screen, s);
        return s;
    }
    // A piece lifted by a tap and carried by a tap on its target.
    void tapCarry(const std::string& piece, const std::string& target) {
        tapNode(piece);
        wait(0.2);
        tapNode(target);
        wait(0.8);
    }
};

// ---------------------------------------------------------------- drops
struct DropCase {
    const char* name;
    int level;   // 0 garden, 1 farm, 2 bathroom
    const char* piece;
    const char* target;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class AssistDrop : public Assist, public ::testing::WithParamInterface<DropCase> {
protected:
    void startLevel() {
        switch (GetParam().level) {
            case 0: ASSERT_NE(start<Garden_Cleaning>(), nullptr); break;
            case 1: ASSERT_NE(start<Animal_Farm_Cleaning>(), nullptr); break;
            default: ASSERT_NE(start<Bathroom_cleaning>(), nullptr); break;
        }
        wait(1.2);   // the bin has come in
        audio.calls.clear();
        bursts = 0;
    }
};

// The same seed, the same piece: dragged by a finger, or carried by two
// taps. The bin takes it either way with the same sounds, voice and burst.
TEST_P(AssistDrop, SoundsAndBurstsAsTheRealDrag) {
    const DropCase& c = GetParam();
    restart(false, false);
    startLevel();
    dragNode(c.piece, c.target, 24);
    wait(1.5);
    std::vector<std::string> dragged = heard();
    int dragged_tag = node(c.piece)->tag();

    restart(true, false);
    startLevel();
    tapNode(c.piece);
    wait(0.2);
    tapNode(c.target);
    wait(1.5);
    EXPECT_EQ(heard(), dragged);
    EXPECT_EQ(node(c.piece)->tag(), dragged_tag);
    EXPECT_GE(bursts, 1);
}
INSTANTIATE_TEST_SUITE_P(Cases, AssistDrop,
                         ::testing::Values(DropCase{"GardenRubbish", 0, "rubbish_2", "dustbin_mouth"},
                                           DropCase{"FarmNest", 1, "nest", "dustbin_mouth"},
                                           DropCase{"FarmGrass", 1, "grass_3", "dustbin_mouth"},
                                           DropCase{"BathroomRubbish", 2, "rubbish_4", "dustbin_mouth"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- lifting
TEST_F(Assist, TapLiftsAPieceAndATapOnNothingPutsItBack) {
    restart(true, false);
    Bedroom_cleaning* b = start<Bedroom_cleaning>();
    ASSERT_NE(b, nullptr);
    tapNode("small_door_closed");
    wait(0.5);
    const Vec2 home = at("book1");
    const float own = b->book1->scaleX();
    size_t taps = plays("Tap.mp3");

    tapNode("book1");
    wait(0.3);
    EXPECT_NEAR(b->book1->scaleX(), own * 1.15f, 1e-3f) << "a lifted piece grows a little";
    EXPECT_EQ(b->book1_held, 0) << "the level has not been touched yet";
    EXPECT_EQ(plays("Tap.mp3"), taps);

    tap({512, 740});   // the top of the wall: nothing to do there
    wait(0.3);
    EXPECT_FLOAT_EQ(b->book1->scaleX(), own);
    EXPECT_EQ(at("book1").x, home.x);
    EXPECT_EQ(at("book1").y, home.y);
    EXPECT_EQ(missedDropVoices(), 0u);

    // Lifted again, then 30 units off its outline: it travels there and is placed.
    tapNode("book1");
    wait(0.2);
    tap(at("book1_shadow") + Vec2{30, -20});
    wait(1.0);
    EXPECT_EQ(b->book1_held, 2);
    EXPECT_FLOAT_EQ(b->book1->scaleX(), own);
    EXPECT_EQ(at("book1").x, at("book1_shadow").x);
}

// A child who can drag still drags with assist on.
TEST_F(Assist, ARealDragStillWorks) {
    restart(true, false);
    Garden_Cleaning* g = start<Garden_Cleaning>();
    ASSERT_NE(g, nullptr);
    wait(1.2);
    dragNode("rubbish_1", "dustbin_mouth", 12);
    wait(0.5);
    EXPECT_EQ(g->rubbish_state[1], 2);
}

// ---------------------------------------------------------------- tools
// The garden's leaf broom over the leaf pile: a finger's rub of 170 moves,
// or a tap on the broom and one on the pile. The same sounds, burst and
// next tool; then the assist's broom is put back by a tap on it.
TEST_F(Assist, ATapOnADirtRubsItAsARealRubAndATapOnTheToolPutsItBack) {
    std::vector<std::string> rubbed;
    for (bool assist : {false, true}) {
        restart(assist, false);
        Garden_Cleaning* g = start<Garden_Cleaning>();
        ASSERT_NE(g, nullptr);
        wait(1.2);
        for (int i = 1; i <= Garden_Cleaning::kRubbishCount; ++i) {
            dragNode("rubbish_" + std::to_string(i), "dustbin_mouth", 12);
            wait(0.8);
        }
        wait(1.0);
        tapNode("leaf_broom");
        ASSERT_EQ(g->leaf_broom_held, 1);
        audio.calls.clear();
        bursts = 0;
        const Vec2 finger = at("leaf_pile") + Vec2{0, 100};
        if (assist) {
            tapNode("leaf_pile");
        } else {
            down(finger);
            for (int k = 0; k < 170; ++k) move(finger + Vec2{k % 2 ? 8.f : -8.f, 0});
            up(finger);
        }
        wait(4.0);
        EXPECT_EQ(g->leaf_pile->opacity(), 0);
        EXPECT_EQ(g->dust_broom_ready, 1) << "the dust broom comes next";
        if (!assist) {
            rubbed = heard();
            continue;
        }
        EXPECT_EQ(heard(), rubbed);

        // The dust broom: a tap far from its heap leaves it in hand and the
        // heap as it was; a tap on the heap rubs it clean.
        wait(1.0);
        tapNode("dust_broom");
        ASSERT_EQ(g->dust_broom_held, 1);
        tap(at("dust_heap") + Vec2{0, 300});
        wait(0.3);
        EXPECT_EQ(g->assistHeld(), g->dust_broom);
        EXPECT_EQ(g->dust_heap->opacity(), 255);
        tapNode("dust_heap");
        wait(4.0);
        EXPECT_EQ(g->dust_heap->opacity(), 0);

        // The water tool: one puddle rubbed, then a tap on the tool puts
        // it back where it was taken; the other puddle still waits.
        wait(1.0);
        tapNode("water_tool");
        const Vec2 home = at("water_tool");
        tapNode("puddle_1");
        wait(4.0);
        EXPECT_EQ(g->puddle_1->opacity(), 0);
        EXPECT_GT(at("water_tool").x, home.x + 100) << "the tool waits where it rubbed";
        tapNode("water_tool");
        wait(0.5);
        EXPECT_NEAR(at("water_tool").x, home.x, 1);
        EXPECT_NEAR(at("water_tool").y, home.y, 1);
        EXPECT_EQ(g->assistHeld(), nullptr);
        EXPECT_EQ(g->puddle_2->opacity(), 255);
    }
}

// ---------------------------------------------------------------- the hint hand
TEST_F(Assist, HintHandAfterSixIdleSecondsBesideItsTargetOneChimeGoneAtATouch) {
    restart(false, true);
    Garden_Cleaning* g = start<Garden_Cleaning>();
    ASSERT_NE(g, nullptr);
    wait(5.8);
    EXPECT_EQ(node("idle_hint"), nullptr);
    wait(0.3);
    const engine::Sprite* hand = g->hintHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->name(), "idle_hint");
    EXPECT_LT(hand->opacity(), 255) << "half transparent";
    EXPECT_EQ(plays("hint_chime.mp3"), 1u);
    for (int i = 0; i < 300; ++i) {   // five seconds: it repeats, never over the bin's mouth, no second chime
        frames(1);
        ASSERT_FALSE(hand->worldBoundingBox().intersectsRect(g->dustbin_mouth->worldBoundingBox()));
    }
    EXPECT_EQ(plays("hint_chime.mp3"), 1u);
    tap({600, 700});
    EXPECT_EQ(g->hintHand(), nullptr);
    EXPECT_FALSE(node("idle_hint")->isVisible());
}

TEST_F(Assist, HintHandChangesNothing) {
    for (bool hints : {false, true}) {
        restart(false, hints);
        ASSERT_NE(start<Garden_Cleaning>(), nullptr);
        wait(9);
        dragNode("rubbish_1", "dustbin_mouth", 12);
        wait(8);
        std::vector<std::string> sounds;
        for (const std::string& s : heard())
            if (s != "play hint_chime.mp3") sounds.push_back(s);
        static std::string before;
        static std::vector<std::string> before_sounds;
        if (!hints) {
            before = state();
            before_sounds = sounds;
        } else {
            EXPECT_EQ(state(), before);
            EXPECT_EQ(sounds, before_sounds);
            EXPECT_GE(plays("hint_chime.mp3"), 2u) << "it showed at both idle stretches";
        }
    }
}

}  // namespace
