// The GL ES 2 renderer in an offscreen framebuffer: mapping, blending, masks,
// batching and the life of textures.
#include <GLES2/gl2.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"

namespace {

using engine::Blend;
using gltest::GlFixture;
using gltest::Quad;
using gltest::Rgba;
using gltest::quad;

// The shared colours are opaque, as read-back compares all four channels and a finished frame is
// expected to hold alpha 255 everywhere, even where nothing was drawn.
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// ---------------------------------------------------------------- mapping

using RendererTest = GlFixture;

// The design is 1024 x 768 and the framebuffer 256 x 192, so one pixel covers 4 x 4 design units.
// The 512 x 384 quad therefore fills columns 0 to 127 and, counted from the top, rows 96 to 191.
TEST_F(RendererTest, DesignSpaceFillsTheFramebufferBottomLeftOrigin) {
    renderer->beginFrame(gltest::kDesign);
    draw(nullptr, quad(0, 0, 512, 384, kRed));   // bottom-left quarter
    renderer->endFrame();
    auto px = pixels();
    EXPECT_EQ(px.at(0, kHeight - 1), kRed);              // bottom-left pixel
    EXPECT_EQ(px.at(kWidth / 2 - 1, kHeight / 2), kRed);  // just inside the quarter's corner
    // Column 128 is the first one right of the quad, so an error of a single pixel in the
    // horizontal mapping shows here.
    EXPECT_EQ(px.at(kWidth / 2, kHeight / 2), kBlack);
    EXPECT_EQ(px.at(0, 0), kBlack);                       // top-left: read-back is top row first
    EXPECT_EQ(px.at(kWidth - 1, kHeight - 1), kBlack);
}

// Stretched, the 1024 x 768 design fills all 64 x 128 pixels. Kept in shape, the smaller scale
// wins: 64/1024 = 1/16 against 128/768 = 1/6, which gives a 64 x 48 picture with (128 - 48) / 2 =
// 40 rows of border above and below.
TEST(RendererStretch, EachAxisIsStretchedOnItsOwnOrThePictureKeepsItsShapeBetweenBands) {
    platform::HeadlessGL gl(64, 128);   // a tall framebuffer for a wide design
    if (!gl.ok()) GTEST_SKIP() << "no EGL context here: " << gl.error();
    // The border colour has three channels, while read-back has four; the bands are expected
    // opaque.
    const Rgba band{engine::kBorderColour[0], engine::kBorderColour[1], engine::kBorderColour[2], 255};
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept in shape (our platforms)" : "stretched (the phone)");
        gl.setKeepsAspect(keep);
        platform::GlesRenderer r(gl);
        r.beginFrame({1024, 768});
        Quad q = quad(0, 0, 512, 768, kGreen);   // left half of the design
        r.drawQuads(nullptr, Blend::Alpha, q.data(), 1);
        r.endFrame();
        gltest::Pixels px{64, 128, r.readPixels(64, 128)};
        // Kept: a 64 x 48 picture from row 40 to 87 (rows counted from the top).
        for (int y : {0, 39, 40, 64, 87, 88, 127}) {
            // Rows 39 and 40, and 87 and 88, sit on either side of the two picture edges. The
            // green half ends at 512/1024 x 64 = column 32 in both modes, so columns 31 and 32
            // straddle it.
            bool in_picture = !keep || (y >= 40 && y < 88);
            EXPECT_EQ(px.at(31, y), in_picture ? kGreen : band) << "row " << y;
            EXPECT_EQ(px.at(32, y), in_picture ? kBlack : band) << "row " << y;
        }
    }
}

