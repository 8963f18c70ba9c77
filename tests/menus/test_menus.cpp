// The menus as a child and a parent meet them, driven through the velmora
// program: loading screen, main screen, language popup, level screen and the
// two settings fans. Each run checks several things along one path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "tests/support/RunnerHarness.h"

namespace {

using harness::NodeFacts;
using harness::RunResult;

constexpr double kFrame = 1.0 / 60;

// Up to here the loading screen has handed over and the fade is over.
const char* const kToMainScreen = "wait 11\n";
// From the main screen to a settled level screen (wipe and intro scroll).
const char* const kToLevelScreen = "tapnode play_button\nwait 3.6\n";

RunResult play(const std::string& script, const std::string& extra = "") {
    return harness::run(script, extra, "", "velmora_menus");
}

// The facts about `name` in every dump of the run that shows it, in order,
// with the time of each dump.
std::vector<NodeFacts> facts(const RunResult& r, const std::string& name, std::vector<double>* at = nullptr) {
    std::vector<NodeFacts> out;
    for (const std::string& d : r.find("dump")) {
        auto f = harness::nodeIn(d, name);
        if (!f) continue;
        out.push_back(*f);
        if (at) at->push_back(RunResult::t(d));
    }
    return out;
}

// Scene replacements as "Name/transition", in order.
std::vector<std::string> scenes(const RunResult& r) {
    std::vector<std::string> out;
    for (const std::string& l : r.find("scene"))
        out.push_back(RunResult::text(l, "name") + "/" + RunResult::text(l, "transition"));
    return out;
}

std::string levelScript(int level) {
    std::string s = std::string(kToMainScreen) + kToLevelScreen;
    for (int i = 1; i < level; ++i) s += "tapnode next_button\nwait 1.1\n";
    return s + "tapnode level_buttons_" + std::to_string(level) + "\nwait 1.2\n";
}

std::filesystem::path shot(const std::string& file) { return harness::scratch("velmora_menus") / "shots" / file; }

bool decodeShot(const std::string& file, engine::Image& out) {
    auto bytes = engine::readFile(shot(file).string());
    return bytes && engine::decodeImage(bytes->data(), bytes->size(), out);
}

// Pixels that differ between two 1024 x 768 shots inside a box given in
// design units (origin bottom left; the shots' rows run from the top).
int differingPixels(const engine::Image& a, const engine::Image& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = 768 - y1; y < 768 - y0; ++y)
        for (int x = x0; x < x1; ++x) {
            size_t i = static_cast<size_t>(y * a.width + x) * 4;
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(a.rgba[i + c] - b.rgba[i + c]);
            if (d > 24) ++n;
        }
    return n;
}

// The settings fan's buttons in fan order.
const char* const kPlayareaButtons[5] = {"settings_button", "home_menu_button", "sound_button", "more_button",
                                         "share_button"};

}  // namespace

