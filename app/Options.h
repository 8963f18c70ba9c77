// The runner's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string script;                 // empty: none
    std::optional<double> seconds;      // default: 0 with a script, else 12
    std::string trace;                  // empty: none; "-" standard output
    std::string resources;              // empty: the install's resources/ folder
    std::string store;                  // empty: desktop data folder, or in memory headless
    std::string lang;                   // empty: from LANG, else "en"
    std::optional<uint64_t> seed;       // empty: from the clock
    std::vector<std::pair<std::string, float>> family;   // --family KEY=V,... in order
    bool host_full = true;
    float banner_scale = 1.0f;
    double banner_after = 0;
    int width = 1024, height = 768;
    std::string screenshots = ".";
    bool render_all = false;
    bool verbose = false;               // echo the game's log lines (repeats collapsed)
    std::string log_file;               // empty: none; every log line, one a line
    std::string contact_sheet;          // empty: none; all the run's screenshots in one PNG
    std::string summary;                // empty: none; "-" standard output
    bool trace_images = false;          // an "image" trace event each time the game asks for an image
    std::string list_images;            // empty: play; "1".."6", "menus" or "panel": print that image list
};

// False with `err` set for an unknown option or a bad value.
bool parseOptions(int argc, char** argv, Options& out, std::string& err);
const char* usage();

}  // namespace app