// The renderer is made once, outside the loop, so viewport state carries over from frame to frame.
// The order of the list covers a switch in each direction as well as a repeat of each mode.
TEST(RendererStretch, OneRendererFollowsTheViewBetweenBandsAndStretchedFrameByFrame) {
    // The viewport is set again only when it moves: each frame still fills
    // the picture of its own view, whatever the frame before it was.
    platform::HeadlessGL gl(64, 128);
    if (!gl.ok()) GTEST_SKIP() << "no EGL context here: " << gl.error();
    platform::GlesRenderer r(gl);
    for (bool keep : {true, false, false, true, true, false}) {
        SCOPED_TRACE(keep ? "kept" : "stretched");
        gl.setKeepsAspect(keep);
        r.beginFrame({1024, 768});
        Quad q = quad(0, 0, 512, 768, kGreen);
        r.drawQuads(nullptr, Blend::Alpha, q.data(), 1);
        r.endFrame();
        gltest::Pixels px{64, 128, r.readPixels(64, 128)};
        // Row 0 is in the upper band when the shape is kept and in the picture when stretched, so
        // it tells the two views apart. Row 64 is inside the picture in both.
        EXPECT_EQ(px.at(31, 0) == kGreen, !keep);
        EXPECT_EQ(px.at(31, 64), kGreen);
        EXPECT_EQ(px.at(32, 64), kBlack);
    }
}

// makeTexture fills rows from y = 0 down and quad() gives the upper corners v = 0, so the
// texture's first rows must land at high design y. Design y 700 is pixel row 191 - 175 = 16, deep
// in the red half.
TEST_F(RendererTest, TextureTopRowIsVZeroAndTintMultiplies) {
    // Top half red, bottom half blue; nearest rows are kept away from the seam.
    auto tex = gltest::makeTexture(4, 8, [](int, int y) { return y < 4 ? kRed : kBlue; });
    renderer->beginFrame(gltest::kDesign);
    draw(tex.get(), quad(0, 0, 1024, 768, {255, 255, 255, 255}));
    renderer->endFrame();
    auto px = pixels();
    EXPECT_EQ(px.atDesign(512, 700), kRed);
    EXPECT_EQ(px.atDesign(512, 60), kBlue);

    renderer->beginFrame(gltest::kDesign);
    draw(tex.get(), quad(0, 0, 1024, 768, {128, 255, 255, 255}));   // red channel halved
    renderer->endFrame();
    Rgba top = pixels().atDesign(512, 700);
    // The tint multiplies per channel: 255 x 128 / 255 = 128, with one step allowed for rounding.
    // Green stays exactly 0, because a full tint cannot lift an empty channel.
    EXPECT_NEAR(top.r, 128, 1);
    EXPECT_EQ(top.g, 0);
}

// Each case lays one full-screen quad over another. For the half alpha case 128/255 is about
// 0.502, so red keeps 255 x 0.498 = 127 and blue gains 128. Additive leaves the red below
// untouched and adds the source times its alpha: 255 x 64/255 = 64 green.
TEST_F(RendererTest, BlendModes) {
    struct Case {
        const char* name;
        Rgba under, over;
        Blend blend;
        Rgba expect;
    };
    const Case cases[] = {
        {"opaque alpha covers", kRed, kBlue, Blend::Alpha, kBlue},
        {"half alpha mixes", kRed, {0, 0, 255, 128}, Blend::Alpha, {127, 0, 128, 255}},
        {"zero alpha leaves", kRed, {0, 0, 255, 0}, Blend::Alpha, kRed},
        {"additive adds", kRed, kGreen, Blend::Additive, {255, 255, 0, 255}},
        {"additive scales by alpha", kRed, {0, 255, 0, 64}, Blend::Additive, {255, 64, 0, 255}},
    };
    for (const Case& c : cases) {
        renderer->beginFrame(gltest::kDesign);
        draw(nullptr, quad(0, 0, 1024, 768, c.under));
        draw(nullptr, quad(0, 0, 1024, 768, c.over), c.blend);
        renderer->endFrame();
        Rgba got = pixels().atDesign(512, 384);
        EXPECT_NEAR(got.r, c.expect.r, 1) << c.name;
        EXPECT_NEAR(got.g, c.expect.g, 1) << c.name;
        EXPECT_NEAR(got.b, c.expect.b, 1) << c.name;
        // Alpha cannot go through the same factors as colour: a half-transparent quad over an
        // opaque one would leave about 64 + 127 = 191 in the framebuffer.
        EXPECT_EQ(got.a, 255) << c.name << ": an opaque frame stays opaque";
    }
}

