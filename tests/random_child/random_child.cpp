// A seeded random child: taps, drags, rubs, the back key and trips to the
// background, with the platform's GL context lost and its low-memory signal
// among them, anywhere and aimed at whatever is on the screen, from every
// starting point in the table below. Each run is one launch of the game in a
// process of its own (driven in-process through the runner's library), so a
// crash, a sanitizer report or a hang is caught and named. It also fails on:
//   - input switched off for more than 2 s of game time with no action running;
//   - a back key (pressed while input is on) that does not reach the level
//     screen or the main screen, or ask the host for the exit dialog, in 2 s
//     (with the grown-up's gate or the parents' corner up: that does not
//     close it; the rest picture keeps the key, by design);
//   - a run whose trace differs when its script is replayed by the velmora
//     program with the same seed.
// A failing run leaves its replay script and prints the command that replays it.
//
//   random_child [--events N] [--seed S] [--jobs J] [--out DIR] [--replay-every K]
//                [--start NAME] [--keep] [--list]
//
// N random input events in all (default 20000; at least one run from each
// start), in runs of about 1500 after the start's own script, run i using
// seed S + i and start i mod the table's size (or only --start NAME). J runs
// go at once. Every K-th run (default every one) is
// replayed by the velmora program and the traces compared. Scripts and traces
// go to DIR (a temporary folder by default); those of runs that passed are
// deleted unless --keep.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "platform/host/DesktopHost.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kLockLimit = 2.0;   // seconds of input off with nothing moving
constexpr double kBackLimit = 2.0;   // seconds for the back key to arrive
constexpr long kRunEvents = 1500;    // input events a run, after its start

// The input events of a command, one a frame.
long inputEvents(const app::Command& c) {
    const std::string& n = c.name;
    if (n == "tap" || n == "tapnode" || n == "key") return 2;
    if (n == "down" || n == "move" || n == "up" || n == "cancel" || n == "background" || n == "foreground")
        return 1;
    if (n == "drag") return static_cast<long>(c.num(4)) + 2;
    if (n == "rub") return static_cast<long>(c.num(2)) + 2;
    if (n == "dragnode") return static_cast<long>(c.num(c.args.size() - 1)) + 2;
    if (n == "rubnode") return static_cast<long>(c.num(3)) + 2;
    return 0;
}

// ---------------------------------------------------------------- starting points
//
// Where a run starts: a script from launch. Levels are entered the way a
// child enters them, through the level screen. Each level's stages are cut
// from its play-through script (tests/levels/*_full.txt): a level that grows
// adds its rows to the stages below.

const char* const kToMain = "wait 11\n";
const char* const kToLevelScreen = "wait 11\ntapnode play_button\nwait 3.6\n";

std::string toLevel(int level) {
    std::string s = kToLevelScreen;
    for (int i = 1; i < level; ++i) s += "tapnode next_button\nwait 1.1\n";
    return s + "tapnode level_buttons_" + std::to_string(level) + "\nwait 1.5\n";
}

// A level's play-through script (tests/levels) from launch up to the line
// that starts with `marker` (all of it for an empty marker), without its
// screenshots and dumps.
std::string playedUpTo(const std::string& file, const std::string& marker) {
    std::ifstream in(std::string(LEVEL_SCRIPTS) + "/" + file);
    std::string out, line;
    bool found = marker.empty();
    while (std::getline(in, line)) {
        if (!marker.empty() && line.rfind(marker, 0) == 0) {
            found = true;
            break;
        }
        if (line.rfind("screenshot", 0) == 0 || line.rfind("dump", 0) == 0) continue;
        out += line + "\n";
    }
    if (!found || out.empty()) {
        std::fprintf(stderr, "random_child: %s has no line starting '%s'\n", file.c_str(), marker.c_str());
        std::exit(2);
    }
    return out;
}

struct Start {
    std::string name;
    std::string script;
    // A stage's script is written for the whole screen (raw points, as its
    // level's test plays it): a banner may only come once it has played.
    double banner_from = 0;
};

