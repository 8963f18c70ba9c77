// Reads the runner's trace (JSON Lines) back for the level scripts' checks:
// a small JSON value and parser, enough for the trace's own output.
#pragma once

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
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

// One script played through the runner, its trace read back, and the
// questions every level's playthrough asks of it.
struct Playthrough {
    int status = -1;
    std::vector<Value> events;

    // Events from the start of the first script command that begins with
    // `from` to the start of the next command after it.
    std::vector<const Value*> during(const std::string& from) const {
        std::vector<const Value*> out;
        bool in = false;
        for (const Value& e : events) {
            if (e["ev"].str == "script") {
                if (in) break;
                in = e["cmd"].str.rfind(from, 0) == 0;
                continue;
            }
            if (in) out.push_back(&e);
        }
        return out;
    }
    // Every event of one kind, in order.
    std::vector<const Value*> all(const std::string& ev) const {
        std::vector<const Value*> out;
        for (const Value& e : events)
            if (e["ev"].str == ev) out.push_back(&e);
        return out;
    }
    // Reward bursts ("case1".."case3" log lines) among `evs`.
    static size_t bursts(const std::vector<const Value*>& evs) {
        size_t n = 0;
        for (const Value* e : evs) n += (*e)["ev"].str == "log" && (*e)["text"].str.rfind("case", 0) == 0;
        return n;
    }
    // Sounds played (not stopped) of `file` among `evs`.
    static size_t plays(const std::vector<const Value*>& evs, const std::string& file) {
        size_t n = 0;
        for (const Value* e : evs)
            n += (*e)["ev"].str == "sound" && (*e)["op"].str == "play" && (*e)["file"].str == file;
        return n;
    }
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
};

}  // namespace trace
