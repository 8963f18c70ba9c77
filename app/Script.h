// Input scripts: one command a line, checked whole before the run starts.
#pragma once

#include <string>
#include <vector>

namespace app {

struct Command {
    int line = 0;                   // 1-based line in the file
    std::string text;               // the line as written, comment removed
    std::string name;               // "tap", "dragnode", ...
    std::vector<std::string> args;
    double num(size_t i) const;     // argument i as a number (checked at parse time)
};

struct ScriptError {
    std::string message;            // "FILE:LINE: what is wrong"
};

// Parses a whole script; false with `err` set on the first bad line.
bool parseScript(const std::string& path, const std::string& source, std::vector<Command>& out,
                 ScriptError& err);
bool loadScript(const std::string& path, std::vector<Command>& out, ScriptError& err);
// Every command a script may use, by name, from the parser's own table.
std::vector<std::string> scriptCommands();

}  // namespace app
