// The platform failing under the game, through the runner: the GL context
// lost in the middle of every level (the frame after it must look as the one
// before, and the level must play on to its end exactly as without it), and
// the low-memory signal in the middle of every kind of transition and of a
// prefetch (whatever is on screen, or comes on, keeps its image).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "tests/support/Golden.h"
#include "tests/support/RunnerHarness.h"

namespace fs = std::filesystem;
using harness::RunResult;

namespace {

// The golden images' tolerance: a channel may be off by this much, and this
// many pixels past it.
constexpr int kTolerance = 3;
constexpr int kAllowedOff = 40;

std::string readSource(const std::string& relative) {
    const char* src = std::getenv("VELMORA_SOURCE_DIR");
    std::ifstream in(fs::path(src ? src : VELMORA_SOURCE_ROOT) / relative);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// `script` with `extra` after the first line that is exactly `after`; empty
// when there is no such line.
std::string insertAfter(const std::string& script, const std::string& after, const std::string& extra) {
    std::istringstream in(script);
    std::string out, line;
    bool done = false;
    while (std::getline(in, line)) {
        out += line + "\n";
        if (!done && line == after) {
            out += extra;
            done = true;
        }
    }
    return done ? out : std::string();
}

engine::Image load(const fs::path& p) {
    engine::Image img;
    auto bytes = engine::readFile(p.string());
    if (bytes) engine::decodeImage(bytes->data(), bytes->size(), img);
    return img;
}

// Empty when the two frames match within the tolerance, else what differs.
std::string differs(const fs::path& a, const fs::path& b) {
    engine::Image ia = load(a), ib = load(b);
    if (ia.width == 0 || ib.width == 0) return "missing or unreadable: " + a.string() + " / " + b.string();
    if (ia.width != ib.width || ia.height != ib.height) return "sizes differ";
    golden::Comparison c = golden::compare(ia.rgba, ib.rgba, kTolerance);
    if (c.overTolerance <= kAllowedOff) return "";
    return std::to_string(c.overTolerance) + " pixels past " + std::to_string(kTolerance) + " (worst " +
           std::to_string(c.worst) + "): " + a.string() + " against " + b.string();
}

bool anyNonBlack(const fs::path& p) {
    engine::Image img = load(p);
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
        if (img.rgba[i] > 8 || img.rgba[i + 1] > 8 || img.rgba[i + 2] > 8) return true;
    return false;
}

std::vector<std::string> shotsOf(const std::string& script) {
    std::vector<std::string> out;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("screenshot ", 0) == 0) out.push_back(line.substr(11));
    return out;
}

// Runs `script` into its own scratch folder; the screenshots stay in <dir>/shots.
RunResult play(const std::string& script, const std::string& prefix) {
    fs::remove_all(harness::scratchPath(prefix) / "shots");
    return harness::run(script, "", "", prefix);
}

struct Level {
    const char* script;
    const char* mid;   // the screenshot after which the context goes
};

// Mid stages: a task or two done, tools in play, the settings fan folded.
const Level kLevels[] = {
    {"tests/levels/house_front_full.txt", "screenshot house_floor_5.png"},
    {"tests/levels/bedroom_full.txt", "screenshot bedroom_items_done.png"},
    {"tests/levels/bathroom_full.txt", "screenshot bathroom_washbasin_foam.png"},
    {"tests/levels/kitchen_full.txt", "screenshot kitchen_foam_on.png"},
    {"tests/levels/animal_farm_full.txt", "screenshot farm_broom.png"},
    {"tests/levels/garden_full.txt", "screenshot garden_leaves_done.png"},
};

TEST(PlatformFaults, ContextLostMidLevelDrawsTheSameFrameAndTheLevelPlaysOnAsWithoutIt) {
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.script);
        std::string clean = readSource(level.script);
        ASSERT_FALSE(clean.empty());
        std::string lost = insertAfter(clean, level.mid, "contextlost\nscreenshot fault_context_new.png\n");
        ASSERT_FALSE(lost.empty()) << "no line '" << level.mid << "'";