// The second pass is the one that matters, as it follows a frame that ended additive. Had that
// mode carried over, the blue quad would be added and red would read 255 instead of 127.
TEST_F(RendererTest, AFrameStartsWithAlphaBlendingAfterOneThatEndedAdditive) {
    for (int frame = 0; frame < 2; ++frame) {
        renderer->beginFrame(gltest::kDesign);
        draw(nullptr, quad(0, 0, 1024, 768, kRed));
        draw(nullptr, quad(0, 0, 1024, 768, {0, 0, 255, 128}));   // alpha: mixes
        draw(nullptr, quad(0, 0, 512, 768, kGreen), Blend::Additive);   // the frame ends additive
        renderer->endFrame();
        // The probe is in the right half, which the additive green quad does not reach, so it sees
        // the alpha mix alone. The green probe below is in the left half.
        Rgba got = pixels().atDesign(768, 384);
        EXPECT_NEAR(got.r, 127, 1) << "frame " << frame;
        EXPECT_NEAR(got.b, 128, 1) << "frame " << frame;
        EXPECT_EQ(pixels().atDesign(256, 384).g, 255) << "frame " << frame;
    }
}

// ---------------------------------------------------------------- masks

// Two triangles covering a design rectangle.
std::vector<engine::Vec2> rectTriangles(float x0, float y0, float x1, float y1) {
    // Six corners, three to a triangle; the two triangles share the diagonal from bottom right to
    // top left. Callers pass the triangle count, which is the vector's size divided by 3.
    return {{x0, y0}, {x1, y0}, {x0, y1}, {x0, y1}, {x1, y0}, {x1, y1}};
}

// The outer mask is the left half and the inner one the top half, so with both pushed only the
// top-left quarter may show. After the first pop the outer mask must clip again just as before.
TEST_F(RendererTest, NestedMasksIntersectAndPopRestores) {
    // The outer mask's triangles are given twice: overlap must not count twice.
    auto left = rectTriangles(0, 0, 512, 768);
    auto twice = left;
    // Twelve corners now, four triangles, with each point of the left half covered twice. If
    // coverage added up per triangle, these points would look as if they were two masks deep after
    // a single push.
    twice.insert(twice.end(), left.begin(), left.end());
    auto top = rectTriangles(0, 384, 1024, 768);

    renderer->beginFrame(gltest::kDesign);
    renderer->pushMask(twice.data(), twice.size() / 3);
    renderer->pushMask(top.data(), top.size() / 3);
    draw(nullptr, quad(0, 0, 1024, 768, kWhite));       // only the top-left quarter
    renderer->popMask();
    draw(nullptr, quad(0, 0, 1024, 384, kGreen));       // bottom half, left mask only
    renderer->popMask();
    draw(nullptr, quad(768, 0, 256, 96, kBlue));        // no mask any more
    renderer->endFrame();

    auto px = pixels();
    // Probe points are in design units, each well inside its region and away from mask edges.
    struct Probe {
        float x, y;
        Rgba expect;
    };
    const Probe probes[] = {
        {256, 576, kWhite}, {768, 576, kBlack},   // top: inner and outer
        {256, 192, kGreen}, {768, 192, kBlack},   // bottom: outer only
        {896, 48, kBlue},                         // after both pops
    };
    for (const Probe& p : probes)
        EXPECT_EQ(px.atDesign(p.x, p.y), p.expect) << "at " << p.x << "," << p.y;
    // Two pushes and two pops make four mask draws, which are counted apart from the draw calls
    // for quads.
    EXPECT_EQ(renderer->stats().maskDraws, 4u);
}

