// The sloppy child: each level's play-through script (tests/levels/*_full.txt)
// played by a small child whose finger never lands quite where it means to.
// Every aimed touch of the level's part of the script (tapnode, dragnode,
// rubnode) lands at a seeded random point in a disc of radius R round its aim
// (a drag's start and its drop each miss on their own). Each step is judged by
// what it does in the exact play: the state the aimed node (and a drag's
// target) reaches, or, where they show nothing, what else the step changed.
// A step that did not get there is tried again with a new miss, up to five
// times; a step a stray touch already did is skipped; a step still not done
// after that ends the run unfinished.
//
//   sloppy_child [--level NAME,...] [--radius R,...] [--seeds N] [--seed S]
//                [--jobs J] [--mode offset] [--need F] [--max-tries T]
//                [--resources DIR] [--explain] [--list]
//
// For each level and R it plays N seeds (S, S+1, ...; default 20 from 1) and
// prints the finished seeds, the mean tries a judged step and the costliest
// step with its node's size at its smallest when aimed at. The run fails
// (status 1) when a level finishes fewer than F of its seeds at some R
// (default 1, all of them; 0 only reports) or averages more than T tries a
// step (default no limit). --explain prints what the exact play expects of
// each step, and every try of the first seed. Runs are processes of their own,
// J at once (default 1). --resources plays the game with other art (e.g. an
// older resources/ folder, to compare).
//
// --mode names how the child's touches are made from the script's; `offset`
// (the only one so far) moves aimed touches as above. A new kind of child
// (e.g. one that only taps) adds its mode to `Mode` and its touches to
// `Child::touches`.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTries = 6;   // the first try and five more

enum class Mode { Offset };

// ---------------------------------------------------------------- the levels

struct Level {
    const char* name;
    const char* script;   // in tests/levels
    unsigned game_seed;   // as the level's script test plays it
    // The child's part: from the line that starts with `begin` (for an empty
    // one, the touch after the level is entered) up to the line that starts
    // with `end` (the rest of the script for an empty one); what comes before
    // and after is played exactly and not judged.
    const char* begin;
    const char* end;
};

const Level kLevels[] = {
    {"house_front", "house_front_full.txt", 3, "", "# The settings fan"},
    {"bedroom", "bedroom_full.txt", 5, "", "# The settings fan"},
    // The bathroom in two: the room with the mirror and the washbasin, then
    // the bathtub, the toilet and the decorating.
    {"bathroom_room", "bathroom_full.txt", 3, "", "# 9."},
    {"bathroom_tub_toilet", "bathroom_full.txt", 3, "# 9.", "# 12."},
    {"kitchen", "kitchen_full.txt", 5, "", "# A second visit"},
    {"animal_farm", "animal_farm_full.txt", 5, "", "# Back for real"},
    {"garden", "garden_full.txt", 5, "", ""},
};

// ---------------------------------------------------------------- steps

bool isInput(const std::string& n) {
    static const std::set<std::string> input = {"down", "move", "up", "cancel", "tap", "drag", "rub", "tapnode",
                                                "dragnode", "rubnode", "key", "background", "foreground"};
    return input.count(n) > 0;
}
bool isAimed(const std::string& n) { return n == "tapnode" || n == "dragnode" || n == "rubnode"; }

// One input command and the waits after it, up to the next input.
struct Step {
    app::Command head;
    std::vector<app::Command> tail;
    bool sloppy = false;   // inside the child's part and aimed
    std::string aim;       // the aimed node
    std::string target;    // a drag's target node, if it names one
    bool exact_touches = false;   // its tail has touches of its own
};