// ================================================================ launch
TEST(Launch, LoadingScreenGrowsItsAnimationThenFadesToTheMainScreenAndBackAsksTheHost) {
    RunResult r = play("wait 0.25\ndump loading_animation\n"
                       "wait 1\ndump loading_animation\n"
                       "key back\n"
                       "wait 1.48\ndump loading_animation\n"
                       "wait 1.5\ndump loading_animation\n"
                       "wait 2\ndump loading_animation\n" +
                           std::string("wait 4.85\ndump character_blink\nkey back\nkey back\n"
                                       "wait 0.5\ndump character_blink\nwait 0.75\ndump character_blink\n"
                                       "wait 0.75\ndump character_blink\n"),
                       "--lang fr");
    ASSERT_EQ(r.status, 0) << r.err;

    // Four frames of 0.5 s from the start; invisible until 3 s, full size from 6 s.
    std::vector<double> when;
    auto anim = facts(r, "loading_animation", &when);
    ASSERT_EQ(anim.size(), 5u);
    for (size_t i = 0; i < anim.size(); ++i) {
        double t = when[i];
        double grown = std::clamp((t - 3) / 3, 0.0, 1.0);
        int frame = static_cast<int>(std::floor(t / 0.5)) % 4 + 1;
        EXPECT_NEAR(anim[i].scale_x, grown, 0.02) << "at " << t;
        EXPECT_EQ(anim[i].image, "Loading-" + std::to_string(frame) + ".png") << "at " << t;
        EXPECT_DOUBLE_EQ(anim[i].x, 512);
        EXPECT_DOUBLE_EQ(anim[i].y, 112.5);
    }

    // The back key only asks for the exit dialog, on both screens, and the
    // main screen still comes at 10 s with the fade.
    EXPECT_EQ(scenes(r), (std::vector<std::string>{"Loading_Screen/none", "MainScreen/fade"}));
    EXPECT_NEAR(RunResult::t(r.find("scene", "MainScreen")[0]), 10, 2 * kFrame);
    auto exits = r.find("host", "\"method\":\"extiDialog\",\"sig\":\"()V\",\"found\":true");
    ASSERT_EQ(exits.size(), 3u);
    EXPECT_LT(RunResult::t(exits[0]), 10);
    EXPECT_EQ(r.find("log", "\"You pressed back button\"").size(), 3u);

    // The character blinks: 0.75 s hidden, 0.75 s shown, from its first frame.
    std::vector<double> seen;
    auto blink = facts(r, "character_blink", &seen);
    ASSERT_EQ(blink.size(), 4u);
    double born = RunResult::t(r.find("scene", "MainScreen")[0]) + kFrame;
    for (size_t i = 0; i < blink.size(); ++i) {
        bool shown = static_cast<int>(std::floor((seen[i] - born) / 0.75)) % 2 == 1;
        EXPECT_EQ(blink[i].visible, shown) << "at " << seen[i] - born << " s";
    }
}

TEST(Launch, TitleFollowsTheDeviceLanguageWhenNothingWasPicked) {
    struct Case {
        const char* lang;
        int title;
    };
    // The first and last of the table, one either side of the gap at 6 and
    // 7, and a language the table does not know.
    const Case cases[] = {{"ar", 1}, {"fr", 4}, {"ja", 8}, {"es", 11}, {"it", 3}};
    for (const Case& c : cases) {
        RunResult r = play("wait 10.1\ndump language_title\n", std::string("--lang ") + c.lang);
        ASSERT_EQ(r.status, 0) << r.err;
        auto title = facts(r, "language_title");
        ASSERT_EQ(title.size(), 1u) << c.lang;
        EXPECT_EQ(title[0].image, "Language_title_" + std::to_string(c.title) + ".png") << c.lang;
        EXPECT_DOUBLE_EQ(title[0].x, 790);
        EXPECT_DOUBLE_EQ(title[0].y, 624);
    }
}

// ================================================================ language popup
TEST(Popup, ButtonsWakeAfterOneSecondCloseAfterTwoAndAPickIsStoredForTheNextLaunch) {
    std::filesystem::path store = harness::scratch("velmora_menus") / "popup.store";
    std::filesystem::remove(store);
    const std::string opts = "--lang fr --store " + store.string();

    RunResult r = play(std::string(kToMainScreen) +
                           "tapnode language_button\n"      // the popup opens as the press ends
                           "wait 0.85\n"
                           "tapnode language_buttons_0\n"   // still hidden: the dim background takes it
                           "tapnode play_button\n"          // under the dim background
                           "wait 0.95\n"
                           "tapnode close_button\n"         // hidden until 2 s
                           "tapnode language_buttons_5\n"   // awake: French -> the sixth language
                           "wait 0.1\ndump language_title\n",
                       opts);
    ASSERT_EQ(r.status, 0) << r.err;

    // Every press in the popup plays the tap; nothing else happened until the pick.
    EXPECT_EQ(r.find("sound", "\"file\":\"Tap.mp3\"").size(), 5u);
    EXPECT_TRUE(r.find("sound", "play_btn.mp3").empty());
    auto sets = r.find("store", "\"op\":\"set\",\"key\":\"set_language\"");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_NE(sets[0].find("\"value\":6"), std::string::npos);
    EXPECT_EQ(r.find("log", "\"lang_id5\"").size(), 1u);
    // The pick came between 1 and 2 s after opening, and rebuilt the main
    // screen at once.
    double opened = RunResult::t(r.find("sound", "Tap.mp3")[0]);
    double picked = RunResult::t(sets[0]);
    EXPECT_GT(picked - opened, 1.0);
    EXPECT_LT(picked - opened, 2.0);
    EXPECT_EQ(scenes(r), (std::vector<std::string>{"Loading_Screen/none", "MainScreen/fade", "MainScreen/none"}));
    // The store is flushed right after the write.
    for (size_t i = 0; i + 1 < r.trace.size(); ++i) {
        if (r.trace[i] == sets[0]) {
            EXPECT_NE(r.trace[i + 1].find("\"op\":\"flush\""), std::string::npos);
        }
    }
    auto title = facts(r, "language_title");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].image, "Language_title_6.png");

    // A relaunch with the same store shows the picked title, whatever the device says.
    RunResult again = play("wait 10.1\ndump language_title\n", opts);
    ASSERT_EQ(again.status, 0) << again.err;
    auto kept = facts(again, "language_title");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].image, "Language_title_6.png");
    EXPECT_EQ(again.find("log", "\"lockopen\"").size(), 1u);
    EXPECT_EQ(again.find("log", "\"ID0\"").size(), 1u);
}

