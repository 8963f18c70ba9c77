/*
 * Turns the command line into an Options value, left to right, so a later use of an option
 * replaces an earlier one. parseOptions() handles the plain switches first, then checks the name
 * against a list of options that take a value, fetches that value and checks it in the option's
 * own branch. number() and whole() do the strict parsing, refusing text with anything left over.
 * The first problem ends the parse with a message, and what was set before it stays in the result.
 */
#include "app/Options.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {
// The text must be used up to its end: an empty string fails on the first test, "5x" on the end
// pointer, and "inf" or "nan" on the last. v is written even when the result is false.
bool number(const char* s, double& v) {
    char* end = nullptr;
    v = std::strtod(s, &end);
    return *s && end && *end == '\0' && std::isfinite(v);
}

// A whole number of plain digits, within [0, most].
bool whole(const char* s, size_t len, unsigned long long most, unsigned long long& v) {
    // The largest 64-bit value has 20 digits. Longer text is refused even if the extra digits are
    // leading zeros.
    if (len == 0 || len > 20) return false;
    v = 0;
    for (size_t i = 0; i < len; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        unsigned digit = static_cast<unsigned>(s[i] - '0');
        // Tested before multiplying, so v cannot overflow. With a limit of 8192 and v at 819, a 2
        // passes since 8190 / 10 is 819, but a 3 fails since 8189 / 10 is 818. The limit must be
        // at least 9, or the subtraction would wrap.
        if (v > (most - digit) / 10) return false;
        v = v * 10 + digit;
    }
    return true;
}

constexpr double kMostSeconds = 1e6;   // as a script's wait
}  // namespace

const char* usage() {
    return "usage: velmora [--headless] [--script FILE] [--seconds S] [--trace FILE|-]\n"
           "               [--resources DIR] [--store FILE] [--lang CODE] [--seed N]\n"
           "               [--host full|none] [--banner-scale F] [--banner-after S]\n"
           "               [--window WxH] [--screenshots DIR] [--render all|shots]\n"
           "               [--verbose] [--log FILE] [--contact-sheet FILE] [--summary FILE|-]\n"
           "\n"
           "The game's log lines go to the trace and the --log file, not to the terminal;\n"
           "--verbose echoes them there too, a line repeated frame after frame shown once\n"
           "with its count. Warnings and errors always reach the terminal.\n"
           "--contact-sheet writes every screenshot of the run in one labelled grid;\n"
           "--summary writes the screens visited, the frames run and the time taken.\n"
           "Scripts, the trace and every option: README.md.\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& err) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like, which lets a lone "-" through as a
        // value, and moves i past it.
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                err = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        static const char* const with_value[] = {"--script", "--seconds", "--trace", "--resources",
                                                 "--store", "--lang", "--seed", "--host",
                                                 "--banner-scale", "--banner-after", "--window",
                                                 "--screenshots", "--render", "--log",
                                                 "--contact-sheet", "--summary"};
        const char* v = nullptr;
        double d = 0;
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--verbose" || a == "-v") {
            o.verbose = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            // Help is reported as a failed parse with this one word as the message; nothing is
            // printed here.
            err = "help";
            return false;
        }
        bool known = false;
        // The name is checked before its value is fetched, so an unknown option at the end of the
        // line is called unknown rather than short of a value. A new option with a value needs an
        // entry in the list as well as a branch below.
        for (const char* name : with_value) known = known || a == name;
        if (!known) {
            err = "unknown option " + a;
            return false;
        }
        if (!value(v)) return false;
        if (a == "--script") {
            o.script = v;
        } else if (a == "--seconds") {
            // The comma in the return sets the message first and then yields false; the checks
            // below use the same form.
            if (!number(v, d) || d < 0 || d > kMostSeconds)
                return err = "--seconds wants a number of seconds from 0 to 1000000", false;
            o.seconds = d;
        } else if (a == "--trace") {
            o.trace = v;
        } else if (a == "--resources") {
            o.resources = v;
        } else if (a == "--store") {
            o.store = v;
        } else if (a == "--lang") {
            std::string c = v;
            if (c.size() != 2) return err = "--lang wants a two-letter code", false;
            o.lang = c;
        } else if (a == "--seed") {
            unsigned long long s = 0;
            if (!whole(v, std::strlen(v), UINT64_MAX, s))
                return err = "--seed wants a whole number from 0 to 18446744073709551615", false;
            o.seed = s;
        } else if (a == "--host") {
            // strcmp() gives zero for a match, so this is true when the value is neither word.
            if (std::strcmp(v, "full") && std::strcmp(v, "none")) return err = "--host wants full or none", false;
            o.host_full = std::strcmp(v, "full") == 0;
        } else if (a == "--banner-scale") {
            // Checked before the cast below, because converting a double outside float's range is
            // undefined: 1e39 is refused here. Negative numbers pass.
            if (!number(v, d) || std::fabs(d) > FLT_MAX) return err = "--banner-scale wants a number", false;
            o.banner_scale = static_cast<float>(d);
        } else if (a == "--banner-after") {
            if (!number(v, d) || d < 0 || d > kMostSeconds)
                return err = "--banner-after wants seconds from 0 to 1000000", false;
            o.banner_after = d;
        } else if (a == "--window") {
            const char* x = std::strpbrk(v, "xX");
            unsigned long long w = 0, h = 0;
            // For "1280x720" the first part is the four characters before the x. The missing
            // separator is tested first, so no length is worked out from a null pointer. whole()
            // applies the upper limit, and the lower one is tested once both parts have parsed.
            if (!x || !whole(v, static_cast<size_t>(x - v), 8192, w) || !whole(x + 1, std::strlen(x + 1), 8192, h) ||
                w < 16 || h < 16)
                return err = "--window wants WxH, each 16 to 8192", false;
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--screenshots") {
            o.screenshots = v;
        } else if (a == "--render") {
            if (std::strcmp(v, "all") && std::strcmp(v, "shots")) return err = "--render wants all or shots", false;
            o.render_all = std::strcmp(v, "all") == 0;
        } else if (a == "--log") {
            o.log_file = v;
        } else if (a == "--contact-sheet") {
            o.contact_sheet = v;
        } else if (a == "--summary") {
            o.summary = v;
        } else {
            err = "unknown option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace app
