#include "engine/PlaceholderArt.h"

#include <cstdlib>
#include <set>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Sizes beyond this are not believed: a damaged table must not make boxes
// that cover the whole screen many times over.
constexpr long kLargestSide = 4096;

bool side(const std::string& text, float& out) {
    if (text.empty() || text.size() > 5) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < 1 || v > kLargestSide) return false;
    out = static_cast<float>(v);
    return true;
}

// The listed size of `file` in the current resources folder's table. The
// table is read each time: only missing art asks, and the folder may change.
bool listedSize(const std::string& file, Size& out) {
    auto bytes = readResource(kImageSizeTable);
    if (!bytes) return false;
    std::string text(bytes->begin(), bytes->end());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t t1 = line.find('\t');
        if (t1 == std::string::npos || line.compare(0, t1, file) != 0 || t1 != file.size()) continue;
        size_t t2 = line.find('\t', t1 + 1);
        if (t2 == std::string::npos || line.find('\t', t2 + 1) != std::string::npos) continue;
        Size s;
        if (side(line.substr(t1 + 1, t2 - t1 - 1), s.width) && side(line.substr(t2 + 1), s.height)) {
            out = s;
            return true;
        }
    }
    return false;
}

}  // namespace

Size placeholderSize(const std::string& file) {
    Size s{kPlaceholderSide, kPlaceholderSide};
    bool listed = !file.empty() && file[0] != '#' && listedSize(file, s);
    static std::set<std::string> told;
    if (told.insert(file).second)
        logWarning("image %s cannot be loaded: drawn as a %.0fx%.0f placeholder%s", file.c_str(),
            static_cast<double>(s.width), static_cast<double>(s.height), listed ? "" : " (size not listed)");
    return s;
}

}  // namespace engine
