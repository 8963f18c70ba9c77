// The animal farm played from launch through the runner, as
// animal_farm_full.txt plays it: main screen, level screen paged to level 5,
// the yard task by task, the water, the fruit and the horse, the back key
// inside a lock and for real, and a second visit. The checks read the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/support/RunnerHarness.h"

using trace::Playthrough;
using trace::Value;
using Loop = trace::Playthrough::Loop;

namespace {

// The fixture plays the script once for the suite and keeps the recorded trace in one static
// object, so nothing here drives the game while checks run. A check quotes a script command to get
// the events it caused, or the node tree a dump wrote, sometimes with an index where the command
// occurs more than once. The trace is already complete, so later blocks may go back to commands
// that earlier blocks have read.
class FarmScript : public ::testing::Test {
protected:
    // The scratch name has to be the one handed to TearDownTestSuite, or the cleanup would look
    // for a different one.
    static void SetUpTestSuite() { run = harness::playScript("tests/levels/animal_farm_full.txt", 5, "velmora_farm"); }
    static void TearDownTestSuite() { harness::dropScratch("velmora_farm"); }

    // Keeps the children in the order of the dump, which the index and whole-list checks rely on.
    // A null tree gives an empty list, so a dump that was not found shows up as a failed
    // comparison instead of a crash.
    static std::vector<std::string> childNames(const Value* tree) {
        std::vector<std::string> names;
        if (tree)
            for (const Value& c : (*tree)["children"].items) names.push_back(c["name"].str);
        return names;
    }