std::vector<Step> loadSteps(const Level& lv) {
    std::string path = std::string(LEVEL_SCRIPTS) + "/" + lv.script;
    std::vector<app::Command> cmds;
    app::ScriptError err;
    if (!app::loadScript(path, cmds, err)) {
        std::fprintf(stderr, "sloppy_child: %s\n", err.message.c_str());
        std::exit(2);
    }
    int begin = 0, end = 1 << 30;
    {
        std::ifstream in(path);
        std::string l;
        for (int n = 1; std::getline(in, l); ++n) {
            if (!begin && (*lv.begin ? l.rfind(lv.begin, 0) == 0 : l.rfind("tapnode level_buttons_", 0) == 0))
                begin = n + 1;
            if (*lv.end && end == (1 << 30) && l.rfind(lv.end, 0) == 0) end = n;
        }
    }
    if (!begin || (*lv.end && end == (1 << 30))) {
        std::fprintf(stderr, "sloppy_child: %s: no line starting '%s' or '%s'\n", path.c_str(),
                     *lv.begin ? lv.begin : "tapnode level_buttons_", lv.end);
        std::exit(2);
    }
    std::vector<Step> steps(1);   // step 0: what comes before the first input
    steps[0].head.name = "frames";
    steps[0].head.args = {"0"};
    steps[0].head.text = "frames 0";
    for (const app::Command& c : cmds) {
        if (c.name == "screenshot" || c.name == "dump") continue;
        // Waits, and in the child's part the exact touches between two aimed
        // ones (a held piece pulled home, soap poured), go with the step
        // before: what they finish is judged with it, and tried again with it.
        bool inPart = c.line >= begin && c.line < end;
        if (!isInput(c.name) || (inPart && !isAimed(c.name) && steps.back().sloppy)) {
            if (isInput(c.name)) steps.back().exact_touches = true;
            steps.back().tail.push_back(c);
            continue;
        }
        Step s;
        s.head = c;
        s.sloppy = isAimed(c.name) && inPart;
        if (isAimed(c.name)) s.aim = c.args[0];
        if (c.name == "dragnode" && c.args.size() == 3) s.target = c.args[1];
        steps.push_back(std::move(s));
    }
    return steps;
}

// ---------------------------------------------------------------- node state

struct NodeState {
    bool exists = false;
    bool visible = false;
    std::string image;
    int opacity = 0;
    double x = 0, y = 0, w = 0, h = 0;   // the box's centre and size on the screen
    bool still = true;                   // no action running on it
};
using Snapshot = std::map<std::string, NodeState>;

NodeState stateOf(const engine::Node* n) {
    NodeState s;
    if (!n) return s;
    s.exists = true;
    s.visible = n->isVisibleInTree();
    if (auto* sp = dynamic_cast<const engine::Sprite*>(n)) s.image = sp->image();
    if (auto* m = dynamic_cast<const engine::MenuItemImage*>(n)) s.image = m->image();
    s.opacity = n->opacity();
    engine::Rect b = n->worldBoundingBox();
    s.x = b.midX();
    s.y = b.midY();
    s.w = b.size.width;
    s.h = b.size.height;
    s.still = n->runningActionCount() == 0;
    return s;
}

// Every named node on the screen (the front-most of a name, as the runner
// finds it), and the paths the script names.
Snapshot snapshot(const std::set<std::string>& paths) {
    Snapshot out;
    engine::Scene* scene = engine::director().screenScene();
    std::vector<engine::Node*> all;
    if (scene) scene->collectInDrawingOrder(all);
    for (engine::Node* n : all)
        if (!n->name().empty()) out[n->name()] = stateOf(n);
    for (const std::string& p : paths) out[p] = stateOf(app::Runner::findNode(p));
    return out;
}

void writeSnapshots(const fs::path& file, const std::vector<Snapshot>& snaps) {
    std::ofstream f(file);
    for (size_t k = 0; k < snaps.size(); ++k) {
        f << "S " << k << "\n";
        for (const auto& [name, s] : snaps[k])
            f << name << "\t" << s.exists << "\t" << s.visible << "\t" << (s.image.empty() ? "-" : s.image) << "\t"
              << s.opacity << "\t" << s.x << "\t" << s.y << "\t" << s.w << "\t" << s.h << "\t" << s.still << "\n";
    }
}

std::vector<Snapshot> readSnapshots(const fs::path& file) {
    std::vector<Snapshot> snaps;
    std::ifstream f(file);
    for (std::string l; std::getline(f, l);) {
        if (l.rfind("S ", 0) == 0) {
            snaps.emplace_back();
            continue;
        }
        std::istringstream in(l);
        std::string name;
        NodeState s;
        std::getline(in, name, '\t');
        in >> s.exists >> s.visible >> s.image >> s.opacity >> s.x >> s.y >> s.w >> s.h >> s.still;
        if (s.image == "-") s.image.clear();
        if (!snaps.empty()) snaps.back()[name] = s;
    }
    return snaps;
}

