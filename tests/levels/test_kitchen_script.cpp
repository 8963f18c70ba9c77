// The kitchen played from launch through the runner, as kitchen_full.txt
// plays it: the level screen paged to level 4, the sink close-up, the five
// tools to the clean floor and the settings fan, then a second visit left
// by the back key in the middle of a rub. The checks read the trace.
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

// Plays one scripted run through the runner before the test and keeps its trace in a static
// Playthrough, which the test then only reads. Commands are looked up by their exact text plus a
// count from 0 among equal texts, so the third dump of the same node is number 2. The expectations
// therefore hang on the script's wording and on the order of its dumps: an extra dump or rub in
// the middle shifts the numbers of those after it. Most blocks judge the first visit, and the
// later ones compare a second visit against it.
class KitchenScript : public ::testing::Test {
protected:
    // Runs once for the whole suite. The scratch name has to match the one dropped in
    // TearDownTestSuite.
    static void SetUpTestSuite() { run = harness::playScript("tests/levels/kitchen_full.txt", 5, "velmora_kitchen"); }
    static void TearDownTestSuite() { harness::dropScratch("velmora_kitchen"); }

    static size_t scrubLoops(const Playthrough::Events& evs) { return run.plays(evs, "brush_fome.mp3", Loop::Looping); }

    // A null tree gives null back, so a dump that was not found can be passed straight in and
    // fails in num instead of crashing.
    static const Value* child(const Value* tree, const std::string& name) { return tree ? tree->find(name) : nullptr; }
    static double num(const Value* tree, const std::string& name, const char* field) {
        const Value* v = child(tree, name);
        // No check here expects -99999, so a missing node fails its comparison and the number
        // shows why.
        return v ? (*v)[field].num : -99999;
    }

    // Static because gtest builds a new fixture object for each test, while the suite set-up has
    // no object to store into.
    static Playthrough run;
};
Playthrough KitchenScript::run;

