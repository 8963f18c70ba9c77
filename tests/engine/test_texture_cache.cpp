// The texture cache: its byte budget, least recently used out first, never a
// texture in use; scene changes and the low-memory hook.
#include "EngineFixture.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

#include <chrono>
#include <thread>

using namespace engine;
using testing_support::EngineTest;

namespace {

constexpr size_t kTiny = 4 * 4 * 4;   // bytes of one 4 x 4 image

struct CacheTest : EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* f : {"a.png", "b.png", "c.png", "d.png", "e.png"}) testing_support::writeImage(f, 4, 4);
    }
    void TearDown() override {
        TextureCache::instance().setBudget(TextureCache::kDefaultBudget);
        EngineTest::TearDown();
    }
    static std::string held() {
        std::string out;
        for (const char* f : {"a.png", "b.png", "c.png", "d.png", "e.png"})
            if (TextureCache::instance().contains(f)) out += f[0];
        return out;
    }
};

}  // namespace

TEST_F(CacheTest, TheBudgetEvictsLeastRecentlyUsedFirstAndNeverATextureInUse) {
    TextureCache& cache = TextureCache::instance();
    cache.setBudget(3 * kTiny);
    Layer* layer = runLayer();
    layer->addChild(Sprite::create("a.png"));   // on screen
    cache.get("b.png");
    cache.get("c.png");
    EXPECT_EQ(held(), "abc");
    EXPECT_EQ(cache.bytes(), 3 * kTiny);
    cache.get("b.png");   // used again: c is now the least recent
    cache.get("d.png");
    EXPECT_EQ(held(), "abd") << "c, used least lately, goes; a is on screen though older";
    cache.get("e.png");
    EXPECT_EQ(held(), "ade");
    // Nothing but the texture on screen fits: it stays, over the budget.
    cache.setBudget(0);
    EXPECT_EQ(held(), "a");
    EXPECT_EQ(cache.bytes(), kTiny);
    // What went is decoded again when asked for; what stayed is not.
    uint64_t decodes = cache.decodes();
    cache.get("a.png");
    EXPECT_EQ(cache.decodes(), decodes);
    cache.setBudget(3 * kTiny);
    cache.get("b.png");
    EXPECT_EQ(cache.decodes(), decodes + 1);
}

TEST_F(CacheTest, AnOutgoingSceneLetsItsImagesGoOnceItIsNoLongerDrawn) {
    struct Case {
        Transition kind;
        int frames_until_gone;   // frames after the replacement is requested
    };
    // The fade shows only the incoming scene from half-way; the wipes draw
    // both to the end.
    for (Case c : {Case{Transition::None, 1}, Case{Transition::Fade, 30}, Case{Transition::Radial, 60},
                   Case{Transition::OutsideIn, 60}}) {
        SCOPED_TRACE(transitionName(c.kind));
        director().reset();
        TextureCache::instance().clear();
        TextureCache::instance().setBudget(0);   // keep nothing that is not in use
        runLayer()->addChild(Sprite::create("a.png"));
        frames(1);
        auto* next = Scene::create();
        next->addChild(Sprite::create("b.png"));
        director().replaceScene(next, c.kind);
        frames(c.frames_until_gone - 1);
        EXPECT_EQ(held(), "ab");
        frames(1);
        EXPECT_EQ(held(), "b");
    }
}

TEST_F(CacheTest, LowMemoryDropsEverythingThatCanBeLoadedAgain) {
    TextureCache& cache = TextureCache::instance();
    Layer* layer = runLayer();
    Sprite* shown = Sprite::create("a.png");
    layer->addChild(shown);
    cache.get("b.png");
    cache.get("c.png");
    cache.onLowMemory();
    EXPECT_EQ(held(), "a");
    EXPECT_EQ(shown->texture(), cache.get("a.png"));
    EXPECT_NE(cache.get("b.png"), nullptr) << "loaded again on demand";
}

namespace {

// A backend that "uploads" as the GL one does: a name, and the pixels given up.
struct UploadingRenderer : NullRenderer {
    void prepare(const Texture& t) override {
        if (t.backendId() || t.pixels().empty()) return;
        t.setBackendId(++last);
        const_cast<Texture&>(t).dropPixels();
        ++uploads;
    }
    void beginFrame(Size s) override {
        ++frames_begun;
        NullRenderer::beginFrame(s);
    }
    void drawQuads(const Texture* t, Blend b, const Vertex* v, size_t n) override {
        if (t) prepare(*t);
        NullRenderer::drawQuads(t, b, v, n);
    }
    void contextLost() override { ++lost; }
    bool contextRestored() override { return ++restored, true; }
    uint32_t last = 0;
    int uploads = 0, frames_begun = 0, lost = 0, restored = 0;
};

}  // namespace

