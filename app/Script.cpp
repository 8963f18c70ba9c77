/*
 * Turns script text into a list of commands and stops at the first line that does not fit.
 * loadScript reads the file and hands its text to parseScript, which splits each line into words,
 * finds the first in the table from shapes() and tests the rest with fits(). The same table
 * supplies the usage text in errors and the names from scriptCommands(). After a failure the
 * output list still holds the commands before the bad line, so callers must look at the returned
 * bool.
 */
#include "app/Script.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace app {

namespace {

// The whole string has to be consumed, so "12px" fails, and isfinite turns away "inf", "nan" and
// overflows such as "1e999". `v` is written only on success.
bool isNumber(const std::string& s, double* v = nullptr) {
    if (s.empty()) return false;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(d)) return false;
    if (v) *v = d;
    return true;
}

// The check goes through a double, so "1e3" and "2.0" pass as counts while "2.5" fails the floor
// test.
bool isCount(const std::string& s) {
    double d;
    return isNumber(s, &d) && d >= 0 && d == std::floor(d) && d <= 1e7;
}

// Coordinates far outside the screen mean nothing to the game, and numbers
// beyond what a float holds would reach it as infinities.
constexpr double kFarthest = 1e5;
// Names and words quoted back in an error are cut to this length.
constexpr size_t kQuoted = 40;

std::string quoted(const std::string& w) {
    return "'" + (w.size() > kQuoted ? w.substr(0, kQuoted) + "..." : w) + "'";
}

// Argument kinds: n = number (a coordinate or offset), c = count (whole,
// >= 0), s = seconds (>= 0), w = word (a node name or file).
struct Shape {
    const char* kinds;
    const char* usage;
};

const std::map<std::string, std::vector<Shape>>& shapes() {
    static const std::map<std::string, std::vector<Shape>> s = {
        {"wait", {{"s", "wait S"}}},
        {"frames", {{"c", "frames N"}}},
        {"down", {{"nn", "down X Y"}}},
        {"move", {{"nn", "move X Y"}}},
        {"up", {{"nn", "up X Y"}}},
        {"cancel", {{"nn", "cancel X Y"}}},
        {"tap", {{"nn", "tap X Y"}}},
        {"drag", {{"nnnnc", "drag X1 Y1 X2 Y2 N"}}},
        {"rub", {{"nnc", "rub X Y N"}}},
        {"tapnode", {{"w", "tapnode NAME"}}},
        {"dragnode", {{"wnnc", "dragnode NAME X Y N"}, {"wwc", "dragnode NAME TARGET N"}}},
        {"rubnode", {{"wnnc", "rubnode NAME DX DY N"}}},
        {"key", {{"w", "key back"}}},
        {"background", {{"", "background"}}},
        {"foreground", {{"", "foreground"}}},
        {"screenshot", {{"w", "screenshot FILE"}}},
        {"dump", {{"", "dump"}, {"w", "dump NAME"}}},
        {"contextlost", {{"", "contextlost"}}},
        {"lowmemory", {{"", "lowmemory"}}},
    };
    return s;
}

// A form needs exactly as many arguments as it has kind letters. A 'w' takes any word, even one
// that looks like a number.
bool fits(const Shape& shape, const std::vector<std::string>& args) {
    std::string k = shape.kinds;
    if (k.size() != args.size()) return false;
    for (size_t i = 0; i < k.size(); ++i) {
        double d;
        switch (k[i]) {
            case 'n': if (!isNumber(args[i], &d) || std::fabs(d) > kFarthest) return false; break;
            case 'c': if (!isCount(args[i])) return false; break;
            case 's': if (!isNumber(args[i], &d) || d < 0 || d > 1e6) return false; break;
            default: break;
        }
    }
    return true;
}

}  // namespace

std::vector<std::string> scriptCommands() {
    std::vector<std::string> names;
    for (const auto& [name, forms] : shapes()) names.push_back(name);
    return names;
}

// A missing argument gives 0, and so does a word that does not begin with a number, so a 0 alone
// does not show which form of a command was used.
double Command::num(size_t i) const { return i < args.size() ? std::strtod(args[i].c_str(), nullptr) : 0; }

bool parseScript(const std::string& path, const std::string& source, std::vector<Command>& out,
                 ScriptError& err) {
    out.clear();
    std::istringstream in(source);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        // Without a '#', find returns npos and the whole line is kept. A '#' inside a word cuts as
        // well: "tapnode A#1" becomes "tapnode A".
        std::string text = raw.substr(0, raw.find('#'));
        // getline leaves the '\r' of a CRLF line in place, and the trim below strips only spaces
        // and tabs, so it would stay in c.text.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::istringstream words(text);
        Command c;
        c.line = line;
        // Blank and comment-only lines give no command but are already counted, so later line
        // numbers still match the file.
        if (!(words >> c.name)) continue;
        for (std::string w; words >> w;) c.args.push_back(w);
        size_t b = text.find_first_not_of(" \t"), e = text.find_last_not_of(" \t");
        c.text = text.substr(b, e - b + 1);
        auto it = shapes().find(c.name);
        if (it == shapes().end()) {
            err.message = path + ":" + std::to_string(line) + ": unknown command " + quoted(c.name);
            return false;
        }
        bool ok = false;
        // One fitting form is enough. The two dragnode forms differ in length: "dragnode A 10 20
        // 5" can only fit "wnnc" and "dragnode A B 5" only "wwc".
        for (const Shape& s : it->second) ok = ok || fits(s, c.args);
        // The table can say only that key takes one word, so the word itself is checked here; `ok`
        // guarantees that args[0] exists.
        if (ok && c.name == "key" && c.args[0] != "back") ok = false;
        if (!ok) {
            std::string usage;
            bool numbers = false;
            for (const Shape& s : it->second) {
                usage += (usage.empty() ? "" : " or ") + std::string(s.usage);
                numbers = numbers || std::string(s.kinds).find('n') != std::string::npos;
            }
            if (numbers) usage += "; coordinates within +-100000";
            err.message = path + ":" + std::to_string(line) + ": bad arguments to '" + c.name +
                          "' (expected " + usage + ")";
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}

bool loadScript(const std::string& path, std::vector<Command>& out, ScriptError& err) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        err.message = path + ": cannot read the script";
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return parseScript(path, ss.str(), out, err);
}

}  // namespace app
