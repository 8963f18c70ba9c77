// The bathroom played from launch through the runner. bathroom_room.txt
// plays the room, the mirror and the washbasin, the fan, the back key and a
// second visit; bathroom_full.txt plays the whole level to the decorating
// layer and out. The checks read the traces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/RunnerHarness.h"

using trace::Playthrough;
using trace::Value;

namespace {

using trace::Point;

// A null node gives (-1, -1), so a node absent from the dump shows up as a failed comparison with
// the expected point instead of a crash.
Point where(const Value* n) { return n ? Point{(*n)["x"].num, (*n)["y"].num} : Point{-1, -1}; }
// The box holds two opposite corners as x, y, x, y, so entries 0 and 2 give the middle's x and 1
// and 3 its y. Rounding lets the checks compare with whole numbers: a middle of 59.5 is read as
// 60. A null node gives (-1, -1), as in where().
Point boxMiddle(const Value* n) {
    if (!n) return {-1, -1};
    const auto& b = (*n)["box"].items;
    return {std::round((b[0].num + b[2].num) / 2), std::round((b[1].num + b[3].num) / 2)};
}
// A dumped node's named children in drawing order (the reward bursts have no name).
std::vector<std::string> childNames(const Value* n) {
    // Only direct children are listed, not theirs in turn, and a null node gives an empty list.
    std::vector<std::string> out;
    if (n)
        for (const Value& c : (*n)["children"].items)
            if (!c["name"].str.empty()) out.push_back(c["name"].str);
    return out;
}
size_t loopsStarted(const Playthrough::Events& evs) {
    return Playthrough::plays(evs, "", Playthrough::Loop::Looping);
}

// Compared whole and in order, on the first visit and again on the second. A named node that is
// added to the room, dropped or drawn at another depth therefore needs the same change here; the
// unnamed ones never reach the comparison.
const std::vector<std::string> kRoomContent = {
    "bg", "bath_area_kit", "bath_area", "bath_area_dust", "mirror", "mirror_dust2", "mirror_dust1", "washbasin",
    "washbasin_water_dust", "napkin_stand", "cupboard", "bathtub", "bathtub_kit", "bathtub_dust", "toilet",
    "toilet_dust", "toilet_water_dust", "carpet", "carpet_dust", "puddle_1", "puddle_2", "dustbin", "dustbin_mouth",
    "rubbish_1", "rubbish_2", "rubbish_3", "rubbish_4", "rubbish_5", "dustbin_lid", "web_1", "web_2", "wall_dust_1",
    "wall_dust_2", "side_panel", "web_brush_tip", "web_brush", "water_tool_tip", "water_tool", "vacuum_tip",
    "vacuum", "bath_cleaner", "wall_cleaner_tip", "wall_cleaner", "hint_pointer", "mirror_pointer",
    "bathtub_pointer", "toilet_pointer", "washbasin_pointer", "mirror_view", "washbasin_view", "bathtub_view",
    "toilet_view", "Setting_Playarea"};

// ================================================================ the room
class BathroomRoomScript : public ::testing::Test {
protected:
    // The script is played once for the suite and the test then only reads the recording, so no
    // check below can influence the play.
    static void SetUpTestSuite() {
        run = harness::playScript("tests/levels/bathroom_room.txt", 3, "velmora_bathroom_room");
    }
    // Static because SetUpTestSuite fills it before any fixture object exists.
    static Playthrough run;
};
Playthrough BathroomRoomScript::run;

// The blocks read one finished recording, so they don't depend on each other's order. A failed
// ASSERT in one of them still ends the whole test, and the later blocks are then not checked.
TEST_F(BathroomRoomScript, PlaysTheRoomAndTwoCloseUpsThenLeavesAndComesBack) {
    // Without a clean exit the trace may break off anywhere, and the checks below would only
    // report the consequences.
    ASSERT_EQ(run.status, 0);
    {
        SCOPED_TRACE("the room's content in drawing order, the fan's corner");
        const Value* room = run.dumpOf("dump Bathroom_cleaning");
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(childNames(room), kRoomContent);
        const Value* panel = room->find("Setting_Playarea");
        ASSERT_NE(panel, nullptr);
        // The panel's shift decides where its buttons lie. A settings button at (950, 710) inside
        // the panel lands at 950 - 890 = 60 across and stays at 710 up, which is the point checked
        // below and the one the scripts tap.
        EXPECT_EQ(where(panel), (Point{-890, 0}));
        EXPECT_EQ((*panel)["z"].num, 100);
        EXPECT_EQ(boxMiddle(room->find("settings_button")), (Point{60, 710}));
        EXPECT_EQ(where(room->find("dustbin")), (Point{356, 212})) << "the bin has risen";
        EXPECT_FALSE((*room->find("dustbin_mouth"))["visible"].b);
        for (const char* v : {"mirror_view", "washbasin_view", "bathtub_view", "toilet_view"}) {
            // A close-up that has not been opened is a node at scale 0 without children: its
            // content is built only when it opens. Both halves are checked, because a view that
            // has been opened and shut again is at scale 0 too but keeps its children.
            EXPECT_EQ((*room->find(v))["scale_x"].num, 0) << v;
            EXPECT_TRUE(childNames(room->find(v)).empty()) << v;
        }
    }
    {
        SCOPED_TRACE("the bursts: at the bin's mouth, then at each finished dirt");
        // Each piece of rubbish must give exactly one burst while its own drag is played, so a
        // burst that comes with the wrong piece is noticed even when the total is right.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(Playthrough::bursts(run.during("dragnode rubbish_" + std::to_string(i))), 1u) << i;
        // The bursts in the order they were played. Where a point stands twice in a row after the
        // webs, the puddles and the wall patches, the first is the last dirt's burst and the
        // second the task's own at the same place. The list is compared whole, so an extra burst,
        // a lost one or two in swapped order all fail.
        const std::vector<Point> want = {
            {374, 240}, {374, 240}, {374, 240}, {374, 240}, {374, 240},   // five pieces
            {325, 690}, {738, 683}, {738, 683},                           // webs; the task's own burst
            {566, 215}, {724, 80},  {724, 80},                            // puddles, the task
            {546, 120}, {277, 379},                                       // carpet, bath area
            {101, 585}, {925, 577}, {925, 577},                           // wall patches, the task
            {512, 384},                                                   // the mirror
            {455, 446}, {455, 446}};                                      // foam filled, foam rinsed
        EXPECT_EQ(run.foundBurstsAt(run.all("particle")), want);
    }
    {
        SCOPED_TRACE("the tools arrive one at a time at (933, 383), the next one still away");
        EXPECT_EQ(where(run.dumpOf("dump web_brush")), (Point{933, 383}));
        // The number after the command picks which of its repeated dumps is read, counting from 0.
        // The water tool's first dump finds it waiting at x 1200, the second at its working place.
        // Adding or removing a dump in the script shifts these numbers.
        EXPECT_EQ(where(run.dumpOf("dump water_tool")), (Point{1200, 383}));
        EXPECT_EQ(where(run.dumpOf("dump water_tool", 1)), (Point{933, 383}));
        // The vacuum waits one unit higher than it works, so its arrival changes both coordinates:
        // (1250, 384) to (933, 383).
        EXPECT_EQ(where(run.dumpOf("dump vacuum")), (Point{1250, 384}));
        EXPECT_EQ(where(run.dumpOf("dump vacuum", 1)), (Point{933, 383}));
        EXPECT_EQ(where(run.dumpOf("dump bath_cleaner")), (Point{933, 383}));
        EXPECT_EQ(where(run.dumpOf("dump wall_cleaner")), (Point{933, 383}));
    }
    {
        SCOPED_TRACE("each tip sits at its offset from the tool in hand");
        // `nth` is the dump in which the tool is in hand. For the water tool that is 2, since dump
        // 0 shows it away and dump 1 at its working place. The tip is read from its own first
        // dump, so both dumps must show the same moment.
        struct Tip {
            const char* tool;
            const char* tip;
            int nth;
            Point offset;
        };
        // The y axis points up: the web brush rubs 170 above the hand, the water tool 150 below
        // it. The wall cleaner's tip is also shifted 10 to the left.
        for (Tip t : {Tip{"web_brush", "web_brush_tip", 1, {0, 170}}, Tip{"water_tool", "water_tool_tip", 2, {0, -150}},
                      Tip{"vacuum", "vacuum_tip", 2, {0, -100}}, Tip{"wall_cleaner", "wall_cleaner_tip", 1, {-10, 120}}}) {
            Point tool = where(run.dumpOf(std::string("dump ") + t.tool, t.nth));
            Point tip = where(run.dumpOf(std::string("dump ") + t.tip));
            EXPECT_EQ((Point{tip.x - tool.x, tip.y - tool.y}), t.offset) << t.tool;
            // A tool that has arrived but was not picked up stands at x 933. Being left of 900
            // shows that the offset was measured on a tool that had really been moved.
            EXPECT_LT(tool.x, 900) << t.tool << " is in hand";
        }
    }
    {
        SCOPED_TRACE("the scrubbing loop outlives a lifted finger");
        // The stroke is aimed 170 below the web, which the brush tip's 170 above the hand makes up
        // for, so it is the tip that rubs the web. This first stroke starts the loop and leaves
        // the web unfinished.
        EXPECT_EQ(loopsStarted(run.during("rubnode web_1 0 -170 80")), 1u);
        // The second stroke finishes the web. It has to find the loop still running, hence no new
        // start, and end it with a single stop_all.
        auto second = run.during("rubnode web_1 95 -170 90");
        EXPECT_EQ(run.sounds(second, "stop_all"), 1u) << "only the finish stops it";
        EXPECT_EQ(loopsStarted(second), 0u) << "it was still playing";
        EXPECT_EQ(Playthrough::bursts(second), 1u);
        EXPECT_EQ(run.sounds(run.during("wait 1.05")), 0u) << "nothing stops it while the finger is up";
    }
    {
        SCOPED_TRACE("one close-up at a time; the finished mirror stays shut");
        const Value* mirror = run.dumpOf("dump mirror_view");
        const Value* basin = run.dumpOf("dump washbasin_view");
        // The first dump is taken with the mirror open: scale 1 and its seven named children. The
        // washbasin beside it must have neither, so the ignored tap did not even build its
        // content.
        EXPECT_EQ((*mirror)["scale_x"].num, 1);
        EXPECT_EQ(childNames(mirror).size(), 7u);
        EXPECT_EQ((*basin)["scale_x"].num, 0) << "the tap 0.2 s after the mirror's is ignored";
        EXPECT_TRUE(childNames(basin).empty());
        EXPECT_EQ((*run.dumpOf("dump mirror_view", 1))["scale_x"].num, 0) << "the mirror is done and shut";
        EXPECT_EQ((*run.dumpOf("dump mirror_view", 2))["scale_x"].num, 0) << "a tap on it leaves it shut";
        // Finished dirt is parked far off at (2000, 2000) and stays in the tree, so it can still
        // be dumped by name.
        EXPECT_EQ(where(run.dumpOf("dump mirror_dust1")), (Point{2000, 2000}));
    }
    {
        SCOPED_TRACE("the washbasin: the shower's water in its view, the view shut when rinsed");
        const Value* water = run.dumpOf("dump shower_particle");
        ASSERT_NE(water, nullptr);
        EXPECT_LT((*water)["x"].num, 900) << "it follows the shower head";
        const Value* basin = run.dumpOf("dump washbasin_view", 1);
        EXPECT_EQ((*basin)["scale_x"].num, 0);
        // Shutting the view only scales it to 0. Its children survive, which is why this dump of
        // the shut washbasin can still show what was built and in which order.
        std::vector<std::string> names = childNames(basin);
        EXPECT_EQ(names.front(), "basin_view_bg");
        // The water is the last child, so it is drawn over everything else in the view.
        EXPECT_EQ(names.back(), "shower_particle");
        EXPECT_EQ(names.size(), 14u);
        EXPECT_EQ(where(run.dumpOf("dump washbasin_water_dust")), (Point{2000, 2000}));
        EXPECT_EQ(run.plays(run.all("sound"), "shower.mp3", Playthrough::Loop::Looping), 2u) << "once per stroke: the second pick of the shower armed it again";
    }
    {
        SCOPED_TRACE("the fan opens downwards; the back key leaves once and stops the loop");
        const Value* fan = run.dumpOf("dump Setting_Playarea");
        ASSERT_NE(fan, nullptr);
        // The folded buttons share the settings button's place, and opening spreads them 140
        // apart. Here they go down: home at 710 - 140 = 570, and share, the fourth step, at 710 -
        // 4 * 140 = 150.
        EXPECT_EQ(boxMiddle(fan->find("settings_button")), (Point{60, 710}));
        EXPECT_EQ(boxMiddle(fan->find("home_menu_button")), (Point{60, 570}));
        EXPECT_EQ(boxMiddle(fan->find("share_button")), (Point{60, 150}));
        auto back = run.during("key back");
        // Exactly one scene change is wanted: a key press handled twice would show up here as two.
        EXPECT_EQ(run.count(back, "scene"), 1u);
        EXPECT_EQ(run.sounds(back, "stop"), 1u) << "the soap's scrubbing loop ends with the room";
        // Adds 1 for each host event that asks for the level screen's advert; other host calls add
        // 0.
        size_t adverts = 0;
        for (const Value* e : back) adverts += (*e)["ev"].str == "host" && (*e)["method"].str == "showFullAd";
        EXPECT_EQ(adverts, 1u);
        std::vector<std::string> s = run.scenes();
        // Guards the line below, where end() - 3 would lie before the beginning of a shorter list.
        ASSERT_GE(s.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(s.end() - 3, s.end()),
                  (std::vector<std::string>{"Bathroom_cleaning/fade", "LevelScreen/radial", "Bathroom_cleaning/fade"}));
    }
    {
        SCOPED_TRACE("a second visit starts fresh; nothing was stored");
        // Dump 1 is taken after coming back. The values below are starting values that the first
        // visit had changed: the web was rubbed off, the mirror's dust parked and the brush
        // brought in from x 1200.
        const Value* again = run.dumpOf("dump Bathroom_cleaning", 1);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(childNames(again), kRoomContent);
        EXPECT_EQ((*again->find("web_1"))["opacity"].num, 255);
        EXPECT_EQ((*again->find("mirror_dust1"))["x"].num, 545);
        EXPECT_EQ(where(again->find("web_brush")), (Point{1200, 383}));
        EXPECT_EQ(where(again->find("rubbish_1")), (Point{493, 145}));
        EXPECT_TRUE(childNames(again->find("mirror_view")).empty());
        // Events before this moment are let through by the check below, so what was stored on the
        // way to the room does not count. From then on the store may be read but not written.
        double in = run.entered("Bathroom_cleaning");
        ASSERT_GT(in, 0);
        for (const Value* e : run.all("store"))
            EXPECT_TRUE((*e)["t"].num < in || (*e)["op"].str == "get") << (*e)["op"].str << " " << (*e)["key"].str;
    }
}

// ================================================================ the whole level
class BathroomFullScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        run = harness::playScript("tests/levels/bathroom_full.txt", 3, "velmora_bathroom_full");
    }
    static Playthrough run;
};
Playthrough BathroomFullScript::run;