// The game time `script` takes to play, to the frame.
double playingTime(const std::string& name, const std::string& script) {
    std::vector<app::Command> cmds;
    app::ScriptError err;
    if (!app::parseScript(name, script, cmds, err)) {
        std::fprintf(stderr, "random_child: %s: %s\n", name.c_str(), err.message.c_str());
        std::exit(2);
    }
    long frames = 0;
    for (const app::Command& c : cmds) {
        if (c.name == "wait") frames += std::lround(c.num(0) / kFrame);
        else if (c.name == "frames") frames += std::lround(c.num(0));
        else frames += inputEvents(c);
    }
    return static_cast<double>(frames) * kFrame;
}

std::vector<Start> starts() {
    std::vector<Start> t = {
        {"loading", ""},
        {"main", kToMain},
        {"language_popup", std::string(kToMain) + "tapnode language_button\nwait 1.2\n"},
        {"main_settings", std::string(kToMain) + "tapnode settings_button\nwait 1\n"},
        {"level_screen", kToLevelScreen},
    };
    const char* const levels[] = {"house_front", "bedroom", "bathroom", "kitchen", "animal_farm", "garden"};
    for (int i = 1; i <= 6; ++i) {
        t.push_back({levels[i - 1], toLevel(i)});
        t.push_back({std::string(levels[i - 1]) + "_settings", toLevel(i) + "tapnode settings_button\nwait 1\n"});
    }
    // Stages inside the levels: each level's play-through script up to a
    // line (all of it for an empty marker), so the child finds the level
    // half-done, in a close-up or in its decorating phase. Two or three a
    // level keep CI's bounded run short (a stage's run costs two of a menu's).
    struct Stage {
        const char* name;
        const char* script;
        const char* marker;
    };
    const Stage stages[] = {
        // The floor taken round its looks (the advert counter moved on); every button once.
        {"house_front_looks", "house_front_full.txt", "# Each other button"},
        {"house_front_all_looks", "house_front_full.txt", "# A tap inside the 0.8 s lock"},
        // The books in, the big cupboard next; the items in, the tools next; mended, the linen next.
        {"bedroom_big_cupboard", "bedroom_full.txt", "# 4."},
        {"bedroom_tools", "bedroom_full.txt", "# 8."},
        {"bedroom_linen", "bedroom_full.txt", "# The bed linen"},
        // The tools' tray in; the toilet close-up open (the other three done); the decorating layer.
        {"bathroom_tools", "bathroom_full.txt", "# 2."},
        {"bathroom_toilet_view", "bathroom_full.txt", "tapnode toilet_tool1"},
        {"bathroom_decoration", "bathroom_full.txt", "# 11."},
        // The sink close-up with the valve shut; the foam on; the floor left.
        {"kitchen_sink_view", "kitchen_full.txt", "# The pipe let go"},
        {"kitchen_foam", "kitchen_full.txt", "# 3."},
        {"kitchen_floor", "kitchen_full.txt", "# 5."},
        // The droppings next; the outlines next; the fruit panel open.
        {"animal_farm_droppings", "animal_farm_full.txt", "# 2."},
        {"animal_farm_outlines", "animal_farm_full.txt", "# 8-10."},
        {"animal_farm_fruit", "animal_farm_full.txt", "# Fruit 3 before its turn"},
        {"garden_leaves", "garden_full.txt", "# 2."},
        {"garden_dust", "garden_full.txt", "# 3."},
        {"garden_puddles", "garden_full.txt", "# 4."},
        {"garden_flag", "garden_full.txt", "# 5."},
        {"garden_tree", "garden_full.txt", "# 6."},
        {"garden_bench", "garden_full.txt", "# 7."},
        {"garden_done", "garden_full.txt", ""},
    };
    for (const Stage& st : stages) {
        std::string script = playedUpTo(st.script, st.marker);
        t.push_back({st.name, script, playingTime(st.name, script)});
    }
    return t;
}

// ---------------------------------------------------------------- one run

