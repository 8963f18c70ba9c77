/*
 * Turns asset names into paths under one changeable root folder and reads whole files into memory.
 * A refused name becomes an empty path, which readFile answers with nullopt, so readResource needs
 * no check of its own.
 */
#include "engine/FileSystem.h"

#include <cstdio>

namespace engine {

namespace {
std::string& root() {
    static std::string r = "resources";
    return r;
}
}  // namespace

void setResourceRoot(const std::string& dir) { root() = dir; }
const std::string& resourceRoot() { return root(); }

std::string resourcePath(const std::string& name) {
    // Asset names are plain file names; nothing may climb out of the folder.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos ||
        name.find('\0') != std::string::npos)
        return {};
    return root() + "/" + name;
}

std::optional<std::vector<uint8_t>> readFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
    // fread returns 0 at the end of the file and on an error alike. An error discards what was
    // read, while an empty file gives an empty vector.
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return std::nullopt;
    return data;
}

std::optional<std::vector<uint8_t>> readResource(const std::string& name) {
    return readFile(resourcePath(name));
}

}  // namespace engine