// ---------------------------------------------------------------- judging

// What a step must bring about: one property of one node, from `before` to
// `after` in the exact play. A value counts as reached when it is the exact
// play's after-value, or a value the exact play gives the property later
// before it comes back to its before-value (a stray touch ran ahead); numbers
// within a tolerance, and past the after-value in the direction it moved.
enum class Prop { Exists, Visible, Image, Opacity, Width, Height, Place };
const char* propName(Prop p) {
    switch (p) {
    case Prop::Exists: return "exists";
    case Prop::Visible: return "visible";
    case Prop::Image: return "image";
    case Prop::Opacity: return "opacity";
    case Prop::Width: return "width";
    case Prop::Height: return "height";
    case Prop::Place: return "place";
    }
    return "?";
}

struct Goal {
    std::string node;
    Prop prop;
    NodeState before, after;
    std::vector<NodeState> later;   // the exact play's values after, to the before-value's return
};

bool same(Prop p, const NodeState& a, const NodeState& b, double radius) {
    switch (p) {
    case Prop::Exists: return a.exists == b.exists;
    case Prop::Visible: return a.visible == b.visible;
    case Prop::Image: return a.image == b.image;
    case Prop::Opacity: return std::abs(a.opacity - b.opacity) <= 2;
    case Prop::Width: return std::abs(a.w - b.w) <= 0.15 * std::max({a.w, b.w, 1.0});
    case Prop::Height: return std::abs(a.h - b.h) <= 0.15 * std::max({a.h, b.h, 1.0});
    case Prop::Place:
        // A carried piece sits where the finger let go: both ends of a drag miss.
        return std::hypot(a.x - b.x, a.y - b.y) <= 2 * radius + 15;
    }
    return false;
}

// Changes that matter: a node shown, hidden, made or gone, its image changed,
// faded by a sixth, grown or shrunk by a quarter, moved by more than 30
// (a pulse or a wobble is none of these).
bool changed(Prop p, const NodeState& b, const NodeState& a) {
    switch (p) {
    case Prop::Exists: return a.exists != b.exists;
    case Prop::Visible: return a.exists && b.exists && a.visible != b.visible;
    case Prop::Image: return a.exists && b.exists && a.image != b.image;
    case Prop::Opacity: return a.exists && b.exists && std::abs(a.opacity - b.opacity) >= 40;
    case Prop::Width: return a.exists && b.exists && std::abs(a.w - b.w) > 0.25 * std::max({a.w, b.w, 1.0});
    case Prop::Height: return a.exists && b.exists && std::abs(a.h - b.h) > 0.25 * std::max({a.h, b.h, 1.0});
    case Prop::Place: return a.exists && b.exists && std::hypot(a.x - b.x, a.y - b.y) > 30;
    }
    return false;
}

bool reached(const Goal& g, const NodeState& v, double radius) {
    auto past = [](double val, double b, double a, double tol) { return a < b ? val <= a + tol : val >= a - tol; };
    auto later = [&] {
        for (const NodeState& l : g.later)
            if (same(g.prop, v, l, radius)) return true;
        return false;
    };
    switch (g.prop) {
    // A fade counts strokes: the exact play's value or further.
    case Prop::Opacity: return v.exists && (past(v.opacity, g.before.opacity, g.after.opacity, 2) || later());
    case Prop::Width:
        return v.exists && (past(v.w, g.before.w, g.after.w, 0.15 * std::max(g.before.w, g.after.w)) || later());
    case Prop::Height:
        return v.exists && (past(v.h, g.before.h, g.after.h, 0.15 * std::max(g.before.h, g.after.h)) || later());
    case Prop::Place: {
        // Nearer where it should be than where it was.
        auto d = [&](const NodeState& s) { return std::hypot(v.x - s.x, v.y - s.y); };
        if (!v.exists || d(g.before) <= 15) return false;
        if (same(g.prop, v, g.after, radius) && d(g.after) < d(g.before)) return true;
        for (const NodeState& l : g.later)
            if (same(g.prop, v, l, radius) && d(l) < d(g.before)) return true;
        return false;
    }
    default: return same(g.prop, v, g.after, radius) || later();
    }
}

