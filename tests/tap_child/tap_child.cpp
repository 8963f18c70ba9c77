// A child who only taps, with the family's assist setting on: each level is
// entered through the level screen, then played to its end by taps alone,
// each tap landing up to 40 units off what it aims at (uniformly over the
// disc), and tapped again when it missed. What to aim at is the screen's own
// next step (the piece, then its place; the tool, then its dirt; the thing to
// tap). A run passes when the level reports it has nothing left to do.
//
// Unlike tests/sloppy_child, which replays each level's play-through with
// its aimed touches moved (and its raw drags kept exact), this child follows
// the screen's own step from state to state, so it never needs to drag.
//
// With --hints the child also waits at every step with its hands off:
// the hint hand must show within 6.5 s, beside the step's piece or target
// and never over the target, and reach the target; then the same seed is
// played again with hints off and the two traces must match apart from
// the hand's own events and its chime.
//
//   tap_child [--level NAME] [--seeds N] [--seed S] [--need K] [--hints]
//             [--jobs J] [--out DIR] [--keep] [--list]
//
// N seeds a level (default 3) from S (default 1); a level passes with K of
// them finished (default all N). Each run is a process of its own, its script
// and trace in DIR (a temporary folder by default; deleted unless --keep or
// a run failed). The long check:
//   build/ci/tests/tap_child/tap_child --seeds 20 --need 19 --jobs 6
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "shell/PlayScreen.h"

namespace fs = std::filesystem;

namespace {

constexpr float kOff = 40;              // a tap lands up to this far off its aim
constexpr double kTapPause = 0.3;       // seconds after each tap
constexpr double kLevelBudget = 900;    // game seconds to finish a level
constexpr double kStuckBudget = 30;     // game seconds with nothing to do
constexpr double kHintWithin = 6.5;     // the hint hand shows this soon
constexpr double kHintTravel = 1.6;     // and has reached the target this much later

struct Level {
    const char* name;
    const char* script;     // its play-through, whose opening enters the level
    const char* button;     // the level screen's button that opens it
};
const Level kLevels[] = {
    {"house_front", "house_front_full.txt", "level_buttons_1"},
    {"bedroom", "bedroom_full.txt", "level_buttons_2"},
    {"bathroom", "bathroom_full.txt", "level_buttons_3"},
    {"kitchen", "kitchen_full.txt", "level_buttons_4"},
    {"animal_farm", "animal_farm_full.txt", "level_buttons_5"},
    {"garden", "garden_full.txt", "level_buttons_6"},
};

// The play-through's lines up to the tap that opens the level, and the fade in.
std::vector<std::string> opening(const Level& l) {
    std::ifstream in(fs::path(LEVEL_SCRIPTS) / l.script);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos || line.rfind("screenshot", 0) == 0) continue;
        out.push_back(line);
        if (line == std::string("tapnode ") + l.button) break;
    }
    out.push_back("wait 2.5");
    return out;
}

// The front-most play screen that is running: the bathroom lays its
// decorating layer over the room.
PlayScreen* frontPlayScreen(engine::Node* n) {
    PlayScreen* found = nullptr;
    if (auto* p = dynamic_cast<PlayScreen*>(n); p && p->isRunning() && p->isVisible()) found = p;
    for (engine::Node* c : n->children())
        if (PlayScreen* f = frontPlayScreen(c)) found = f;
    return found;
}

engine::Vec2 centre(const engine::Node* n) {
    engine::Rect b = n->worldBoundingBox();
    return {b.midX(), b.midY()};
}

struct RunPlan {
    const Level* level;
    uint64_t seed;
    bool hints;       // the hint-checking child
    bool hands_off;   // its twin with hints off
    fs::path dir;
    std::string stem() const {
        return std::string(level->name) + "-" + std::to_string(seed) + (hints ? (hands_off ? "-off" : "-hints") : "");
    }
    fs::path trace() const { return dir / (stem() + ".jsonl"); }
    fs::path script() const { return dir / (stem() + ".txt"); }
    fs::path why() const { return dir / (stem() + ".why"); }
};