        RunResult a = play(clean, "velmora_faults_clean");
        RunResult b = play(lost, "velmora_faults_lost");
        ASSERT_EQ(a.status, 0) << a.err;
        ASSERT_EQ(b.status, 0) << b.err;
        ASSERT_EQ(b.find("log", "GL context restored").size(), 1u);
        fs::path clean_shots = harness::scratchPath("velmora_faults_clean") / "shots";
        fs::path lost_shots = harness::scratchPath("velmora_faults_lost") / "shots";

        // The frame on the new context is the frame before it.
        std::string mid = std::string(level.mid).substr(11);
        EXPECT_TRUE(anyNonBlack(lost_shots / "fault_context_new.png"));
        EXPECT_EQ(differs(lost_shots / mid, lost_shots / "fault_context_new.png"), "");
        // Every later frame, to the level's end, is the clean run's.
        for (const std::string& shot : shotsOf(clean))
            EXPECT_EQ(differs(clean_shots / shot, lost_shots / shot), "") << shot;
        // So is what the game did: the same scenes, bursts and sounds.
        EXPECT_EQ(a.find("scene"), b.find("scene"));
        EXPECT_EQ(a.find("particle"), b.find("particle"));
        EXPECT_EQ(a.find("sound").size(), b.find("sound").size());
    }
    harness::dropScratch("velmora_faults_clean");
    harness::dropScratch("velmora_faults_lost");
}

// Every kind of transition, and a page turn that decodes the next card's
// level ahead, each with the low-memory signal on its way ("@" lines). The
// frame right after the signal, and the screen each transition brings in,
// must be the clean run's.
const char* const kTransitions = R"(wait 10.4
# the loading screen fades into the main screen: the old screen still shows
@lowmemory
screenshot lm_fade_out_half.png
wait 0.3
@lowmemory
screenshot lm_fade_in_half.png
wait 1.3
screenshot lm_main.png
tapnode play_button
frames 30
@lowmemory
screenshot lm_outside_in.png
wait 3.6
screenshot lm_level_screen.png
tapnode next_button
frames 2
# the bedroom and the bathroom are being decoded ahead
@lowmemory
screenshot lm_prefetch.png
wait 1.1
screenshot lm_level_screen_2.png
tapnode level_buttons_2
frames 20
@lowmemory
screenshot lm_fade_to_level.png
frames 20
@lowmemory
screenshot lm_fade_in_level.png
wait 1.5
screenshot lm_bedroom.png
key back
frames 30
@lowmemory
screenshot lm_radial.png
wait 1.5
screenshot lm_level_screen_back.png
tapnode home_button
frames 30
@lowmemory
screenshot lm_inside_out.png
wait 1.5
screenshot lm_main_again.png
tapnode language_button
wait 2.3
tapnode language_buttons_3
# the new main screen comes in without a transition, on the next frame
@lowmemory
frames 1
@lowmemory
screenshot lm_none.png
wait 1
screenshot lm_main_language.png
)";

std::string withSignal(bool on) {
    std::istringstream in(kTransitions);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line == "@lowmemory") {
            if (on) out += "lowmemory\n";
        } else {
            out += line + "\n";
        }
    }
    return out;
}

TEST(PlatformFaults, LowMemoryDuringEveryKindOfTransitionLeavesNothingOnScreenWithoutItsImage) {
    RunResult a = play(withSignal(false), "velmora_faults_clean");
    RunResult b = play(withSignal(true), "velmora_faults_low");
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    // Every kind was passed through, in the same order in both runs.
    std::vector<std::string> kinds;
    for (const std::string& l : b.find("scene")) kinds.push_back(RunResult::text(l, "transition"));
    EXPECT_EQ(kinds, (std::vector<std::string>{"none", "fade", "outside_in", "fade", "radial", "inside_out", "none"}));
    EXPECT_EQ(a.find("scene"), b.find("scene"));
    ASSERT_EQ(b.find("log", "texture cache: low memory").size(), 10u);

    fs::path clean_shots = harness::scratchPath("velmora_faults_clean") / "shots";
    fs::path low_shots = harness::scratchPath("velmora_faults_low") / "shots";
    for (const std::string& shot : shotsOf(withSignal(true))) {
        EXPECT_TRUE(anyNonBlack(low_shots / shot)) << shot;
        EXPECT_EQ(differs(clean_shots / shot, low_shots / shot), "") << shot;
    }
    harness::dropScratch("velmora_faults_clean");
    harness::dropScratch("velmora_faults_low");
}

}  // namespace