// Script commands that tap a decorating button, with their events.
std::vector<Playthrough::Events> buttonTaps(const Playthrough& p) {
    // One list of events per matching command. The prefix ends in "buttons_", so taps on the
    // layer's other nodes, such as its home button, are left out.
    return p.eachStarting("tapnode Bathroom_decoration/buttons_");
}

TEST_F(BathroomFullScript, PlaysTheWholeLevelToTheDecoratingLayerAndOut) {
    ASSERT_EQ(run.status, 0);
    {
        SCOPED_TRACE("the bathtub close-up: its content, the hand over the tap, no view under the rinse");
        const Value* tub = run.dumpOf("dump bathtub_view");
        // The exact list also fixes the drawing order: the liquid and water lie over the tub's
        // dust, and the tools over everything else.
        EXPECT_EQ(childNames(tub), (std::vector<std::string>{"tub_view_bg", "tub_view_tub", "tub_dust1", "tub_dust2",
                                                             "tub_liquid", "tub_water", "tub_water_stream", "tub_panel",
                                                             "tub_tap", "tub_bubble", "tub_tool1_tip", "tub_tool1",
                                                             "tub_tool2"}));
        EXPECT_EQ(where(tub->find("tub_tool1")), (Point{950, 450}));
        EXPECT_EQ(where(tub->find("tub_tool2")), (Point{950, 250}));
        const Value* hand = run.dumpOf("dump hint_pointer");
        // The hand must be drawn above the open view to be seen over the tap, hence its depth is
        // checked along with its place.
        EXPECT_EQ((*hand)["z"].num, 10);
        EXPECT_EQ((*hand)["x"].num, 593);
        // The first toilet dump belongs to the tap made while the bathtub was being rinsed. No
        // scale and no children means that tap was dropped altogether, not kept for later.
        const Value* toilet = run.dumpOf("dump toilet_view");
        EXPECT_EQ((*toilet)["scale_x"].num, 0) << "the toilet tapped during the rinse stays shut";
        EXPECT_TRUE(childNames(toilet).empty());
        EXPECT_EQ((*run.dumpOf("dump bathtub_view", 1))["scale_x"].num, 0);
        EXPECT_EQ(where(run.dumpOf("dump bathtub_dust")), (Point{2000, 2000}));
        size_t sounds = run.sounds(run.during("tapnode tub_tap"));
        EXPECT_EQ(sounds, 0u) << "the tap runs no burst";
    }
    {
        SCOPED_TRACE("the toilet close-up: its content, the lever, the tool swap");
        // The second toilet dump, taken once the view really opened; now the content is there.
        const Value* toilet = run.dumpOf("dump toilet_view", 1);
        std::vector<std::string> names = childNames(toilet);
        ASSERT_EQ(names.size(), 22u);
        EXPECT_EQ(names.front(), "toilet_view_bg");
        EXPECT_EQ(names[10], "flash");
        EXPECT_EQ(names.back(), "toilet_tool4");
        EXPECT_EQ((*toilet->find("flash"))["rotation"].num, 30);
        const Value* hand = run.dumpOf("dump hint_pointer", 1);
        EXPECT_EQ((*hand)["z"].num, 10);
        EXPECT_EQ((*hand)["x"].num, 381);
        // The lever stood at 30 degrees in the dump of the open view and must be back at 0 here.
        EXPECT_EQ((*run.dumpOf("dump flash"))["rotation"].num, 0);
        // The swap sends the first tool far off to x 9500 and puts the third and fourth at (950,
        // 450) and (950, 250), the same two places the bathtub's tools start from.
        EXPECT_EQ((*run.dumpOf("dump toilet_tool1"))["x"].num, 9500);
        EXPECT_EQ(where(run.dumpOf("dump toilet_tool3")), (Point{950, 450}));
        EXPECT_EQ(where(run.dumpOf("dump toilet_tool4")), (Point{950, 250}));
        EXPECT_EQ(Playthrough::bursts(run.during("wait 4.4")), 1u) << "the swap's burst";
    }
    {
        SCOPED_TRACE("one decorating layer on top of the room, its content in order");
        // Both later dumps of the room are checked, so a second layer laid over the first at
        // either moment would raise the count to 2.
        for (int nth : {1, 2}) {
            const Value* room = run.dumpOf("dump Bathroom_cleaning", nth);
            ASSERT_NE(room, nullptr);
            size_t layers = 0;
            for (const Value& c : (*room)["children"].items) layers += c["name"].str == "Bathroom_decoration";
            EXPECT_EQ(layers, 1u);
            EXPECT_EQ((*room)["children"].items.back()["name"].str, "Bathroom_decoration");
            // The depth puts the layer above all of the room, whose own panel is at 100.
            EXPECT_EQ((*room)["children"].items.back()["z"].num, 5000);
        }
        const Value* deco = run.dumpOf("dump Bathroom_decoration");
        EXPECT_EQ(childNames(deco), (std::vector<std::string>{"bg", "shower", "commode", "carpet", "mirror", "washbasin",
                                                              "bathtub", "buttons_1", "buttons_2", "buttons_3",
                                                              "buttons_4", "buttons_5", "buttons_6", "Setting_Playarea"}));
        EXPECT_EQ((*deco->find("bg"))["scale_y"].num, 1.2);
        EXPECT_EQ(where(deco->find("buttons_6")), (Point{900, 700}));
        // Shifted down instead of left: a settings button at (950, 710) inside the panel now lies
        // at 710 - 720 = -10, half below the bottom edge.
        EXPECT_EQ(where(deco->find("Setting_Playarea")), (Point{0, -720}));
    }
    {
        SCOPED_TRACE("the carpet's looks: 1 at the first tap, then 2 .. 5, then 1 again");
        std::vector<std::string> looks;
        // The four dumps are samples of the cycle, after the first, second, fifth and sixth tap.
        // The last one proves that look 5 is followed by look 1.
        for (int nth = 0; nth < 4; ++nth) looks.push_back((*run.dumpOf("dump Bathroom_decoration/carpet", nth))["image"].str);
        EXPECT_EQ(looks, (std::vector<std::string>{"Bathroom_Decoration_carpet1.png", "Bathroom_Decoration_carpet2.png",
                                                   "Bathroom_Decoration_carpet5.png", "Bathroom_Decoration_carpet1.png"}));
        const Value* deco = run.dumpOf("dump Bathroom_decoration");
        for (const char* item : {"mirror", "shower", "washbasin", "bathtub", "commode"})
            EXPECT_NE((*deco->find(item))["image"].str.find("5.png"), std::string::npos) << item << " after five taps";
    }
    {
        SCOPED_TRACE("per accepted tap one sparkle, one burst and 0.8 s without input; none inside the lock");
        auto taps = buttonTaps(run);
        // 32 taps with 31 accepted agrees with the looks above: six on the carpet and five on each
        // of the five other items make 31, and one falls inside a lock.
        ASSERT_EQ(taps.size(), 32u);
        size_t accepted = 0;
        for (size_t i = 0; i < taps.size(); ++i) {
            // Sparkle and burst are compared tap by tap. Equal totals alone would hide a tap with
            // two bursts next to one with none.
            size_t sparkle = Playthrough::plays(taps[i], "Particle_sound.mp3");
            EXPECT_EQ(sparkle, Playthrough::bursts(taps[i])) << "tap " << i + 1;
            EXPECT_LE(sparkle, 1u);
            accepted += sparkle;
        }
        EXPECT_EQ(accepted, 31u) << "the tap 0.3 s after another is lost";
        // Each lock lasts the look tap's 0.8 s (a frame's rounding aside),
        // not the burst's 0.7 s.
        double off = -1;
        // `off` is the time input was last switched off, or -1 while no lock is open. With input
        // off at 10.0 and on at 10.8 the lock held 0.8 s and is counted.
        size_t locks = 0;
        double in = run.entered("Bathroom_cleaning");
        for (const Value* e : run.all("input")) {
            // Locks from the screens before the room are not part of this count.
            if ((*e)["t"].num < in) continue;
            if (!(*e)["enabled"].b) off = (*e)["t"].num;
            else if (off >= 0) {
                double held = (*e)["t"].num - off;
                // Holds below 0.72 s, such as a burst's own 0.7 s, occur elsewhere in the level
                // and pass uncounted.
                EXPECT_TRUE(held > 0.75 || held < 0.72) << "a lock of " << held << " s";
                locks += held > 0.75 && held < 0.85;
                off = -1;
            }
        }
        // One full-length lock per accepted tap. If a burst's shorter lock released the input
        // early after a look tap, that tap would be missing here.
        EXPECT_EQ(locks, 31u);
    }
    {
        SCOPED_TRACE("adverts on the 11th, 21st and 31st accepted tap");
        std::vector<int> at;
        int n = 0;
        for (const auto& t : buttonTaps(run)) {
            // The tap is counted before its events are searched, so an advert gets the number of
            // the tap that caused it. The lost tap adds 0, which keeps the numbering to accepted
            // taps.
            n += static_cast<int>(Playthrough::plays(t, "Particle_sound.mp3"));
            for (const Value* e : t)
                if ((*e)["ev"].str == "host" && (*e)["method"].str == "AppLovin_FullAd") at.push_back(n);
        }
        EXPECT_EQ(at, (std::vector<int>{11, 21, 31}));
    }
    {
        SCOPED_TRACE("the finished room and its hidden fan answer nothing; the decorating fan opens upwards");
        // The tap is aimed at the room's own settings button, which still exists under the layer.
        for (const char* cmd : {"drag 100 100 900 500 20", "tap 60 710"}) {
            auto evs = run.during(cmd);
            EXPECT_EQ(run.sounds(evs), 0u) << cmd;
            EXPECT_EQ(Playthrough::bursts(evs), 0u) << cmd;
        }
        // The button's middle lies at y -10, so the tap goes to y 20, in the part that shows above
        // the bottom edge.
        EXPECT_EQ(Playthrough::plays(run.during("tap 950 20"), "Tap.mp3"), 1u);
        const Value* fan = run.dumpOf("dump Bathroom_decoration/Setting_Playarea");
        ASSERT_NE(fan, nullptr);
        // The same steps of 140 as in the room, now upwards: -10 + 140 = 130 for home and -10 +
        // 560 = 550 for share.
        EXPECT_EQ(boxMiddle(fan->find("settings_button")), (Point{950, -10}));
        EXPECT_EQ(boxMiddle(fan->find("home_menu_button")), (Point{950, 130}));
        EXPECT_EQ(boxMiddle(fan->find("share_button")), (Point{950, 550}));
        // Entry 3 is the box's top. With the screen's edge at 0, at least 40 units of the button
        // remain to be touched.
        const auto& box = (*fan->find("settings_button"))["box"].items;
        EXPECT_GE(box[3].num, 40) << "the half above the bottom edge is a fingertip";
    }
    {
        SCOPED_TRACE("one back key: one scene change, one level-screen advert");
        auto back = run.during("key back");
        EXPECT_EQ(run.count(back, "scene"), 1u);
        // The advert for leaving and the one for look taps are separate host calls, counted apart
        // so that one cannot stand in for the other.
        size_t level_adverts = 0, look_adverts = 0;
        for (const Value* e : back) {
            level_adverts += (*e)["ev"].str == "host" && (*e)["method"].str == "showFullAd";
            look_adverts += (*e)["ev"].str == "host" && (*e)["method"].str == "AppLovin_FullAd";
        }
        EXPECT_EQ(level_adverts, 1u);
        EXPECT_EQ(look_adverts, 0u);
        EXPECT_EQ(run.scenes().back(), "LevelScreen/radial");
        // The two seconds after leaving must bring no further change, so a late second exit is
        // caught as well.
        EXPECT_EQ(run.count(run.during("wait 2"), "scene"), 0u);
    }
}

}  // namespace