struct RunPlan {
    uint64_t seed = 0;
    const Start* start = nullptr;
    std::vector<std::string> args;   // the velmora options of the run
    fs::path dir;                    // its files
    fs::path script() const { return dir / ("seed-" + std::to_string(seed) + ".txt"); }
    fs::path trace() const { return dir / ("seed-" + std::to_string(seed) + ".jsonl"); }
    fs::path replayTrace() const { return dir / ("seed-" + std::to_string(seed) + ".replay.jsonl"); }
    fs::path err() const { return dir / ("seed-" + std::to_string(seed) + ".err"); }
    fs::path facts() const { return dir / ("seed-" + std::to_string(seed) + ".facts"); }
};

std::string fmt2(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

// The child itself, run inside the game's process.
class Child : public app::Driver {
public:
    Child(const RunPlan& plan, long events, FILE* script, int headerLines)
        : rng_(plan.seed * 0x9E3779B97F4A7C15ull + 1), budget_(events), script_(script),
          line_(headerLines) {
        queue(plan.start->script);
    }
    void attach(const app::Runner& r) { runner_ = &r; }
    long events() const { return sent_; }
    double seconds() const { return static_cast<double>(frames_) * kFrame; }

    bool more(std::vector<app::Command>& out) override {
        if (pending_.empty()) {
            if (sent_ >= budget_) return false;
            invent();
        }
        std::string text = pending_.front();
        pending_.erase(pending_.begin());
        std::vector<app::Command> parsed;
        app::ScriptError err;
        if (!app::parseScript("random", text + "\n", parsed, err) || parsed.size() != 1) {
            std::fprintf(stderr, "random_child: made a bad command '%s': %s\n", text.c_str(), err.message.c_str());
            std::exit(3);
        }
        parsed[0].line = ++line_;
        std::fprintf(script_, "%s\n", text.c_str());
        std::fflush(script_);
        in_prefix_ = prefix_left_ > 0;
        if (prefix_left_ > 0) --prefix_left_;
        // The start's own script does not eat into the run's events: a late
        // stage is a long script, and would leave the child nothing to play.
        if (!in_prefix_) sent_ += inputEvents(parsed[0]);
        if (parsed[0].name == "background") backgrounded_ = true;
        if (parsed[0].name == "foreground") backgrounded_ = false;
        if (parsed[0].name == "key" && !in_prefix_) armBackProbe();
        out.push_back(std::move(parsed[0]));
        return true;
    }

    bool frameDone(std::string& why) override {
        ++frames_;
        engine::Director& d = engine::director();
        engine::Scene* screen = d.screenScene();
        if (screen != last_screen_) {
            last_screen_ = screen;
            ++screen_changes_;
        }
        // Input off, nothing on its way to an end (an animation that repeats
        // forever never ends), the game in front: the child is stuck.
        bool stuck = !d.dispatcher().isEnabled() && d.actions().ending() == 0 && !d.inTransition() && !d.isPaused();
        locked_for_ = stuck ? locked_for_ + kFrame : 0;
        if (locked_for_ > kLockLimit) {
            why = "input has been off for " + fmt2(locked_for_) + " s with no action running, on " + screenName();
            return false;
        }
        if (back_probe_) {
            bool arrived = back_layer_.empty()
                               ? (screen_changes_ != back_changes_ &&
                                  (screenName() == "LevelScreen" || screenName() == "MainScreen")) ||
                                     exitRequests() != back_exits_
                               : app::Runner::findNode(back_layer_) != back_layer_node_;
            back_waited_ += kFrame;
            if (arrived) {
                back_probe_ = false;
                ++backs_checked_;
            } else if (back_waited_ > kBackLimit) {
                why = back_layer_.empty()
                          ? "the back key pressed on " + back_from_ + " reached neither the level screen, the main "
                            "screen nor the exit dialog in " + fmt2(kBackLimit) + " s (now on " + screenName() + ")"
                          : "the back key did not close " + back_layer_ + " on " + back_from_ + " in " +
                                fmt2(kBackLimit) + " s";
                return false;
            }
        }
        return true;
    }

    long backsChecked() const { return backs_checked_; }

private:
    void queue(const std::string& text) {
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) {
            l = l.substr(0, l.find('#'));
            if (l.find_first_not_of(" \t\r") == std::string::npos) continue;
            pending_.push_back(l);
            ++prefix_left_;
        }
    }

    std::string screenName() const {
        engine::Scene* s = engine::director().screenScene();
        if (!s || s->children().empty()) return "nothing";
        return s->children().front()->className();
    }

    size_t exitRequests() const { return runner_ && runner_->host() ? runner_->host()->callCount("extiDialog") : 0; }

    void armBackProbe() {
        engine::Director& d = engine::director();
        // A back key during an input lock or in the background does nothing, by design.
        if (!d.dispatcher().isEnabled() || d.isPaused() || backgrounded_ || d.inTransition()) return;
        // The grown-up's gate, then the parents' corner, take the key first and
        // close; the rest picture keeps it until a grown-up passes the gate.
        back_layer_.clear();
        back_layer_node_ = nullptr;
        for (const char* layer : {"parental_gate", "parents_corner"})
            if (engine::Node* n = app::Runner::findNode(layer)) {
                back_layer_ = layer;
                back_layer_node_ = n;
                break;
            }
        if (back_layer_.empty() && app::Runner::findNode("rest_screen")) return;
        back_probe_ = true;
        back_waited_ = 0;
        back_changes_ = screen_changes_;
        back_exits_ = exitRequests();
        back_from_ = screenName();
    }

    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
    int between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }

    struct Point {
        double x, y;
    };
    // Hundredths, so that the script's text is exactly what was played.
    static double snap(double v) { return static_cast<double>(std::lround(v * 100)) / 100; }
    Point anywhere() { return {snap(uniform(-20, 1044)), snap(uniform(-20, 788))}; }

    // A point inside something that is on the screen now.
    Point onNode() {
        engine::Scene* s = engine::director().screenScene();
        std::vector<engine::Node*> all;
        if (s) s->collectInDrawingOrder(all);
        std::vector<engine::Rect> boxes;
        for (engine::Node* n : all) {
            if (!n->isVisibleInTree()) continue;
            engine::Rect b = n->worldBoundingBox();
            if (b.size.width <= 0 || b.size.height <= 0 || b.maxX() < 0 || b.minX() > 1024 || b.maxY() < 0 ||
                b.minY() > 768)
                continue;
            boxes.push_back(b);
        }
        if (boxes.empty()) return anywhere();
        const engine::Rect& b = boxes[static_cast<size_t>(between(0, static_cast<int>(boxes.size()) - 1))];
        double x0 = std::max<double>(b.minX(), 0), x1 = std::min<double>(b.maxX(), 1024);
        double y0 = std::max<double>(b.minY(), 0), y1 = std::min<double>(b.maxY(), 768);
        if (chance(0.5)) return {snap((x0 + x1) / 2), snap((y0 + y1) / 2)};
        return {snap(uniform(x0, x1)), snap(uniform(y0, y1))};
    }
    Point somewhere() { return chance(0.65) ? onNode() : anywhere(); }
    static std::string at(Point p) { return fmt2(p.x) + " " + fmt2(p.y); }

    // One gesture of a child, as script lines.
    void invent() {
        int r = between(0, 99);
        if (r < 34) {
            pending_.push_back("tap " + at(somewhere()));
        } else if (r < 52) {
            Point a = somewhere(), b = chance(0.5) ? onNode() : anywhere();
            pending_.push_back("drag " + at(a) + " " + at(b) + " " + std::to_string(between(1, 45)));
        } else if (r < 64) {
            Point a = somewhere();
            // Tools are held above what they clean: rub a little above the target too.
            if (chance(0.5)) a.y = snap(a.y + 100);
            pending_.push_back("rub " + at(a) + " " + std::to_string(between(2, 180)));
        } else if (r < 72) {
            // A finger that wanders, and is sometimes taken by the system.
            Point p = somewhere();
            pending_.push_back("down " + at(p));
            for (int i = between(0, 12); i > 0; --i) {
                p = {snap(std::clamp(p.x + uniform(-60, 60), -20.0, 1044.0)),
                     snap(std::clamp(p.y + uniform(-60, 60), -20.0, 788.0))};
                pending_.push_back("move " + at(p));
            }
            if (chance(0.85)) pending_.push_back((chance(0.8) ? "up " : "cancel ") + at(p));
        } else if (r < 75) {
            // Rare, or the child would hardly stay in a level.
            pending_.push_back("key back");
        } else if (r < 78) {
            pending_.push_back("background");
            pending_.push_back("frames " + std::to_string(between(0, 40)));
            if (chance(0.5)) pending_.push_back("tap " + at(somewhere()));   // a touch that comes in the background
            pending_.push_back("foreground");
        } else if (r < 90) {
            pending_.push_back("frames " + std::to_string(between(1, 30)));
        } else if (r < 92) {
            // The platform's own faults: the GL context goes, memory runs short.
            pending_.push_back(r == 90 ? "contextlost" : "lowmemory");
        } else {
            pending_.push_back("wait " + fmt2(uniform(0.2, 2.5)));
        }
    }

    std::mt19937_64 rng_;
    long budget_;
    FILE* script_;
    int line_;
    const app::Runner* runner_ = nullptr;
    std::vector<std::string> pending_;
    int prefix_left_ = 0;
    bool in_prefix_ = true;
    long sent_ = 0;
    uint64_t frames_ = 0;
    bool backgrounded_ = false;

    engine::Scene* last_screen_ = nullptr;
    uint64_t screen_changes_ = 0;
    double locked_for_ = 0;

    bool back_probe_ = false;
    double back_waited_ = 0;
    uint64_t back_changes_ = 0;
    size_t back_exits_ = 0;
    std::string back_from_;
    std::string back_layer_;                 // the gate or the corner the key should close, or empty
    engine::Node* back_layer_node_ = nullptr;
    long backs_checked_ = 0;
};

