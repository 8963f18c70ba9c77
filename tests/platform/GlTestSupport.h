// Shared by the GL tests: an offscreen context with a renderer, quads,
// generated textures and pixel probes.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/headless/HeadlessGL.h"

namespace gltest {

constexpr engine::Size kDesign{1024, 768};

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

// ---------------------------------------------------------------- quads
using Quad = std::array<engine::Vertex, 4>;   // bottom-left, bottom-right, top-left, top-right

// An axis-aligned quad in design units showing the whole texture (v = 0 at the top).
inline Quad quad(float x, float y, float w, float h, Rgba c = {255, 255, 255, 255}) {
    return {{{x, y, 0, 1, c.r, c.g, c.b, c.a},
             {x + w, y, 1, 1, c.r, c.g, c.b, c.a},
             {x, y + h, 0, 0, c.r, c.g, c.b, c.a},
             {x + w, y + h, 1, 0, c.r, c.g, c.b, c.a}}};
}

// ---------------------------------------------------------------- textures
struct Release {
    void operator()(engine::Texture* t) const { t->release(); }
};
using TexturePtr = std::unique_ptr<engine::Texture, Release>;

inline TexturePtr makeTexture(int w, int h, const std::function<Rgba(int x, int y)>& pixel) {
    std::vector<uint8_t> px;
    px.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = pixel(x, y);
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    return TexturePtr(new engine::Texture("generated", w, h, std::move(px)));
}

inline TexturePtr solidTexture(Rgba c) {
    return makeTexture(2, 2, [c](int, int) { return c; });
}

// ---------------------------------------------------------------- pixels
struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;   // top row first
    Rgba at(int x, int y) const {  // x from the left, y from the top
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixel under a design point (origin bottom left, y up).
    Rgba atDesign(float dx, float dy) const {
        int x = static_cast<int>(dx / kDesign.width * static_cast<float>(w));
        int y = h - 1 - static_cast<int>(dy / kDesign.height * static_cast<float>(h));
        return at(x, y);
    }
};

// ---------------------------------------------------------------- fixture
// A 256 x 192 offscreen framebuffer with a renderer; skipped without EGL.
class GlFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 256, kHeight = 192;

    void SetUp() override {
        gl = std::make_unique<platform::HeadlessGL>(kWidth, kHeight);
        if (!gl->ok()) GTEST_SKIP() << "no EGL context here: " << gl->error();
        renderer = std::make_unique<platform::GlesRenderer>(*gl);
        ASSERT_TRUE(renderer->ok());
    }

    void draw(const engine::Texture* tex, const Quad& q, engine::Blend b = engine::Blend::Alpha) {
        renderer->drawQuads(tex, b, q.data(), 1);
    }

    Pixels pixels() { return {kWidth, kHeight, renderer->readPixels(kWidth, kHeight)}; }

    // Declared in this order so the renderer goes before its context.
    std::unique_ptr<platform::HeadlessGL> gl;
    std::unique_ptr<platform::GlesRenderer> renderer;
};

}  // namespace gltest