namespace {

// Host calls among `evs` besides the banner poll every screen makes each frame.
size_t hostCalls(const Playthrough::Events& evs) {
    size_t n = 0;
    for (const Value* e : evs) n += (*e)["ev"].str == "host" && (*e)["method"].str != "getScaleLevel";
    return n;
}

// ================================================================ the room's fan, pressed just before the end
// The whole level as bathroom_full.txt plays it up to the cloth, then the
// room's settings button pressed in the middle of the last wipe: the fan
// opens, and the seat is clean well inside its second. Under the layer
// the room's fan must stay folded and deaf once that second is over.
class BathroomFanRaceScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The stroke named here is cut off and replaced by two of 60 and 50, which add up to the
        // same 110 with the settings tap in between. The text must match the command in the script
        // file, and the two parts its length, or the seat would not be finished by the second.
        std::string script = harness::scriptPart("tests/levels/bathroom_full.txt", "", "rubnode up_liquid 0 0 110");
        script +=
            "rubnode up_liquid 0 0 60\n"
            "tap 60 710\n"
            "rubnode up_liquid 0 0 50\n"
            "wait 1.5\n"
            "screenshot fan_race_decoration.png\n"
            "dump Bathroom_cleaning\n"
            // The room fan's five spots, fanned downwards from the top left,
            // and bare wall beside them.
            "tap 60 710\nwait 1.1\ntap 60 570\nwait 1.1\ntap 60 430\nwait 1.1\n"
            "tap 60 290\nwait 1.1\ntap 60 150\nwait 1.1\ntap 120 430\nwait 1.1\n"
            "dump Bathroom_cleaning\n"
            // The layer's own fan opens upwards and leaves through its home button.
            "tap 950 20\nwait 1.5\n"
            "screenshot fan_race_own_fan.png\n"
            "tapnode Bathroom_decoration/home_menu_button\nwait 2\n";
        run = harness::playText(script, 3, "velmora_bathroom_fan_race");
    }
    // Must name the same scratch as the playText call above.
    static void TearDownTestSuite() { harness::dropScratch("velmora_bathroom_fan_race"); }
    static Playthrough run;
};
Playthrough BathroomFanRaceScript::run;

