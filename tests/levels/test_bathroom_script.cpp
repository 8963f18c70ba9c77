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

struct Point {
    double x, y;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};
std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }

Point where(const Value* n) { return n ? Point{(*n)["x"].num, (*n)["y"].num} : Point{-1, -1}; }
Point boxMiddle(const Value* n) {
    if (!n) return {-1, -1};
    const auto& b = (*n)["box"].items;
    return {std::round((b[0].num + b[2].num) / 2), std::round((b[1].num + b[3].num) / 2)};
}
std::vector<std::string> childNames(const Value* n) {
    std::vector<std::string> out;
    if (n)
        for (const Value& c : (*n)["children"].items) out.push_back(c["name"].str);
    return out;
}
size_t count(const std::vector<const Value*>& evs, const std::string& ev, const std::string& op = "") {
    size_t k = 0;
    for (const Value* e : evs) k += (*e)["ev"].str == ev && (op.empty() || (*e)["op"].str == op);
    return k;
}
size_t loopsStarted(const std::vector<const Value*>& evs) {
    size_t k = 0;
    for (const Value* e : evs) k += (*e)["ev"].str == "sound" && (*e)["op"].str == "play" && (*e)["loop"].b;
    return k;
}
// The reward bursts that found their particle file, in order.
std::vector<Point> burstPlaces(const Playthrough& p) {
    std::vector<Point> out;
    for (const Value* e : p.all("particle")) {
        const std::string& f = (*e)["file"].str;
        if ((*e)["created"].b && (f == "like.plist" || f == "ToolCompleteParticle.plist" || f == "dress.plist"))
            out.push_back({(*e)["x"].num, (*e)["y"].num});
    }
    return out;
}
// The time the first scene of that screen was asked for.
double entered(const Playthrough& p, const std::string& screen) {
    for (const Value* e : p.all("scene"))
        if ((*e)["name"].str == screen) return (*e)["t"].num;
    return -1;
}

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
    static void SetUpTestSuite() {
        run = harness::playScript("tests/levels/bathroom_room.txt", 3, "velmora_bathroom_room");
    }
    static Playthrough run;
};
Playthrough BathroomRoomScript::run;