// A mask of no triangles covers no area and so clips everything; it must not be taken for having
// no mask. The surplus pop must leave the mask depth at zero, so that the green quad after it is
// drawn unclipped.
TEST_F(RendererTest, EmptyMaskHidesUntilPopped) {
    renderer->beginFrame(gltest::kDesign);
    renderer->pushMask(nullptr, 0);
    draw(nullptr, quad(0, 0, 1024, 768, kRed));
    renderer->popMask();
    renderer->popMask();   // one too many: ignored
    draw(nullptr, quad(0, 0, 512, 768, kGreen));
    renderer->endFrame();
    auto px = pixels();
    EXPECT_EQ(px.atDesign(256, 384), kGreen);
    // This probe shows that the red quad was hidden: on the left the green quad would have painted
    // over it anyway.
    EXPECT_EQ(px.atDesign(768, 384), kBlack);
}

// The first frame ends without a pop. If its mask lived on, the second frame's quad would be
// clipped to the left half and the probe at x = 768 would read black.
TEST_F(RendererTest, MaskLeftOpenEndsWithTheFrame) {
    auto left = rectTriangles(0, 0, 512, 768);
    renderer->beginFrame(gltest::kDesign);
    renderer->pushMask(left.data(), 2);
    renderer->endFrame();
    renderer->beginFrame(gltest::kDesign);
    draw(nullptr, quad(0, 0, 1024, 768, kRed));
    renderer->endFrame();
    EXPECT_EQ(pixels().atDesign(768, 384), kRed);
}

// ---------------------------------------------------------------- batching

TEST_F(RendererTest, BatchesBreakOnTextureBlendAndMask) {
    auto a = gltest::solidTexture(kRed);
    auto b = gltest::solidTexture(kBlue);
    // The mask covers the whole design, so it hides nothing; only its effect on batching is
    // tested.
    auto mask = rectTriangles(0, 0, 1024, 768);
    enum Op { A, B, Colour, AAdd, Push, Pop };
    struct Case {
        const char* name;
        std::vector<Op> ops;
        size_t repeat;
        size_t drawCalls;
    };
    const Case cases[] = {
        {"one texture", {A}, 100, 1},
        {"two textures alternating", {A, B}, 50, 100},
        {"blend alternating", {A, AAdd}, 50, 100},
        {"texture then colour then texture", {A, A, Colour, Colour, A}, 1, 3},
        {"a mask in between", {A, Push, A, Pop, A}, 1, 3},
    };
    for (const Case& c : cases) {
        renderer->beginFrame(gltest::kDesign);
        size_t quads = 0;
        for (size_t i = 0; i < c.repeat; ++i)
            for (Op op : c.ops) {
                // The column wraps after 32 quads, which keeps x between 0 and 992 and the 16-wide
                // quads inside the design.
                Quad q = quad(static_cast<float>(quads % 32) * 32, 0, 16, 16);
                switch (op) {
                    case A: draw(a.get(), q); break;
                    case B: draw(b.get(), q); break;
                    case Colour: draw(nullptr, q); break;
                    case AAdd: draw(a.get(), q, Blend::Additive); break;
                    // Here continue belongs to the loop over the ops, not to the switch, so pushes
                    // and pops skip the count below and are not expected in stats().quads.
                    case Push: renderer->pushMask(mask.data(), 2); continue;
                    case Pop: renderer->popMask(); continue;
                }
                ++quads;
            }
        renderer->endFrame();
        // The expected numbers are for one frame, though all cases share a renderer: the
        // statistics start afresh with each frame and can still be read after endFrame.
        EXPECT_EQ(renderer->stats().drawCalls, c.drawCalls) << c.name;
        EXPECT_EQ(renderer->stats().quads, quads) << c.name;
        EXPECT_EQ(renderer->stats().vertexUploads, 1u) << c.name << ": the frame's vertices go up in one go";
    }
}