// The room's own panel in a dump of the room: its direct child (the
// layer's panel sits deeper, inside the layer).
const Value* roomPanel(const Value* room) {
    if (room)
        for (const Value& c : (*room)["children"].items)
            if (c["name"].str == "Setting_Playarea") return &c;
    // Also the result for a null room or one without a panel; the caller asserts before using it.
    return nullptr;
}

TEST_F(BathroomFanRaceScript, TheRoomsFanStaysShutUnderTheLayerAndTheLayersOwnFanLeaves) {
    ASSERT_EQ(run.status, 0);
    {
        SCOPED_TRACE("the press opened the room's fan; the last wipe laid the layer over it");
        EXPECT_EQ(Playthrough::plays(run.of("tap 60 710"), "Tap.mp3"), 1u);
        // The race only happens if this second stroke finishes the seat, so that is confirmed
        // before the fan is looked at.
        EXPECT_GE(Playthrough::bursts(run.during("rubnode up_liquid 0 0 50")), 1u) << "the seat was wiped clean";
    }
    // From the layer's first picture to the press on its own fan: the room
    // fan's spots and the wall beside them tapped, the room dumped before and after.
    const Playthrough::Events under =
        run.slice(run.indexOf("screenshot fan_race_decoration.png"), run.indexOf("tap 950 20"));
    {
        SCOPED_TRACE("the room's fan folded back at once and stays so");
        std::vector<const Value*> rooms;
        for (const Value* e : under)
            if ((*e)["ev"].str == "dump") rooms.push_back(&(*e)["tree"]);
        // One dump before the taps on the room fan's spots and one after them: the fan must be
        // folded in both, so it neither stayed open nor was reopened.
        ASSERT_EQ(rooms.size(), 2u);
        for (const Value* room : rooms) {
            EXPECT_NE(room->find("Bathroom_decoration"), nullptr);
            const Value* panel = roomPanel(room);
            // Folded means that all five buttons lie on the settings button's place. In an open
            // fan the home button would be at (60, 570).
            ASSERT_NE(panel, nullptr);
            for (const char* b : {"settings_button", "home_menu_button", "sound_button", "more_button", "share_button"})
                EXPECT_EQ(boxMiddle(panel->find(b)), (Point{60, 710})) << b;
            EXPECT_EQ((*panel->find("settings_button"))["rotation"].num, 0);
        }
    }
    {
        SCOPED_TRACE("its spots and the wall beside them: no sound, no scene change, no host call");
        // The slice takes in the screenshot but not the tap on the layer's fan: one screenshot,
        // two dumps and six taps with a wait each make 1 + 2 + 12 = 15. This keeps the three zeros
        // below from passing on an empty or shortened slice.
        EXPECT_EQ(Playthrough::count(under, "script"), 15u) << "every tap was played";
        EXPECT_EQ(run.sounds(under), 0u);
        EXPECT_EQ(run.count(under, "scene"), 0u);
        EXPECT_EQ(hostCalls(under), 0u);
    }
    {
        SCOPED_TRACE("the layer's own fan answers and its home button leaves, with the level screen's advert");
        EXPECT_EQ(Playthrough::plays(run.of("tap 950 20"), "Tap.mp3"), 1u);
        const std::string press = "tapnode Bathroom_decoration/home_menu_button";
        EXPECT_EQ(Playthrough::plays(run.during(press), "Tap.mp3"), 1u);
        // Reaches to the end of the recording, so the closing wait is included and a second scene
        // change or advert arriving late would be counted.
        auto home = run.slice(run.indexOf(press), run.events.size());
        EXPECT_EQ(run.count(home, "scene"), 1u);
        EXPECT_EQ(run.scenes().back(), "LevelScreen/radial");
        size_t adverts = 0;
        for (const Value* e : home) adverts += (*e)["ev"].str == "host" && (*e)["method"].str == "showFullAd";
        EXPECT_EQ(adverts, 1u);
    }
}

}  // namespace