TEST_F(BathroomRoomScript, PlaysTheRoomAndTwoCloseUpsThenLeavesAndComesBack) {
    ASSERT_EQ(run.status, 0);
    {
        SCOPED_TRACE("the room's content in drawing order, the fan's corner");
        const Value* room = run.dumpOf("dump Bathroom_cleaning");
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(childNames(room), kRoomContent);
        const Value* panel = room->find("Setting_Playarea");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(where(panel), (Point{-890, 0}));
        EXPECT_EQ((*panel)["z"].num, 100);
        EXPECT_EQ(boxMiddle(room->find("settings_button")), (Point{60, 710}));
        EXPECT_EQ(where(room->find("dustbin")), (Point{356, 212})) << "the bin has risen";
        EXPECT_FALSE((*room->find("dustbin_mouth"))["visible"].b);
        for (const char* v : {"mirror_view", "washbasin_view", "bathtub_view", "toilet_view"}) {
            EXPECT_EQ((*room->find(v))["scale_x"].num, 0) << v;
            EXPECT_TRUE(childNames(room->find(v)).empty()) << v;
        }
    }
    {
        SCOPED_TRACE("the bursts: at the bin's mouth, then at each finished dirt");
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(Playthrough::bursts(run.during("dragnode rubbish_" + std::to_string(i))), 1u) << i;
        const std::vector<Point> want = {
            {374, 240}, {374, 240}, {374, 240}, {374, 240}, {374, 240},   // five pieces
            {325, 690}, {738, 683}, {738, 683},                           // webs; the task's own burst
            {566, 215}, {724, 80},  {724, 80},                            // puddles, the task
            {546, 120}, {277, 379},                                       // carpet, bath area
            {101, 585}, {925, 577}, {925, 577},                           // wall patches, the task
            {512, 384},                                                   // the mirror
            {455, 446}, {455, 446}};                                      // foam filled, foam rinsed
        EXPECT_EQ(burstPlaces(run), want);
    }
    {
        SCOPED_TRACE("the tools arrive one at a time at (933, 383), the next one still away");
        EXPECT_EQ(where(run.dumpOf("dump web_brush")), (Point{933, 383}));
        EXPECT_EQ(where(run.dumpOf("dump water_tool")), (Point{1200, 383}));
        EXPECT_EQ(where(run.dumpOf("dump water_tool", 1)), (Point{933, 383}));
        EXPECT_EQ(where(run.dumpOf("dump vacuum")), (Point{1250, 384}));
        EXPECT_EQ(where(run.dumpOf("dump vacuum", 1)), (Point{933, 383}));
        EXPECT_EQ(where(run.dumpOf("dump bath_cleaner")), (Point{933, 383}));
        EXPECT_EQ(where(run.dumpOf("dump wall_cleaner")), (Point{933, 383}));
    }
    {
        SCOPED_TRACE("each tip sits at its offset from the tool in hand");
        struct Tip {
            const char* tool;
            const char* tip;
            int nth;
            Point offset;
        };
        for (Tip t : {Tip{"web_brush", "web_brush_tip", 1, {0, 170}}, Tip{"water_tool", "water_tool_tip", 2, {0, -150}},
                      Tip{"vacuum", "vacuum_tip", 2, {0, -100}}, Tip{"wall_cleaner", "wall_cleaner_tip", 1, {-10, 120}}}) {
            Point tool = where(run.dumpOf(std::string("dump ") + t.tool, t.nth));
            Point tip = where(run.dumpOf(std::string("dump ") + t.tip));
            EXPECT_EQ((Point{tip.x - tool.x, tip.y - tool.y}), t.offset) << t.tool;
            EXPECT_LT(tool.x, 900) << t.tool << " is in hand";
        }
    }
    {
        SCOPED_TRACE("the scrubbing loop outlives a lifted finger");
        EXPECT_EQ(loopsStarted(run.during("rubnode web_1 0 -170 80")), 1u);
        auto second = run.during("rubnode web_1 95 -170 90");
        EXPECT_EQ(count(second, "sound", "stop_all"), 1u) << "only the finish stops it";
        EXPECT_EQ(loopsStarted(second), 0u) << "it was still playing";
        EXPECT_EQ(Playthrough::bursts(second), 1u);
        EXPECT_EQ(count(run.during("wait 1.05"), "sound"), 0u) << "nothing stops it while the finger is up";
    }
    {
        SCOPED_TRACE("one close-up at a time; the finished mirror stays shut");
        const Value* mirror = run.dumpOf("dump mirror_view");
        const Value* basin = run.dumpOf("dump washbasin_view");
        EXPECT_EQ((*mirror)["scale_x"].num, 1);
        EXPECT_EQ(childNames(mirror).size(), 7u);
        EXPECT_EQ((*basin)["scale_x"].num, 0) << "the tap 0.2 s after the mirror's is ignored";
        EXPECT_TRUE(childNames(basin).empty());
        EXPECT_EQ((*run.dumpOf("dump mirror_view", 1))["scale_x"].num, 0) << "the mirror is done and shut";
        EXPECT_EQ((*run.dumpOf("dump mirror_view", 2))["scale_x"].num, 0) << "a tap on it leaves it shut";
        EXPECT_EQ(where(run.dumpOf("dump mirror_dust1")), (Point{2000, 2000}));
    }
    {
        SCOPED_TRACE("the washbasin: the shower's water in its view, the view shut when rinsed");
        const Value* water = run.dumpOf("dump shower_particle");
        ASSERT_NE(water, nullptr);
        EXPECT_LT((*water)["x"].num, 900) << "it follows the shower head";
        const Value* basin = run.dumpOf("dump washbasin_view", 1);
        EXPECT_EQ((*basin)["scale_x"].num, 0);
        std::vector<std::string> names = childNames(basin);
        EXPECT_EQ(names.front(), "basin_view_bg");
        EXPECT_EQ(names.back(), "shower_particle");
        EXPECT_EQ(names.size(), 14u);
        EXPECT_EQ(where(run.dumpOf("dump washbasin_water_dust")), (Point{2000, 2000}));
        size_t shower = 0;
        for (const Value* e : run.all("sound")) shower += (*e)["file"].str == "shower.mp3" && (*e)["loop"].b;
        EXPECT_EQ(shower, 2u) << "once per stroke: the second pick of the shower armed it again";
    }
    {
        SCOPED_TRACE("the fan opens downwards; the back key leaves once and stops the loop");
        const Value* fan = run.dumpOf("dump Setting_Playarea");
        ASSERT_NE(fan, nullptr);
        EXPECT_EQ(boxMiddle(fan->find("settings_button")), (Point{60, 710}));
        EXPECT_EQ(boxMiddle(fan->find("home_menu_button")), (Point{60, 570}));
        EXPECT_EQ(boxMiddle(fan->find("share_button")), (Point{60, 150}));
        auto back = run.during("key back");
        EXPECT_EQ(count(back, "scene"), 1u);
        EXPECT_EQ(count(back, "sound", "stop"), 1u) << "the soap's scrubbing loop ends with the room";
        size_t adverts = 0;
        for (const Value* e : back) adverts += (*e)["ev"].str == "host" && (*e)["method"].str == "showFullAd";
        EXPECT_EQ(adverts, 1u);
        std::vector<std::string> s = run.scenes();
        ASSERT_GE(s.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(s.end() - 3, s.end()),
                  (std::vector<std::string>{"Bathroom_cleaning/fade", "LevelScreen/radial", "Bathroom_cleaning/fade"}));
    }
    {
        SCOPED_TRACE("a second visit starts fresh; nothing was stored");
        const Value* again = run.dumpOf("dump Bathroom_cleaning", 1);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(childNames(again), kRoomContent);
        EXPECT_EQ((*again->find("web_1"))["opacity"].num, 255);
        EXPECT_EQ((*again->find("mirror_dust1"))["x"].num, 545);
        EXPECT_EQ(where(again->find("web_brush")), (Point{1200, 383}));
        EXPECT_EQ(where(again->find("rubbish_1")), (Point{493, 145}));
        EXPECT_TRUE(childNames(again->find("mirror_view")).empty());
        double in = entered(run, "Bathroom_cleaning");
        ASSERT_GT(in, 0);
        for (const Value* e : run.all("store"))
            EXPECT_TRUE((*e)["t"].num < in || (*e)["op"].str == "get") << (*e)["op"].str << " " << (*e)["key"].str;
    }
}

}  // namespace