const Prop kProps[] = {Prop::Exists, Prop::Visible, Prop::Image, Prop::Opacity, Prop::Width, Prop::Height, Prop::Place};

// The goals of step k from the exact play's snapshots (snaps[k] before it,
// snaps[k + 1] after): what the aimed node and the drag's target do; where
// they do nothing, what the step shows, made, hid or changed the look of.
std::vector<Goal> goalsOf(const Step& st, size_t k, const std::vector<Snapshot>& snaps) {
    std::vector<Goal> goals;
    if (!st.sloppy || k + 1 >= snaps.size()) return goals;
    auto nodeGoals = [&](const std::string& name, bool aimed) {
        auto b = snaps[k].find(name), a = snaps[k + 1].find(name);
        NodeState none;
        const NodeState& bs = b == snaps[k].end() ? none : b->second;
        const NodeState& as = a == snaps[k + 1].end() ? none : a->second;
        for (Prop p : kProps) {
            // Elsewhere, only where a node rests before and after: one on its
            // way may be anywhere on it when a try comes early or late.
            bool moving = !bs.still || !as.still;
            if (!aimed && moving && p != Prop::Exists && p != Prop::Visible && p != Prop::Image) continue;
            if (!changed(p, bs, as)) continue;
            Goal g{name, p, bs, as, {}};
            for (size_t j = k + 2; j < snaps.size(); ++j) {
                auto it = snaps[j].find(name);
                NodeState v = it == snaps[j].end() ? none : it->second;
                if (same(p, v, bs, 0) && p != Prop::Place) break;
                if (p == Prop::Place && std::hypot(v.x - bs.x, v.y - bs.y) <= 15) break;
                g.later.push_back(v);
            }
            goals.push_back(std::move(g));
        }
    };
    nodeGoals(st.aim, true);
    if (!st.target.empty()) nodeGoals(st.target, true);
    if (!goals.empty() && !st.exact_touches) return goals;
    std::set<std::string> names;
    for (const auto& [n, s] : snaps[k]) names.insert(n);
    for (const auto& [n, s] : snaps[k + 1]) names.insert(n);
    for (const std::string& n : names)
        if (n != st.aim && n != st.target) nodeGoals(n, false);
    return goals;
}

// ---------------------------------------------------------------- the child

struct Try {
    size_t step;
    int tries;        // 0: skipped, done already by a stray touch
    double w, h;      // the aimed node's box at its smallest when aimed at
    bool done;
};

class Child : public app::Driver {
public:
    // Without goals: the exact play, which records a snapshot at each step's end.
    Child(const std::vector<Step>& steps, std::vector<std::vector<Goal>> goals, Mode mode, double radius,
          uint64_t seed, bool explain)
        : steps_(steps), goals_(std::move(goals)), mode_(mode), radius_(radius),
          rng_(seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(radius * 1000) + 7), explain_(explain) {
        for (const Step& s : steps_) {
            for (const std::string* n : {&s.aim, &s.target})
                if (n->find('/') != std::string::npos) paths_.insert(*n);
        }
    }

    bool more(std::vector<app::Command>& out) override {
        if (exact()) {
            snaps_.push_back(snapshot(paths_));
            if (k_ >= steps_.size()) return false;
            play(steps_[k_++], out, 0);
            return true;
        }
        // Judge the step just tried.
        if (trying_) {
            if (judge()) {
                finish(true);
            } else if (tries_ == kTries) {
                finish(false);
                return false;
            }
        }
        while (k_ < steps_.size()) {
            const Step& st = steps_[k_];
            if (!trying_ && !goals_[k_].empty() && judge()) {
                if (explain_) std::printf("  step %zu (line %d %s): done already\n", k_, st.head.line, st.head.text.c_str());
                tried_.push_back({k_, 0, 0, 0, true});
                // Its waits still pass: what comes next is timed from them.
                bool waited = false;
                for (const app::Command& c : st.tail)
                    if (!isInput(c.name)) {
                        out.push_back(c);
                        waited = true;
                    }
                ++k_;
                if (waited) return true;
                continue;
            }
            if (!trying_ && goals_[k_].empty()) {
                play(st, out, st.sloppy ? radius_ : 0);
                ++k_;
                return true;
            }
            // A judged step: one more try.
            if (!trying_) {
                trying_ = true;
                tries_ = 0;
                min_w_ = min_h_ = 1e9;
            }
            ++tries_;
            // Tried again, with the steps before it that showed nothing of
            // their own (a tool taken up, a close-up asked for): a miss there
            // shows only here.
            if (tries_ > 1)
                for (size_t j = chainStart(k_); j < k_; ++j) play(steps_[j], out, radius_);
            if (engine::Node* n = app::Runner::findNode(st.aim)) {
                engine::Rect b = n->worldBoundingBox();
                min_w_ = std::min<double>(min_w_, b.size.width);
                min_h_ = std::min<double>(min_h_, b.size.height);
            }
            play(st, out, radius_);
            return true;
        }
        return false;
    }

