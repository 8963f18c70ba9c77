// Renders a fixed set of quads and compares the frame with a stored PNG.
//
// On a mismatch the actual frame and a difference image are written to the
// build folder (the paths are printed). To accept a new look, run with
// VELMORA_UPDATE_GOLDEN=1: the goldens in the source tree are rewritten.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"

namespace {

using engine::Blend;
using engine::Vec2;
using engine::Vertex;
using gltest::Quad;
using gltest::Rgba;
using gltest::quad;

// ---------------------------------------------------------------- the scene

// Corners at a centre, half size and angle (degrees, counter-clockwise).
Quad rotatedQuad(Vec2 c, float hw, float hh, float deg, Rgba col) {
    float a = deg * std::numbers::pi_v<float> / 180;
    float cs = std::cos(a), sn = std::sin(a);
    auto at = [&](float x, float y) { return Vec2{c.x + x * cs - y * sn, c.y + x * sn + y * cs}; };
    Quad q = quad(0, 0, 1, 1, col);
    Vec2 p[4] = {at(-hw, -hh), at(hw, -hh), at(-hw, hh), at(hw, hh)};
    for (int i = 0; i < 4; ++i) {
        q[static_cast<size_t>(i)].x = p[i].x;
        q[static_cast<size_t>(i)].y = p[i].y;
    }
    return q;
}

// A five-pointed star as a triangle fan around its centre.
std::vector<Vec2> starFan(Vec2 c, float outer, float inner) {
    std::vector<Vec2> rim;
    for (int i = 0; i < 10; ++i) {
        float a = std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        float r = i % 2 ? inner : outer;
        rim.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    std::vector<Vec2> tris;
    for (size_t i = 0; i < rim.size(); ++i) {
        tris.push_back(c);
        tris.push_back(rim[i]);
        tris.push_back(rim[(i + 1) % rim.size()]);
    }
    return tris;
}

void drawScene(platform::GlesRenderer& r) {
    // Quadrants, 6 x 10 (not a power of two): red top left, green top right,
    // blue bottom left, yellow bottom right.
    auto quadrants = gltest::makeTexture(6, 10, [](int x, int y) {
        if (y < 5) return x < 3 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
        return x < 3 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 0, 255};
    });
    auto checker = gltest::makeTexture(8, 8, [](int x, int y) {
        return (x + y) % 2 ? Rgba{255, 255, 255, 255} : Rgba{90, 90, 90, 255};
    });
    // A soft round glow: white, alpha falling off from the centre.
    auto glow = gltest::makeTexture(16, 16, [](int x, int y) {
        float dx = (static_cast<float>(x) - 7.5f) / 8, dy = (static_cast<float>(y) - 7.5f) / 8;
        float a = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
        return Rgba{255, 255, 255, static_cast<uint8_t>(a * 255)};
    });

    r.beginFrame(gltest::kDesign);

    // Colour only, one colour per corner (top left quarter).
    Quad gradient = quad(32, 416, 448, 320);
    const Rgba corners[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (size_t i = 0; i < 4; ++i) {
        gradient[i].r = corners[i].r;
        gradient[i].g = corners[i].g;
        gradient[i].b = corners[i].b;
    }
    r.drawQuads(nullptr, Blend::Alpha, gradient.data(), 1);

    // The quadrant texture upright (top right quarter).
    Quad upright = quad(544, 416, 448, 320);
    r.drawQuads(quadrants.get(), Blend::Alpha, upright.data(), 1);

    // The checker at half opacity across both.
    Quad half = quad(320, 320, 384, 256, {255, 255, 255, 128});
    r.drawQuads(checker.get(), Blend::Alpha, half.data(), 1);

    // The quadrant texture turned 30 degrees and tinted (bottom left): red stays,
    // green darkens, yellow turns orange.
    Quad turned = rotatedQuad({190, 180}, 130, 90, 30, {255, 160, 255, 255});
    r.drawQuads(quadrants.get(), Blend::Alpha, turned.data(), 1);

    // Additive: a red square and a green glow overlapping into yellow (bottom middle).
    Quad red = quad(380, 60, 180, 180, {255, 0, 0, 255});
    r.drawQuads(nullptr, Blend::Additive, red.data(), 1);
    Quad green = quad(470, 110, 220, 220, {0, 255, 0, 255});
    r.drawQuads(glow.get(), Blend::Additive, green.data(), 1);

    // The checker through a star mask, then a magenta bar across the star's
    // edge to show the mask is gone (bottom right).
    auto star = starFan({860, 190}, 150, 60);
    r.pushMask(star.data(), star.size() / 3);
    Quad masked = quad(700, 30, 320, 320);
    r.drawQuads(checker.get(), Blend::Alpha, masked.data(), 1);
    r.popMask();
    Quad bar = quad(720, 40, 280, 24, {255, 0, 255, 255});
    r.drawQuads(nullptr, Blend::Alpha, bar.data(), 1);

    r.endFrame();
}

// ---------------------------------------------------------------- comparison

struct Comparison {
    int worst = 0;        // largest channel difference
    int overTolerance = 0;  // pixels whose difference exceeds the tolerance
    std::vector<uint8_t> difference;   // RGBA image: black where equal
};

Comparison compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance) {
    Comparison c;
    c.difference.resize(a.size());
    for (size_t p = 0; p + 3 < a.size(); p += 4) {
        int d = 0;
        for (size_t k = 0; k < 4; ++k) d = std::max(d, std::abs(int(a[p + k]) - int(b[p + k])));
        c.worst = std::max(c.worst, d);
        if (d > tolerance) ++c.overTolerance;
        // Small differences dim, large ones bright red.
        c.difference[p] = static_cast<uint8_t>(d > tolerance ? 255 : std::min(255, d * 32));
        c.difference[p + 1] = c.difference[p + 2] = static_cast<uint8_t>(d > tolerance ? 0 : std::min(255, d * 32));
        c.difference[p + 3] = 255;
    }
    return c;
}

class GoldenTest : public gltest::GlFixture {};

TEST_F(GoldenTest, SpritesBlendingRotationAndMask) {
    constexpr int kTolerance = 3;      // per channel
    constexpr int kAllowedOff = 40;    // edge pixels rasterisers may place differently
    const std::string name = "sprites";
    const std::string golden = std::string(VELMORA_GOLDEN_DIR) + "/" + name + ".png";

    drawScene(*renderer);
    std::vector<uint8_t> actual = renderer->readPixels(kWidth, kHeight);

    if (const char* up = std::getenv("VELMORA_UPDATE_GOLDEN"); up && std::string(up) == "1") {
        ASSERT_TRUE(engine::writePng(golden.c_str(), kWidth, kHeight, actual.data()));
        GTEST_SKIP() << "golden rewritten: " << golden;
    }

    engine::Image expected;
    auto bytes = engine::readFile(golden);
    ASSERT_TRUE(bytes) << "missing golden " << golden << " (VELMORA_UPDATE_GOLDEN=1 makes it)";
    ASSERT_TRUE(engine::decodeImage(bytes->data(), bytes->size(), expected));
    ASSERT_EQ(expected.width, kWidth);
    ASSERT_EQ(expected.height, kHeight);

    Comparison c = compare(actual, expected.rgba, kTolerance);
    if (c.overTolerance > kAllowedOff) {
        std::filesystem::create_directories(VELMORA_TEST_OUTPUT_DIR);
        std::string out = std::string(VELMORA_TEST_OUTPUT_DIR) + "/" + name;
        engine::writePng((out + "_actual.png").c_str(), kWidth, kHeight, actual.data());
        engine::writePng((out + "_difference.png").c_str(), kWidth, kHeight, c.difference.data());
        ADD_FAILURE() << c.overTolerance << " pixels differ by more than " << kTolerance
                      << " (worst " << c.worst << ") from " << golden << "\n  actual:     "
                      << out << "_actual.png\n  difference: " << out << "_difference.png";
    }
}

}  // namespace
