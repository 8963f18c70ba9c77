/*
 * Turns the command line into an Options and holds the help text. parseOptions walks the arguments
 * once: plain flags are set on the spot, other names are looked up in one list, take the next
 * argument as their value and have it checked in a branch of their own. The first fault ends the
 * walk with a message in `err`, and what was set before it stays set. The small number parsers are
 * strict so that trailing text is refused and not ignored, and the family settings module decides
 * which keys and values --family takes.
 */
#include "app/Options.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "shell/FamilySettings.h"

namespace app {

namespace {
// The whole string has to be the number: an empty one, "5s", "nan" and "1e999" (which overflows to
// infinity) are refused. Leading blanks pass, as strtod skips them. `v` is written even when the
// result is false.
bool number(const char* s, double& v) {
    char* end = nullptr;
    v = std::strtod(s, &end);
    return *s && end && *end == '\0' && std::isfinite(v);
}

// A whole number of plain digits, within [0, most].
bool whole(const char* s, size_t len, unsigned long long most, unsigned long long& v) {
    // 20 digits is the length of the largest 64-bit value. The length is a parameter so that part
    // of a string can be checked, as --window does with the digits before its x.
    if (len == 0 || len > 20) return false;
    v = 0;
    for (size_t i = 0; i < len; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        unsigned digit = static_cast<unsigned>(s[i] - '0');
        // Tested before multiplying, so `v` cannot overflow. With most = 8192 and v = 819, a digit
        // 2 passes (8190 / 10 = 819) and a digit 3 fails (8189 / 10 = 818). `most` has to be at
        // least 9 for the subtraction to hold.
        if (v > (most - digit) / 10) return false;
        v = v * 10 + digit;
    }
    return true;
}

constexpr double kMostSeconds = 1e6;   // as a script's wait

// --family KEY=V,...: each key once or more (the last one holds), each value
// one the key takes.
bool parseFamily(const char* v, std::vector<std::pair<std::string, float>>& out, std::string& err) {
    std::string all = v;
    size_t at = 0;
    // With <= an empty string and a trailing comma still give one last empty item, which is then
    // refused for having no '='.
    while (at <= all.size()) {
        size_t end = all.find(',', at);
        if (end == std::string::npos) end = all.size();
        std::string item = all.substr(at, end - at);
        size_t eq = item.find('=');
        if (eq == std::string::npos) return err = "--family: '" + item + "' is not KEY=V", false;
        std::string key = item.substr(0, eq), val = item.substr(eq + 1);
        double d = 0;
        std::string why;
        if (familyKeyIndex(key) < 0) return err = "--family: unknown setting '" + key + "'", false;
        // `why` is still empty when the text is no number, since the range check is not reached;
        // the message then says that a number is wanted.
        if (!number(val.c_str(), d) || !validFamilySetting(key, static_cast<float>(d), &why))
            return err = "--family: bad value '" + val + "' for " + key + ": " + (why.empty() ? key + " wants a number" : why), false;
        // Repeats are kept in order and not merged. A second --family adds to the same list, so
        // its values come after the first one's.
        out.emplace_back(key, static_cast<float>(d));
        at = end + 1;
    }
    return true;
}
}  // namespace

const char* usage() {
    return "usage: velmora [options]\n"
           "\n"
           "Plays the game in a desktop window, or headless (no window, no sound device, a\n"
           "virtual clock of exactly 1/60 s a frame) for scripts, tests and screenshots.\n"
           "\n"
           "  --headless             no window and no sound device; the virtual clock\n"
           "  --script FILE          an input script, one command a line; headless, the run\n"
           "                         ends when it does\n"
           "  --seconds S            run S seconds more after the script (headless default:\n"
           "                         0 with a script, else 12; a window: until closed)\n"
           "  --trace FILE|-         write the trace as JSON Lines (-: standard output)\n"
           "  --resources DIR        where the asset files are (default: the install's)\n"
           "  --store FILE           the key-value store (default: your data folder; headless:\n"
           "                         a fresh one in memory)\n"
           "  --lang CODE            the device language, two letters (default: LANG, else en)\n"
           "  --seed N               seed of the random source (default: from the clock)\n"
           "  --host full|none       the desktop host has every host method, or none (full)\n"
           "  --banner-scale F       the banner scale the host reports once known (1.0)\n"
           "  --banner-after S       seconds of game time before it is known (0)\n"
           "  --window WxH           window and headless picture in pixels (1024x768); the\n"
           "                         4:3 picture is centred with plain bands round it\n"
           "  --screenshots DIR      where the screenshot command writes (default: here)\n"
           "  --render all|shots     headless: draw every frame, or only for screenshots (shots)\n"
           "  --log FILE             the game's log lines to FILE\n"
           "  --verbose, -v          the game's log lines on the terminal too\n"
           "  --contact-sheet FILE   every screenshot of the run in one labelled PNG\n"
           "  --summary FILE|-       the screens visited, the frames run and the time taken\n"
           "  --trace-images         an image event in the trace each time the game asks for\n"
           "                         an image file\n"
           "  --list-images N        print the image files of level N (1 to 6; its own, not\n"
           "                         the settings fan's), or of menus or panel, and exit\n"
           "  --family KEY=V,...     the parents' settings for this run, over the store's:\n"
           "                         gate, music, effects, assist, hints (0/1), volume\n"
           "                         (0.2-1.0), motion (1, or 0 calm), timer (minutes, 0 off)\n"
           "  --help, -h             this text\n"
           "\n"
           "The terminal shows warnings and errors only, unless --verbose; the trace has\n"
           "every log line; in the log file and on the terminal a line repeated frame\n"
           "after frame is one line with its count. Exit status 2: a bad option or script.\n"
           "Script commands, node names and the trace's events: docs/runner.md.\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& err) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like. That lets "-" through for --trace and
        // --summary, and it also means that "--script --headless" reads --headless as the file
        // name.
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                err = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // A new option with a value needs its name here and a branch below. The list is checked
        // before the value is fetched, so an unknown name at the end of the line is reported as
        // unknown and not as lacking a value.
        static const char* const with_value[] = {"--script", "--seconds", "--trace", "--resources",
                                                 "--store", "--lang", "--seed", "--host",
                                                 "--banner-scale", "--banner-after", "--window",
                                                 "--screenshots", "--render", "--log",
                                                 "--contact-sheet", "--summary", "--list-images",
                                                 "--family"};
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
        if (a == "--trace-images") {
            o.trace_images = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            // Help comes back as false, like a fault; this exact word in `err` is all that sets it
            // apart. A bad option earlier on the line is reported first.
            err = "help";
            return false;
        }
        bool known = false;
        for (const char* name : with_value) known = known || a == name;
        if (!known) {
            err = "unknown option " + a;
            return false;
        }
        if (!value(v)) return false;
        if (a == "--script") {
            o.script = v;
        } else if (a == "--seconds") {
            // The upper bound also keeps the frame count small: 1000000 s at 60 frames a second is
            // 60 million frames.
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
            // strcmp gives 0 for a match, so this is true only when the value differs from both
            // words.
            if (std::strcmp(v, "full") && std::strcmp(v, "none")) return err = "--host wants full or none", false;
            o.host_full = std::strcmp(v, "full") == 0;
        } else if (a == "--banner-scale") {
            // The bound comes before the cast: a finite double such as 1e300 has no float to go
            // to. Zero and negative scales are let through.
            if (!number(v, d) || std::fabs(d) > FLT_MAX) return err = "--banner-scale wants a number", false;
            o.banner_scale = static_cast<float>(d);
        } else if (a == "--banner-after") {
            if (!number(v, d) || d < 0 || d > kMostSeconds)
                return err = "--banner-after wants seconds from 0 to 1000000", false;
            o.banner_after = d;
        } else if (a == "--window") {
            const char* x = std::strpbrk(v, "xX");
            unsigned long long w = 0, h = 0;
            // For "1024x768" x - v is 4, so the first call reads "1024" and the second all that
            // follows the x. Signs, blanks and a second x fail as non-digits. The lower limit is
            // tested apart because whole() has only an upper one.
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
        } else if (a == "--list-images") {
            std::string w = v;
            // The length is tested first, so w[0] is there to read and "10" is not taken for level
            // 1.
            if (!(w.size() == 1 && w[0] >= '1' && w[0] <= '6') && w != "menus" && w != "panel")
                return err = "--list-images wants a level from 1 to 6, menus or panel", false;
            o.list_images = w;
        } else if (a == "--family") {
            if (!parseFamily(v, o.family, err)) return false;
        } else {
            err = "unknown option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace app