    bool frameDone(std::string&) override { return true; }

    bool exact() const { return goals_.empty(); }
    bool finished() const { return k_ >= steps_.size(); }
    const std::vector<Snapshot>& snapshots() const { return snaps_; }
    const std::vector<Try>& tried() const { return tried_; }

private:
    void finish(bool done) {
        if (explain_ && !done)
            for (const auto& [name, st] : snapshot(paths_))
                std::printf("    now %s: %d %d %s %d (%.0f, %.0f) %.0f x %.0f\n", name.c_str(), st.exists, st.visible,
                            st.image.c_str(), st.opacity, st.x, st.y, st.w, st.h);
        tried_.push_back({k_, tries_, min_w_ < 1e9 ? min_w_ : 0, min_h_ < 1e9 ? min_h_ : 0, done});
        if (explain_)
            std::printf("  step %zu (line %d %s): %s after %d %s\n", k_, steps_[k_].head.line,
                        steps_[k_].head.text.c_str(), done ? "done" : "NOT done", tries_, tries_ == 1 ? "try" : "tries");
        trying_ = false;
        if (done) ++k_;
    }

    size_t chainStart(size_t k) const {
        size_t j = k;
        while (j > 0 && k - j < 3 && steps_[j - 1].sloppy && goals_[j - 1].empty()) --j;
        return j;
    }

    // Whether every goal of the current step is reached now.
    bool judge() {
        Snapshot now = snapshot(paths_);
        NodeState none;
        for (const Goal& g : goals_[k_]) {
            auto it = now.find(g.node);
            const NodeState& v = it == now.end() ? none : it->second;
            if (!reached(g, v, radius_)) {
                if (explain_)
                    std::printf("    %s.%s not reached: now %d %d %s %d (%.0f, %.0f) %.0f x %.0f; exact %d %d %s %d "
                                "(%.0f, %.0f) %.0f x %.0f, before (%.0f, %.0f) %.0f x %.0f\n",
                                g.node.c_str(), propName(g.prop), v.exists, v.visible, v.image.c_str(), v.opacity, v.x,
                                v.y, v.w, v.h, g.after.exists, g.after.visible, g.after.image.c_str(), g.after.opacity,
                                g.after.x, g.after.y, g.after.w, g.after.h, g.before.x, g.before.y, g.before.w,
                                g.before.h);
                return false;
            }
        }
        return true;
    }

    // A point in the disc of radius r round (x, y), on the screen.
    engine::Vec2 miss(engine::Vec2 p, double r) {
        if (r <= 0) return p;
        double a = std::uniform_real_distribution<double>(0, 2 * M_PI)(rng_);
        double d = r * std::sqrt(std::uniform_real_distribution<double>(0, 1)(rng_));
        double x = std::clamp(p.x + d * std::cos(a), 0.0, 1024.0), y = std::clamp(p.y + d * std::sin(a), 0.0, 768.0);
        return {static_cast<float>(std::lround(x * 100) / 100.0), static_cast<float>(std::lround(y * 100) / 100.0)};
    }

    static std::string at(engine::Vec2 p) {
        char b[64];
        std::snprintf(b, sizeof b, "%.2f %.2f", static_cast<double>(p.x), static_cast<double>(p.y));
        return b;
    }

