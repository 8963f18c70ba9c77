// The bedroom played from launch through the runner, as bedroom_full.txt
// plays it; the checks read the trace: the room as built, the touches out of
// turn, the tidying, the five tools and their 156-move rub, the repairs, the
// bed linen and its lock, the fan, the back key and a second visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/RunnerHarness.h"

using trace::Playthrough;
using trace::Point;
using trace::Value;
using Loop = trace::Playthrough::Loop;

namespace {

// Holds one recorded playthrough that the test only reads: nothing here drives the game, the
// checks look things up in the trace afterwards. A command is found by its exact text and, when
// the script repeats it, by its zero-based occurrence. Adding, removing or rewording a command in
// the script therefore shifts the indices used below.
class BedroomScript : public ::testing::Test {
protected:
    // GoogleTest calls this once before the suite's first test, so the room is played a single
    // time however many tests the fixture gains.
    static void SetUpTestSuite() { run = harness::playScript("tests/levels/bedroom_full.txt", 5, "velmora_bedroom"); }
    static Playthrough run;

    // The node `name` in the n-th dump written by `cmd`.
    static const Value* dumped(const std::string& cmd, const std::string& name, int nth = 0) {
        // Occurrences are counted per command text, so "dump book1" and "dump book2" each start
        // from 0. A dump that is not there gives null.
        const Value* tree = run.dumpOf(cmd, nth);
        return tree ? tree->find(name) : nullptr;
    }
    // Takes the pointer as dumped() returns it; a null node becomes a failed assertion with a
    // message, not a dereference.
    static ::testing::AssertionResult at(const Value* n, double x, double y) {
        if (!n) return ::testing::AssertionFailure() << "not dumped";
        // The comparison is exact, with no tolerance, so it suits nodes that have come to rest.
        // The bobbing pointer is checked against a range instead.
        if ((*n)["x"].num != x || (*n)["y"].num != y)
            return ::testing::AssertionFailure() << (*n)["name"].str << " at (" << (*n)["x"].num << ", "
                                                 << (*n)["y"].num << "), not (" << x << ", " << y << ")";
        return ::testing::AssertionSuccess();
    }
};
// A static data member that is not inline needs this one definition outside the class, or the link
// fails.
Playthrough BedroomScript::run;

// The expected state of one child of the room's layer. A row's position in the table matters as
// much as its fields, because it is compared with the child at the same index.
struct Row {
    const char* name;
    double x, y;
    // The node's own flag, not whether the player can see it: new_carpet and the two linen buttons
    // are flagged visible but start at scale 0.
    bool visible;
    // One number for both axes; it is compared with scale_x and with scale_y.
    double scale;
    const char* image;
};
// The room's content in drawing order, as created.
const Row kRoom[] = {
    {"bg", 512, 384, true, 1, "Bedroom_Bg.jpg"},
    {"big_cupboard", 484, 469, true, 1, "Bedroom_Big_cabort.png"},
    {"cloth_hanger", 548, 583, true, 1, "Bedroom_cloth_hanger.png"},
    {"hanger_rod", 512, 596, true, 1, "Bedroom_cloth_hanger_pipe.png"},
    {"big_door_closed", 517, 460, true, 1, "Bedroom_Big_cabort_closedoor.png"},
    {"big_door_open", 568, 444, false, 1, "Bedroom_Big_cabort_opendoor.png"},
    {"small_cupboard", 147, 344, true, 1, "Bedroom_small_cabort.png"},
    {"book1_shadow", 175, 292, false, 1, "Bedroom_book1_shadow.png"},
    {"book2_shadow", 167, 376, false, 1, "Bedroom_book2_shadow.png"},
    {"small_door_closed", 177, 345, true, 1, "Bedroom_small_cabort_closedoor.png"},
    {"small_door_open", 212, 332, false, 1, "Bedroom_small_cabort_opendoor.png"},
    {"bed", 648, 310, true, 1, "Bedroom_bed.png"},
    {"bedsheet", 641, 267, true, 1, "Bedroom_bedsheet1.png"},
    {"pillow", 764, 348, true, 1, "Bedroom_osiku1.png"},
    {"bed_cover", 607, 288, true, 1, "Bedroom_bedchadar.png"},
    {"bed_dust", 564, 305, true, 1, "Bedroom_bed_dust.png"},
    {"bed_drawer", 946, 245, true, 1, "Bedroom_beddrower.png"},
    {"lamp", 952, 353, true, 1, "Bedroom_beddrower_lemp.png"},
    {"old_carpet", 299, 108, true, 1, "Bedroom_floor_galicho.png"},
    {"photo_frame", 930, 521, true, 1, "Bedroom_photofrem.png"},
    {"mirror", 107, 567, true, 1, "Bedroom_ariso.png"},
    {"mirror_crack", 107, 567, true, 1, "Bedroom_ariso_crake.png"},
    {"floor_dust", 858, 139, true, 1, "Bedroom_floor_dust.png"},
    {"water_dust1", 306, 209, true, 1, "Bedroom_water_dust1.png"},
    {"water_dust2", 966, 83, true, 1, "Bedroom_water_dust2.png"},
    {"wall_dust", 941, 697, true, 1, "Bedroom_wall_dust.png"},
    {"big_side_dust", 384, 513, true, 1, "Bedroom_big_cabort_side_dust.png"},
    {"big_top_dust", 475, 641, true, 1, "Bedroom_big_cabort_up_dust.png"},
    {"book1", 520, 305, true, 1, "Bedroom_book1.png"},
    {"book2", 491, 119, true, 1, "Bedroom_book2.png"},
    {"cloth_shadow", 546, 489, false, 1, "Bedroom_cabort_cloth_shadow.png"},
    {"cloth", 740, 350, true, 1, "Bedroom_bed_cloth.png"},
    {"item1_shadow", 114, 474, false, 1, "Bedroom_set_item1_shadow.png"},
    {"item2_shadow", 56, 466, false, 1, "Bedroom_set_item2_shadow.png"},
    {"item4_shadow", 187, 478, false, 1, "Bedroom_set_item4_shadow.png"},
    {"item3_shadow", 230, 466, false, 1, "Bedroom_set_item3_shadow.png"},
    {"item1", 680, 82, true, 1, "Bedroom_set_item1.png"},
    {"item2", 910, 315, true, 1, "Bedroom_set_item2.png"},
    {"item3", 640, 290, true, 1, "Bedroom_set_item3.png"},
    {"item4", 872, 86, true, 1, "Bedroom_set_item4.png"},
    {"tool_panel", 512, -275, true, 1, "Bedroom_toolpanel.png"},
    {"vacuum", 250, -275, true, 1, "Bedroom_vacumcleaner.png"},
    {"vacuum_tip", 250, -275, false, 1, "Dummy_hidden_part.png"},
    {"vacuum_hand", 250, -400, true, 1, "Bedroom_vacumcleaner_use.png"},
    {"cloth_tool", 385, -275, true, 1, "Bedroom_potu.png"},
    {"cloth_tool_tip", 385, -175, false, 1, "Dummy_hidden_part.png"},
    {"cleaner_tool", 548, -275, true, 1, "Bedroom_clener.png"},
    {"cleaner_tip", 548, -175, false, 1, "Dummy_hidden_part.png"},
    {"brush_tool", 696, -275, true, 1, "Bedroom_brush.png"},
    {"brush_tip", 696, -175, false, 1, "Dummy_hidden_part.png"},
    {"brush2_tool", 821, -278, true, 1, "Bedroom_brush2.png"},
    {"brush2_tip", 821, -175, false, 1, "Dummy_hidden_part.png"},
    {"glass", 773, 684, true, 1, "Bedroom_use_glass_crack.png"},
    {"new_carpet", 311, 110, true, 0, "Bedroom_use_galicho.png"},
    {"sheet_button", 60, 560, true, 0, "Bedroom_bedsheet_btn.png"},
    {"pillow_button", 60, 360, true, 0, "Bedroom_osiku_btn.png"},
    {"hint_pointer", -491, 119, true, 1, "Down_Pointer.png"},
};

// The room as a dump shows it, checked against the table; with `where`
// false only order, z, images, visibility and scale (the pointer has moved).
void expectRoomAsCreated(const Value* layer) {
    // A fatal assertion leaves only this helper, which must return void for that reason; the
    // calling test carries on with its next check.
    ASSERT_NE(layer, nullptr);
    const auto& kids = (*layer)["children"].items;
    const size_t rows = std::size(kRoom);
    // The one child beyond the table is the settings panel, checked after the loop. The count has
    // to be fatal, since the code below indexes the children by row.
    ASSERT_EQ(kids.size(), rows + 1);
    for (size_t i = 0; i < rows; ++i) {
        const Value& c = kids[i];
        const Row& r = kRoom[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(c["name"].str, r.name);
        // Everything starts on z 2, so drawing order among these nodes rests on creation order
        // alone. Later checks see 3 for a book being carried and 1 for things shut behind a door.
        EXPECT_EQ(c["z"].num, 2);
        EXPECT_EQ(c["image"].str, r.image);
        EXPECT_EQ(c["visible"].b, r.visible);
        EXPECT_EQ(c["scale_x"].num, r.scale);
        EXPECT_EQ(c["scale_y"].num, r.scale);
        EXPECT_EQ(c["opacity"].num, 255);
        // The pointer is already moving when the dump is taken, so its place in the table is not
        // compared. The first visit's checks test it separately, as a range.
        if (std::string(r.name) != "hint_pointer") {
            EXPECT_EQ(c["x"].num, r.x);
            EXPECT_EQ(c["y"].num, r.y);
        }
    }
    const Value& panel = kids[rows];
    EXPECT_EQ(panel["name"].str, "Setting_Playarea");
    // Far above the room's 2 and the 3 of a carried book, so the panel is drawn over both.
    EXPECT_EQ(panel["z"].num, 100);
    EXPECT_EQ(panel["x"].num, -880);
    EXPECT_EQ(panel["y"].num, 0);
}

// The blocks follow the order of play and each names itself with a scoped trace. They share one
// function body, so an ASSERT that fails directly in a block ends the whole test, while a failed
// EXPECT lets the later blocks report too.
TEST_F(BedroomScript, PlaysFromLaunchThroughEveryRuleAndASecondVisit) {
    ASSERT_EQ(run.status, 0);
    {
        SCOPED_TRACE("to the bedroom, out with the back key, in again, out again");
        // Each entry is the scene and the transition that brought it in. The level screen arrives
        // by outside_in from the main screen but by radial when the bedroom is left, so the two
        // ways in can be told apart.
        EXPECT_EQ(run.scenes(), (std::vector<std::string>{"Loading_Screen/none", "MainScreen/fade",
                                                          "LevelScreen/outside_in", "Bedroom_cleaning/fade",
                                                          "LevelScreen/radial", "Bedroom_cleaning/fade",
                                                          "LevelScreen/radial"}));
        // The back key leaves at once, inside its own command.
        for (const auto& evs : run.each("key back")) {
            size_t left = 0;
            // The comparison adds 0 or 1, which makes this a count of the level screen's scene
            // events within one back key's own events.
            for (const Value* e : evs) left += (*e)["ev"].str == "scene" && (*e)["name"].str == "LevelScreen";
            EXPECT_EQ(left, 1u);
        }
    }
    {
        SCOPED_TRACE("the room as created: table order, places, images, hidden outlines and tips");
        const Value* tree = run.dumpOf("dump");
        ASSERT_NE(tree, nullptr);
        expectRoomAsCreated(tree->find("Bedroom_cleaning"));
        const Value* pointer = tree->find("hint_pointer");
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ((*pointer)["running_actions"].num, 1) << "the pointer flies in and bobs";
        EXPECT_EQ((*pointer)["x"].num, 212) << "over the small cupboard's door";
        // The bob is caught at an unknown phase, so y only has to lie 20 to 50 above the open
        // door's 332, that is between 352 and 382, with 0.01 for rounding. The open door's place
        // (212, 332) is the anchor, not the closed door's (177, 345).
        EXPECT_GE((*pointer)["y"].num, 332 + 20 - 0.01);
        EXPECT_LE((*pointer)["y"].num, 332 + 50 + 0.01);
    }
    {
        SCOPED_TRACE("a touch out of turn does nothing");
        for (const char* cmd : {"tapnode book1", "tapnode big_door_closed", "tapnode item1", "dragnode book1 400 650 8",
                                "dragnode cloth_tool 385 300 8", "tapnode sheet_button", "tapnode pillow_button",
                                "tapnode glass", "tapnode old_carpet"}) {
            // Several of these commands are issued again later, when their turn has come, so only
            // the first occurrence belongs to this check.
            const auto evs = run.each(cmd).front();
            // Silence and no burst stand for a refused touch; the dumps below confirm that
            // positions and images did not change either.
            EXPECT_EQ(run.plays(evs), 0u) << cmd;
            EXPECT_EQ(Playthrough::bursts(evs), 0u) << cmd;
        }
        EXPECT_EQ(run.plays(run.each("tapnode big_door_closed")[1]), 0u) << "the big door while the small one is open";
        EXPECT_EQ(run.plays(run.each("tapnode item1")[1]), 0u) << "an item while the big door is open";
        EXPECT_TRUE(at(dumped("dump book1", "book1"), 520, 305));
        // The panel is up by now, which puts the tool at 75 and not at the -275 it was created
        // with. The drag towards y 300 has not moved it.
        EXPECT_TRUE(at(dumped("dump cloth_tool", "cloth_tool"), 385, 75)) << "the cloth before the vacuum's task";
        EXPECT_EQ((*dumped("dump bedsheet", "bedsheet"))["image"].str, "Bedroom_bedsheet1.png");
        EXPECT_EQ((*dumped("dump pillow", "pillow"))["image"].str, "Bedroom_osiku1.png");
        EXPECT_EQ((*dumped("dump glass", "glass"))["image"].str, "Bedroom_use_glass_crack.png")
            << "the glass before the mirror";
    }
    {
        SCOPED_TRACE("the small cupboard and the books");
        EXPECT_EQ(Playthrough::plays(run.each("tapnode small_door_closed").front(), "Tap.mp3"), 1u);
        const Value* pointer = dumped("dump hint_pointer", "hint_pointer");
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ((*pointer)["x"].num, 520) << "the pointer bobs over book 1";
        EXPECT_GE((*pointer)["y"].num, 305 + 20 - 0.01);
        EXPECT_LE((*pointer)["y"].num, 305 + 50 + 0.01);

        // The book stays where the finger let go, neither on its outline at (175, 292) nor back at
        // its starting place (520, 305).
        EXPECT_TRUE(at(dumped("dump book1", "book1", 1), 330, 420)) << "missed its outline: still in hand";
        EXPECT_TRUE(at(dumped("dump book1", "book1", 2), 175, 292)) << "the next drag from anywhere brought it";
        // This drag starts at (600, 700), well away from the book, and still carries it. Comparing
        // the whole list also proves there was one burst and no more.
        EXPECT_EQ(run.burstsAt(run.each("drag 600 700 175 292 8").front()),
                  (std::vector<Point>{{175, 292}}));
        const Value* carried = dumped("dump book2", "book2");
        ASSERT_NE(carried, nullptr);
        EXPECT_EQ((*carried)["z"].num, 3) << "book 2 is carried above the room";
        EXPECT_TRUE(at(carried, 300, 300));
        // The burst belongs to the release itself, so book 2 is judged when the finger lifts and
        // not while it passes over the outline.
        EXPECT_EQ(run.burstsAt(run.each("up 167 376").front()), (std::vector<Point>{{167, 376}}));
        const Value* placed = dumped("dump book2", "book2", 1);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ((*placed)["z"].num, 2);
        EXPECT_TRUE(at(placed, 167, 376));

        EXPECT_TRUE((*dumped("dump small_door_closed", "small_door_closed"))["visible"].b);
        // Book 1 was created after the closed door, so at an equal z it would be drawn on top of
        // it. Dropping to 1 puts it under the door's 2.
        EXPECT_EQ((*dumped("dump book1", "book1", 3))["z"].num, 1) << "behind the closed door";
    }
    {
        SCOPED_TRACE("the big cupboard and the cloth");
        const Value* pointer = dumped("dump hint_pointer", "hint_pointer", 1);
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ((*pointer)["x"].num, 740) << "the pointer bobs over the cloth";
        const auto drops = run.each("dragnode cloth cloth_shadow 10");
        // Both drops are indexed below, so the count is settled first. The same command must fail
        // once and then succeed.
        ASSERT_EQ(drops.size(), 2u);
        EXPECT_EQ(Playthrough::bursts(drops[0]), 0u) << "the first release puts it back on the bed";
        const Value* back = dumped("dump cloth", "cloth");
        EXPECT_TRUE(at(back, 740, 350));
        EXPECT_EQ((*back)["image"].str, "Bedroom_bed_cloth.png");
        EXPECT_EQ(run.burstsAt(drops[1]), (std::vector<Point>{{546, 489}}));
        const Value* hung = dumped("dump cloth", "cloth", 1);
        EXPECT_TRUE(at(hung, 546, 489));
        // Hanging the cloth also swaps its picture; after the refused drop it still had the one
        // for lying on the bed.
        EXPECT_EQ((*hung)["image"].str, "Bedroom_cabort_cloth.png");
        EXPECT_EQ((*dumped("dump cloth", "cloth", 2))["z"].num, 1) << "behind the closed door";
    }
    {
        SCOPED_TRACE("the items: one voice a drop in hand, the item's own praise once, no burst");
        // Praise, outline and item share the index k, so entry 0 goes with item1. The table
        // creates item4_shadow before item3_shadow, but these lists follow the item numbers.
        const char* praise[] = {"Good Job.mp3", "Beautiful.mp3", "Brilliant.mp3", "Amazing.mp3"};
        const char* shadow_at[] = {"114 474", "56 466", "230 466", "187 478"};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(praise[k]);
            // Drags that pick the item up by name come first, then the plain drags to its outline
            // are added. The loop below depends on that being the order of play, because it stops
            // expecting a voice once the item is placed.
            std::vector<std::vector<const Value*>> drops = run.each("dragnode item" + std::to_string(k + 1) + " item" +
                                                                std::to_string(k + 1) + "_shadow 10");
            for (const auto& d : run.each(std::string("drag 400 700 ") + shadow_at[k] + " 6")) drops.push_back(d);
            bool placed = false;
            for (const auto& d : drops) {
                size_t refusals = Playthrough::plays(d, "ohono.mp3"), praised = Playthrough::plays(d, praise[k]);
                EXPECT_EQ(Playthrough::bursts(d), 0u);
                EXPECT_EQ(Playthrough::plays(d, "TryAgain.mp3"), 0u);
                if (placed) {
                    EXPECT_EQ(refusals + praised, 0u) << "nothing in hand any more";
                    continue;
                }
                // With the item in hand a drop is either refused or praised. A refusal counts 1 +
                // 0 and leaves placed false, a success counts 0 + 1 and sets it, and any drop
                // after that must count 0.
                EXPECT_EQ(refusals + praised, 1u);
                placed = praised == 1;
            }
            // Without this an item that was refused every time would pass the loop.
            EXPECT_TRUE(placed);
        }
        const Value* room = run.dumpOf("dump Bedroom_cleaning");
        ASSERT_NE(room, nullptr);
        const double items[4][2] = {{114, 474}, {56, 466}, {230, 466}, {187, 478}};
        for (int k = 0; k < 4; ++k) {
            std::string n = std::to_string(k + 1);
            EXPECT_TRUE(at(room->find("item" + n), items[k][0], items[k][1]));
            // The outlines end up nearly transparent but not at 0, and the fourth item's has its
            // own value, 5 where the others have 10.
            EXPECT_EQ((*room->find("item" + n + "_shadow"))["opacity"].num, k == 3 ? 5 : 10);
        }
        // The tool panel has come up with its tools, the hit areas with it.
        const char* panel[] = {"tool_panel", "vacuum", "cloth_tool", "cleaner_tool", "brush_tool", "brush2_tool"};
        const double xs[] = {512, 250, 385, 548, 696, 821};
        // The last tool rests 3 higher than the rest, at 78.
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(at(room->find(panel[i]), xs[i], i == 5 ? 78 : 75));
        const char* tips[] = {"vacuum_tip", "cloth_tool_tip", "cleaner_tip", "brush_tip", "brush2_tip"};
        // The panel itself has no hit area, hence the shift by one: tips[0] pairs with xs[1], the
        // vacuum's 250. The second brush's hit area is at 75 like the others, though its tool is
        // at 78.
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(at(room->find(tips[i]), xs[i + 1], 75));
    }
    {
        SCOPED_TRACE("the vacuum: 156 rubbing moves across strokes, the loop plays on until the dust is done");
        // Each move takes 1 off the opacity: 255 less 100 moves is 155, and 55 more bring it to
        // 100. The 156th move does not leave 99 but clears the dust to 0.
        EXPECT_EQ((*dumped("dump floor_dust", "floor_dust", 0))["opacity"].num, 155);
        EXPECT_EQ((*dumped("dump floor_dust", "floor_dust", 1))["opacity"].num, 100);
        EXPECT_EQ((*dumped("dump floor_dust", "floor_dust", 2))["opacity"].num, 0);
        const Value* hand = dumped("dump vacuum_hand", "vacuum_hand");
        const Value* tip = dumped("dump vacuum_tip", "vacuum_tip");
        ASSERT_TRUE(hand && tip);
        // The hit area sits 80 right of the hand and 230 below it. The rub commands carry the
        // opposite offset, -80 and 230, so that the tip and not the finger passes over the dust.
        EXPECT_EQ((*tip)["x"].num - (*hand)["x"].num, 80);
        EXPECT_EQ((*tip)["y"].num - (*hand)["y"].num, -230);
        EXPECT_FALSE((*tip)["visible"].b);

        // Kept in playing order, since the loop expects the sound to start in the first stroke
        // only.
        const auto strokes = {run.each("rubnode floor_dust -80 230 100").front(),
                              run.each("rubnode floor_dust -80 230 55").front()};
        // The first stroke starts the loop; lifting the finger leaves it
        // playing, so the second stroke starts nothing and stops nothing.
        size_t want_loops = 1;
        for (const auto& s : strokes) {
            EXPECT_EQ(Playthrough::bursts(s), 0u);
            size_t loops = run.plays(s, "brush_fome.mp3", Loop::Looping);
            size_t stops = run.sounds(s, "stop_all") + run.sounds(s, "stop");
            EXPECT_EQ(loops, want_loops);
            EXPECT_EQ(stops, want_loops) << "only the loop's own start stops anything";
            want_loops = 0;
        }
        // This single move is the 156th, after 100 and 55, and it alone brings the burst.
        EXPECT_EQ(run.burstsAt(run.each("rubnode floor_dust -80 230 1").front()),
                  (std::vector<Point>{{858, 139}}));
    }
    {
        SCOPED_TRACE("each tool's hit area at its offset, each dirt's burst where it was");
        const struct {
            const char* tool;
            const char* tip;
            double dy;
        } tools[] = {{"cloth_tool", "cloth_tool_tip", -55},
                     {"cleaner_tool", "cleaner_tip", -40},
                     {"brush_tool", "brush_tip", -40},
                     {"brush2_tool", "brush2_tip", -50}};
        for (const auto& t : tools) {
            // The cloth tool was dumped once before, still on the panel.
            const Value* tool = dumped(std::string("dump ") + t.tool, t.tool, t.tool == std::string("cloth_tool"));
            const Value* tip = dumped(std::string("dump ") + t.tip, t.tip);
            ASSERT_TRUE(tool && tip) << t.tool;
            EXPECT_EQ((*tip)["x"].num, (*tool)["x"].num) << t.tool;
            // These offsets mirror the rub commands below: the cloth's -55 answers the 55 in the
            // water_dust strokes. Changing a tool's offset means changing its strokes in the
            // script as well.
            EXPECT_EQ((*tip)["y"].num - (*tool)["y"].num, t.dy) << t.tool;
        }
        // The strokes that finish each dirt. One of 170 moves passes 156 by itself; one of 70
        // completes an earlier 100. Either way 14 moves are left over, and the single expected
        // point shows that they cause no second burst.
        const struct {
            const char* cmd;
            double x, y;
        } finishes[] = {{"rubnode water_dust1 0 55 170", 306, 209}, {"rubnode water_dust2 0 55 170", 966, 83},
                        {"rubnode bed_dust 0 40 70", 564, 305},      {"rubnode big_side_dust 0 40 170", 384, 513},
                        {"rubnode wall_dust 0 40 70", 941, 697},     {"rubnode big_top_dust 0 50 70", 475, 641}};
        for (const auto& f : finishes)
            EXPECT_EQ(run.burstsAt(run.each(f.cmd).front()), (std::vector<Point>{{f.x, f.y}})) << f.cmd;
        // The opening strokes of the split rubs: 100 moves fall short of 156, so no burst may come
        // yet.
        for (const char* part : {"rubnode bed_dust 0 40 100", "rubnode wall_dust 0 40 100", "rubnode big_top_dust 0 50 100"})
            EXPECT_EQ(Playthrough::bursts(run.each(part).front()), 0u) << part;

        const Value* room = run.dumpOf("dump Bedroom_cleaning", 0);
        // Ends up as the last dump of the room, found by asking for one after another until none
        // is left. The check that it differs from the first makes sure a later dump was taken.
        const Value* clean = nullptr;
        int n = 0;
        while (const Value* d = run.dumpOf("dump Bedroom_cleaning", n++)) clean = d;
        ASSERT_TRUE(room && clean && clean != room);
        for (const char* dirt : {"floor_dust", "water_dust1", "water_dust2", "bed_dust", "big_side_dust", "wall_dust",
                                 "big_top_dust"})
            EXPECT_EQ((*clean->find(dirt))["opacity"].num, 0) << dirt;
        // The panel came up once more and left; the used tools stay faded.
        const char* panel[] = {"tool_panel", "vacuum", "cloth_tool", "cleaner_tool", "brush_tool", "brush2_tool"};
        // The panel returns to the height it was created at, but the tools stop 100 above theirs:
        // -175 after starting at -275, and -178 after -278 for the second brush.
        const double gone[][2] = {{512, -275}, {250, -175}, {385, -175}, {548, -175}, {696, -175}, {821, -178}};
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(at(clean->find(panel[i]), gone[i][0], gone[i][1]));
            // Entry 0 is the panel, which is not faded; only the tools are.
            if (i > 0) {
                EXPECT_EQ((*clean->find(panel[i]))["opacity"].num, 150) << panel[i];
            }
        }
    }
    {
        SCOPED_TRACE("the repairs and their done tags");
        const Value* crack = dumped("dump mirror_crack", "mirror_crack");
        ASSERT_NE(crack, nullptr);
        // The mended crack stays in the tree shrunk to nothing, so it can still be dumped and
        // checked.
        EXPECT_EQ((*crack)["scale_x"].num, 0);
        EXPECT_EQ((*crack)["opacity"].num, 250);
        // Occurrence 0 was dumped before the mirror was mended and still showed the cracked pane.
        const Value* glass = dumped("dump glass", "glass", 1);
        ASSERT_NE(glass, nullptr);
        EXPECT_EQ((*glass)["image"].str, "Bedroom_use_glass.png");
        EXPECT_EQ((*glass)["tag"].num, 100);
        const Value* carpet = dumped("dump new_carpet", "new_carpet");
        ASSERT_NE(carpet, nullptr);
        EXPECT_EQ((*carpet)["tag"].num, 10);
        // Created at scale 0, the carpet has grown to full size; the two linen buttons below have
        // done the same.
        EXPECT_EQ((*carpet)["scale_x"].num, 1);
        EXPECT_EQ((*dumped("dump sheet_button", "sheet_button"))["scale_x"].num, 1);
        EXPECT_EQ((*dumped("dump pillow_button", "pillow_button"))["scale_x"].num, 1);
    }
    {
        SCOPED_TRACE("the bed linen round both sequences; a tap inside the 0.8 s lock is ignored");
        // Occurrence 0 is the tap made out of turn and already checked above, so the taps that
        // count start at 1.
        const auto sheet = run.each("tapnode sheet_button");
        ASSERT_EQ(sheet.size(), 6u);   // one before the carpet, four taken, one inside the lock
        EXPECT_EQ(run.plays(sheet[3]), 0u) << "inside the lock";
        for (int i : {1, 2, 4, 5}) {
            EXPECT_EQ(Playthrough::plays(sheet[i], "texture_change.mp3"), 1u);
            EXPECT_EQ(run.burstsAt(sheet[i]), (std::vector<Point>{{641, 267}}));
        }
        EXPECT_EQ((*dumped("dump bedsheet", "bedsheet", 1))["image"].str, "Bedroom_bedsheet2.png");
        EXPECT_EQ((*dumped("dump bedsheet", "bedsheet", 2))["image"].str, "Bedroom_bedsheet3.png");
        // The image the bed started with is back, so the sequence wraps round and does not stop at
        // its end.
        EXPECT_EQ((*dumped("dump bedsheet", "bedsheet", 3))["image"].str, "Bedroom_bedsheet1.png");
        const auto pillow = run.each("tapnode pillow_button");
        ASSERT_EQ(pillow.size(), 6u);
        // No pillow tap falls inside a lock, so all five after the early one must burst.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(run.burstsAt(pillow[i]), (std::vector<Point>{{764, 348}}));
        EXPECT_EQ((*dumped("dump pillow", "pillow", 1))["image"].str, "Bedroom_osiku4.png");
        EXPECT_EQ((*dumped("dump pillow", "pillow", 2))["image"].str, "Bedroom_osiku1.png");

        // Each linen tap's lock lasts its own 0.8 s, not the burst's 0.7 s.
        double off = -1;
        std::vector<double> locks;
        bool linen = false;
        for (const Value& e : run.events) {
            // Remembers whether the latest script command was a linen tap, so that locks begun by
            // other actions are left out.
            if (e["ev"].str == "script") linen = e["cmd"].str == "tapnode sheet_button" || e["cmd"].str == "tapnode pillow_button";
            if (e["ev"].str != "input") continue;
            // A linen tap's lock opens here and its time is kept; -1 means none is open. The
            // matching unlock is accepted under any command, because the script may have moved on
            // by then.
            if (!e["enabled"].b && linen) off = e["t"].num;
            else if (e["enabled"].b && off >= 0) {
                locks.push_back(e["t"].num - off);
                off = -1;
            }
        }
        // Four sheet taps and five pillow taps were taken. The early taps and the one inside the
        // lock must add none of their own.
        ASSERT_EQ(locks.size(), 9u);
        // The tolerance is narrow enough to tell 0.8 s from the burst's 0.7 s.
        for (double l : locks) EXPECT_NEAR(l, 0.8, 0.02);
    }
    {
        SCOPED_TRACE("the settings fan opens to the right from the top left, and folds");
        // Collects the left edge of each button's box, rounded and sorted so that neither
        // fractions nor the order of children matter. A panel that was not dumped gives an empty
        // list, which matches neither expectation.
        auto menus = [](const Value* panel) {
            std::vector<double> xs;
            if (panel)
                for (const Value& c : (*panel)["children"].items)
                    if (c["class"].str == "Menu") xs.push_back(std::round(c["box"].items[0].num));
            std::sort(xs.begin(), xs.end());
            return xs;
        };
        // Open, the five buttons stand 140 apart, from 70 to 70 + 4 * 140 = 630. Folded, they all
        // lie at 70.
        EXPECT_EQ(menus(run.dumpOf("dump Setting_Playarea", 0)), (std::vector<double>{70, 210, 350, 490, 630}));
        EXPECT_EQ(menus(run.dumpOf("dump Setting_Playarea", 1)), (std::vector<double>{70, 70, 70, 70, 70}));
    }
    {
        SCOPED_TRACE("the second visit starts afresh; nothing is stored");
        const Value* again = run.dumpOf("dump", 1);
        ASSERT_NE(again, nullptr);
        // The same table serves both visits, so anything moved, faded, rescaled or given a new
        // image in the first must be back as it was created.
        expectRoomAsCreated(again->find("Bedroom_cleaning"));
        double entered = run.entered("Bedroom_cleaning");
        // Every stored value must be older than the entry into the room; a failure names the key
        // that was written later.
        for (const Value* e : run.all("store")) EXPECT_LT((*e)["t"].num, entered) << (*e)["key"].str;
    }
    {
        SCOPED_TRACE("every stage left a screenshot");
        EXPECT_GE(run.screenshots().size(), 20u);
        // Compared with an empty list, not just tested for emptiness, so a failure prints the
        // names that are missing.
        EXPECT_EQ(run.missingScreenshots(), std::vector<std::string>{});
    }
}

}  // namespace
