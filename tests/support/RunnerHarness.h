// Drives the built velmora program as a developer does: a script in, the
// trace out. Each test target that includes this defines VELMORA_BIN.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TraceReader.h"

namespace harness {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::vector<std::string> trace;   // one JSON object a line
    std::string err;

    // Lines of one event kind that contain `needle`.
    std::vector<std::string> find(const std::string& ev, const std::string& needle = "") const {
        std::vector<std::string> out;
        for (auto& l : trace)
            if (l.find("\"ev\":\"" + ev + "\"") != std::string::npos && l.find(needle) != std::string::npos)
                out.push_back(l);
        return out;
    }
    static double t(const std::string& line) { return number(line, "\"t\":"); }

    // The number after the first `key` in `line` (from `from` on), or -1.
    static double number(const std::string& line, const std::string& key, size_t from = 0) {
        size_t at = line.find(key, from);
        return at == std::string::npos ? -1 : std::strtod(line.c_str() + at + key.size(), nullptr);
    }
    // The text of string field `key` in `line`, or empty.
    static std::string text(const std::string& line, const std::string& key, size_t from = 0) {
        std::string k = "\"" + key + "\":\"";
        size_t at = line.find(k, from);
        if (at == std::string::npos) return "";
        size_t start = at + k.size();
        return line.substr(start, line.find('"', start) - start);
    }
};

// A folder of this test process's own under the system's temporary folder:
// where it is, and (scratch) made if need be.
inline fs::path scratchPath(const std::string& prefix) {
    return fs::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()));
}
inline fs::path scratch(const std::string& prefix = "velmora_runner") {
    fs::path d = scratchPath(prefix);
    fs::create_directories(d);
    return d;
}

// Runs `script` headless with seed 7, screenshots under scratch()/shots.
// `extra` is added to the command line; `env` (NAME=value ...) goes before it.
inline RunResult run(const std::string& script, const std::string& extra = "", const std::string& env = "",
                     const std::string& prefix = "velmora_runner") {
    fs::path dir = scratch(prefix);
    fs::path s = dir / "script.txt", tr = dir / "trace.jsonl", err = dir / "err.txt";
    std::ofstream(s) << script;
    fs::remove(tr);
    std::string cmd = (env.empty() ? "" : "env " + env + " ") + std::string(VELMORA_BIN) +
                      " --headless --seed 7 --script " + s.string() + " --trace " + tr.string() +
                      " --screenshots " + (dir / "shots").string() + " " + extra + " 2>" + err.string();
    RunResult r;
    int rc = std::system(cmd.c_str());
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream in(tr);
    for (std::string l; std::getline(in, l);) r.trace.push_back(l);
    std::stringstream e;
    e << std::ifstream(err).rdbuf();
    r.err = e.str();
    return r;
}

// The source tree: VELMORA_SOURCE_DIR, else the VELMORA_SOURCE_ROOT the
// target was built with, else the current folder.
inline fs::path sourceRoot() {
    const char* src = std::getenv("VELMORA_SOURCE_DIR");
#ifdef VELMORA_SOURCE_ROOT
    if (!src) src = VELMORA_SOURCE_ROOT;
#endif
    return fs::path(src ? src : ".");
}

// Plays the script at `path` headless with `seed`, screenshots into a
// fresh scratch(prefix)/shots, and reads the trace.
inline trace::Playthrough playScriptAt(const fs::path& path, unsigned seed, const std::string& prefix,
                                       const std::string& extra = "") {
    fs::path dir = scratch(prefix);
    fs::remove_all(dir / "shots");
    fs::create_directories(dir / "shots");
    fs::path tr = dir / "trace.jsonl";
    fs::remove(tr);
    std::string cmd = std::string(VELMORA_BIN) + " --headless --seed " + std::to_string(seed) + " --script " +
                      path.string() + " --trace " + tr.string() + " --screenshots " + (dir / "shots").string() +
                      " " + extra + " 2>" + (dir / "err.txt").string();
    trace::Playthrough p;
    int rc = std::system(cmd.c_str());
    p.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    p.events = trace::readTrace(tr.string());
    p.shots = (dir / "shots").string();
    return p;
}