    static std::optional<engine::Vec2> centreOf(const std::string& name) {
        engine::Node* n = app::Runner::findNode(name);
        if (!n) return std::nullopt;
        engine::Rect b = n->worldBoundingBox();
        return engine::Vec2{b.midX(), b.midY()};
    }

    // The child's own touches for an aimed command, as raw script lines
    // (none when what it aims at is not there).
    std::vector<std::string> touches(const app::Command& c, double r) {
        std::vector<std::string> lines;
        switch (mode_) {
        case Mode::Offset: {
            auto from = centreOf(c.args[0]);
            if (!from) break;
            if (c.name == "tapnode") {
                lines.push_back("tap " + at(miss(*from, r)));
            } else if (c.name == "rubnode") {
                engine::Vec2 p{from->x + static_cast<float>(c.num(1)), from->y + static_cast<float>(c.num(2))};
                lines.push_back("rub " + at(miss(p, r)) + " " + c.args[3]);
            } else {
                std::optional<engine::Vec2> to;
                if (c.args.size() == 3) to = centreOf(c.args[1]);
                else to = engine::Vec2{static_cast<float>(c.num(1)), static_cast<float>(c.num(2))};
                if (!to) break;
                engine::Vec2 a = miss(*from, r), b = miss(*to, r);
                lines.push_back("drag " + at(a) + " " + at(b) + " " + c.args.back());
            }
            break;
        }
        }
        return lines;
    }

    void play(const Step& st, std::vector<app::Command>& out, double r) {
        std::vector<std::string> lines;
        if (isAimed(st.head.name)) {
            lines = touches(st.head, r);
            if (lines.empty()) lines.push_back("frames 1");
        } else {
            lines.push_back(st.head.text);
        }
        for (const std::string& l : lines) {
            std::vector<app::Command> parsed;
            app::ScriptError err;
            if (!app::parseScript("sloppy", l + "\n", parsed, err) || parsed.size() != 1) {
                std::fprintf(stderr, "sloppy_child: made a bad command '%s'\n", l.c_str());
                std::exit(3);
            }
            parsed[0].line = st.head.line;
            out.push_back(parsed[0]);
        }
        for (const app::Command& c : st.tail) out.push_back(c);
    }

    const std::vector<Step>& steps_;
    std::vector<std::vector<Goal>> goals_;
    Mode mode_;
    double radius_;
    std::mt19937_64 rng_;
    bool explain_;
    std::set<std::string> paths_;
    size_t k_ = 0;
    bool trying_ = false;
    int tries_ = 0;
    double min_w_ = 1e9, min_h_ = 1e9;
    std::vector<Snapshot> snaps_;
    std::vector<Try> tried_;
};

// ---------------------------------------------------------------- processes

std::string g_resources;   // --resources, passed on to the game

int runChild(const Level& lv, Child& child) {
    std::vector<std::string> words = {"velmora", "--headless", "--seed", std::to_string(lv.game_seed), "--lang", "en",
                                      "--seconds", "0"};
    if (!g_resources.empty()) words.insert(words.end(), {"--resources", g_resources});
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    app::Options opt;
    std::string err;
    if (!app::parseOptions(static_cast<int>(words.size()), argv.data(), opt, err)) {
        std::fprintf(stderr, "sloppy_child: %s\n", err.c_str());
        return 2;
    }
    app::Runner runner(std::move(opt));
    runner.setDriver(&child);
    return runner.run();
}

// Waits for `pid` for at most `seconds`, then kills it; the wait status, or -1 for a hang.
int waitFor(pid_t pid, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        ::usleep(5000);
    }
}

struct Job {
    const Level* level;
    double radius;
    uint64_t seed;
    fs::path result;
};

// One sloppy run in a process of its own; its tries go to `result`, one a line
// ("step tries w h done"), then "finished 0|1".
pid_t startRun(const Job& job, const std::vector<Step>& steps, const std::vector<std::vector<Goal>>& goals, Mode mode,
               bool explain) {
    std::fflush(stdout);
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    Child child(steps, goals, mode, job.radius, job.seed, explain);
    int status = runChild(*job.level, child);
    FILE* f = std::fopen(job.result.c_str(), "w");
    if (!f) std::_Exit(2);
    for (const Try& t : child.tried()) std::fprintf(f, "%zu %d %.1f %.1f %d\n", t.step, t.tries, t.w, t.h, t.done);
    std::fprintf(f, "finished %d\n", status == 0 && child.finished() ? 1 : 0);
    std::fclose(f);
    std::fflush(stdout);
    std::_Exit(status);
}