// ---------------------------------------------------------------- processes

std::string velmoraBin() { return VELMORA_BIN; }

std::vector<std::string> runArgs(const RunPlan& plan, const fs::path& trace, bool withScript) {
    std::vector<std::string> a = {velmoraBin(), "--headless", "--seed", std::to_string(plan.seed), "--lang", "en"};
    a.insert(a.end(), plan.args.begin(), plan.args.end());
    if (withScript) a.insert(a.end(), {"--script", plan.script().string()});
    a.insert(a.end(), {"--trace", trace.string()});
    return a;
}

std::string shellLine(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}

// Waits for `pid` for at most `seconds`; kills it after. Returns the wait
// status, or -1 for a hang.
int waitFor(pid_t pid, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        int status = 0;
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return status;
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        ::poll(nullptr, 0, 5);
    }
}

void redirectStderr(const fs::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        ::dup2(fd, 2);
        ::close(fd);
    }
}

// The random run itself, in a child process. Writes its script and trace, and
// one line of facts ("events frames backs") for the parent.
pid_t startRandomRun(const RunPlan& plan) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    redirectStderr(plan.err());
    std::vector<std::string> words = runArgs(plan, plan.trace(), false);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    app::Options opt;
    std::string err;
    if (!app::parseOptions(static_cast<int>(words.size()), argv.data(), opt, err)) {
        std::fprintf(stderr, "random_child: %s\n", err.c_str());
        std::_Exit(2);
    }
    FILE* script = std::fopen(plan.script().c_str(), "w");
    if (!script) std::_Exit(2);
    std::fprintf(script, "# random child, seed %" PRIu64 ", from '%s'; replay:\n# %s\n", plan.seed,
                 plan.start->name.c_str(), shellLine(runArgs(plan, plan.replayTrace(), true)).c_str());
    int status;
    long events = 0, backs = 0;
    double seconds = 0;
    {
        Child child(plan, kRunEvents, script, 2);
        app::Runner runner(std::move(opt));
        child.attach(runner);
        runner.setDriver(&child);
        status = runner.run();
        events = child.events();
        backs = child.backsChecked();
        seconds = child.seconds();
    }
    std::fclose(script);
    if (FILE* f = std::fopen(plan.facts().c_str(), "w")) {
        std::fprintf(f, "%ld %.4f %ld\n", events, seconds, backs);
        std::fclose(f);
    }
    std::exit(status);
}