TEST(Popup, CloseMovesThePopupAwayAndThePlayButtonWorksAgain) {
    RunResult r = play(std::string(kToMainScreen) +
                       "tapnode language_button\nwait 2.1\n"
                       "tapnode close_button\nwait 0.1\n"
                       "dump LanguageSelection\n"
                       "tapnode play_button\nwait 0.1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto popup = facts(r, "LanguageSelection");
    ASSERT_EQ(popup.size(), 1u);
    EXPECT_GT(popup[0].x, 1e8);
    EXPECT_GT(popup[0].y, 1e7);
    EXPECT_TRUE(r.find("store", "\"op\":\"set\",\"key\":\"set_language\"").empty());
    EXPECT_EQ(r.find("sound", "play_btn.mp3").size(), 1u);
    EXPECT_EQ(scenes(r).back(), "LevelScreen/outside_in");
}

// ================================================================ level screen
TEST(LevelScreen, ScrollsInPagesThroughNextAndPreviousAndLeavesHomeOrBack) {
    std::string s = std::string(kToMainScreen) +
                    "tapnode play_button\nwait 0.5\ndump\n"   // intro: on page 4 at once
                    "wait 2.5\ndump\nscreenshot page0.png\n"             // glided back to page 0
                    "tapnode previous_button\nwait 0.2\n";               // dimmed: nothing
    for (int i = 0; i < 5; ++i) s += "tapnode next_button\nwait 1.1\n";
    s += "dump\nscreenshot page5.png\n"
         "tapnode next_button\nwait 1.1\n"                              // dimmed on page 5
         "tapnode previous_button\nwait 1.1\ndump\n"
         "tapnode home_button\nwait 1.2\n"
         "tapnode play_button\nwait 1.2\nkey back\nwait 1.2\n";
    for (const char* f : {"page0.png", "page5.png"}) std::filesystem::remove(shot(f));
    RunResult r = play(s);
    ASSERT_EQ(r.status, 0) << r.err;

    auto strip = facts(r, "level_strip");
    ASSERT_EQ(strip.size(), 4u);
    EXPECT_NEAR(strip[0].x, -4096, 0.05);
    EXPECT_NEAR(strip[1].x, 0, 0.05);
    EXPECT_NEAR(strip[2].x, -5 * 1024, 0.05);
    EXPECT_NEAR(strip[3].x, -4 * 1024, 0.05);
    // The strip itself is clear but its level cards show: the first and
    // the last page differ where the card sits.
    engine::Image first, last;
    ASSERT_TRUE(decodeShot("page0.png", first));
    ASSERT_TRUE(decodeShot("page5.png", last));
    ASSERT_EQ(first.width, 1024);
    ASSERT_EQ(last.width, 1024);
    ASSERT_EQ(first.height, 768);
    ASSERT_EQ(last.height, 768);
    EXPECT_GT(differingPixels(first, last, 350, 250, 650, 450), 20000);
    auto next = facts(r, "next_button"), previous = facts(r, "previous_button");
    ASSERT_EQ(next.size(), 4u);
    ASSERT_EQ(previous.size(), 4u);
    const int next_opacity[] = {255, 255, 150, 255}, previous_opacity[] = {150, 150, 255, 255};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(next[i].opacity, next_opacity[i]) << "dump " << i;
        EXPECT_EQ(previous[i].opacity, previous_opacity[i]) << "dump " << i;
    }
    // Five page turns forward and one back tap; the dimmed buttons are silent.
    EXPECT_EQ(r.find("sound", "\"file\":\"Tap.mp3\"").size(), 6u);
    EXPECT_EQ(r.find("sound", "\"file\":\"done.mp3\"").size(), 1u);

    EXPECT_EQ(scenes(r), (std::vector<std::string>{"Loading_Screen/none", "MainScreen/fade", "LevelScreen/outside_in",
                                                    "MainScreen/inside_out", "LevelScreen/outside_in",
                                                    "MainScreen/radial"}));
    // One full-screen advert per arrival.
    EXPECT_EQ(r.find("host", "\"method\":\"showFullAd\",\"sig\":\"()V\",\"found\":true").size(), 2u);
    EXPECT_EQ(r.find("log", "\"Android full screen called\"").size(), 2u);
}

