// Any command line for the runner (the input's bytes split at NULs into
// arguments): taken, or refused with a message, never a crash. What is taken
// is within what the runner can use.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"
#include "shell/FamilySettings.h"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_options: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words = {"velmora"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    app::Options o;
    std::string err;
    if (!app::parseOptions(static_cast<int>(words.size()), argv.data(), o, err)) {
        check(!err.empty(), "refused without a message");
        return 0;
    }
    check(o.width >= 16 && o.width <= 8192 && o.height >= 16 && o.height <= 8192, "window size out of range");
    check(!o.seconds || (std::isfinite(*o.seconds) && *o.seconds >= 0 && *o.seconds <= 1e6), "bad --seconds");
    check(std::isfinite(o.banner_scale), "banner scale not finite");
    check(std::isfinite(o.banner_after) && o.banner_after >= 0, "bad --banner-after");
    check(o.lang.empty() || o.lang.size() == 2, "bad --lang");
    for (const auto& [key, value] : o.family) check(validFamilySetting(key, value), "bad --family setting taken");
    return 0;
}