pid_t startReplay(const RunPlan& plan) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    redirectStderr(plan.dir / ("seed-" + std::to_string(plan.seed) + ".replay.err"));
    std::vector<std::string> words = runArgs(plan, plan.replayTrace(), true);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    std::_Exit(127);
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A sanitizer or the runner said something is wrong.
std::string reportIn(const std::string& err) {
    for (const char* mark : {"runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "velmora:",
                             "random_child:"}) {
        size_t at = err.find(mark);
        if (at != std::string::npos) {
            size_t end = err.find('\n', at);
            return err.substr(at, end == std::string::npos ? std::string::npos : end - at);
        }
    }
    return "";
}

std::string describeStatus(int status) {
    if (status == -1) return "hung (killed)";
    if (WIFSIGNALED(status)) return std::string("crashed (") + strsignal(WTERMSIG(status)) + ")";
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// The first line where two traces part, for the message.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream ia(a), ib(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        bool ga = static_cast<bool>(std::getline(ia, la)), gb = static_cast<bool>(std::getline(ib, lb));
        if (!ga && !gb) return "";
        if (!ga || !gb || la != lb)
            return "trace line " + std::to_string(n) + ": run " + (ga ? la : "<end>") + " / replay " +
                   (gb ? lb : "<end>");
    }
}

