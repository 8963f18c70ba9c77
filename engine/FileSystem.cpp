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
    // Read straight into a buffer of the file's size (one copy, no regrowth);
    // one that cannot tell its size, or grows meanwhile, is read on in steps.
    std::setvbuf(f, nullptr, _IONBF, 0);
    std::vector<uint8_t> data;
    long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        size = 0;
        std::clearerr(f);
    }
    size_t have = 0;
    data.resize(static_cast<size_t>(size) + 1);   // one spare byte tells the end at once
    while (true) {
        size_t n = std::fread(data.data() + have, 1, data.size() - have, f);
        have += n;
        if (have < data.size()) break;
        data.resize(data.size() + 65536);
    }
    data.resize(have);
    bool bad = std::ferror(f) != 0;
    std::fclose(f);
    if (bad) return std::nullopt;
    return data;
}

std::optional<std::vector<uint8_t>> readResource(const std::string& name) {
    return readFile(resourcePath(name));
}

}  // namespace engine