TEST(LevelScreen, EachLevelButtonStartsItsLevelWithTheFadeAndItsBackKeyReturns) {
    struct Case {
        int level;
        const char* screen;
        const char* background;   // empty: the level's own helper owns it
    };
    const Case cases[] = {{1, "Home_Decoration", "Home_BG.jpg"},   {2, "Bedroom_cleaning", "Bedroom_Bg.jpg"},
                          {3, "Bathroom_cleaning", "Bathroom_Bg.jpg"}, {4, "Kitchen_Cleaning", "Kitchen_Cleaning_Bg.jpg"},
                          {5, "Animal_Farm_Cleaning", "Animal_bg.jpg"}, {6, "Garden_Cleaning", ""}};
    for (const Case& c : cases) {
        RunResult r = play(levelScript(c.level) + "dump\nkey back\nwait 1.2\n");
        ASSERT_EQ(r.status, 0) << r.err;
        auto sc = scenes(r);
        ASSERT_GE(sc.size(), 2u) << c.screen;
        EXPECT_EQ(sc[sc.size() - 2], std::string(c.screen) + "/fade");
        EXPECT_EQ(sc.back(), "LevelScreen/radial") << c.screen;
        EXPECT_EQ(r.find("sound", "\"file\":\"Particle_sound.mp3\"").size(), 1u) << c.screen;
        auto burst = r.find("particle", "\"file\":\"ToolComParti.plist\",\"x\":512.00,\"y\":384.00");
        EXPECT_EQ(burst.size(), 1u) << c.screen;
        // Leaving the level by the back key is an arrival too.
        EXPECT_EQ(r.find("host", "\"method\":\"showFullAd\"").size(), 2u) << c.screen;
        auto dump = r.find("dump");
        ASSERT_EQ(dump.size(), 1u);
        EXPECT_NE(dump[0].find("\"name\":\"" + std::string(c.screen) + "\""), std::string::npos);
        EXPECT_NE(dump[0].find("\"name\":\"Setting_Playarea\""), std::string::npos) << c.screen;
        if (*c.background) {
            auto bg = harness::nodeIn(dump[0], "bg");
            ASSERT_TRUE(bg.has_value()) << c.screen;
            EXPECT_EQ(bg->image, c.background);
        }
    }
}