struct Tally {
    int seeds = 0, finished = 0;
    long tries = 0, judged = 0;
    std::map<size_t, std::pair<long, long>> per_step;   // tries, times judged
    std::map<size_t, std::pair<double, double>> smallest;
    std::vector<std::string> failures;
};

std::vector<double> numbers(const std::string& list) {
    std::vector<double> v;
    std::stringstream in(list);
    for (std::string w; std::getline(in, w, ',');) v.push_back(std::atof(w.c_str()));
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<double> radii = {40};
    int seeds = 20, jobs = 1;
    uint64_t first = 1;
    double need = 1, max_tries = 1e9;
    bool explain = false;
    Mode mode = Mode::Offset;
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sloppy_child: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--radius") radii = numbers(value());
        else if (a == "--seeds") seeds = std::max(1, std::atoi(value().c_str()));
        else if (a == "--seed") first = std::strtoull(value().c_str(), nullptr, 10);
        else if (a == "--jobs") jobs = std::max(1, std::atoi(value().c_str()));
        else if (a == "--need") need = std::atof(value().c_str());
        else if (a == "--max-tries") max_tries = std::atof(value().c_str());
        else if (a == "--explain") explain = true;
        else if (a == "--resources") g_resources = value();
        else if (a == "--mode") {
            std::string m = value();
            if (m != "offset") {
                std::fprintf(stderr, "sloppy_child: no mode '%s' (offset)\n", m.c_str());
                return 2;
            }
        } else if (a == "--level") {
            std::stringstream in(value());
            for (std::string w; std::getline(in, w, ',');) only.insert(w);
        } else if (a == "--list") {
            for (const Level& lv : kLevels) std::printf("%s\n", lv.name);
            return 0;
        } else {
            std::fprintf(stderr, "usage: sloppy_child [--level NAME,...] [--radius R,...] [--seeds N] [--seed S] "
                                 "[--jobs J] [--mode offset] [--need F] [--max-tries T] [--resources DIR] [--explain] "
                                 "[--list]\n");
            return 2;
        }
    }
    for (const std::string& n : only)
        if (std::none_of(std::begin(kLevels), std::end(kLevels), [&](const Level& l) { return n == l.name; })) {
            std::fprintf(stderr, "sloppy_child: no level '%s' (--list shows them)\n", n.c_str());
            return 2;
        }
    fs::path dir = fs::temp_directory_path() / ("velmora_sloppy_child_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    bool ok = true;
    auto began = std::chrono::steady_clock::now();
    for (const Level& lv : kLevels) {
        if (!only.empty() && !only.count(lv.name)) continue;
        std::vector<Step> steps = loadSteps(lv);
        // The exact play, in a process of its own: what each step does.
        fs::path snapFile = dir / (std::string(lv.name) + ".exact");
        std::fflush(stdout);
        pid_t pid = ::fork();
        if (pid == 0) {
            Child exact(steps, {}, mode, 0, 0, false);
            int st = runChild(lv, exact);
            writeSnapshots(snapFile, exact.snapshots());
            std::_Exit(st);
        }
        int st = waitFor(pid, 300);
        std::vector<Snapshot> snaps = readSnapshots(snapFile);
        if (st != 0 || snaps.size() != steps.size() + 1) {
            std::printf("%s: the exact play did not run through (status %d, %zu of %zu steps)\n", lv.name, st,
                        snaps.size(), steps.size() + 1);
            ok = false;
            continue;
        }
        std::vector<std::vector<Goal>> goals;
        size_t judged = 0;
        for (size_t k = 0; k < steps.size(); ++k) {
            goals.push_back(goalsOf(steps[k], k, snaps));
            if (!goals.back().empty()) ++judged;
            if (explain && steps[k].sloppy) {
                std::printf("%s step %zu (line %d %s):", lv.name, k, steps[k].head.line, steps[k].head.text.c_str());
                for (const std::string* n : {&steps[k].aim, &steps[k].target}) {
                    auto it = snaps[k].find(*n);
                    if (!n->empty() && it != snaps[k].end())
                        std::printf(" [%s %.0f x %.0f]", n->c_str(), it->second.w, it->second.h);
                }
                if (goals.back().empty()) std::printf(" nothing to judge");
                for (const Goal& g : goals.back()) std::printf(" %s.%s", g.node.c_str(), propName(g.prop));
                std::printf("\n");
            }
        }
        if (judged == 0) {
            std::printf("%s: the exact play shows no step doing anything\n", lv.name);
            ok = false;
        }

        for (double r : radii) {
            Tally t;
            bool crashed = false;
            std::vector<Job> all;
            for (int s = 0; s < seeds; ++s)
                all.push_back({&lv, r, first + static_cast<uint64_t>(s),
                               dir / (std::string(lv.name) + "-" + std::to_string(r) + "-" + std::to_string(s))});
            for (size_t i = 0; i < all.size(); i += static_cast<size_t>(jobs)) {
                std::vector<std::pair<pid_t, const Job*>> running;
                for (size_t j = i; j < std::min(all.size(), i + static_cast<size_t>(jobs)); ++j)
                    running.push_back({startRun(all[j], steps, goals, mode, explain && j == 0), &all[j]});
                for (auto& [p, job] : running) {
                    int status = waitFor(p, 300);
                    std::ifstream f(job->result);
                    ++t.seeds;
                    bool fin = false;
                    std::string why;
                    for (std::string l; std::getline(f, l);) {
                        if (l.rfind("finished ", 0) == 0) {
                            fin = l == "finished 1";
                            continue;
                        }
                        size_t k = 0;
                        int tries = 0, done = 0;
                        double w = 0, h = 0;
                        std::istringstream in(l);
                        in >> k >> tries >> w >> h >> done;
                        if (tries == 0) continue;
                        t.tries += tries;
                        ++t.judged;
                        t.per_step[k].first += tries;
                        t.per_step[k].second += 1;
                        auto& sm = t.smallest.try_emplace(k, w, h).first->second;
                        if (w * h < sm.first * sm.second) sm = {w, h};
                        if (!done) why = "line " + std::to_string(steps[k].head.line) + " " + steps[k].head.text;
                    }
                    // A crash, a hang or a script error is a fault of the game, not
                    // a child's miss: it fails the run whatever --need says.
                    if (status != 0) {
                        fin = false;
                        crashed = true;
                        why = status == -1 ? "hung (killed)"
                              : WIFSIGNALED(status) ? std::string("crashed (") + strsignal(WTERMSIG(status)) + ")"
                                                    : "exit status " + std::to_string(WEXITSTATUS(status));
                    }
                    if (fin) ++t.finished;
                    else
                        t.failures.push_back("seed " + std::to_string(job->seed) + ": " +
                                             (status != 0 ? why : "stuck at " + why));
                }
            }
            double mean = t.judged ? static_cast<double>(t.tries) / static_cast<double>(t.judged) : 0;
            std::string costliest = "-";
            double worst = 1.0;
            for (const auto& [k, pt] : t.per_step) {
                double m = static_cast<double>(pt.first) / static_cast<double>(pt.second);
                if (m > worst + 1e-9) {
                    worst = m;
                    char b[256];
                    std::snprintf(b, sizeof b, "%s (line %d): %.2f tries, %.0f x %.0f", steps[k].aim.c_str(),
                                  steps[k].head.line, m, t.smallest[k].first, t.smallest[k].second);
                    costliest = b;
                }
            }
            std::printf("%-20s R=%-3g finished %d/%d, %.3f tries a step (%zu judged steps), costliest %s\n", lv.name, r,
                        t.finished, t.seeds, mean, judged, costliest.c_str());
            for (const std::string& f : t.failures) std::printf("    unfinished %s\n", f.c_str());
            std::fflush(stdout);
            if (t.finished < need * t.seeds - 1e-9 || mean > max_tries || crashed) ok = false;
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("sloppy child: %.1f s%s\n", wall, ok ? "" : "; below what was asked");
    return ok ? 0 : 1;
}