TEST_F(RendererTest, QuadsWrittenInPlaceDrawAsHandedOnesDo) {
    // The same frame twice: quads handed to drawQuads, and the same written
    // into the slots the renderer gives, across textures, blends and a mask.
    auto a = gltest::solidTexture(kRed);
    auto b = gltest::solidTexture(kBlue);
    // With no bytes for its 4 x 4 size this texture cannot be uploaded. It is a plain pointer, so
    // the test releases it itself at the end.
    engine::Texture* broken = new engine::Texture("broken", 4, 4, std::vector<uint8_t>{});
    auto mask = rectTriangles(0, 0, 512, 768);
    auto frame = [&](bool slots) {
        auto put = [&](const engine::Texture* t, Blend blend, const Quad& q) {
            // The lambda has to return void for the ASSERT below to compile. That ASSERT leaves
            // only the lambda, not the whole test.
            if (!slots) return renderer->drawQuads(t, blend, q.data(), 1);
            engine::Vertex* v = renderer->quadSlot(t, blend, 1);
            // A slot is expected even for the broken texture, so a caller can write its four
            // vertices without first checking whether the texture can be drawn.
            ASSERT_NE(v, nullptr);
            std::copy(q.begin(), q.end(), v);
        };
        renderer->beginFrame(gltest::kDesign);
        put(a.get(), Blend::Alpha, quad(0, 0, 1024, 384));
        put(b.get(), Blend::Alpha, quad(0, 384, 1024, 384));
        put(broken, Blend::Alpha, quad(0, 0, 1024, 768));            // shows nothing
        renderer->pushMask(mask.data(), 2);
        put(nullptr, Blend::Additive, quad(0, 0, 1024, 768, kGreen));   // the left half only
        renderer->popMask();
        put(a.get(), Blend::Alpha, quad(900, 0, 124, 768));
        renderer->endFrame();
        return pixels();
    };
    auto handed = frame(false);
    auto written = frame(true);
    // These figures belong to the second, slot-written frame. Four draws: red, blue, the masked
    // additive green and the last red strip; the broken texture's quad adds none.
    EXPECT_EQ(renderer->stats().drawCalls, 4u);
    EXPECT_EQ(renderer->stats().vertexUploads, 1u);
    // At (200, 200) green is added to red and gives yellow. At (700, 200) the mask kept the green
    // out, so the red stays.
    EXPECT_EQ(written.atDesign(200, 200), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(written.atDesign(700, 200), kRed);
    EXPECT_EQ(written.atDesign(700, 600), kBlue);
    EXPECT_EQ(written.atDesign(950, 600), kRed);
    EXPECT_TRUE(handed.rgba == written.rgba) << "the same picture either way";
    broken->release();
}

// The first n - 1 quads pile up in a corner and the last one, in the second draw, is alone in the
// top-right quarter. Seeing it proves that the remainder after the split is drawn from the right
// vertices.
TEST_F(RendererTest, BatchLargerThanTheBufferIsSplitAndAllDrawn) {
    const size_t n = platform::GlesRenderer::kMaxBatchQuads + 100;
    std::vector<engine::Vertex> v;
    v.reserve(n * 4);
    for (size_t i = 0; i + 1 < n; ++i) {
        Quad q = quad(0, 0, 4, 4, kRed);   // all on the same spot
        v.insert(v.end(), q.begin(), q.end());
    }
    Quad last = quad(512, 384, 512, 384, kGreen);   // only the very last quad is here
    v.insert(v.end(), last.begin(), last.end());

    renderer->beginFrame(gltest::kDesign);
    renderer->drawQuads(nullptr, Blend::Alpha, v.data(), n);
    renderer->endFrame();
    EXPECT_EQ(renderer->stats().drawCalls, 2u);
    EXPECT_EQ(renderer->stats().quads, n);
    EXPECT_EQ(pixels().atDesign(768, 576), kGreen);
}

TEST_F(RendererTest, QuadsAskedOneByOneKeepTheirDrawsThroughEveryBreak) {
    // Room asked for one quad at a time, as sprites ask: past what one draw
    // holds and past the array's first size, then with a texture that dies in
    // the middle of the frame and another made in its memory.
    const size_t many = platform::GlesRenderer::kMaxBatchQuads + 50;
    auto put = [&](const engine::Texture* t, const Quad& q) {
        engine::Vertex* v = renderer->quadSlot(t, Blend::Alpha, 1);
        ASSERT_NE(v, nullptr);
        std::copy(q.begin(), q.end(), v);
    };
    auto solid = [](Rgba c) {
        return std::vector<uint8_t>{c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a,
                                    c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a};
    };
    // Both textures are built in this one block, so they have the same address. A batch that
    // recognised its texture by pointer alone would take the second for the first.
    alignas(engine::Texture) unsigned char memory[sizeof(engine::Texture)];
    renderer->beginFrame(gltest::kDesign);
    for (size_t i = 0; i + 1 < many; ++i) put(nullptr, quad(0, 0, 4, 4, kRed));
    put(nullptr, quad(0, 0, 512, 768, kGreen));   // the last, in the second draw
    EXPECT_EQ(renderer->stats().quads, many) << "counted while the frame is gathered too";
    auto* dying = new (memory) engine::Texture("dying", 2, 2, solid(kRed));
    put(dying, quad(512, 0, 512, 384));
    // The memory is on the stack, so the destructor is called directly instead of release(), which
    // is for textures made with plain new.
    dying->~Texture();   // its quad is drawn now
    auto* next = new (memory) engine::Texture("next", 2, 2, solid(kBlue));
    put(next, quad(512, 384, 512, 384));
    renderer->endFrame();
    // The coloured quads take two draws, as there are 50 more than one draw holds, and each of the
    // two textures takes one more.
    EXPECT_EQ(renderer->stats().drawCalls, 4u);
    EXPECT_EQ(renderer->stats().quads, many + 2);
    auto px = pixels();
    // The frame has been read back by now, and the texture has to be destroyed by hand while its
    // memory and the renderer still exist.
    next->~Texture();
    EXPECT_EQ(px.atDesign(256, 384), kGreen);
    EXPECT_EQ(px.atDesign(768, 200), kRed);
    EXPECT_EQ(px.atDesign(768, 600), kBlue) << "drawn with the new texture, not the dead one's name";
}

// ---------------------------------------------------------------- textures

TEST_F(RendererTest, TextureUploadsOnceAndIsDeletedWithItsOwner) {
    auto tex = gltest::solidTexture(kGreen);
    ASSERT_EQ(tex->backendId(), 0u);

    renderer->beginFrame(gltest::kDesign);
    draw(tex.get(), quad(0, 0, 1024, 768));
    renderer->endFrame();
    uint32_t id = tex->backendId();
    ASSERT_NE(id, 0u);
    EXPECT_EQ(glIsTexture(id), GL_TRUE);
    EXPECT_TRUE(tex->pixels().empty()) << "the CPU copy is dropped after the upload";
    EXPECT_EQ(renderer->stats().textureUploads, 1u);

    renderer->beginFrame(gltest::kDesign);
    draw(tex.get(), quad(0, 0, 1024, 768));
    renderer->endFrame();
    EXPECT_EQ(tex->backendId(), id);
    EXPECT_EQ(renderer->stats().textureUploads, 0u);
    EXPECT_EQ(pixels().atDesign(512, 384), kGreen) << "drawn from the GL copy alone";

    // Resetting the pointer calls release(), which drops the last reference here. The GL name must
    // go at once, with no further frame needed.
    tex.reset();
    EXPECT_EQ(glIsTexture(id), GL_FALSE);
    EXPECT_EQ(renderer->liveTextures(), 0u);
}

// The quad is still waiting in the batch when its texture goes. The renderer has to draw it before
// deleting the GL texture, or the frame would miss it.
TEST_F(RendererTest, TextureDestroyedWhileBatchedIsDrawnFirst) {
    auto tex = gltest::solidTexture(kBlue);
    renderer->beginFrame(gltest::kDesign);
    draw(tex.get(), quad(0, 0, 1024, 768));
    tex.reset();
    renderer->endFrame();
    EXPECT_EQ(pixels().atDesign(512, 384), kBlue);
}

TEST_F(RendererTest, TextureOutlivingTheRendererIsSafe) {
    auto tex = gltest::solidTexture(kRed);
    renderer->beginFrame(gltest::kDesign);
    draw(tex.get(), quad(0, 0, 1024, 768));
    renderer->endFrame();
    ASSERT_NE(tex->backendId(), 0u);
    // The renderer is destroyed while the context is still there. It must clear the id in textures
    // that live on, since a name kept past this point would refer to nothing.
    renderer.reset();
    EXPECT_EQ(tex->backendId(), 0u) << "its GL name died with the renderer";
    tex.reset();   // must not reach the destroyed renderer
}

// A texture that cannot be uploaded keeps backend id 0 and its quads cost no draw call. The second
// case has 63 bytes where 4 x 4 RGBA pixels need 64, so being one byte short is enough.
TEST_F(RendererTest, BrokenTexturesDrawNothing) {
    struct Case {
        const char* name;
        int w, h;
        size_t bytes;
    };
    const Case cases[] = {
        {"no pixels", 4, 4, 0},
        {"too few pixels", 4, 4, 4 * 4 * 4 - 1},
        {"zero size", 0, 0, 0},
        {"larger than GL allows", 1 << 20, 1, 16},
    };
    for (const Case& c : cases) {
        // The bytes given are all 255, so any pixel drawn from them would show as white against
        // the black that is expected.
        engine::Texture* tex = new engine::Texture("broken", c.w, c.h, std::vector<uint8_t>(c.bytes, 255));
        renderer->beginFrame(gltest::kDesign);
        draw(tex, quad(0, 0, 1024, 768));
        renderer->endFrame();
        EXPECT_EQ(tex->backendId(), 0u) << c.name;
        EXPECT_EQ(renderer->stats().drawCalls, 0u) << c.name;
        EXPECT_EQ(pixels().atDesign(512, 384), kBlack) << c.name;
        tex->release();
    }
}

// ---------------------------------------------------------------- headless context

TEST_F(RendererTest, SavedPngHoldsTheFrame) {
    renderer->beginFrame(gltest::kDesign);
    draw(nullptr, quad(0, 384, 1024, 384, kRed));   // top half
    renderer->endFrame();
    std::string path = ::testing::TempDir() + "velmora_headless_frame.png";
    ASSERT_TRUE(gl->savePng(path));
    auto bytes = engine::readFile(path);
    ASSERT_TRUE(bytes);
    engine::Image img;
    ASSERT_TRUE(engine::decodeImage(bytes->data(), bytes->size(), img));
    EXPECT_EQ(img.width, kWidth);
    EXPECT_EQ(img.height, kHeight);
    // PNG is lossless, so the decoded image must equal the context's own read-back byte for byte,
    // including the row order.
    EXPECT_EQ(img.rgba, gl->readPixels());
    // Only the top half is red, so a file saved upside down would begin with a black pixel, whose
    // first byte is 0.
    EXPECT_EQ(img.rgba[0], 255) << "the PNG's first row is the top of the frame";
    std::remove(path.c_str());
}

// A 0 x 0 framebuffer cannot be made, with or without EGL, so this test needs no skip. Every
// method called on the failed context must return quietly: reading gives no bytes and saving
// reports false.
TEST(HeadlessGLTest, FailureIsReportedNotFatal) {
    platform::HeadlessGL gl(0, 0);
    EXPECT_FALSE(gl.ok());
    EXPECT_FALSE(gl.error().empty());
    EXPECT_TRUE(gl.readPixels().empty());
    EXPECT_FALSE(gl.savePng(::testing::TempDir() + "velmora_never_written.png"));
    // These two have no result to check; the test is that they return without crashing when there
    // is no context.
    gl.makeCurrent();
    gl.finish();
}

}  // namespace