TEST_F(KitchenScript, PlaysFromLaunchToTheCleanKitchenAndBack) {
    ASSERT_EQ(run.status, 0);
    {
        SCOPED_TRACE("launch, the kitchen, out by the back key, in again, out mid-rub");
        EXPECT_EQ(run.scenes(), (std::vector<std::string>{"Loading_Screen/none", "MainScreen/fade",
                                                          "LevelScreen/outside_in", "Kitchen_Cleaning/fade",
                                                          "LevelScreen/radial", "Kitchen_Cleaning/fade",
                                                          "LevelScreen/radial"}));
    }
    {
        SCOPED_TRACE("the room's content in drawing order, the close-up's container shut");
        const Value* room = run.dumpOf("dump Kitchen_Cleaning");
        ASSERT_NE(room, nullptr);
        std::vector<std::string> names;
        // Unnamed children are skipped, so the positions below count named nodes only.
        for (const Value& c : (*room)["children"].items)
            if (!c["name"].str.empty()) names.push_back(c["name"].str);
        // Must stop the test on a mismatch, as positions up to 49 are read next. The ten dust
        // pointers fill 29 to 38.
        ASSERT_EQ(names.size(), 50u);
        EXPECT_EQ(names.front(), "bg");
        EXPECT_EQ(names[27], "sink_hotspot");
        EXPECT_EQ(names[29], "dust_pointer_1");
        EXPECT_EQ(names[38], "dust_pointer_10");
        EXPECT_EQ(names[47], "tool5_up");
        EXPECT_EQ(names[48], "popup_layer");
        EXPECT_EQ(names[49], "Setting_Playarea");
        EXPECT_EQ(num(room, "popup_layer", "z"), 3);
        EXPECT_EQ(num(room, "popup_layer", "scale_x"), 0);
        EXPECT_EQ(num(room, "Setting_Playarea", "z"), 100);
        EXPECT_FALSE((*child(room, "sink_hotspot"))["visible"].b);
        EXPECT_EQ((*child(room, "box_dust2"))["image"].str, "Kitchen_box_dust1.png");
    }
    {
        SCOPED_TRACE("the close-up: nine sprites where they belong, the valve armed after 3 s");
        const Value* popup = run.dumpOf("dump popup_layer");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ((*popup)["scale_x"].num, 1);
        const char* order[] = {"sink_bg",  "sink_wall",   "sink_pipe", "pipe_crack", "valve",
                               "water_drop", "pipe_button", "new_pipe", "sink_water"};
        // A negative y means the height is not checked: water_drop is held to x 723 only.
        const double where[][2] = {{512, 384}, {509, 358}, {528, 365}, {749, 131}, {307, 323},
                                   {723, -1},  {-100, 512}, {-100, 512}, {512, 1}};
        const auto& kids = (*popup)["children"].items;
        // Guards the loop, which indexes both nine-entry tables along with the children.
        ASSERT_EQ(kids.size(), 9u);
        for (size_t i = 0; i < 9; ++i) {
            EXPECT_EQ(kids[i]["name"].str, order[i]);
            EXPECT_EQ(kids[i]["x"].num, where[i][0]) << order[i];
            if (where[i][1] >= 0) {
                EXPECT_EQ(kids[i]["y"].num, where[i][1]) << order[i];
            }
        }
        // The valve tapped too early: no sound, no turn.
        std::vector<const Value*> early = run.of("tapnode valve");
        EXPECT_EQ(run.sounds(early), 0u);
        EXPECT_EQ(num(run.dumpOf("dump valve"), "valve", "rotation"), 0);
        // Armed and closed: a quarter turn the short way (90 is -270 round the circle).
        double closed = num(run.dumpOf("dump valve", 1), "valve", "rotation");
        // Blind to the direction of the turn: 90 gives 720 and -270 gives 360, and both leave 0.
        // The next line settles it, since only 90 passes there.
        EXPECT_EQ(std::fmod(closed + 360 + 270, 360.0), 0) << closed;
        EXPECT_EQ(closed, 90);
    }
    {
        SCOPED_TRACE("the pipe: in on its card, let go beside the crack, brought by a drag from the wall");
        const Value* in = run.dumpOf("dump new_pipe");
        // The null test comes first so that a missing dump fails the check and is never
        // dereferenced.
        EXPECT_TRUE(in && (*in)["x"].num == 100 && (*in)["y"].num == 512);
        const Value* missed = run.dumpOf("dump new_pipe", 1);
        EXPECT_TRUE(missed && (*missed)["x"].num == 560 && (*missed)["y"].num == 300) << "it stays where it was let go";
        EXPECT_EQ(run.bursts(run.of("dragnode new_pipe 560 300 10")), 0u);

        // Dragged by screen coordinates, ending at the crack's own place, 749, 131. The pipe then
        // rests at x 719, 30 to the left of the crack and level with it.
        std::vector<const Value*> fit = run.of("drag 400 600 749 131 12");
        EXPECT_EQ(run.bursts(fit), 1u);
        const Value* fitted = run.dumpOf("dump popup_layer", 1);
        EXPECT_EQ(num(fitted, "new_pipe", "x"), 719);
        EXPECT_EQ(num(fitted, "new_pipe", "y"), 131);
        EXPECT_FALSE((*child(fitted, "pipe_crack"))["visible"].b);
        // Both are put far outside the 1024-wide screen, one to each side.
        EXPECT_EQ(num(fitted, "water_drop", "x"), 2000);
        EXPECT_EQ(num(fitted, "pipe_button", "x"), -2000);

        // Any touch: the valve opens, the close-up shrinks away, the tools come in.
        EXPECT_EQ(run.bursts(run.of("tap 500 600")), 1u);
        const Value* closed = run.dumpOf("dump popup_layer", 2);
        EXPECT_EQ((*closed)["scale_x"].num, 0);
        // Half a turn on from the closed valve's 90.
        EXPECT_EQ(num(closed, "valve", "rotation"), 270);
        // The sink's two bursts are both at the crack.
        std::vector<trace::Point> shown = run.burstsAt(run.all("particle"));
        ASSERT_GE(shown.size(), 2u);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(shown[i], (trace::Point{749, 131}));
    }
    {
        SCOPED_TRACE("each task's first sprite one move short, then finished on its own count");
        // Foam gains 2 a move, so 99 moves give 198 and the hundredth finishes it. Fading
        // water_dust1 loses 2 a move from 255, so 77 moves leave 101.
        EXPECT_EQ(num(run.dumpOf("dump box_bubble1"), "box_bubble1", "opacity"), 198);
        EXPECT_EQ(num(run.dumpOf("dump box_bubble1", 1), "box_bubble1", "opacity"), 101);
        EXPECT_EQ(num(run.dumpOf("dump box_dust1"), "box_dust1", "opacity"), 52);
        EXPECT_EQ(num(run.dumpOf("dump water_dust1"), "water_dust1", "opacity"), 101);
        struct Stroke {
            const char* cmd;
            int nth;   // of the commands that read so, from 0
            size_t bursts;
        };
        // Rows give the bursts expected within one command. A stroke over several spots bursts
        // once for each, and the stroke that ends a task adds one more, except for the floor. Not
        // every stroke of the later tasks is listed; the total below covers the rest.
        const Stroke strokes[] = {
            {"rubnode box_bubble1 -5 8 99", 0, 0},  {"rubnode box_bubble1 -5 8 1", 0, 1},
            {"rubnode box_bubble1 -5 8 20", 0, 0},  {"rubnode box_bubble2 0 0 100", 0, 1},
            {"rubnode wall_bubble1 5 0 100", 0, 1}, {"rubnode wall_bubble2 10 -8 100", 0, 1},
            {"rub 471 351 100", 0, 2},              {"rub 178 579 100", 0, 2},
            {"rub 120 276 100", 0, 3},              // spots 9 and 10 together, then task 2
            {"rubnode box_bubble1 -5 8 77", 0, 0},  {"rubnode box_bubble1 -5 8 1", 1, 1},
            {"rub 471 351 78", 0, 2},               {"rub 178 579 78", 0, 2},
            {"rub 120 276 78", 0, 3},               {"rubnode box_dust1 -5 8 24", 0, 0},
            {"rubnode box_dust1 -5 8 1", 0, 1},     {"rub 471 351 25", 0, 2},
            {"rub 120 276 25", 0, 3},               {"rubnode water_dust1 0 200 77", 0, 0},
            {"rubnode water_dust1 0 200 1", 0, 1},  {"rubnode foam_dust2 0 200 78", 0, 2},
            {"rubnode floor_dust1 10 -70 40", 0, 0}, {"rubnode floor_dust1 10 -70 38", 0, 1},
            {"rubnode floor_dust2 10 -70 78", 0, 1},   // the last stain: no burst for the task
        };
        for (const Stroke& s : strokes) EXPECT_EQ(run.bursts(run.of(s.cmd, s.nth)), s.bursts) << s.cmd;
        size_t left = 0;   // the first visit ends with the radial wipe to the level screen
        for (; left < run.events.size(); ++left) {
            const Value& e = run.events[left];
            // The transition matters: the level screen is first reached by outside_in, before the
            // kitchen, and must not match.
            if (e["ev"].str == "scene" && e["name"].str == "LevelScreen" && e["transition"].str == "radial") break;
        }
        // The sink's two, then ten spots and one for the task three times over, four water patches
        // and one for the task, and two stains: 42.
        EXPECT_EQ(run.bursts(run.slice(0, left)), 2u + 11 + 11 + 11 + 5 + 2);
    }
    {
        SCOPED_TRACE("tool 1 over complete foam is silent; the spinning scrubber");
        EXPECT_EQ(scrubLoops(run.of("rubnode box_bubble1 -5 8 20")), 0u);
        const Value* head = run.dumpOf("dump tool5_down");
        ASSERT_NE(head, nullptr);
        EXPECT_GE((*head)["running_actions"].num, 1);
        // A head at rest would read 0, so together with a running action this shows it turning.
        EXPECT_NE((*head)["rotation"].num, 0);
    }
    {
        SCOPED_TRACE("every burst locks input for 0.7 s");
        double kitchen = -1, leave = -1;
        for (const Value* e : run.all("scene")) {
            // The window opens 1.1 s after the scene arrives, which keeps input switching during
            // the entry out of the count.
            if ((*e)["name"].str == "Kitchen_Cleaning" && kitchen < 0) kitchen = (*e)["t"].num + 1.1;
            // Level screens before the kitchen are passed over because kitchen is still -1 then.
            if ((*e)["name"].str == "LevelScreen" && kitchen > 0 && leave < 0) leave = (*e)["t"].num;
        }
        double off = -1;
        int locks = 0;
        for (const Value* e : run.all("input")) {
            // Only the first visit counts; the second has input events of its own.
            if ((*e)["t"].num < kitchen || (*e)["t"].num >= leave) continue;
            // An enable with no disable before it in the window is ignored, and a repeated disable
            // restarts the measurement.
            if (!(*e)["enabled"].b) off = (*e)["t"].num;
            else if (off >= 0) {
                // One frame of slack plus a millisecond, so roughly 0.682 to 0.718 s passes.
                EXPECT_NEAR((*e)["t"].num - off, 0.7, 1.0 / 60 + 1e-3) << "at " << off;
                ++locks;
                off = -1;
            }
        }
        // One lock a rewarded move: the sink's two, seven strokes for each of
        // tasks 2 to 4, four patches and two stains.
        EXPECT_EQ(locks, 2 + 7 + 7 + 7 + 4 + 2);
    }
    {
        SCOPED_TRACE("the clean kitchen fans the settings out");
        const Value* clean = run.dumpOf("dump Kitchen_Cleaning", 3);
        const Value* panel = child(clean, "Setting_Playarea");
        ASSERT_NE(panel, nullptr);
        std::vector<double> xs;
        for (const Value& c : (*panel)["children"].items)
            if (c["class"].str == "Menu") xs.push_back(std::round(c["x"].num));
        // Sorted so that the check does not depend on the order of the children. The buttons stand
        // 140 apart, from 950 down to 390.
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, (std::vector<double>{390, 530, 670, 810, 950}));
        for (const char* n : {"floor_dust1", "floor_dust2", "water_dust1", "foam_dust2", "box_dust1", "down_box_dust2"})
            EXPECT_EQ(num(clean, n, "opacity"), 0) << n;
    }
    {
        SCOPED_TRACE("the second visit starts again from the sink");
        const Value* fresh = run.dumpOf("dump Kitchen_Cleaning", 4);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(num(fresh, "popup_layer", "scale_x"), 0);
        EXPECT_TRUE((*child(fresh, "popup_layer"))["children"].items.empty());
        // The first visit filled and then faded these, so any state carried over would show here.
        for (const char* n : {"box_bubble1", "wall_bubble2", "down_box_bubble2"}) {
            EXPECT_EQ(num(fresh, n, "opacity"), 0) << n;
            EXPECT_EQ(num(fresh, n, "tag"), 1) << n;
        }
        for (const char* n : {"box_dust1", "floor_dust1", "water_dust1"}) EXPECT_EQ(num(fresh, n, "opacity"), 255) << n;
        // Waiting beyond the right edge of the 1024-wide screen.
        for (const char* n : {"tool1", "tool4", "tool5_up", "side_panel"}) EXPECT_EQ(num(fresh, n, "x"), 1200) << n;
        EXPECT_EQ(num(fresh, "dust_pointer_1", "x"), 2000);
        EXPECT_EQ(num(fresh, "hint_pointer", "x"), 465);
    }
    {
        SCOPED_TRACE("left mid-rub: the scrubbing loop stops as the level goes, and stays stopped");
        // The second back key; the first one ended the first visit.
        size_t leave = run.indexOf("key back", 1);
        // Exactly one start, so the moves of a held rub must not start the loop again.
        EXPECT_EQ(scrubLoops(run.slice(run.indexOf("down 475 574"), leave)), 1u) << "the loop was playing";
        auto out = run.of("key back", 1);
        // Either way of stopping will do, one sound or all of them.
        EXPECT_GE(run.sounds(out, "stop") + run.sounds(out, "stop_all"), 1u);
        EXPECT_EQ(scrubLoops(run.slice(leave, run.events.size())), 0u);
    }
    {
        SCOPED_TRACE("nothing is stored while in the kitchen");
        bool in = false;
        size_t stored = 0;
        for (const Value& e : run.events) {
            // Never cleared again, so everything from the first entry to the end of the run is
            // covered, the level screens in between included. Reads are allowed.
            if (e["ev"].str == "scene" && e["name"].str == "Kitchen_Cleaning") in = true;
            if (in && e["ev"].str == "store" && e["op"].str != "get") ++stored;
        }
        EXPECT_EQ(stored, 0u);
    }
    {
        SCOPED_TRACE("every stage left a screenshot");
        // The count catches a screenshot dropped from the script; the list below names those that
        // are missing.
        EXPECT_EQ(run.screenshots().size(), 11u);
        EXPECT_EQ(run.missingScreenshots(), std::vector<std::string>{});
    }
}

}  // namespace