// ================================================================ missing art
// With the play button, the garden's level card and the next button gone from
// the art, each is a plain box of its listed size that still works: the child
// still gets from the main screen to the garden, and each loss is logged once.
TEST(MissingArt, PlaceholdersKeepTheirBoxesAndTheWayToTheGardenOpen) {
    namespace fs = std::filesystem;
    const char* root = std::getenv("VELMORA_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    const std::vector<std::string> gone = {"Main_scren_Play.png", "Level_6.png", "Next-Button.png"};
    fs::path res = harness::scratch("velmora_menus") / "resources_missing_art";
    fs::remove_all(res);
    fs::create_directories(res);
    for (const auto& it : fs::directory_iterator(fs::path(root) / "resources")) {
        std::string name = it.path().filename().string();
        if (std::find(gone.begin(), gone.end(), name) == gone.end()) fs::create_symlink(it.path(), res / name);
    }
    RunResult r = play(levelScript(6) + "wait 1\nscreenshot garden_missing_art.png\n", "--resources " + res.string());
    ASSERT_EQ(r.status, 0) << r.err;
    auto sc = scenes(r);
    ASSERT_FALSE(sc.empty());
    EXPECT_EQ(sc.back(), "Garden_Cleaning/fade");
    const std::pair<const char*, const char*> lines[] = {{"Main_scren_Play.png", "200x200"},
                                                         {"Level_6.png", "540x420"},
                                                         {"Next-Button.png", "150x110"}};
    for (const auto& [file, size] : lines) {
        auto found = r.find("log", std::string("image ") + file + " cannot be loaded");
        ASSERT_EQ(found.size(), 1u) << file;
        EXPECT_NE(found[0].find(size), std::string::npos) << found[0];
    }
    fs::remove_all(res);
}

// ================================================================ settings fans
TEST(SettingsFan, OpensInEachLevelsDirectionIgnoresQuickPressesAndFoldsBack) {
    struct Case {
        int level;
        double x, y;      // the stack on the screen
        double dx, dy;    // one fan step
    };
    const Case cases[] = {{1, 950, 710, -140, 0}, {2, 70, 710, 140, 0}, {3, 60, 710, 0, -140}};
    for (const Case& c : cases) {
        RunResult r = play(levelScript(c.level) +
                           "tapnode settings_button\nwait 0.3\n"
                           "tapnode settings_button\n"            // within 1 s: ignored
                           "wait 1.5\ndump Setting_Playarea\n"
                           "tapnode settings_button\nwait 1.5\ndump Setting_Playarea\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.find("sound", "\"file\":\"Tap.mp3\"").size(), c.level - 1 + 2u) << "level " << c.level;
        for (int k = 0; k < 5; ++k) {
            auto b = facts(r, kPlayareaButtons[k]);
            ASSERT_EQ(b.size(), 2u);
            EXPECT_NEAR(b[0].midX(), c.x + c.dx * k, 0.01) << kPlayareaButtons[k] << " level " << c.level;
            EXPECT_NEAR(b[0].midY(), c.y + c.dy * k, 0.01) << kPlayareaButtons[k] << " level " << c.level;
            EXPECT_NEAR(b[1].midX(), c.x, 0.01) << kPlayareaButtons[k];
            EXPECT_NEAR(b[1].midY(), c.y, 0.01) << kPlayareaButtons[k];
        }
        auto gear = facts(r, "settings_button");
        EXPECT_NEAR(std::fmod(gear[0].rotation + 360, 360), 180, 0.01);
        EXPECT_NEAR(std::fmod(gear[1].rotation + 360, 360), 0, 0.01);
    }
}

TEST(SettingsFan, HomeLeavesForTheLevelScreenHalfASecondAfterThePress) {
    RunResult r = play(levelScript(1) + "tapnode settings_button\nwait 1.5\ntapnode home_menu_button\nwait 1.5\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto taps = r.find("sound", "\"file\":\"Tap.mp3\"");
    ASSERT_FALSE(taps.empty());
    auto back = r.find("scene", "\"name\":\"LevelScreen\",\"transition\":\"radial\"");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NEAR(RunResult::t(back[0]) - RunResult::t(taps.back()), 0.5, 2 * kFrame);
    EXPECT_EQ(r.find("host", "\"method\":\"showFullAd\"").size(), 2u);
}