// Plays a script file from the source tree (sourceRoot()).
inline trace::Playthrough playScript(const std::string& script, unsigned seed, const std::string& prefix,
                                     const std::string& extra = "") {
    return playScriptAt(sourceRoot() / script, seed, prefix, extra);
}

// Plays a script given as text, written to scratch(prefix)/script.txt.
inline trace::Playthrough playText(const std::string& text, unsigned seed, const std::string& prefix,
                                   const std::string& extra = "") {
    fs::path s = scratch(prefix) / "script.txt";
    std::ofstream(s) << text;
    return playScriptAt(s, seed, prefix, extra);
}

// Lines of a script file in the source tree, from the first line that
// begins with `from` (the start when empty) up to, not with, the first
// line after it that begins with `to` (the end when empty), each with its
// newline: a stretch of one playthrough to build another on.
inline std::string scriptPart(const std::string& script, const std::string& from, const std::string& to = "") {
    std::ifstream in(sourceRoot() / script);
    std::string out;
    bool on = from.empty();
    for (std::string l; std::getline(in, l);) {
        if (!on && l.rfind(from, 0) == 0) on = true;
        else if (on && !to.empty() && l.rfind(to, 0) == 0) break;
        if (on) out += l + "\n";
    }
    return out;
}

// Removes scratch(prefix) and all in it, unless VELMORA_KEEP_SHOTS is set
// (to look at the screenshots when something failed).
inline void dropScratch(const std::string& prefix) {
    if (!std::getenv("VELMORA_KEEP_SHOTS")) fs::remove_all(scratchPath(prefix));
}

// What a `dump` line says about one node: the first node of that name in it.
struct NodeFacts {
    double x = 0, y = 0;                  // position in the parent
    double scale_x = 0, scale_y = 0, rotation = 0;
    int opacity = 0;
    bool visible = false;
    double box[4] = {};                   // on the screen, design units
    std::string image;                    // empty when the node has none
    double midX() const { return (box[0] + box[2]) / 2; }
    double midY() const { return (box[1] + box[3]) / 2; }
};

inline std::optional<NodeFacts> nodeIn(const std::string& dump, const std::string& name) {
    size_t at = dump.find("\"name\":\"" + name + "\",\"class\":");
    if (at == std::string::npos) return std::nullopt;
    // The fields come in a fixed order; each is looked for after the last.
    auto next = [&](const char* key) {
        std::string k = std::string(",\"") + key + "\":";
        at = dump.find(k, at);
        if (at == std::string::npos) return std::string();
        at += k.size();
        size_t end = dump.find_first_of(",]}", at);
        return dump.substr(at, end - at);
    };
    NodeFacts f;
    f.x = std::stod(next("x"));
    f.y = std::stod(next("y"));
    f.scale_x = std::stod(next("scale_x"));
    f.scale_y = std::stod(next("scale_y"));
    f.rotation = std::stod(next("rotation"));
    f.opacity = std::stoi(next("opacity"));
    f.visible = next("visible") == "true";
    std::string box = next("box");                       // "[min x"; the rest follows
    f.box[0] = std::stod(box.substr(1));
    for (int i = 1; i < 4; ++i) {
        at = dump.find(',', at) + 1;
        f.box[i] = std::strtod(dump.c_str() + at, nullptr);
    }
    // A node with an image names it right after its box.
    size_t image = dump.find("],\"image\":\"", at);
    size_t actions = dump.find(",\"running_actions\"", at);
    if (image != std::string::npos && image < actions) f.image = RunResult::text(dump, "image", image);
    return f;
}

}  // namespace harness