class TapChild : public app::Driver {
public:
    TapChild(const RunPlan& plan, FILE* script) : plan_(plan), rng_(plan.seed * 0x9E3779B97F4A7C15ull + 7), out_(script) {
        for (const std::string& l : opening(*plan.level)) pending_.push_back(l);
    }
    bool finished() const { return finished_; }
    const std::string& why() const { return why_; }

    bool more(std::vector<app::Command>& out) override {
        if (pending_.empty() && !decide()) return false;
        std::string text = pending_.front();
        pending_.erase(pending_.begin());
        std::vector<app::Command> parsed;
        app::ScriptError err;
        if (!app::parseScript("tap_child", text + "\n", parsed, err) || parsed.size() != 1) {
            why_ = "made a bad command '" + text + "'";
            return false;
        }
        parsed[0].line = ++line_;
        std::fprintf(out_, "%s\n", text.c_str());
        out.push_back(std::move(parsed[0]));
        return true;
    }

    bool frameDone(std::string& why) override {
        time_ += 1.0 / 60;
        if (watching_) watch();
        if (!why_.empty()) {
            why = why_;
            return false;
        }
        return true;
    }

private:
    // The next command from what the screen shows; false ends the run.
    bool decide() {
        PlayScreen* ps = frontPlayScreen(engine::director().runningScene());
        PlayScreen::Step s = ps ? ps->assistStep() : PlayScreen::Step{};
        if (time_ > kLevelBudget)
            return fail("not finished in " + std::to_string(static_cast<int>(kLevelBudget)) + " s, at " + describe(ps, s));
        if (s.kind == PlayScreen::Step::Done) {
            finished_ = true;
            return false;
        }
        if (!ps || s.kind == PlayScreen::Step::None || !s.to || ps->assistBusy()) {
            idle_ += 0.25;
            if (idle_ > kStuckBudget)
                return fail("nothing to do for " + std::to_string(static_cast<int>(idle_)) + " s, at " + describe(ps, s));
            pending_.push_back("wait 0.25");
            return true;
        }
        idle_ = 0;
        if (plan_.hints && !(s == waited_for_)) {
            // Hands off until the hint has shown and reached its target.
            waited_for_ = s;
            step_ = s;
            screen_ = ps;
            watching_ = !plan_.hands_off;
            seen_ = false;
            shown_at_ = -1;
            start_ = time_;
            std::ostringstream w;
            w << "wait " << kHintWithin + kHintTravel;
            pending_.push_back(w.str());
            return true;
        }
        watching_ = false;
        const engine::Node* held = ps->assistHeld();
        const engine::Node* aim = s.to;
        if (s.from && held != s.from && (s.kind == PlayScreen::Step::Carry || s.kind == PlayScreen::Step::Rub))
            aim = s.from;
        std::uniform_real_distribution<float> u(0, 1);
        float r = kOff * std::sqrt(u(rng_)), a = 6.2831853f * u(rng_);
        engine::Vec2 c = centre(aim);
        engine::Size win = engine::director().winSize();
        float x = std::fmin(std::fmax(c.x + r * std::cos(a), 1), win.width - 1);
        float y = std::fmin(std::fmax(c.y + r * std::sin(a), 1), win.height - 1);
        char line[64];
        std::snprintf(line, sizeof line, "tap %.1f %.1f", static_cast<double>(x), static_cast<double>(y));
        pending_.push_back(line);
        std::snprintf(line, sizeof line, "wait %.2f", kTapPause);
        pending_.push_back(line);
        return true;
    }

    // The hint hand while the child waits: there within 6.5 s, never over
    // the target, and beside the target by the end of its travel.
    void watch() {
        const engine::Sprite* hand = screen_->hintHand();
        double t = time_ - start_;
        if (!hand) {
            // Gone with the step, as when something finished on its own: fine.
            if (!(screen_->assistStep() == step_)) watching_ = false;
            else if (seen_ && t < kHintWithin + kHintTravel - 0.05) fail("the hint hand went before the child touched");
            else if (!seen_ && t > kHintWithin) fail("no hint hand within " + std::to_string(kHintWithin) + " s");
            return;
        }
        engine::Rect hb = hand->worldBoundingBox(), tb = step_.to->worldBoundingBox();
        if (!seen_) {
            seen_ = true;
            shown_at_ = t;
            if (hand->name() != "idle_hint") fail("the hint hand is not named idle_hint");
        }
        if (hb.intersectsRect(tb)) fail("the hint hand covers " + step_.to->name());
        if (t > shown_at_ + kHintTravel - 0.05 && !watched_end_) {
            watched_end_ = true;
            float gap = std::fabs(hb.midX() - tb.midX()) +
                        std::fmin(std::fabs(hb.minY() - tb.maxY()), std::fabs(hb.maxY() - tb.minY()));
            if (gap > 40) fail("the hint hand is not beside " + step_.to->name());
        }
        if (t >= kHintWithin + kHintTravel - 1.0 / 60) {
            watching_ = false;
            watched_end_ = false;
        }
    }

