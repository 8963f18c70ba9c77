// Compares a rendered frame with a stored PNG, within a per-channel
// tolerance and a small allowance of pixels (edges a rasteriser may place
// differently). On a mismatch the actual frame and a difference image are
// written to `outDir` and their paths printed. VELMORA_UPDATE_GOLDEN=1
// rewrites the stored image instead.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Image.h"

namespace golden {

struct Comparison {
    int worst = 0;                     // largest channel difference
    int overTolerance = 0;             // pixels past the tolerance
    std::vector<uint8_t> difference;   // RGBA: dim where close, red where not
};

inline Comparison compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance) {
    Comparison c;
    c.difference.resize(a.size());
    for (size_t p = 0; p + 3 < a.size() && p + 3 < b.size(); p += 4) {
        int d = 0;
        for (size_t k = 0; k < 4; ++k) d = std::max(d, std::abs(int(a[p + k]) - int(b[p + k])));
        c.worst = std::max(c.worst, d);
        bool off = d > tolerance;
        if (off) ++c.overTolerance;
        auto dim = static_cast<uint8_t>(off ? 0 : std::min(255, d * 32));
        c.difference[p] = off ? 255 : dim;
        c.difference[p + 1] = c.difference[p + 2] = dim;
        c.difference[p + 3] = 255;
    }
    return c;
}

inline bool updating() {
    const char* up = std::getenv("VELMORA_UPDATE_GOLDEN");
    return up && std::string(up) == "1";
}

// Adds a test failure when `actual` (RGBA, top row first) is not the golden.
inline void expectMatches(const std::string& goldenPath, const std::string& outDir, const std::string& name,
                          int w, int h, const std::vector<uint8_t>& actual, int tolerance = 3,
                          int allowedOff = 40) {
    if (updating()) {
        EXPECT_TRUE(engine::writePng(goldenPath.c_str(), w, h, actual.data())) << goldenPath;
        return;
    }
    engine::Image expected;
    auto bytes = engine::readFile(goldenPath);
    ASSERT_TRUE(bytes) << "missing golden " << goldenPath << " (VELMORA_UPDATE_GOLDEN=1 makes it)";
    ASSERT_TRUE(engine::decodeImage(bytes->data(), bytes->size(), expected));
    ASSERT_EQ(expected.width, w);
    ASSERT_EQ(expected.height, h);
    Comparison c = compare(actual, expected.rgba, tolerance);
    if (c.overTolerance <= allowedOff) return;
    std::filesystem::create_directories(outDir);
    std::string out = outDir + "/" + name;
    engine::writePng((out + "_actual.png").c_str(), w, h, actual.data());
    engine::writePng((out + "_difference.png").c_str(), w, h, c.difference.data());
    ADD_FAILURE() << c.overTolerance << " pixels differ by more than " << tolerance << " (worst " << c.worst
                  << ") from " << goldenPath << "\n  actual:     " << out << "_actual.png\n  difference: " << out
                  << "_difference.png";
}

}  // namespace golden
