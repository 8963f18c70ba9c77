// Reads the runner's trace (JSON Lines) back for the level scripts' checks:
// a small JSON value and parser, enough for the trace's own output.
#pragma once

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace trace {

struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool b = false;
    double num = 0;
    std::string str;
    std::vector<Value> items;
    std::map<std::string, Value> fields;

    const Value& operator[](const std::string& k) const {
        static const Value none;
        auto it = fields.find(k);
        return it == fields.end() ? none : it->second;
    }
    bool has(const std::string& k) const { return fields.count(k) != 0; }
    // The first node of a dumped tree, this one included, with that name.
    const Value* find(const std::string& name) const {
        if (operator[]("name").str == name) return this;
        for (const Value& c : operator[]("children").items)
            if (const Value* v = c.find(name)) return v;
        return nullptr;
    }
};

class Parser {
public:
    explicit Parser(const std::string& s) : s_(s) {}
    // False on anything the trace never writes.
    bool parse(Value& out) {
        if (!value(out)) return false;
        space();
        return i_ == s_.size();
    }

private:
    void space() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    bool word(const char* w, Value& v, Value::Kind k, bool b) {
        std::string ws(w);
        if (s_.compare(i_, ws.size(), ws) != 0) return false;
        i_ += ws.size();
        v.kind = k;
        v.b = b;
        return true;
    }
    bool string(std::string& out) {
        if (s_[i_] != '"') return false;
        for (++i_; i_ < s_.size(); ++i_) {
            char c = s_[i_];
            if (c == '"') {
                ++i_;
                return true;
            }
            if (c == '\\' && i_ + 1 < s_.size()) {
                char e = s_[++i_];
                if (e == 'n') out += '\n';
                else if (e == 't') out += '\t';
                else if (e == 'r') out += '\r';
                else if (e == 'u' && i_ + 4 < s_.size()) {
                    out += static_cast<char>(std::strtol(s_.substr(i_ + 1, 4).c_str(), nullptr, 16));
                    i_ += 4;
                } else out += e;
                continue;
            }
            out += c;
        }
        return false;
    }
    bool value(Value& v) {
        space();
        if (i_ >= s_.size()) return false;
        char c = s_[i_];
        if (c == 'n') return word("null", v, Value::Kind::Null, false);
        if (c == 't') return word("true", v, Value::Kind::Bool, true);
        if (c == 'f') return word("false", v, Value::Kind::Bool, false);
        if (c == '"') {
            v.kind = Value::Kind::String;
            return string(v.str);
        }
        if (c == '[') {
            v.kind = Value::Kind::Array;
            ++i_;
            space();
            if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
            for (;;) {
                v.items.emplace_back();
                if (!value(v.items.back())) return false;
                space();
                if (i_ >= s_.size()) return false;
                if (s_[i_++] == ']') return true;
                if (s_[i_ - 1] != ',') return false;
            }
        }
        if (c == '{') {
            v.kind = Value::Kind::Object;
            ++i_;
            space();
            if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
            for (;;) {
                space();
                std::string k;
                if (i_ >= s_.size() || !string(k)) return false;
                space();
                if (i_ >= s_.size() || s_[i_++] != ':') return false;
                if (!value(v.fields[k])) return false;
                space();
                if (i_ >= s_.size()) return false;
                if (s_[i_++] == '}') return true;
                if (s_[i_ - 1] != ',') return false;
            }
        }
        char* end = nullptr;
        v.kind = Value::Kind::Number;
        v.num = std::strtod(s_.c_str() + i_, &end);
        if (end == s_.c_str() + i_) return false;
        i_ = static_cast<size_t>(end - s_.c_str());
        return true;
    }

    const std::string& s_;
    size_t i_ = 0;
};

// Every line of a trace file, parsed; a line that does not parse is kept as
// a Null value, so a check on it fails rather than skipping it.
inline std::vector<Value> readTrace(const std::string& file) {
    std::vector<Value> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        Value v;
        if (!Parser(line).parse(v)) v = Value{};
        out.push_back(std::move(v));
    }
    return out;
}

// A place on the screen, in design units.
struct Point {
    double x = 0, y = 0;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};
inline std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "(" << p.x << ", " << p.y << ")"; }

// One script played through the runner, its trace read back, and the
// questions every level's playthrough asks of it.
struct Playthrough {
    using Events = std::vector<const Value*>;

    int status = -1;
    std::vector<Value> events;
    std::string shots;   // the folder its screenshots went to

    // ------------------------------------------------------------ what a command caused
    // Events from the start of the first script command that begins with
    // `from` to the start of the next command after it.
    Events during(const std::string& from) const {
        auto all = eachStarting(from);
        return all.empty() ? Events{} : all.front();
    }
    // Events of the n-th (from 0) script command that reads exactly `cmd`;
    // none when there is no such command.
    Events of(const std::string& cmd, int nth = 0) const {
        auto all = each(cmd);
        return nth >= 0 && static_cast<size_t>(nth) < all.size() ? all[static_cast<size_t>(nth)] : Events{};
    }
    // Every script command that reads exactly `cmd`, each with its events.
    std::vector<Events> each(const std::string& cmd) const {
        return commands([&](const std::string& c) { return c == cmd; });
    }
    // Every script command that begins with `prefix`, each with its events.
    std::vector<Events> eachStarting(const std::string& prefix) const {
        return commands([&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }
    // Where the n-th (from 0) command that reads exactly `cmd` starts among
    // the events; events.size() when there is none.
    size_t indexOf(const std::string& cmd, int nth = 0) const {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i]["ev"].str == "script" && events[i]["cmd"].str == cmd && nth-- == 0) return i;
        return events.size();
    }
    // The events from index `from` up to (not with) `to`.
    Events slice(size_t from, size_t to) const {
        Events out;
        for (size_t i = from; i < to && i < events.size(); ++i) out.push_back(&events[i]);
        return out;
    }
    // Every event of one kind, in order.
    Events all(const std::string& ev) const {
        Events out;
        for (const Value& e : events)
            if (e["ev"].str == ev) out.push_back(&e);
        return out;
    }