    static std::string describe(const PlayScreen* ps, const PlayScreen::Step& s) {
        static const char* const kinds[] = {"nothing", "carry", "rub", "tap", "done"};
        std::string d = std::string(ps ? ps->className() : "no play screen") + ": " + kinds[s.kind];
        if (s.from) d += " " + s.from->name() + " onto";
        if (s.to) d += " " + s.to->name();
        if (ps && ps->assistHeld()) d += " (holding " + ps->assistHeld()->name() + ")";
        return d;
    }

    bool fail(const std::string& why) {
        if (why_.empty()) why_ = why;
        return false;
    }

    RunPlan plan_;
    std::mt19937_64 rng_;
    FILE* out_;
    std::vector<std::string> pending_;
    int line_ = 0;
    double time_ = 0;
    double idle_ = 0;
    bool finished_ = false;
    std::string why_;
    // hint watching
    PlayScreen::Step waited_for_, step_;
    PlayScreen* screen_ = nullptr;
    bool watching_ = false, seen_ = false, watched_end_ = false;
    double shown_at_ = -1, start_ = 0;
};

std::vector<std::string> runArgs(const RunPlan& p) {
    std::string family = p.hints ? (p.hands_off ? "assist=1" : "assist=1,hints=1") : "assist=1";
    return {"velmora", "--headless", "--seed", std::to_string(p.seed), "--lang", "en", "--family", family,
            "--store", (p.dir / (p.stem() + ".store")).string(), "--trace", p.trace().string()};
}

// One run in a process of its own; exit 0 when the level was finished.
pid_t start(const RunPlan& plan) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    std::vector<std::string> words = runArgs(plan);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    app::Options opt;
    std::string err;
    if (!app::parseOptions(static_cast<int>(argv.size()), argv.data(), opt, err)) std::_Exit(2);
    FILE* script = std::fopen(plan.script().c_str(), "w");
    if (!script) std::_Exit(2);
    bool done = false;
    std::string why;
    {
        TapChild child(plan, script);
        app::Runner runner(std::move(opt));
        runner.setDriver(&child);
        int status = runner.run();
        done = child.finished() && status == 0;
        why = child.why().empty() && !done ? "the run ended with status " + std::to_string(status) : child.why();
    }
    std::fclose(script);
    if (!done) std::ofstream(plan.why()) << why << "\n";
    std::fflush(nullptr);
    std::_Exit(done ? 0 : 1);
}

// The two traces, without the hint hand's own events, its chime and its
// setting's own event, and without the effect ids (the chime takes ids of
// its own, so later effects are numbered differently; which effect a stop
// names is kept as the play it answers, counted without the chimes).
std::vector<std::string> withoutHints(const fs::path& trace) {
    static const std::regex play_id(",\"id\":([0-9]+)"), stop_id("(\"op\":\"stop\",\"value\":)([0-9]+)");
    std::ifstream in(trace);
    std::vector<std::string> out;
    std::map<std::string, int> order;   // an effect id -> the how-many-th play it was, chimes left out
    int plays = 0;
    for (std::string l; std::getline(in, l);) {
        if (l.find("\"ev\":\"hint\"") != std::string::npos || l.find("hint_chime.mp3") != std::string::npos ||
            l.find("\"ev\":\"family\",\"key\":\"hints\"") != std::string::npos)
            continue;
        std::smatch m;
        if (std::regex_search(l, m, play_id)) {
            order[m[1]] = ++plays;
            l = std::regex_replace(l, play_id, ",\"play\":" + std::to_string(plays));
        } else if (std::regex_search(l, m, stop_id)) {
            auto it = order.find(m[2]);
            l = std::regex_replace(l, stop_id, "$1\"play " + std::to_string(it == order.end() ? -1 : it->second) + "\"");
        }
        out.push_back(l);
    }
    return out;
}

