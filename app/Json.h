// A small JSON object writer for the trace: one event a line.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace app {

// Collects members in out_ without the outer braces, which str() adds to a copy. So str() can be
// called at any point, and a writer with no fields gives {}.
class Json {
public:
    Json& field(const char* k, const std::string& v) { key(k); quote(v); return *this; }
    // Needed for string literals: without it, a const char* would convert to bool in preference to
    // std::string and be written as true.
    Json& field(const char* k, const char* v) { return field(k, std::string(v)); }
    Json& field(const char* k, bool v) { key(k); out_ += v ? "true" : "false"; return *this; }
    Json& field(const char* k, int v) { key(k); out_ += std::to_string(v); return *this; }
    Json& field(const char* k, long long v) { key(k); out_ += std::to_string(v); return *this; }
    Json& field(const char* k, unsigned long v) { key(k); out_ += std::to_string(v); return *this; }
    Json& field(const char* k, double v, int decimals = 4) { key(k); number(v, decimals); return *this; }
    // The text goes in unescaped, so it must already be valid JSON, such as the result of
    // quoted(), num() or another writer's str().
    Json& raw(const char* k, const std::string& json) { key(k); out_ += json; return *this; }
    std::string str() const { return "{" + out_ + "}"; }

    static std::string quoted(const std::string& s) {
        Json j;
        j.quote(s);
        return j.out_;
    }
    static std::string num(double v, int decimals = 4) {
        Json j;
        j.number(v, decimals);
        return j.out_;
    }

private:
    void key(const char* k) {
        if (!out_.empty()) out_ += ',';
        quote(k);
        out_ += ':';
    }
    void number(double v, int decimals) {
        // JSON has no way to write infinity or NaN.
        if (!std::isfinite(v)) { out_ += "null"; return; }
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        std::string s = buf;
        if (s == "-0" || s.rfind("-0.", 0) == 0) {
            // Drops the sign of a value that rounds to zero: -0.001 with two decimals prints as
            // -0.00 and becomes 0.00, while -0.50 keeps its sign because of the 5.
            bool zero = s.find_first_not_of("-0.") == std::string::npos;
            if (zero) s.erase(0, 1);
        }
        out_ += s;
    }
    void quote(const std::string& s) {
        out_ += '"';
        // Unsigned, so that UTF-8 bytes from 0x80 up are copied as they are and not taken for
        // control characters.
        for (unsigned char c : s) {
            switch (c) {
                case '"': out_ += "\\\""; break;
                case '\\': out_ += "\\\\"; break;
                case '\n': out_ += "\\n"; break;
                case '\r': out_ += "\\r"; break;
                case '\t': out_ += "\\t"; break;
                default:
                    if (c < 0x20) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", c);
                        out_ += buf;
                    } else {
                        out_ += static_cast<char>(c);
                    }
            }
        }
        out_ += '"';
    }
    std::string out_;
};

}  // namespace app