struct Outcome {
    bool ok = true;
    std::string why;
    long events = 0;
    double seconds = 0;
    long backs = 0;
};

// Runs one seed through: the random run, then (when asked) its replay.
Outcome runOne(const RunPlan& plan, bool replay) {
    Outcome o;
    // A run is ~1500 events of a few frames each: minutes even under the
    // sanitizers would mean it is stuck.
    const double limit = 600;
    int status = waitFor(startRandomRun(plan), limit);
    std::string report = reportIn(readAll(plan.err()));
    if (status != 0 || !report.empty()) {
        o.ok = false;
        o.why = describeStatus(status) + (report.empty() ? "" : ": " + report);
        return o;
    }
    {
        std::ifstream f(plan.facts());
        f >> o.events >> o.seconds >> o.backs;
    }
    if (replay) {
        int rs = waitFor(startReplay(plan), limit);
        std::string rerr = readAll(plan.dir / ("seed-" + std::to_string(plan.seed) + ".replay.err"));
        if (rs != 0) {
            o.ok = false;
            o.why = "the replay " + describeStatus(rs) + ": " + reportIn(rerr);
            return o;
        }
        std::string diff = firstDifference(readAll(plan.trace()), readAll(plan.replayTrace()));
        if (!diff.empty()) {
            o.ok = false;
            o.why = "the replay with the same seed differs: " + diff;
            return o;
        }
    }
    return o;
}

void cleanUp(const RunPlan& plan) {
    std::error_code ec;
    for (const fs::path& p : {plan.script(), plan.trace(), plan.replayTrace(), plan.err(), plan.facts(),
                              plan.dir / ("seed-" + std::to_string(plan.seed) + ".replay.err")})
        fs::remove(p, ec);
}