std::string firstDifference(const fs::path& a, const fs::path& b) {
    std::vector<std::string> x = withoutHints(a), y = withoutHints(b);
    for (size_t i = 0; i < x.size() || i < y.size(); ++i) {
        std::string l = i < x.size() ? x[i] : "(end)", r = i < y.size() ? y[i] : "(end)";
        if (l != r) return "line " + std::to_string(i + 1) + ":\n    with hints: " + l + "\n    without:    " + r;
    }
    return "";
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::string s;
    std::getline(in, s);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::string only;
    int seeds = 3, need = -1, jobs = 2;
    uint64_t first = 1;
    bool hints = false, keep = false;
    fs::path out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--level") only = next();
        else if (a == "--seeds") seeds = std::atoi(next().c_str());
        else if (a == "--seed") first = std::strtoull(next().c_str(), nullptr, 10);
        else if (a == "--need") need = std::atoi(next().c_str());
        else if (a == "--jobs") jobs = std::atoi(next().c_str());
        else if (a == "--out") out = next();
        else if (a == "--hints") hints = true;
        else if (a == "--keep") keep = true;
        else if (a == "--list") {
            for (const Level& l : kLevels) std::printf("%s\n", l.name);
            return 0;
        } else {
            std::fprintf(stderr, "tap_child: unknown option %s (see the top of tap_child.cpp)\n", a.c_str());
            return 2;
        }
    }
    if (seeds < 1 || jobs < 1) return 2;
    if (need < 0) need = seeds;
    bool temp = out.empty();
    if (temp) out = fs::temp_directory_path() / ("tap_child-" + std::to_string(::getpid()));
    fs::create_directories(out);

    std::vector<RunPlan> plans;
    for (const Level& l : kLevels) {
        if (!only.empty() && only != l.name) continue;
        for (int k = 0; k < seeds; ++k) {
            plans.push_back({&l, first + static_cast<uint64_t>(k), hints, false, out});
            if (hints) plans.push_back({&l, first + static_cast<uint64_t>(k), hints, true, out});
        }
    }
    if (plans.empty()) {
        std::fprintf(stderr, "tap_child: no level named '%s' (--list)\n", only.c_str());
        return 2;
    }
    std::vector<int> ok(plans.size(), 0);
    for (size_t at = 0; at < plans.size();) {
        std::vector<std::pair<size_t, pid_t>> running;
        for (; at < plans.size() && running.size() < static_cast<size_t>(jobs); ++at) running.push_back({at, start(plans[at])});
        for (auto [i, pid] : running) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            ok[i] = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    bool all = true;
    for (const Level& l : kLevels) {
        if (!only.empty() && only != l.name) continue;
        int done = 0;
        for (size_t i = 0; i < plans.size(); ++i) {
            const RunPlan& p = plans[i];
            if (p.level != &l || p.hands_off) continue;
            bool good = ok[i];
            if (!good) {
                std::printf("  %s seed %" PRIu64 ": %s\n    script: %s\n", l.name, p.seed, readAll(p.why()).c_str(),
                            p.script().c_str());
            }
            if (good && p.hints) {
                RunPlan twin = p;
                twin.hands_off = true;
                std::string diff = firstDifference(p.trace(), twin.trace());
                if (diff.empty() && !ok[i + 1]) diff = "the run without hints did not finish: " + readAll(twin.why());
                if (!diff.empty()) {
                    good = false;
                    std::printf("  %s seed %" PRIu64 ": the hints changed the game, %s\n", l.name, p.seed, diff.c_str());
                }
            }
            done += good;
        }
        std::printf("%s: %d of %d finished by taps alone%s\n", l.name, done, seeds, hints ? ", the hint hand checked" : "");
        all = all && done >= need;
    }
    if (all && temp && !keep) fs::remove_all(out);
    else std::printf("scripts and traces: %s\n", out.c_str());
    return all ? 0 : 1;
}