    // ------------------------------------------------------------ counted among some events
    // Events of one kind among `evs`.
    static size_t count(const Events& evs, const std::string& ev) {
        size_t n = 0;
        for (const Value* e : evs) n += (*e)["ev"].str == ev;
        return n;
    }
    // Reward bursts ("case1".."case3" log lines) among `evs`.
    static size_t bursts(const Events& evs) {
        size_t n = 0;
        for (const Value* e : evs) n += (*e)["ev"].str == "log" && (*e)["text"].str.rfind("case", 0) == 0;
        return n;
    }
    // Effect calls among `evs` of `op` ("play", "stop", "stop_all" ...) on
    // `file`; either one any when empty.
    static size_t sounds(const Events& evs, const std::string& op = "", const std::string& file = "") {
        size_t n = 0;
        for (const Value* e : evs)
            n += (*e)["ev"].str == "sound" && (op.empty() || (*e)["op"].str == op) &&
                 (file.empty() || (*e)["file"].str == file);
        return n;
    }
    // Effects played (not stopped) of `file` (any when empty) among `evs`:
    // any, or only those played once or only the looping ones.
    enum class Loop { Any, Once, Looping };
    static size_t plays(const Events& evs, const std::string& file = "", Loop loop = Loop::Any) {
        size_t n = 0;
        for (const Value* e : evs)
            n += (*e)["ev"].str == "sound" && (*e)["op"].str == "play" && (file.empty() || (*e)["file"].str == file) &&
                 (loop == Loop::Any || (*e)["loop"].b == (loop == Loop::Looping));
        return n;
    }
    // Where the reward bursts (particles of the three reward files) among
    // `evs` went off, in order; found: only those whose file was found.
    static std::vector<Point> burstsAt(const Events& evs) { return rewardParticles(evs, false); }
    static std::vector<Point> foundBurstsAt(const Events& evs) { return rewardParticles(evs, true); }

    // ------------------------------------------------------------ the run as a whole
    // The tree of the first dump written by the command `cmd` exactly
    // (the n-th such command when `nth` > 0).
    const Value* dumpOf(const std::string& cmd, int nth = 0) const {
        bool in = false;
        for (const Value& e : events) {
            if (e["ev"].str == "script") in = e["cmd"].str == cmd;
            else if (in && e["ev"].str == "dump" && nth-- == 0) return &e["tree"];
        }
        return nullptr;
    }
    // Scene replacements as "Name/transition", in order.
    std::vector<std::string> scenes() const {
        std::vector<std::string> out;
        for (const Value* e : all("scene")) out.push_back((*e)["name"].str + "/" + (*e)["transition"].str);
        return out;
    }
    // The time the first scene of that screen was asked for; -1 when never.
    double entered(const std::string& screen) const {
        for (const Value* e : all("scene"))
            if ((*e)["name"].str == screen) return (*e)["t"].num;
        return -1;
    }
    // The files the script's screenshot commands named, in order.
    std::vector<std::string> screenshots() const {
        std::vector<std::string> out;
        for (const Value* e : all("script"))
            if ((*e)["cmd"].str.rfind("screenshot ", 0) == 0) out.push_back((*e)["cmd"].str.substr(11));
        return out;
    }
    // Those of them not in the screenshot folder, or empty there.
    std::vector<std::string> missingScreenshots() const {
        std::vector<std::string> out;
        for (const std::string& name : screenshots()) {
            std::filesystem::path f = std::filesystem::path(shots) / name;
            std::error_code ec;
            if (!std::filesystem::exists(f, ec) || std::filesystem::file_size(f, ec) == 0 || ec)
                out.push_back(f.string());
        }
        return out;
    }

private:
    template <class Pred>
    std::vector<Events> commands(Pred matches) const {
        std::vector<Events> out;
        Events* cur = nullptr;
        for (const Value& e : events) {
            if (e["ev"].str == "script") {
                cur = matches(e["cmd"].str) ? &out.emplace_back() : nullptr;
                continue;
            }
            if (cur) cur->push_back(&e);
        }
        return out;
    }
    static std::vector<Point> rewardParticles(const Events& evs, bool found_only) {
        std::vector<Point> out;
        for (const Value* e : evs) {
            const std::string& f = (*e)["file"].str;
            if ((*e)["ev"].str == "particle" && (!found_only || (*e)["created"].b) &&
                (f == "like.plist" || f == "ToolCompleteParticle.plist" || f == "dress.plist"))
                out.push_back({(*e)["x"].num, (*e)["y"].num});
        }
        return out;
    }
};

}  // namespace trace