void printFailure(const RunPlan& plan, const Outcome& o) {
    std::printf("FAIL seed %" PRIu64 " from '%s': %s\n", plan.seed, plan.start->name.c_str(), o.why.c_str());
    std::printf("  replay script: %s\n  replay: %s\n", plan.script().c_str(),
                shellLine(runArgs(plan, plan.replayTrace(), true)).c_str());
    std::string script = readAll(plan.script());
    std::istringstream in(script);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    size_t from = lines.size() > 60 ? lines.size() - 60 : 0;
    std::printf("  its last %zu lines (of %zu):\n", lines.size() - from, lines.size());
    for (size_t i = from; i < lines.size(); ++i) std::printf("    %s\n", lines[i].c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    long total = 20000;
    uint64_t seed = 1;
    int jobs = 1;
    int replayEvery = 1;
    std::string only;
    fs::path out = fs::temp_directory_path() / ("velmora_random_child_" + std::to_string(::getpid()));
    bool keep_out = false, keep_runs = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "random_child: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--events") total = std::atol(value().c_str());
        else if (a == "--seed") seed = std::strtoull(value().c_str(), nullptr, 10);
        else if (a == "--jobs") jobs = std::max(1, std::atoi(value().c_str()));
        else if (a == "--replay-every") replayEvery = std::max(0, std::atoi(value().c_str()));
        else if (a == "--start") only = value();
        else if (a == "--out") out = value(), keep_out = true;
        else if (a == "--keep") keep_runs = true;
        else if (a == "--list") {
            for (const Start& s : starts()) std::printf("%s\n", s.name.c_str());
            return 0;
        } else {
            std::fprintf(stderr,
                         "usage: random_child [--events N] [--seed S] [--jobs J] [--out DIR] "
                         "[--replay-every K] [--start NAME] [--keep] [--list]\n");
            return 2;
        }
    }
    const std::vector<Start> table = starts();
    std::vector<const Start*> chosen;
    for (const Start& s : table)
        if (only.empty() || s.name == only) chosen.push_back(&s);
    if (chosen.empty()) {
        std::fprintf(stderr, "random_child: no start named '%s' (--list shows them)\n", only.c_str());
        return 2;
    }
    fs::create_directories(out);
    std::fflush(stdout);

    auto began = std::chrono::steady_clock::now();
    long events = 0, backs = 0, runs = 0, failures = 0;
    double seconds = 0;
    std::map<std::string, long> per_start;
    // Runs go in batches of `jobs`; each run and its replay are watched by a
    // process of their own, and the parent only gathers what they found.
    uint64_t next = 0;
    // At least one run from every start, however few events were asked for.
    while ((events < total || next < chosen.size()) && failures == 0) {
        std::vector<RunPlan> batch;
        for (int j = 0; j < jobs; ++j) {
            RunPlan s;
            s.seed = seed + next;
            s.start = chosen[next % chosen.size()];
            s.dir = out;
            // Every third run has a host that reports a banner, at once or
            // later (in a stage, while the child plays).
            if (s.seed % 3 == 2) {
                double after = static_cast<double>(s.seed % 7);
                if (s.start->banner_from > 0) after += s.start->banner_from + 1;
                s.args = {"--banner-scale", "0.85", "--banner-after", fmt2(after)};
            }
            ++next;
            batch.push_back(s);
        }
        std::vector<Outcome> results(batch.size());
        std::vector<pid_t> pids;
        for (size_t j = 0; j < batch.size(); ++j) {
            pid_t p = ::fork();
            if (p == 0) {
                bool replay = replayEvery > 0 && (batch[j].seed - seed) % static_cast<uint64_t>(replayEvery) == 0;
                Outcome o = runOne(batch[j], replay);
                FILE* f = std::fopen((batch[j].facts().string() + ".outcome").c_str(), "w");
                if (f) {
                    std::fprintf(f, "%d %ld %.4f %ld\n%s", o.ok ? 1 : 0, o.events, o.seconds, o.backs, o.why.c_str());
                    std::fclose(f);
                }
                std::_Exit(0);
            }
            pids.push_back(p);
        }
        for (size_t j = 0; j < batch.size(); ++j) {
            int st = 0;
            ::waitpid(pids[j], &st, 0);
            std::ifstream f(batch[j].facts().string() + ".outcome");
            int ok = 0;
            Outcome& o = results[j];
            if (f >> ok >> o.events >> o.seconds >> o.backs) {
                o.ok = ok == 1;
                f >> std::ws;
                std::getline(f, o.why);
            } else {
                o.ok = false;
                o.why = "the run's supervisor died (" + describeStatus(st) + ")";
            }
            f.close();
            std::error_code ec;
            fs::remove(batch[j].facts().string() + ".outcome", ec);
            ++runs;
            if (!o.ok) {
                ++failures;
                printFailure(batch[j], o);
                continue;
            }
            events += o.events;
            seconds += o.seconds;
            backs += o.backs;
            per_start[batch[j].start->name] += o.events;
            if (!keep_runs) cleanUp(batch[j]);
        }
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("random child: %ld events in %ld runs (%.0f s of game time, %ld back keys followed) across %zu "
                "starting points, %.1f s; %ld failed\n",
                events, runs, seconds, backs, per_start.size(), wall, failures);
    if (failures == 0 && !keep_out) {
        std::error_code ec;
        fs::remove_all(out, ec);
    }
    return failures == 0 ? 0 : 1;
}
