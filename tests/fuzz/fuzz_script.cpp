// Any bytes given as an input script: parsed, or refused with an error that
// names the file and a line of it. What is accepted is checked against what
// the runner will do with it: numbers a float holds and counts within bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/Script.h"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_script: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string source(reinterpret_cast<const char*>(data), size);
    size_t lines = 1;
    for (char c : source) lines += c == '\n';
    std::vector<app::Command> script;
    app::ScriptError err;
    if (!app::parseScript("fuzz.txt", source, script, err)) {
        // "fuzz.txt:LINE: what", LINE one of the input's lines.
        const std::string& m = err.message;
        check(m.rfind("fuzz.txt:", 0) == 0, "error without the file name");
        char* end = nullptr;
        unsigned long line = std::strtoul(m.c_str() + 9, &end, 10);
        check(end != m.c_str() + 9 && std::strncmp(end, ": ", 2) == 0, "error without a line");
        check(line >= 1 && line <= lines, "error names a line the script does not have");
        check(m.size() < 400, "error quotes too much of the input");
        return 0;
    }
    int last = 0;
    for (const app::Command& c : script) {
        check(c.line > last && static_cast<size_t>(c.line) <= lines, "command lines out of order");
        last = c.line;
        check(!c.name.empty() && !c.text.empty(), "empty command");
        const std::string& n = c.name;
        // Where the numbers are: everything but the node names and files.
        size_t first = 0;
        if (n == "dragnode") first = c.args.size() == 4 ? 1 : 2;
        else if (n == "rubnode") first = 1;
        else if (n == "tapnode" || n == "key" || n == "screenshot" || n == "dump") first = c.args.size();
        for (size_t i = first; i < c.args.size(); ++i) {
            double v = c.num(i);
            check(std::isfinite(v), "a number that is not finite");
            float f = static_cast<float>(v);
            check(std::isfinite(f), "a number a float cannot hold");
        }
        double moves = n == "drag" ? c.num(4) : n == "rub" ? c.num(2) : n == "rubnode" ? c.num(3)
                     : n == "dragnode" ? c.num(c.args.size() - 1) : 0;
        check(moves >= 0 && moves <= 1e7, "a gesture of too many moves");
    }
    return 0;
}