    // Static because SetUpTestSuite fills it before any fixture object exists.
    static Playthrough run;
};
Playthrough FarmScript::run;

TEST_F(FarmScript, PlaysFromLaunchToTheHorseAndVisitsAgain) {
    // An assert, since the rest would only be reading the trace of a failed run.
    ASSERT_EQ(run.status, 0);
    {
        SCOPED_TRACE("the route: menus, the farm, back to the level screen, the farm again");
        EXPECT_EQ(run.scenes(), (std::vector<std::string>{"Loading_Screen/none", "MainScreen/fade",
                                                          "LevelScreen/outside_in", "Animal_Farm_Cleaning/fade",
                                                          "LevelScreen/radial", "Animal_Farm_Cleaning/fade"}));
    }
    // Held outside the blocks because the last visit is compared with this first tree.
    const Value* yard = run.dumpOf("dump Animal_Farm_Cleaning");
    {
        SCOPED_TRACE("the yard as built");
        ASSERT_NE(yard, nullptr);
        std::vector<std::string> names = childNames(yard);
        // Must stop the test on a mismatch: the lines below index up to 52, the last of 53
        // entries.
        ASSERT_EQ(names.size(), 53u);
        EXPECT_EQ(names.front(), "bg");
        EXPECT_EQ(names[28], "dustbin_mouth");
        EXPECT_EQ(names[32], "side_panel") << "the z-1 rows after every z-0 row";
        EXPECT_EQ(names[50], "hint_pointer");
        EXPECT_EQ(names[51], "dustbin_lid");
        EXPECT_EQ(names[52], "Setting_Playarea");
        std::set<std::string> hidden;
        for (const Value& c : (*yard)["children"].items) {
            // A set keyed by name, so two hidden nodes sharing a name would count once in the
            // total of 10.
            if (!c["visible"].b) hidden.insert(c["name"].str);
            EXPECT_EQ(c["tag"].num, -1) << c["name"].str;
        }
        EXPECT_EQ(hidden.size(), 10u);
        EXPECT_TRUE(hidden.count("dustbin_mouth") && hidden.count("fruit_box_tip") && hidden.count("pipe_water"));
    }
    {
        SCOPED_TRACE("the missed nest goes home held; a drag from the lawn bins it silently");
        auto miss = run.of("dragnode nest 600 600 12");
        EXPECT_EQ(run.bursts(miss), 0u);
        // Either sound may answer a miss, so the two counts are added and exactly one play is
        // expected.
        EXPECT_EQ(run.plays(miss, "ohono.mp3", Loop::Once) + run.plays(miss, "TryAgain.mp3", Loop::Once), 1u);
        const Value* nest = run.dumpOf("dump nest");
        EXPECT_TRUE(nest && (*nest)["x"].num == 134 && (*nest)["y"].num == 405);
        // This drag starts from a point, not from a named node. It bursts like the tufts below but
        // must lack their chack.mp3.
        auto pull = run.of("drag 700 500 130 130 16");
        EXPECT_EQ(run.bursts(pull), 1u);
        EXPECT_EQ(run.plays(pull, "chack.mp3", Loop::Once), 0u);
        for (int i = 1; i <= 3; ++i) {
            auto tuft = run.of("dragnode grass_" + std::to_string(i) + " dustbin_mouth 16");
            EXPECT_EQ(run.bursts(tuft), 1u) << "tuft " << i;
            EXPECT_EQ(run.plays(tuft, "chack.mp3", Loop::Once), 1u) << "tuft " << i;
        }
        const Value* panel = run.dumpOf("dump side_panel");
        EXPECT_TRUE(panel && (*panel)["x"].num == 100 && (*panel)["y"].num == 384) << "the panel came in";
    }
    {
        SCOPED_TRACE("the brush out of turn; the droppings, each burst once, the first staying in the bin");
        EXPECT_EQ(run.plays(run.of("tapnode cobweb_tool"), "", Loop::Once), 0u) << "the brush before its turn";
        EXPECT_EQ(run.bursts(run.of("drag 393 273 130 230 14")), 1u);
        // Starts where the first drag ended and carries the scoop away from the bin. A dropping
        // still attached would travel with it, which the second dump of poo_1 below rules out.
        EXPECT_EQ(run.bursts(run.of("drag 130 230 569 188 14")), 0u);
        EXPECT_EQ(run.bursts(run.of("drag 569 188 130 230 14")), 1u);
        const Value* carried = run.dumpOf("dump poo_1", 0);
        EXPECT_TRUE(carried && (*carried)["z"].num == 10) << "taken on by the scoop";
        const Value* stays = run.dumpOf("dump poo_1", 1);
        EXPECT_TRUE(stays && (*stays)["tag"].num == 1 && (*stays)["x"].num == 130 && (*stays)["y"].num == 30)
            << "dropping 1 did not follow the scoop out of the bin";
    }
    {
        SCOPED_TRACE("cobwebs: a burst each, a partial rub kept, one more on completion");
        EXPECT_EQ(run.bursts(run.of("rubnode cobweb_1 0 -100 170")), 1u);
        const Value* partial = run.dumpOf("dump cobweb_2", 0);
        // Each rubbing move takes one from the opacity, so 60 moves leave 195.
        EXPECT_TRUE(partial && (*partial)["opacity"].num == 255 - 60) << "60 steps of one";
        EXPECT_EQ(run.bursts(run.of("rubnode cobweb_2 0 -100 60")), 0u);
        // Shows that the partial rub counts: 195 less 96 is 99, the first value under 100, and
        // there the web is cleared. From a full 255, these 120 moves would leave 135 and no burst.
        EXPECT_EQ(run.bursts(run.of("rubnode cobweb_2 0 -100 120")), 1u) << "cleared on its 96th move";
        const Value* clean = run.dumpOf("dump cobweb_2", 1);
        EXPECT_TRUE(clean && (*clean)["opacity"].num == 0);
        // Two bursts: one for this web and one for the finished task.
        EXPECT_EQ(run.bursts(run.of("rubnode cobweb_4 0 -100 170")), 2u);
    }
    {
        SCOPED_TRACE("the back key inside the burst's lock does nothing");
        auto key = run.of("key back", 0);
        for (const Value* e : key) EXPECT_NE((*e)["ev"].str, "scene");
        // Replays the input events up to the key; the last one tells the state at that moment.
        // Starting from true makes the check fail if no lock was ever recorded, so an ignored key
        // cannot pass for some other reason.
        bool enabled = true;
        for (const Value* e : run.slice(0, run.indexOf("key back")))
            if ((*e)["ev"].str == "input") enabled = (*e)["enabled"].b;
        EXPECT_FALSE(enabled) << "the key came while input was locked";
    }
    {
        SCOPED_TRACE("the other rub tasks: a burst per dirt and one on each completion");
        EXPECT_EQ(run.bursts(run.of("rubnode puddle_1 0 100 170")), 1u);
        EXPECT_EQ(run.bursts(run.of("rubnode puddle_2 0 100 170")), 2u);
        // dust_4 and dust_1 are each a whole task, hence two bursts apiece, while dust_2 and
        // dust_3 share one and only the second of them brings the extra burst.
        EXPECT_EQ(run.bursts(run.of("rubnode dust_4 0 100 170")), 2u);
        EXPECT_EQ(run.bursts(run.of("rubnode dust_1 0 50 170")), 2u);
        EXPECT_EQ(run.bursts(run.of("rubnode dust_2 0 120 170")), 1u);
        EXPECT_EQ(run.bursts(run.of("rubnode dust_3 0 100 170")), 2u);
        for (const char* d : {"dump dust_4", "dump dust_1"}) {
            const Value* v = run.dumpOf(d);
            EXPECT_TRUE(v && (*v)["opacity"].num == 10 && (*v)["x"].num == 200000) << d << ": the task's done marker";
        }
    }
    {
        SCOPED_TRACE("the rub loops: armed by a finished cobweb or puddle 1, or a stroke begun on the tool");
        // The first web gives no loop because the loop is armed by its being finished; the next
        // stroke, on cobweb_2, is the first to sound.
        EXPECT_EQ(run.plays(run.of("rubnode cobweb_1 0 -100 170"), "brush_fome.mp3", Loop::Looping), 0u);
        EXPECT_EQ(run.plays(run.of("rubnode cobweb_2 0 -100 60"), "brush_fome.mp3", Loop::Looping), 1u);
        EXPECT_EQ(run.plays(run.of("rubnode puddle_1 0 100 170"), "brush_fome.mp3", Loop::Looping), 0u);
        EXPECT_EQ(run.plays(run.of("rubnode puddle_2 0 100 170"), "brush_fome.mp3", Loop::Looping), 1u);
        EXPECT_EQ(run.plays(run.of("rubnode dust_3 0 100 170"), "suger_add.mp3", Loop::Looping), 1u);
        EXPECT_GE(run.sounds(run.of("rubnode cobweb_2 0 -100 60"), "stop_all"), 2u) << "lifting the finger stops it";
    }
    {
        SCOPED_TRACE("the objects on their outlines, the water, the fruit in order");
        for (const char* c : {"dragnode bucket bucket_shadow 20", "dragnode water_pipe water_pipe_shadow 20",
                              "dragnode fruit_box fruit_box_shadow 20"})
            EXPECT_EQ(run.plays(run.of(c), "touch.mp3", Loop::Once), 1u) << c;
        const Value* pipe = run.dumpOf("dump water_pipe");
        EXPECT_TRUE(pipe && (*pipe)["x"].num == 723 && (*pipe)["y"].num == 302);
        EXPECT_EQ(run.plays(run.of("tapnode water_pipe"), "shower.mp3", Loop::Looping), 1u);
        // Tapped before fruit_2 has been placed, so neither has its turn yet.
        size_t early = run.plays(run.of("tapnode fruit_3"), "", Loop::Once);
        early += run.plays(run.of("tapnode fruit_1"), "", Loop::Once);
        EXPECT_EQ(early, 0u) << "fruits out of turn make no sound";
        auto first = run.of("dragnode fruit_2 fruit_box_tip 16");
        EXPECT_EQ(run.sounds(first, "stop_all"), 1u) << "the first fruit ends the shower";
        // Fruit 2 is read again here, this time for its landing sound.
        for (const char* k : {"2", "3", "6", "7", "8"}) {
            auto fruit = run.of(std::string("dragnode fruit_") + k + " fruit_box_tip 16");
            EXPECT_EQ(run.plays(fruit, "touch.mp3", Loop::Once), 1u) << "fruit " << k;
        }
    }
    {
        SCOPED_TRACE("the horse walks in with one burst and opens the fan");
        EXPECT_EQ(run.bursts(run.of("wait 1.0")), 1u);
        const Value* horse = run.dumpOf("dump horse_layer");
        ASSERT_NE(horse, nullptr);
        EXPECT_EQ((*horse)["x"].num, 0);
        EXPECT_EQ(childNames(horse),
                  (std::vector<std::string>{"horse_leg_left", "horse", "horse_eyes_white", "horse_eyes", "horse_nad",
                                            "horse_kesvadi", "horse_leg_right", "horse_tail"}));
        // Rounded and sorted, so neither fractions nor child order matter: five buttons, 140 apart
        // from 390 to 950. With no dump the list stays empty and the comparison fails.
        std::vector<double> xs;
        if (const Value* p = run.dumpOf("dump Setting_Playarea"))
            for (const Value& c : (*p)["children"].items) xs.push_back(std::round(c["x"].num));
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, (std::vector<double>{390, 530, 670, 810, 950}));
    }
    {
        SCOPED_TRACE("the second visit is a fresh yard; nothing was stored");
        const Value* again = run.dumpOf("dump Animal_Farm_Cleaning", 1);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(childNames(again), childNames(yard));
        const Value* nest = again->find("nest");
        EXPECT_TRUE(nest && (*nest)["tag"].num == -1 && (*nest)["x"].num == 134);
        const Value* web = again->find("cobweb_1");
        // The first visit rubbed this web away, so full opacity shows that nothing carried over.
        EXPECT_TRUE(web && (*web)["opacity"].num == 255);
        // Follows the scene events, so stores made on the menu screens are not counted. Both farm
        // visits are covered, and only a "set" fails; other store operations may occur.
        bool in_farm = false;
        for (const Value& e : run.events) {
            if (e["ev"].str == "scene") in_farm = e["name"].str == "Animal_Farm_Cleaning";
            if (in_farm && e["ev"].str == "store") {
                EXPECT_NE(e["op"].str, "set") << "the farm stores nothing";
            }
        }
    }
    {
        SCOPED_TRACE("every stage left a screenshot");
        EXPECT_GE(run.screenshots().size(), 15u);
        // Compared with an empty list rather than by size, so a failure prints the names.
        EXPECT_EQ(run.missingScreenshots(), std::vector<std::string>{});
    }
}

}  // namespace
