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

#include "../support/Golden.h"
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

class GoldenTest : public gltest::GlFixture {};

TEST_F(GoldenTest, SpritesBlendingRotationAndMask) {
    drawScene(*renderer);
    // Per channel 3; up to 40 edge pixels a rasteriser may place differently.
    golden::expectMatches(std::string(VELMORA_GOLDEN_DIR) + "/sprites.png", VELMORA_TEST_OUTPUT_DIR, "sprites",
                          kWidth, kHeight, renderer->readPixels(kWidth, kHeight), 3, 40);
}

}  // namespace
