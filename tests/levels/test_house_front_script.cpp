// The house front played from launch through the runner, as
// house_front_full.txt plays it; the checks read the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RunnerHarness.h"

using trace::Playthrough;
using trace::Value;

namespace {

// Plays the scripted run once and checks the resulting trace. Suite set-up stores the playthrough
// in a static member, and the single test reads it block by block: scene layout, tap feedback,
// advert timing, quiet taps, floor image, scene order and store access. The blocks only query the
// trace, so none depends on another having run first.
class HouseFrontScript : public ::testing::Test {
protected:
    // GoogleTest calls this once before the suite's first test, so the script isn't replayed for
    // each test added to the fixture.
    static void SetUpTestSuite() { run = harness::playScript("tests/levels/house_front_full.txt", 3, "velmora_house"); }
    static Playthrough run;
};
Playthrough HouseFrontScript::run;

// Script commands that tap a look button, with their events.
std::vector<Playthrough::Events> lookTaps(const Playthrough& p) { return p.eachStarting("tapnode touch_buttons_"); }

TEST_F(HouseFrontScript, PlaysEveryButtonBothWaysOutAndASecondVisit) {
    // An ASSERT that fails returns from the whole test, so a bad exit status skips every block
    // below, while a failed EXPECT lets the later blocks still report.
    ASSERT_EQ(run.status, 0);
    {
        SCOPED_TRACE("the scene as built");
        const Value* tree = run.dumpOf("dump");
        ASSERT_NE(tree, nullptr);
        const Value* layer = tree->find("Home_Decoration");
        ASSERT_NE(layer, nullptr);
        std::vector<std::string> order;
        for (const Value& c : (*layer)["children"].items) order.push_back(c["name"].str);
        // Guards the range built next: taking begin() + 9 from a shorter list would run past its
        // end. Only the first nine names are compared, in child order.
        ASSERT_GE(order.size(), 17u);
        EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 9),
                  (std::vector<std::string>{"bg", "floor_item", "door_item", "house_item", "tree_item", "net_item",
                                            "bench_item", "lamp_item", "button_frame"}));
        const Value* lamp = layer->find("lamp_item");
        // The null test comes first, so a missing node fails the expectation instead of being
        // dereferenced.
        EXPECT_TRUE(lamp && (*lamp)["x"].num == 850 && (*lamp)["y"].num == 350);
        const Value* b8 = layer->find("touch_buttons_8");
        EXPECT_TRUE(b8 && (*b8)["x"].num == 986 && (*b8)["y"].num == 137);
    }
    {
        SCOPED_TRACE("one sparkle, one burst and one praise per accepted tap; none inside the lock");
        auto taps = lookTaps(run);
        ASSERT_EQ(taps.size(), 19u);
        size_t accepted = 0;
        for (size_t i = 0; i < taps.size(); ++i) {
            size_t sparkle = Playthrough::plays(taps[i], "Particle_sound.mp3");
            size_t burst = Playthrough::bursts(taps[i]);
            EXPECT_EQ(sparkle, burst) << "tap " << i + 1;
            EXPECT_LE(sparkle, 1u);
            // Each tap adds 0 or 1, so the sum counts accepted taps: 19 taps with one swallowed
            // give 18.
            accepted += sparkle;
        }
        EXPECT_EQ(accepted, 18u) << "the tap 0.3 s after another is swallowed";
        EXPECT_EQ(Playthrough::plays(run.during("tapnode touch_buttons_3"), "Particle_sound.mp3"), 1u);
    }
    {
        SCOPED_TRACE("adverts on the 9th and 17th look tap, across the two visits");
        std::vector<int> at;
        int n = 0;
        for (const auto& t : lookTaps(run)) {
            // Counted before the tap's events are scanned, so an advert is filed under the number
            // of the tap that raised it. A swallowed tap adds 0 and doesn't shift the count; a
            // second advert within tap 9 would give {9, 9, 17} and fail.
            n += static_cast<int>(Playthrough::plays(t, "Particle_sound.mp3"));
            for (const Value* e : t)
                if ((*e)["ev"].str == "host" && (*e)["method"].str == "AppLovin_FullAd") at.push_back(n);
        }
        EXPECT_EQ(at, (std::vector<int>{9, 17}));
    }
    {
        SCOPED_TRACE("taps beside the buttons are quiet");
        for (const char* cmd : {"tap 94 45", "tap 85 90", "tap 512 600", "tap 947 82"}) {
            EXPECT_EQ(run.sounds(run.during(cmd)), 0u) << cmd;
        }
    }
    {
        SCOPED_TRACE("the floor round its looks, a fresh second visit");
        const Value* round = run.dumpOf("dump floor_item");
        EXPECT_TRUE(round && (*round)["image"].str == "HomeView_Floor_1.png") << "five taps: back to look 1";
        const Value* fresh = run.dumpOf("dump floor_item", 1);
        EXPECT_TRUE(fresh && (*fresh)["image"].str == "HomeView_Floor_1.png");
    }
    {
        SCOPED_TRACE("out by the fan's home button and by the back key, radial both; the first back key locked");
        // The whole list is compared, so an extra, missing or reordered scene change fails.
        EXPECT_EQ(run.scenes(), (std::vector<std::string>{"Loading_Screen/none", "MainScreen/fade",
                                                          "LevelScreen/outside_in", "Home_Decoration/fade",
                                                          "LevelScreen/radial", "Home_Decoration/fade",
                                                          "LevelScreen/radial"}));
        for (const Value* e : run.all("scene")) {
            if ((*e)["name"].str == "LevelScreen" && (*e)["transition"].str == "radial") {
                // Applies to both radial exits: one at 32.0 or earlier fails, even if the scene
                // order is right.
                EXPECT_GT((*e)["t"].num, 32.0);
            }
        }
    }
    {
        SCOPED_TRACE("nothing stored once the game runs");
        double entered = run.entered("Home_Decoration");
        ASSERT_GT(entered, 0);
        // Before the entry time any operation passes; from that moment on, equality included, only
        // "get" does.
        for (const Value* e : run.all("store"))
            EXPECT_TRUE((*e)["t"].num < entered || (*e)["op"].str == "get") << (*e)["op"].str << " " << (*e)["key"].str;
    }
}

}  // namespace