TEST_F(CacheTest, ALostContextForgetsEveryNameAndANewOneUploadsWhatIsInUseDecodedAgain) {
    TextureCache& cache = TextureCache::instance();
    UploadingRenderer gl;
    director().setRenderer(&gl);
    Layer* layer = runLayer();
    layer->addChild(Sprite::create("a.png"));   // on screen, uploaded
    layer->addChild(Sprite::create("d.png"));   // on screen, its file goes before the new context
    gl.prepare(*cache.get("b.png"));             // uploaded, then nothing holds it
    cache.prefetch({"c.png"});                   // decoded ahead, not uploaded yet
    cache.finishPrefetches(nullptr);
    director().draw();
    ASSERT_EQ(gl.uploads, 3);
    ASSERT_EQ(held(), "abcd");

    director().contextLost();
    EXPECT_EQ(gl.lost, 1);
    EXPECT_TRUE(director().contextIsLost());
    EXPECT_EQ(held(), "acd") << "b gave up its pixels and nothing holds it: it goes";
    for (const char* f : {"a.png", "c.png", "d.png"}) EXPECT_EQ(cache.get(f)->backendId(), 0u) << f;
    // Nothing is drawn and nothing uploaded while there is no context; the game plays on.
    int begun = gl.frames_begun;
    frames(3);
    director().draw();
    EXPECT_EQ(gl.frames_begun, begun);
    EXPECT_EQ(gl.uploads, 3);

    std::filesystem::remove(resourcePath("d.png"));
    std::vector<std::string> warnings;
    int sink = addLogSink([&](LogPriority p, std::string_view, std::string_view line) {
        if (p == LogPriority::Warning) warnings.emplace_back(line);
    });
    uint64_t decodes = cache.decodes();
    director().contextRestored(&gl);
    removeLogSink(sink);
    EXPECT_EQ(gl.restored, 1);
    EXPECT_FALSE(director().contextIsLost());
    EXPECT_EQ(cache.decodes(), decodes + 2) << "a and d read again, c still had its pixels";
    EXPECT_NE(cache.get("a.png")->backendId(), 0u) << "in use: uploaded before the next frame";
    EXPECT_EQ(cache.get("c.png")->backendId(), 0u) << "not in use: uploads when it is";
    EXPECT_FALSE(cache.get("c.png")->pixels().empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("d.png"), std::string::npos) << warnings[0];
    director().draw();
    EXPECT_EQ(gl.frames_begun, begun + 1);
    director().setRenderer(nullptr);
}

TEST_F(CacheTest, AnImageLoadedWhileThereIsARendererGoesUpAtOnceAndItsPixelsWithIt) {
    TextureCache& cache = TextureCache::instance();
    Texture* before = cache.get("e.png");   // no renderer yet: it keeps its pixels for a later one
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->pixels().size(), kTiny);
    UploadingRenderer gl;
    director().setRenderer(&gl);
    Layer* layer = runLayer();
    for (const char* f : {"a.png", "b.png", "c.png"}) layer->addChild(Sprite::create(f));
    EXPECT_EQ(gl.uploads, 3) << "each as it was loaded, before any frame";
    for (const char* f : {"a.png", "b.png", "c.png"}) {
        EXPECT_NE(cache.get(f)->backendId(), 0u) << f;
        EXPECT_TRUE(cache.get(f)->pixels().empty()) << f;
    }
    EXPECT_EQ(cache.bytes(), 4 * kTiny) << "the budget still counts what is on the GPU";
    director().draw();
    EXPECT_EQ(gl.uploads, 3) << "nothing left to upload when they are drawn";
    // Lost and restored, they come back from their files as before.
    director().contextLost();
    uint64_t decodes = cache.decodes();
    director().contextRestored(&gl);
    EXPECT_EQ(cache.decodes(), decodes + 3);
    EXPECT_EQ(gl.uploads, 6);
    director().setRenderer(nullptr);
}

