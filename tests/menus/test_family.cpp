// The parents' side of the game, driven through the velmora program as a
// parent and a child meet it: the grown-up's gate before every way out, the
// parents' corner behind the lock button, and the play timer's rest picture.
// A gate's right answer is learnt from a first run and given in a second:
// the same seed and the same commands show the same question.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/RunnerHarness.h"

namespace {

using harness::RunResult;

const char* const kToMainScreen = "wait 11\n";
const char* const kOpenMainFan = "wait 11\ntapnode settings_button\nwait 1.5\n";
// The house front, its fan open.
const char* const kOpenLevelFan =
    "wait 11\ntapnode play_button\nwait 3.6\ntapnode level_buttons_1\nwait 1.2\n"
    "tapnode settings_button\nwait 1.5\n";

RunResult play(const std::string& script, const std::string& extra = "") {
    return harness::run(script, extra, "", "velmora_family");
}

// The four numbers of a `gate` "shown" line, and which button (1..4) has the answer.
struct Shown {
    std::vector<int> choices;
    int answer = 0;
    int right() const {
        for (size_t i = 0; i < choices.size(); ++i)
            if (choices[i] == answer) return static_cast<int>(i) + 1;
        return 0;
    }
    int wrong() const { return right() == 1 ? 2 : 1; }
};

Shown shown(const std::string& line) {
    Shown s;
    size_t at = line.find("\"choices\":[");
    if (at == std::string::npos) return s;
    const char* p = line.c_str() + at + 11;
    while (*p && *p != ']') {
        char* end = nullptr;
        s.choices.push_back(static_cast<int>(std::strtol(p, &end, 10)));
        p = *end == ',' ? end + 1 : end;
    }
    s.answer = static_cast<int>(RunResult::number(line, "\"answer\":"));
    return s;
}

// The last gate shown in a run of `script`.
Shown lastShown(const std::string& script, const std::string& extra = "") {
    RunResult r = play(script, extra);
    auto lines = r.find("gate", "\"op\":\"shown\"");
    EXPECT_FALSE(lines.empty()) << r.err;
    return lines.empty() ? Shown{} : shown(lines.back());
}

std::string choice(int k) { return "tapnode gate_choice_" + std::to_string(k) + "\nwait 0.3\n"; }

size_t hostCalls(const RunResult& r, const std::string& method) {
    return r.find("host", "\"method\":\"" + method + "\"").size();
}

std::vector<std::string> gateOps(const RunResult& r) {
    std::vector<std::string> ops;
    for (const std::string& l : r.find("gate")) ops.push_back(RunResult::text(l, "op") + ":" + RunResult::text(l, "for"));
    return ops;
}

// Every `volume` value that reached the audio after time `from`.
std::vector<double> volumesAfter(const RunResult& r, double from) {
    std::vector<double> v;
    for (const char* ev : {"music", "sound"})
        for (const std::string& l : r.find(ev, "\"op\":\"volume\""))
            if (RunResult::t(l) > from) v.push_back(RunResult::number(l, "\"value\":"));
    return v;
}

// Each test runs in a process of its own; its scratch folder goes with it.
class DropScratch : public ::testing::Environment {
    void TearDown() override { harness::dropScratch("velmora_family"); }
};
[[maybe_unused]] ::testing::Environment* const kDropScratch = ::testing::AddGlobalTestEnvironment(new DropScratch);

}  // namespace

