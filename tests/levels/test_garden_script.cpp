// The garden played from launch through the runner, as garden_full.txt plays
// it: main screen, level screen paged to level 6, then the seven tasks. The
// checks read the trace: the bursts of every drop and every cleared dirt,
// the flag's sound, the tree, the bench and the settings fan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/RunnerHarness.h"

using trace::Playthrough;
using trace::Value;
using Loop = trace::Playthrough::Loop;

namespace {

// Holds the result of a single playthrough. The run is made once for the suite, not for each test,
// because it plays the whole level from launch; tests should only read it.
class GardenScript : public ::testing::Test {
protected:
    // The last argument names the scratch folder. TearDownTestSuite must drop the same name, or
    // the folder stays behind.
    static void SetUpTestSuite() { run = harness::playScript("tests/levels/garden_full.txt", 5, "velmora_garden"); }
    static void TearDownTestSuite() { harness::dropScratch("velmora_garden"); }
    static Playthrough run;
};
Playthrough GardenScript::run;

// One run of the script; each block checks one stage of it.
TEST_F(GardenScript, PlaysFromLaunchToTheMendedBench) {
    // A run that did not end cleanly has an incomplete trace, so nothing after this would mean
    // much.
    ASSERT_EQ(run.status, 0);
    {
        SCOPED_TRACE("main screen, level screen paged to 6, the garden");
        EXPECT_EQ(run.scenes(), (std::vector<std::string>{"Loading_Screen/none", "MainScreen/fade",
                                                          "LevelScreen/outside_in", "Garden_Cleaning/fade"}));
    }
    {
        SCOPED_TRACE("every drop and every cleared dirt gives one burst");
        // during() narrows the events to those of one script command, which ties each burst to its
        // own drop instead of just counting nine in all.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(run.bursts(run.during("dragnode rubbish_" + std::to_string(i))), 1u) << "piece " << i;
        for (std::string dirt : {"leaf_pile", "dust_heap", "puddle_1", "puddle_2"}) {
            EXPECT_EQ(run.bursts(run.during("rubnode " + dirt)), 1u) << dirt;
            // The dump may be absent, so the pointer is tested before the opacity is read; a
            // missing dump fails like a dirty one.
            const Value* d = run.dumpOf("dump " + dirt);
            EXPECT_TRUE(d && (*d)["opacity"].num == 0) << dirt << " is not clean";
        }
        // A burst whose particle file was found sits on what it rewarded.
        std::vector<trace::Point> shown = run.foundBurstsAt(run.all("particle"));
        // Places are compared only when all nine bursts found their particle file. With fewer, the
        // positions in the list would no longer match the tasks.
        if (shown.size() == 9) {
            const trace::Point where[4] = {{678, 292}, {484, 198}, {694, 226}, {288, 148}};
            // The first five entries are the rubbish, so index 5 + k is a dirt: k = 0 is the leaf
            // pile, reported as burst 6, and k = 3 is puddle 2, burst 9.
            for (int k = 0; k < 4; ++k) EXPECT_EQ(shown[5 + k], where[k]) << "burst " << 6 + k;
        }
    }
    {
        SCOPED_TRACE("the scrubbing loop plays on the stroke after a finished dirt");
        auto loops = [](const Playthrough::Events& evs) { return run.plays(evs, "brush_fome.mp3", Loop::Looping); };
        EXPECT_EQ(loops(run.during("rubnode leaf_pile")), 0u) << "not armed before the first dirt";
        // The dust broom is dragged onto the heap in one touch, with no release in between to use
        // the latch up. The water tool is tapped first, so puddle 1 stays silent.
        EXPECT_EQ(loops(run.during("dragnode dust_broom")), 1u) << "armed by the leaf pile";
        EXPECT_EQ(loops(run.during("rubnode dust_heap")), 0u) << "lifting the finger used it up";
        EXPECT_EQ(loops(run.during("rubnode puddle_1")), 0u) << "the pick-up tap used it up";
        EXPECT_EQ(loops(run.during("rubnode puddle_2")), 1u) << "armed by puddle 1";
    }
    {
        SCOPED_TRACE("the flag sounds, the tree stands, the bench is mended");
        EXPECT_EQ(run.plays(run.during("dragnode flag flag_shadow"), "touch.mp3"), 1u)
            << "the planted flag plays touch.mp3";

        const Value* tree = run.dumpOf("dump tree");
        EXPECT_TRUE(tree && (*tree)["x"].num == 960 && (*tree)["y"].num == 300 && (*tree)["rotation"].num == 0)
            << "the tree stands at (960, 300)";
        const Value* bench = run.dumpOf("dump bench");
        EXPECT_TRUE(bench && (*bench)["image"].str == "Garden_full_banch.png") << "the bench is mended";
    }
    {
        SCOPED_TRACE("the bench fans the settings out, a second tap folds them back");
        // Rounds and sorts the menus' x values, so neither small fractions nor the order of the
        // children matters. A missing panel gives an empty list, which then fails the comparison.
        auto menuXs = [](const Value* panel) {
            std::vector<double> xs;
            if (!panel) return xs;
            for (const Value& c : (*panel)["children"].items)
                if (c["class"].str == "Menu") xs.push_back(std::round(c["x"].num));
            std::sort(xs.begin(), xs.end());
            return xs;
        };
        const Value* open = nullptr;
        const Value* folded = nullptr;
        for (const Value* e : run.all("dump"))
            if ((*e)["tree"]["name"].str == "Setting_Playarea") (open ? folded : open) = &(*e)["tree"];
        // Open, the five menus stand 140 apart, from 390 up to 950; folded, they all lie on the
        // last place, 950.
        EXPECT_EQ(menuXs(open), (std::vector<double>{390, 530, 670, 810, 950}));
        EXPECT_EQ(menuXs(folded), (std::vector<double>{950, 950, 950, 950, 950}));
    }
    {
        SCOPED_TRACE("every stage left a screenshot");
        EXPECT_GE(run.screenshots().size(), 10u);
        EXPECT_EQ(run.missingScreenshots(), std::vector<std::string>{});
    }
}

}  // namespace