TEST_F(CacheTest, PrefetchedImagesAreNotDecodedAgainAndAnEntryDuringThePrefetchGetsEveryImage) {
    TextureCache& cache = TextureCache::instance();
    std::vector<std::string> files;
    for (int i = 0; i < 40; ++i) {
        files.push_back("p" + std::to_string(i) + ".png");
        testing_support::writeImage(files.back(), 64 + i, 32);
    }
    files.push_back("missing.png");

    // Decoded ahead, taken in between frames: the entry decodes nothing.
    uint64_t start = cache.decodes();
    cache.prefetch(files);
    cache.finishPrefetches();
    EXPECT_EQ(cache.pendingPrefetches(), 0u);
    uint64_t decodes = cache.decodes();
    EXPECT_EQ(decodes - start, files.size());
    for (size_t i = 0; i + 1 < files.size(); ++i) ASSERT_NE(cache.get(files[i]), nullptr) << files[i];
    EXPECT_EQ(cache.get("missing.png"), nullptr);
    EXPECT_EQ(cache.decodes(), decodes) << "nothing decoded again on entry";

    // Entered at once, while the workers are still at it: every image, each
    // decoded once, whichever thread got to it.
    cache.clear();
    uint64_t before = cache.decodes();
    cache.prefetch(files);
    for (size_t i = 0; i + 1 < files.size(); ++i) {
        Texture* t = cache.get(files[i]);
        ASSERT_NE(t, nullptr) << files[i];
        EXPECT_EQ(t->width(), 64 + static_cast<int>(i));
        EXPECT_EQ(t->pixels().size(), t->bytes());
    }
    EXPECT_EQ(cache.get("missing.png"), nullptr);
    cache.finishPrefetches();
    frames(1);   // the director takes in whatever landed meanwhile
    EXPECT_EQ(cache.decodes() - before, files.size());
    EXPECT_EQ(cache.size(), files.size() - 1);
}

TEST_F(CacheTest, ALaterPrefetchReplacesWhatAnEarlierOneStillHadWaitingAndIsKeptLongest) {
    TextureCache& cache = TextureCache::instance();
    cache.get("a.png");
    cache.get("b.png");
    cache.prefetch({"c.png", "d.png"});
    cache.prefetch({"a.png", "e.png"});   // a is asked for again: kept longest
    cache.finishPrefetches();
    EXPECT_TRUE(cache.contains("e.png"));
    // c or d may already have been taken by a worker; neither is waiting now.
    EXPECT_EQ(cache.pendingPrefetches(), 0u);
    cache.setBudget(2 * kTiny);
    EXPECT_TRUE(cache.contains("a.png") && cache.contains("e.png")) << held();
}

TEST_F(CacheTest, TheWorkersDecodeNoFurtherAheadThanTheRoomForWhatWaitsAndAFinishedPrefetchHasItAll) {
    TextureCache& cache = TextureCache::instance();
    constexpr int kSide = 256;
    constexpr size_t kImage = size_t{kSide} * kSide * 4;
    const size_t room = TextureCache::kMostDecodedWaiting / kImage;   // images that fill it
    ASSERT_GE(room, 4u);
    std::vector<std::string> files;
    for (size_t i = 0; i < 3 * room; ++i) {
        files.push_back("w" + std::to_string(i) + ".png");
        testing_support::writeImage(files.back(), kSide, kSide);
    }
    UploadingRenderer gl;

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    {
        SCOPED_TRACE("worker threads, nothing taken in");
        frames(2);   // the workers are up from the second frame's pump
        const uint64_t start = cache.decodes();
        auto decoded = [&] { return cache.decodes() - start; };
        // Waits for `n` decodes, then gives workers that do not stop time to
        // show it (a slow machine can only hide a fault, never fail this).
        auto settle = [&](uint64_t n) {
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (decoded() < n && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_GE(decoded(), n);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        };
        cache.prefetch(files);
        settle(room);
        // A worker starts an image while less than the room waits: the last
        // one to start may make it full, and the other worker one more.
        EXPECT_LE(decoded(), room + 1) << "of " << files.size();
        // Taken in, one uploaded: the rest still wait for their upload and
        // keep the workers back.
        const uint64_t taken = decoded();
        cache.pump(&gl, 0);
        EXPECT_EQ(gl.uploads, 1);
        settle(taken);
        EXPECT_LE(decoded(), taken + 2) << "only the room the one upload made";
        cache.finishPrefetches(&gl);
        EXPECT_EQ(decoded(), files.size()) << "each decoded once";
        for (const std::string& f : files) {
            ASSERT_TRUE(cache.contains(f)) << f;
            EXPECT_NE(cache.get(f)->backendId(), 0u) << f;
            EXPECT_TRUE(cache.get(f)->pixels().empty()) << f;
        }
        cache.clear();
    }
#endif
    // Finishing a prefetch larger than the room, with or without a renderer
    // (without one the cache keeps the pixels), takes in every image once.
    for (Renderer* r : {static_cast<Renderer*>(&gl), static_cast<Renderer*>(nullptr)}) {
        SCOPED_TRACE(r ? "finished with a renderer" : "finished without one");
        const uint64_t start = cache.decodes();
        cache.prefetch(files);
        cache.finishPrefetches(r);
        EXPECT_EQ(cache.pendingPrefetches(), 0u);
        EXPECT_EQ(cache.decodes() - start, files.size());
        EXPECT_EQ(cache.size(), files.size());
        for (const std::string& f : files) {
            ASSERT_TRUE(cache.contains(f)) << f;
            EXPECT_EQ(cache.get(f)->pixels().empty(), r != nullptr) << f;
        }
        cache.clear();
    }
}