TEST(SettingsFan, MainPanelSharesRatesAndSwitchesTheSoundOffForTheLevelsToo) {
    RunResult r = play(std::string(kToMainScreen) +
                       "tapnode settings_button\nwait 1.5\ndump Baby_setting_panel\n"
                       "tapnode share_button\n"
                       "tapnode rate_button\nwait 1.1\n"       // within 1 s of share: ignored
                       "tapnode rate_button\nwait 1.1\n"
                       "tapnode more_button\nwait 1.1\n"
                       "tapnode sound_button\nwait 1.1\n" +      // off
                       kToLevelScreen +
                       "tapnode level_buttons_1\nwait 1.2\ndump sound_button\n"
                       "tapnode settings_button\nwait 1.5\n"
                       "tapnode sound_button\nwait 1.1\n"          // on again, from the level
                       "dump sound_button\n");
    ASSERT_EQ(r.status, 0) << r.err;

    // The open fan: settings, rate, sound, more, share leftwards from (920, 80).
    const char* order[5] = {"settings_button", "rate_button", "sound_button", "more_button", "share_button"};
    std::string panel = r.find("dump")[0];
    for (int k = 0; k < 5; ++k) {
        auto b = harness::nodeIn(panel, order[k]);
        ASSERT_TRUE(b.has_value()) << order[k];
        EXPECT_NEAR(b->midX(), 920 - 140 * k, 0.01) << order[k];
        EXPECT_NEAR(b->midY(), 80, 0.01) << order[k];
        EXPECT_NEAR(b->rotation, 0, 0.01) << order[k];
    }

    // Share plays the tap twice, at the press.
    auto share = r.find("host", "\"method\":\"shareApp\",\"sig\":\"()V\",\"found\":true");
    ASSERT_EQ(share.size(), 1u);
    int taps_at_share = 0;
    for (auto& l : r.find("sound", "\"file\":\"Tap.mp3\""))
        if (std::abs(RunResult::t(l) - RunResult::t(share[0])) < 1e-6) ++taps_at_share;
    EXPECT_EQ(taps_at_share, 2);
    EXPECT_EQ(r.find("host", "\"method\":\"rateUs\"").size(), 1u);
    EXPECT_GT(RunResult::t(r.find("host", "\"method\":\"rateUs\"")[0]) - RunResult::t(share[0]), 1.0);
    EXPECT_EQ(r.find("log", "\"RATE US\"").size(), 1u);
    EXPECT_EQ(r.find("host", "\"method\":\"MORE_GAME_BUTTON\"").size(), 1u);
    EXPECT_EQ(r.find("log", "\"More_games\"").size(), 1u);

    // Off on the main screen: both volumes 0 until the level's panel turns
    // the sound on again; the level's panel shows the switch off.
    auto images = facts(r, "sound_button");
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[1].image, "Setting_Sound-Off.png");
    EXPECT_EQ(images[2].image, "Setting_Sound-On.png");
    std::vector<std::string> volumes;
    double off_at = -1, on_at = -1;
    for (const std::string& l : r.trace) {
        bool effects = l.find("\"ev\":\"sound\",\"op\":\"volume\"") != std::string::npos;
        bool music = l.find("\"ev\":\"music\",\"op\":\"volume\"") != std::string::npos;
        if (!effects && !music) continue;
        bool zero = l.find("\"value\":0.000") != std::string::npos;
        if (zero && off_at < 0) off_at = RunResult::t(l);
        if (off_at >= 0 && !zero && on_at < 0) on_at = RunResult::t(l);
        if (off_at >= 0) volumes.push_back((effects ? "effects " : "music ") + std::string(zero ? "0" : "on"));
    }
    // The switch off, the level panel's creation, then the switch on.
    EXPECT_EQ(volumes, (std::vector<std::string>{"effects 0", "music 0", "effects 0", "music 0", "effects on",
                                                 "music on"}));
    EXPECT_TRUE(r.find("music", "\"op\":\"resume\"").size() >= 1u);
    for (auto& l : r.find("music", "\"op\":\"resume\"")) EXPECT_LT(RunResult::t(l), off_at) << l;
    // Switching on: the press tap (still muted), then the heard one.
    auto last_taps = r.find("sound", "\"file\":\"Tap.mp3\"");
    ASSERT_GE(last_taps.size(), 2u);
    EXPECT_NEAR(RunResult::t(last_taps[last_taps.size() - 2]), on_at, 1e-6);
    EXPECT_NEAR(RunResult::t(last_taps.back()), on_at, 1e-6);
    EXPECT_NE(r.find("music", "\"value\":0.300").size(), 0u);
}