// ================================================================ the gate
TEST(Gate, EveryWayOutOnBothFansAsksFirstAndCallsTheHostOnlyForTheRightAnswer) {
    struct Case {
        const char* path;      // up to the open fan
        const char* button;
        const char* method;    // what it guards: the host method
        const char* under;     // a tap on something of the screen below the gate
        const char* screen;    // the screen that tap would have brought
    };
    const Case cases[] = {
        {kOpenMainFan, "rate_button", "rateUs", "tapnode play_button\nwait 0.3\n", "LevelScreen"},
        {kOpenMainFan, "share_button", "shareApp", "tapnode play_button\nwait 0.3\n", "LevelScreen"},
        {kOpenMainFan, "more_button", "MORE_GAME_BUTTON", "tapnode play_button\nwait 0.3\n", "LevelScreen"},
        {kOpenLevelFan, "share_button", "shareApp", "tapnode home_menu_button\nwait 1\n", "LevelScreen"},
        {kOpenLevelFan, "more_button", "MORE_GAME_BUTTON", "tapnode home_menu_button\nwait 1\n", "LevelScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " for " + c.method);
        const std::string press = "tapnode " + std::string(c.button) + "\nwait 0.5\n";
        const std::string open = std::string(c.path) + press;
        const Shown first = lastShown(open, "--family gate=1");
        ASSERT_NE(first.right(), 0);

        // A wrong answer, the close button and the back key each close it
        // quietly; taps under it reach nothing; the host is never called.
        const std::string again = "wait 1.1\n" + press;
        RunResult no = play(open + c.under + choice(first.wrong()) + again + "tapnode gate_close\nwait 0.3\n" +
                                again + "key back\nwait 0.3\n",
                            "--family gate=1");
        ASSERT_EQ(no.status, 0) << no.err;
        EXPECT_EQ(gateOps(no), (std::vector<std::string>{"shown:" + std::string(c.method),
                                                         "failed:" + std::string(c.method),
                                                         "shown:" + std::string(c.method),
                                                         "closed:" + std::string(c.method),
                                                         "shown:" + std::string(c.method),
                                                         "closed:" + std::string(c.method)}));
        EXPECT_EQ(hostCalls(no, c.method), 0u);
        EXPECT_EQ(hostCalls(no, "extiDialog"), 0u);     // the back key went to the gate alone
        EXPECT_EQ(no.find("scene", "\"name\":\"" + std::string(c.screen) + "\"").size(),
                  std::string(c.path) == kOpenLevelFan ? 1u : 0u);   // only the way in
        // Each press still plays its tap; the gate says its prompt each time.
        EXPECT_EQ(no.find("sound", "AskGrownUp.mp3").size(), 3u);

        // The right answer calls the host once, after the gate is passed.
        RunResult yes = play(open + choice(first.right()) + "wait 0.5\n", "--family gate=1");
        ASSERT_EQ(yes.status, 0) << yes.err;
        EXPECT_EQ(gateOps(yes), (std::vector<std::string>{"shown:" + std::string(c.method),
                                                          "passed:" + std::string(c.method)}));
        auto calls = yes.find("host", "\"method\":\"" + std::string(c.method) + "\"");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_GE(RunResult::t(calls[0]), RunResult::t(yes.find("gate", "passed")[0]));
    }
}

TEST(Gate, OffByDefaultOnTheDesktopSoTheFansCallTheHostAtOnce) {
    RunResult r = play(std::string(kOpenMainFan) + "tapnode rate_button\nwait 0.2\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.find("gate").empty());
    EXPECT_EQ(hostCalls(r, "rateUs"), 1u);
    EXPECT_EQ(r.find("dump")[0].find("parental_gate"), std::string::npos);
}

TEST(Gate, ABadFamilyOptionIsACleanExitTwoNamingIt) {
    struct Case {
        const char* option;
        const char* named;
    };
    const Case cases[] = {{"gate=2", "gate"},       {"loud=1", "loud"},   {"volume=0.1", "volume"},
                          {"timer=-5", "timer"},    {"timer", "timer"},   {"music=on", "music"},
                          {"gate=1,,music=0", "''"}};
    for (const Case& c : cases) {
        RunResult r = play("wait 0\n", std::string("--family '") + c.option + "'");
        EXPECT_EQ(r.status, 2) << c.option;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << c.option << ": " << r.err;
    }
}

// ================================================================ the parents' corner
TEST(Corner, OnlyThroughTheGateEachTapIsStoredTakesEffectAndSurvivesARelaunch) {
    namespace fs = std::filesystem;
    fs::path store = harness::scratch("velmora_family") / "corner.store";
    fs::remove(store);
    const std::string open = std::string(kToMainScreen) + "tapnode parents_button\nwait 0.5\n";

    // Even with the gate setting off the corner waits behind the gate.
    RunResult gated = play(open + "dump\n");
    ASSERT_EQ(gated.status, 0) << gated.err;
    EXPECT_EQ(gateOps(gated), std::vector<std::string>{"shown:corner"});
    EXPECT_EQ(gated.find("dump")[0].find("parents_corner"), std::string::npos);
    const Shown gate = shown(gated.find("gate", "shown")[0]);

    RunResult r = play(open + choice(gate.right()) +
                           "tapnode parents_music\ntapnode parents_effects\n"
                           "tapnode parents_volume\ntapnode parents_volume\ntapnode parents_volume\n"
                           "tapnode parents_effects\ntapnode parents_motion\n"
                           "dump parents_corner\ntapnode parents_close\nwait 0.2\n"
                           "tapnode play_button\nwait 1.5\n",
                       "--store " + store.string());
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> family;
    for (const std::string& l : r.find("family", "\"source\":\"corner\""))
        family.push_back(RunResult::text(l, "key") + "=" + std::to_string(RunResult::number(l, "\"value\":")).substr(0, 3));
    EXPECT_EQ(family, (std::vector<std::string>{"music=0.0", "effects=0.0", "volume=0.8", "volume=0.6",
                                                "volume=0.4", "effects=1.0", "motion=0.0"}));
    EXPECT_EQ(r.find("store", "\"key\":\"family_volume\",\"value\":40").size(), 1u);
    // Music off: its volume 0 at once; effects off, then on under the cap;
    // nothing above 0.4 once the cap is there; a change that is not heard
    // (the cap while both are off) sends nothing.
    auto at = [&](const char* ev, const char* needle) {
        auto l = r.find(ev, needle);
        return l.empty() ? -1.0 : RunResult::t(l[0]);
    };
    EXPECT_NEAR(at("music", "\"op\":\"volume\",\"value\":0.000"), at("family", "\"key\":\"music\",\"value\":0,\"source\":\"corner\""), 1e-6);
    EXPECT_NEAR(at("sound", "\"op\":\"volume\",\"value\":0.000"), at("family", "\"key\":\"effects\",\"value\":0,\"source\":\"corner\""), 1e-6);
    EXPECT_NEAR(at("sound", "\"op\":\"volume\",\"value\":0.400"), at("family", "\"key\":\"effects\",\"value\":1,\"source\":\"corner\""), 1e-6);
    EXPECT_EQ(r.find("sound", "\"op\":\"volume\",\"value\":0.000").size(), 1u);
    EXPECT_EQ(r.find("music", "\"op\":\"volume\",\"value\":0.000").size(), 1u);
    const double capped = RunResult::t(r.find("family", "\"key\":\"volume\",\"value\":0.4")[0]);
    for (double v : volumesAfter(r, capped - 1e-6)) EXPECT_LE(v, 0.4 + 1e-6);
    // Calm motion: the play button fades to the level screen.
    EXPECT_EQ(r.find("scene", "\"name\":\"LevelScreen\",\"transition\":\"fade\"").size(), 1u);
    // The tiles show what is in force.
    std::string corner = r.find("dump")[0];
    EXPECT_EQ(harness::nodeIn(corner, "parents_music_state")->image, "Parents_Switch_Off.png");
    EXPECT_EQ(harness::nodeIn(corner, "parents_volume_state")->image, "Parents_Level_2.png");
    EXPECT_EQ(harness::nodeIn(corner, "parents_effects_state")->image, "Parents_Switch_On.png");

    // A relaunch on the same store reads them back and plays by them.
    RunResult again = play(std::string(kToMainScreen) + "tapnode play_button\nwait 1.5\n", "--store " + store.string());
    ASSERT_EQ(again.status, 0) << again.err;
    for (const char* read : {"\"key\":\"music\",\"value\":0,\"source\":\"store\"",
                             "\"key\":\"volume\",\"value\":0.4,\"source\":\"store\"",
                             "\"key\":\"motion\",\"value\":0,\"source\":\"store\"",
                             "\"key\":\"effects\",\"value\":1,\"source\":\"store\""})
        EXPECT_EQ(again.find("family", read).size(), 1u) << read;
    EXPECT_TRUE(again.find("store", "\"op\":\"set\",\"key\":\"family_").empty());
    for (double v : volumesAfter(again, -1)) EXPECT_LE(v, 0.4 + 1e-6);
    for (const std::string& l : again.find("music", "\"op\":\"volume\"")) EXPECT_EQ(RunResult::number(l, "\"value\":"), 0);
    EXPECT_EQ(again.find("scene", "\"name\":\"LevelScreen\",\"transition\":\"fade\"").size(), 1u);
    fs::remove(store);
}

TEST(Corner, StepsGoRoundAndTheBackKeyClosesIt) {
    const std::string open = std::string(kToMainScreen) + "tapnode parents_button\nwait 0.5\n";
    const Shown gate = lastShown(open);
    std::string taps;
    for (int i = 0; i < 5; ++i) taps += "tapnode parents_volume\n";
    for (int i = 0; i < 6; ++i) taps += "tapnode parents_timer\n";
    taps += "tapnode parents_gate\ntapnode parents_gate\ntapnode parents_hints\ntapnode parents_assist\n";
    RunResult r = play(open + choice(gate.right()) + taps + "key back\nwait 0.2\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> steps;
    for (const std::string& l : r.find("family", "\"source\":\"corner\"")) {
        char v[16];
        std::snprintf(v, sizeof v, "%g", RunResult::number(l, "\"value\":"));
        steps.push_back(RunResult::text(l, "key") + "=" + v);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"volume=0.8", "volume=0.6", "volume=0.4", "volume=0.2", "volume=1",
                                               "timer=10", "timer=20", "timer=30", "timer=45", "timer=60",
                                               "timer=0", "gate=1", "gate=0", "hints=1", "assist=1"}));
    // The back key closed the corner and asked the host for nothing.
    EXPECT_EQ(r.find("dump")[0].find("parents_corner"), std::string::npos);
    EXPECT_EQ(hostCalls(r, "extiDialog"), 0u);
}

// ================================================================ the play timer
TEST(RestTimer, TheRestPictureComesAtTheNextMenuScreenAfterTheMinutesAndLeavesOnlyThroughTheGate) {
    const std::string extra = "--family timer=1";
    // At 11 s the level screen comes without a rest; at 61 s the main screen
    // brings it, the music paused and a soft sound.
    const std::string to_rest = std::string(kToMainScreen) + "tapnode play_button\nwait 3.6\ndump\n" +
                                "wait 46.5\ntapnode home_button\nwait 1.5\ndump\n";
    const std::string tries = "tapnode play_button\nwait 0.3\nkey back\nwait 0.3\ntapnode rest_screen\nwait 0.3\n";
    RunResult r = play(to_rest + tries, extra);
    ASSERT_EQ(r.status, 0) << r.err;
    auto dumps = r.find("dump");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0].find("rest_screen"), std::string::npos);
    EXPECT_NE(dumps[1].find("rest_screen"), std::string::npos);
    auto rest = r.find("sound", "Rest.mp3");
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_GE(RunResult::t(rest[0]), 60.0);
    EXPECT_EQ(r.find("music", "\"op\":\"pause\"").size(), 1u);
    // A tap anywhere only brings the gate (for the rest); the back key closes
    // it; nothing under the picture reacts.
    EXPECT_EQ(gateOps(r), (std::vector<std::string>{"shown:rest", "closed:rest", "shown:rest"}));
    EXPECT_EQ(r.find("scene", "\"name\":\"LevelScreen\"").size(), 1u);   // only the first visit
    EXPECT_EQ(hostCalls(r, "extiDialog"), 0u);

    // The right answer ends the rest and starts the timer again: the next
    // visit within the minute has none.
    const Shown gate = lastShown(to_rest + tries, extra);
    RunResult passed = play(to_rest + tries + choice(gate.right()) +
                                "dump\ntapnode play_button\nwait 3.6\ndump\n",
                            extra);
    ASSERT_EQ(passed.status, 0) << passed.err;
    auto after = passed.find("dump");
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[2].find("rest_screen"), std::string::npos);
    EXPECT_EQ(after[3].find("rest_screen"), std::string::npos);
    EXPECT_EQ(passed.find("music", "\"op\":\"resume\"").size(), r.find("music", "\"op\":\"resume\"").size() + 1);
    EXPECT_EQ(passed.find("scene", "\"name\":\"LevelScreen\"").size(), 2u);
}
