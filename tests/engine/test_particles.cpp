// Particle definitions and the particle system: reading property lists, the
// create report, emission and self-removal, seeded repeatability, batching.
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Observer.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Renderer.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Supplies the XML header, the DOCTYPE and the single root dict, so a test case states just its
// key and value pairs. The body goes in unescaped, which lets the malformed cases inject broken
// entries.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist SYSTEM \"PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>\n" +
           body + "\n</dict></plist>\n";
}

// Passes the length along with the pointer, so a NUL byte inside the text reaches the parser as
// data instead of ending the input.
bool parse(const std::string& text, ParticleDef& out) {
    return parseParticleDef(text.data(), text.size(), out);
}

// Replaces a file of the same name. The stream closes when the function returns, so the bytes are
// on disk before a following create reads them.
void writeResource(const std::string& name, const std::string& bytes) {
    std::ofstream out(resourcePath(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

struct Report {
    std::string file;
    float x, y;
    bool created;
};

class RecordingObserver : public EngineObserver {
public:
    void particleCreated(const std::string& file, float x, float y, bool created) override {
        reports.push_back({file, x, y, created});
    }
    std::vector<Report> reports;
};

// One drawQuads call as it arrived. The vertices are a copy, while tex is a borrowed pointer that
// tests compare by identity.
struct QuadCall {
    const Texture* tex;
    Blend blend;
    std::vector<Vertex> verts;
};

class RecordingRenderer : public Renderer {
public:
    void beginFrame(Size) override {}
    void drawQuads(const Texture* tex, Blend blend, const Vertex* v, size_t quads) override {
        // The size argument counts quads and each quad has four vertices, so five quads copy 20
        // entries. Copying means the record does not depend on how long the caller keeps its
        // buffer.
        calls.push_back({tex, blend, std::vector<Vertex>(v, v + quads * 4)});
    }
    void pushMask(const Vec2*, size_t) override {}
    void popMask() override {}
    void endFrame() override {}
    std::vector<QuadCall> calls;
};

class ParticleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The engine is given the address of a fixture member, so TearDown has to detach it before
        // the fixture is destroyed. The base set-up runs first and the base tear-down last.
        setObserver(&observer_);
        testing_support::writeImage("spark.png", 4, 4);
    }
    void TearDown() override {
        setObserver(nullptr);
        EngineTest::TearDown();
    }
    // A definition without variance: every particle the same.
    static ParticleDef still(float life = 1) {
        ParticleDef d;
        d.texture = "spark.png";
        d.life = life;
        // The default speed is 100. With 0 the particles stay on the emitter, which lets the
        // drawing tests predict exact corner positions.
        d.speed = 0;
        return d;
    }
    RecordingObserver observer_;
};

}  // namespace

// ---------------------------------------------------------------- reading definitions

TEST(ParticleDefParse, ReadsEveryKey) {
    // The two numbers of a value and its variance differ, as do those of an X and Y pair. A value
    // stored in the neighbouring field, such as speed 150 in speedVariance, therefore fails a
    // check below.
    const std::string text = plist(R"(
        <key>texture</key><string>star.png</string>
        <key>duration</key><real>0.25</real>
        <key>maxParticles</key><integer>120</integer>
        <key>emissionRate</key><real>400</real>
        <key>life</key><real>0.8</real>   <key>lifeVariance</key><real>0.2</real>
        <key>speed</key><real>150</real>  <key>speedVariance</key><real>30</real>
        <key>angle</key><real>45</real>   <key>angleVariance</key><real>180</real>
        <key>gravityX</key><real>-5</real> <key>gravityY</key><real>-300</real>
        <key>spreadX</key><real>12</real> <key>spreadY</key><real>6</real>
        <key>startSize</key><real>40</real> <key>startSizeVariance</key><real>8</real>
        <key>endSize</key><real>4</real>  <key>endSizeVariance</key><real>2</real>
        <key>startSpin</key><real>10</real> <key>startSpinVariance</key><real>5</real>
        <key>endSpin</key><real>-720</real> <key>endSpinVariance</key><real>90</real>
        <key>startColor</key><array><real>1</real><real>0.5</real><real>0.25</real><real>1</real></array>
        <key>startColorVariance</key><array><real>0.1</real><real>0.2</real><real>0.3</real><real>0</real></array>
        <key>endColor</key><array><real>0</real><real>0</real><real>1</real><real>0</real></array>
        <key>endColorVariance</key><array><real>0</real><real>0.05</real><real>0</real><real>0.5</real></array>
        <key>blend</key><string>additive</string>)");
    ParticleDef d;
    ASSERT_TRUE(parse(text, d));
    EXPECT_EQ(d.texture, "star.png");
    // Decimal text such as 0.8 has no exact float form, so the reals are compared with
    // EXPECT_FLOAT_EQ, which allows a few units in the last place.
    EXPECT_FLOAT_EQ(d.duration, 0.25f);
    EXPECT_EQ(d.maxParticles, 120);
    EXPECT_FLOAT_EQ(d.emissionRate, 400);
    EXPECT_FLOAT_EQ(d.life, 0.8f);
    EXPECT_FLOAT_EQ(d.lifeVariance, 0.2f);
    EXPECT_FLOAT_EQ(d.speed, 150);
    EXPECT_FLOAT_EQ(d.speedVariance, 30);
    EXPECT_FLOAT_EQ(d.angle, 45);
    EXPECT_FLOAT_EQ(d.angleVariance, 180);
    EXPECT_FLOAT_EQ(d.gravityX, -5);
    EXPECT_FLOAT_EQ(d.gravityY, -300);
    EXPECT_FLOAT_EQ(d.spreadX, 12);
    EXPECT_FLOAT_EQ(d.spreadY, 6);
    EXPECT_FLOAT_EQ(d.startSize, 40);
    EXPECT_FLOAT_EQ(d.startSizeVariance, 8);
    EXPECT_FLOAT_EQ(d.endSize, 4);
    EXPECT_FLOAT_EQ(d.endSizeVariance, 2);
    EXPECT_FLOAT_EQ(d.startSpin, 10);
    EXPECT_FLOAT_EQ(d.startSpinVariance, 5);
    EXPECT_FLOAT_EQ(d.endSpin, -720);
    EXPECT_FLOAT_EQ(d.endSpinVariance, 90);
    auto expectColor = [](const Color4F& c, float r, float g, float b, float a) {
        EXPECT_FLOAT_EQ(c.r, r);
        EXPECT_FLOAT_EQ(c.g, g);
        EXPECT_FLOAT_EQ(c.b, b);
        EXPECT_FLOAT_EQ(c.a, a);
    };
    expectColor(d.startColor, 1, 0.5f, 0.25f, 1);
    expectColor(d.startColorVariance, 0.1f, 0.2f, 0.3f, 0);
    expectColor(d.endColor, 0, 0, 1, 0);
    expectColor(d.endColorVariance, 0, 0.05f, 0, 0.5f);
    EXPECT_EQ(d.blend, Blend::Additive);
}

TEST(ParticleDefParse, MissingKeysTakeTheirDefaults) {
    ParticleDef d;
    d.maxParticles = 7;   // overwritten: a parse starts from the defaults
    ASSERT_TRUE(parse(plist("<key>texture</key><string>star.png</string>"), d));
    // A default-constructed definition is the reference for duration, while the checks below pin
    // the other defaults to literal values.
    const ParticleDef def;
    EXPECT_EQ(d.texture, "star.png");
    EXPECT_EQ(d.duration, def.duration);
    EXPECT_EQ(d.maxParticles, 100);
    // A rate of -1 stands for "not given": the system then emits maxParticles / life a second, as
    // EmissionRespectsMaxParticlesAndDefaultRate shows.
    EXPECT_EQ(d.emissionRate, -1);
    EXPECT_EQ(d.life, 1);
    EXPECT_EQ(d.speed, 100);
    EXPECT_EQ(d.angle, 90);
    EXPECT_EQ(d.startSize, 32);
    // An end size of -1 means that the particle keeps its start size, so 0 remains free to mean
    // shrinking to nothing.
    EXPECT_EQ(d.endSize, -1);
    EXPECT_EQ(d.startColor.a, 1);
    EXPECT_EQ(d.endColorVariance.r, 0);
    EXPECT_EQ(d.blend, Blend::Alpha);
}

// Odd but usable input is made sane instead of refused.
TEST(ParticleDefParse, ClampsAndToleratesOddValues) {
    // The texture is the one key a definition cannot do without, so it is put in front of each
    // body. Otherwise the parse would be refused before the odd value mattered.
    const std::string tex = "<key>texture</key><string>a.png</string>";
    // The check is a plain function pointer, so the lambdas in the table may not capture anything.
    struct Case {
        const char* what;
        std::string body;
        bool (*check)(const ParticleDef&);
    };
    // Two kinds of repair appear here. Out-of-range numbers move to a limit, such as speed 1e30 to
    // 1e6 or a colour channel of 2 to 1, while a negative duration or endSize becomes the marker
    // -1. The remaining cases show spellings and extra content that are accepted, for example
    // "+2.5e1" read as 25.
    const Case cases[] = {
        {"huge maxParticles is capped", "<key>maxParticles</key><integer>999999999</integer>",
         [](const ParticleDef& d) { return d.maxParticles == kMaxParticlesCap; }},
        {"negative maxParticles is none", "<key>maxParticles</key><integer>-5</integer>",
         [](const ParticleDef& d) { return d.maxParticles == 0; }},
        {"negative duration is for ever", "<key>duration</key><real>-3</real>",
         [](const ParticleDef& d) { return d.duration == -1; }},
        {"negative endSize is the start size", "<key>endSize</key><real>-8</real>",
         [](const ParticleDef& d) { return d.endSize == -1; }},
        {"huge speed is clamped", "<key>speed</key><real>1e30</real>",
         [](const ParticleDef& d) { return d.speed == 1e6f; }},
        {"colours are clamped to 0..1",
         "<key>endColor</key><array><real>2</real><integer>-1</integer><real>0.5</real>"
         "<real>1</real></array>",
         [](const ParticleDef& d) { return d.endColor.r == 1 && d.endColor.g == 0; }},
        {"integer where a real goes, spaces and a plus sign",
         "<key>life</key><integer> 3 </integer><key>speed</key><real>+2.5e1</real>",
         [](const ParticleDef& d) { return d.life == 3 && d.speed == 25; }},
        {"unknown keys are skipped whatever their value",
         "<key>textureImageData</key><data>AAAA</data><key>extra</key><dict><key>a</key>"
         "<string>b</string></dict><key>angle</key><real>10</real>",
         [](const ParticleDef& d) { return d.angle == 10; }},
        {"comments between entries", "<!-- tuned by hand --><key>life</key><!-- x --><real>2</real>",
         [](const ParticleDef& d) { return d.life == 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleDef d;
        // A refused parse leaves the defaults in d, and checking those would say nothing, so the
        // test stops here at the first refusal.
        ASSERT_TRUE(parse(plist(tex + c.body), d));
        EXPECT_TRUE(c.check(d));
    }
}

TEST(ParticleDefParse, MalformedInputIsRefused) {
    const std::string tex = "<key>texture</key><string>a.png</string>";
    // The explicit length keeps what follows the NUL: 13 characters before it, the NUL itself and
    // 15 after it make 29. Building the string from the literal alone would stop after
    // "<plist><dict>".
    const std::string nul("<plist><dict>\0</dict></plist>", 29);
    struct Case {
        const char* what;
        std::string text;
    };
    // Most bodies start from a valid texture entry, so the added piece is the sole reason for the
    // refusal. Sign matters by key: a negative life, start size, variance or spread is refused,
    // although a negative endSize or duration is accepted in the test above.
    const Case cases[] = {
        {"empty", ""},
        {"not XML", "texture = a.png"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"unclosed", "<plist><dict><key>texture</key><string>a.png</string>"},
        {"NUL inside", nul},
        {"no plist root", "<dict>" + tex + "</dict>"},
        {"plist without dict", "<plist version=\"1.0\"><array/></plist>"},
        {"empty plist", "<plist/>"},
        {"empty dict: no texture", plist("")},
        {"texture missing", plist("<key>life</key><real>1</real>")},
        {"texture empty", plist("<key>texture</key><string></string>")},
        {"texture not a string", plist("<key>texture</key><integer>3</integer>")},
        {"key without value at the end", plist(tex + "<key>life</key>")},
        {"key followed by a key", plist("<key>life</key>" + tex)},
        {"value without key", plist(tex + "<real>1</real>")},
        {"string for a number", plist(tex + "<key>life</key><string>1</string>")},
        {"bool for a number", plist(tex + "<key>speed</key><true/>")},
        {"empty real", plist(tex + "<key>life</key><real/>")},
        {"trailing junk", plist(tex + "<key>life</key><real>1.5s</real>")},
        {"two numbers", plist(tex + "<key>life</key><real>1 2</real>")},
        {"NaN", plist(tex + "<key>speed</key><real>nan</real>")},
        {"infinity", plist(tex + "<key>gravityY</key><real>-inf</real>")},
        {"beyond double range", plist(tex + "<key>angle</key><real>1e999</real>")},
        {"hex", plist(tex + "<key>angle</key><real>0x10</real>")},
        {"negative life", plist(tex + "<key>life</key><real>-1</real>")},
        {"negative start size", plist(tex + "<key>startSize</key><real>-4</real>")},
        {"negative variance", plist(tex + "<key>speedVariance</key><real>-1</real>")},
        {"negative spread", plist(tex + "<key>spreadX</key><real>-1</real>")},
        {"colour of three", plist(tex + "<key>startColor</key><array><real>1</real><real>1</real>"
                                        "<real>1</real></array>")},
        {"colour of five", plist(tex + "<key>startColor</key><array><real>1</real><real>1</real>"
                                       "<real>1</real><real>1</real><real>1</real></array>")},
        {"colour with a string", plist(tex + "<key>endColor</key><array><real>1</real><real>1"
                                             "</real><string>x</string><real>1</real></array>")},
        {"colour not an array", plist(tex + "<key>endColor</key><real>1</real>")},
        {"unknown blend", plist(tex + "<key>blend</key><string>multiply</string>")},
        {"maxParticles NaN", plist(tex + "<key>maxParticles</key><integer>nan</integer>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleDef d;
        // A marker value that no case contains. If the parser wrote into the output before it had
        // checked the whole text, "before.png" would be gone after the refusal.
        d.texture = "before.png";
        EXPECT_FALSE(parseParticleDef(c.text.data(), c.text.size(), d));
        EXPECT_EQ(d.texture, "before.png") << "a refused parse leaves the output alone";
    }
    // A null pointer is refused even with a non-zero length, so the parser must test the pointer
    // before it reads.
    ParticleDef d;
    EXPECT_FALSE(parseParticleDef(nullptr, 10, d));
}

// ---------------------------------------------------------------- create and the report

TEST_F(ParticleTest, FailedCreateReturnsNullAndReportsAtOnce) {
    // The dict ends after a key that has no value, so this file can be read but its content is
    // refused by the parser.
    writeResource("broken.plist", "<plist><dict><key>life</key></dict></plist>");
    EXPECT_EQ(ParticleSystem::create("like.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create("broken.plist"), nullptr);
    // A name that climbs out of the resource folder fails in the same way as an absent or broken
    // file: a null result and one report.
    EXPECT_EQ(ParticleSystem::create("../escape.plist"), nullptr);
    // The reports are already there although nothing was added to a scene. They come in the order
    // of the calls, one for each failure, with the name as it was passed in.
    ASSERT_EQ(observer_.reports.size(), 3u);
    const char* files[] = {"like.plist", "broken.plist", "../escape.plist"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(observer_.reports[i].file, files[i]);
        EXPECT_EQ(observer_.reports[i].x, 0);
        EXPECT_EQ(observer_.reports[i].y, 0);
        EXPECT_FALSE(observer_.reports[i].created);
    }
}

// A created system is reported once, when it joins the running scene, at the
// place the game put it by then.
TEST_F(ParticleTest, SuccessIsReportedOnEnterWithItsPosition) {
    writeResource("dress.plist", plist("<key>texture</key><string>spark.png</string>"
                                       "<key>duration</key><real>0.1</real>"));
    Layer* layer = runLayer();
    ParticleSystem* ps = ParticleSystem::create("dress.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->file(), "dress.plist");
    // Success is not reported by create itself, because the game has yet to choose a position.
    EXPECT_TRUE(observer_.reports.empty());
    // The position has to be set before addChild. The layer is already running, so adding the
    // system makes it enter the scene and sends the report during that call.
    ps->setPosition(312, 408);
    layer->addChild(ps, 5);
    ASSERT_EQ(observer_.reports.size(), 1u);
    EXPECT_EQ(observer_.reports[0].file, "dress.plist");
    EXPECT_EQ(observer_.reports[0].x, 312);
    EXPECT_EQ(observer_.reports[0].y, 408);
    EXPECT_TRUE(observer_.reports[0].created);

    // Holds a reference across the removal. Without it, leaving the parent could release the last
    // one, and adding ps again would use a destroyed object.
    RefPtr<ParticleSystem> keep(ps);
    ps->removeFromParent();
    layer->addChild(ps);
    // Entering the scene a second time adds no report, so the system has to remember that it has
    // already reported.
    EXPECT_EQ(observer_.reports.size(), 1u);
}

// ---------------------------------------------------------------- simulation

// A short burst: 0.1 s at 100 a second emits ten, stops, and once the last
// one has lived its half second the system leaves its parent by itself.
TEST_F(ParticleTest, FiniteBurstEmitsThenRemovesItself) {
    ParticleDef d = still(0.5f);
    d.duration = 0.1f;
    d.emissionRate = 100;
    Layer* layer = runLayer();
    // The system removes itself during the loop. This reference keeps the object alive so that its
    // state can still be checked afterwards.
    RefPtr<ParticleSystem> ps(ParticleSystem::create(d, "burst.plist"));
    layer->addChild(ps.get());
    frames(1);   // the step runs from the next frame on

    size_t most = 0;
    int framesAlive = 0;
    // The limit of 120 frames ends the loop if the system does not remove itself. The checks below
    // then fail instead of the test hanging.
    while (ps->parent() && framesAlive < 120) {
        frames(1);
        // The count is back at zero when the loop ends, so the peak is recorded on the way.
        // Emission takes 0.1 s and a particle lives 0.5 s, so the ten are all alive together for a
        // while.
        most = std::max(most, ps->aliveCount());
        ++framesAlive;
    }
    EXPECT_EQ(most, 10u);
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->parent(), nullptr);
    EXPECT_EQ(ps->aliveCount(), 0u);
    EXPECT_TRUE(layer->children().empty());
    // 0.1 s of emitting, then the last particle's 0.5 s: 36 frames, give or take one.
    EXPECT_NEAR(framesAlive, 36, 1);
    // Leaving the scene also has to end the step timer, which is registered under this key.
    EXPECT_FALSE(ps->isScheduled("particle_step"));
}

TEST_F(ParticleTest, EmissionRespectsMaxParticlesAndDefaultRate) {
    ParticleDef d = still(2);
    d.maxParticles = 30;   // default rate 15 a second
    RefPtr<ParticleSystem> ps(ParticleSystem::create(d, "x.plist"));
    // The system is stepped by hand without a scene or parent. The 60 steps make one second, so 30
    // / 2 = 15 particles are born, and with a life of 2 s none has died yet.
    for (int i = 0; i < 60; ++i) ps->step(1.0f / 60);
    EXPECT_EQ(ps->aliveCount(), 15u);
    // Ten more seconds bring emission and death into balance: 15 a second living 2 s each gives
    // 30, which is also the limit.
    for (int i = 0; i < 600; ++i) ps->step(1.0f / 60);
    EXPECT_EQ(ps->aliveCount(), 30u);
    EXPECT_TRUE(ps->isActive());

    // Stopping ends emission but leaves the living particles to finish. The youngest needs up to 2
    // s, and 130 steps cover about 2.17 s.
    ps->stopSystem();
    for (int i = 0; i < 130 && ps->aliveCount() > 0; ++i) ps->step(1.0f / 60);
    EXPECT_EQ(ps->aliveCount(), 0u);
}

// The emitter stops mid-frame: a burst makes rate x duration particles, not
// whatever whole frames it overlaps.
TEST_F(ParticleTest, BurstEmitsRateTimesDuration) {
    struct Case {
        float duration, rate;
        size_t want;
    };
    // At 60 steps a second, 0.025 s covers one and a half frames. Two whole frames at 120 a second
    // would give 4 particles, but the cut-off gives 3. The 0.004 s burst ends inside its first
    // frame and still makes 2, and a duration of 0 makes none.
    const Case cases[] = {{0.025f, 120, 3}, {0.1f, 100, 10}, {0.004f, 500, 2}, {0, 1000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s at " << c.rate);
        ParticleDef d = still(5);
        d.duration = c.duration;
        d.emissionRate = c.rate;
        RefPtr<ParticleSystem> ps(ParticleSystem::create(d, "short.plist"));
        // Twelve steps cover 0.2 s, longer than the longest burst of 0.1 s. The life of 5 s means
        // that none has died, so the living count equals the emitted count.
        for (int i = 0; i < 12; ++i) ps->step(1.0f / 60);
        EXPECT_EQ(ps->aliveCount(), c.want);
        EXPECT_FALSE(ps->isActive());
    }
}

namespace {
// Draws with the identity transform and full opacity, so the vertices come back in the system's
// own coordinates. The result is empty when nothing was drawn. Reading just the first call is
// enough because a system batches its particles into one.
std::vector<Vertex> drawn(ParticleSystem& ps) {
    RecordingRenderer r;
    ps.draw(r, Affine::identity(), 255);
    return r.calls.empty() ? std::vector<Vertex>{} : r.calls[0].verts;
}
// Compares bit for bit, without a tolerance, as an exact repeat demands. The sizes are compared
// first, so memcmp does not read past the shorter vector.
bool sameVertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)) == 0;
}
}  // namespace

TEST_F(ParticleTest, SameSeedRepeatsExactly) {
    // Several variances are set because a definition without any would look the same under each
    // seed, and the comparison between seeds 7 and 8 would have nothing to show.
    ParticleDef d;
    d.texture = "spark.png";
    d.lifeVariance = 0.5f;
    d.speedVariance = 40;
    d.angleVariance = 180;
    d.gravityY = -200;
    d.spreadX = 10;
    d.startSizeVariance = 8;
    d.endSize = 2;
    d.startSpinVariance = 90;
    d.startColorVariance = {0.3f, 0.3f, 0.3f, 0};
    auto run = [&](uint64_t seed) {
        // The generator is shared and not owned by the system, so it is seeded before create.
        // Seeding later would leave earlier draws depending on what ran before.
        seedRandom(seed);
        RefPtr<ParticleSystem> ps(ParticleSystem::create(d, "seeded.plist"));
        for (int i = 0; i < 45; ++i) ps->step(1.0f / 60);
        return drawn(*ps);
    };
    // The initialisers run from left to right, so the second run with seed 7 starts from a
    // generator that the first has already advanced. It matches only if seeding resets that state
    // fully.
    std::vector<Vertex> a = run(7), b = run(7), c = run(8);
    // Two empty results would compare equal, so the repeat check means something only when there
    // are vertices.
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(sameVertices(a, b));
    EXPECT_FALSE(sameVertices(a, c));
}

// Particles move with speed, angle and gravity and change size, spin and
// colour linearly over their life.
TEST_F(ParticleTest, ParticlesMoveAndInterpolateOverTheirLife) {
    ParticleDef d = still(1);
    d.maxParticles = 1;
    // One step of 0.001 s at 1000 a second yields exactly one particle, and the limit of 1
    // prevents a second one during the later steps.
    d.emissionRate = 1000;
    d.speed = 100;
    d.angle = 0;
    d.gravityY = -60;
    d.startSize = 40;
    d.endSize = 0;
    d.startColor = {1, 0, 0, 1};
    d.endColor = {0, 0, 1, 0};
    RefPtr<ParticleSystem> ps(ParticleSystem::create(d, "one.plist"));
    ps->step(0.001f);   // born at the emitter
    // Fifty steps of 0.01 s take the particle to 0.5 s, half of its life. Each interpolated value
    // should then be midway between start and end.
    for (int i = 0; i < 50; ++i) ps->step(0.01f);
    std::vector<Vertex> v = drawn(*ps);
    ASSERT_EQ(v.size(), 4u);
    // Vertices 0 and 3 are the bottom-left and top-right corners, so their midpoint is the centre
    // of the quad.
    float cx = (v[0].x + v[3].x) / 2, cy = (v[0].y + v[3].y) / 2;
    EXPECT_NEAR(cx, 50, 0.5);                // 100 units/s along +x for 0.5 s
    // Half of 60 x 0.5 squared is a fall of 7.5 units. The tolerance of 1 leaves room for the
    // error of moving in discrete steps.
    EXPECT_NEAR(cy, -0.5 * 60 * 0.25, 1);    // falling under gravity
    EXPECT_NEAR(v[1].x - v[0].x, 20, 0.5);   // halfway from 40 to 0
    // Red fades from 1 to 0 while blue rises from 0 to 1. Both pass 0.5, which is 127.5 on the 0
    // to 255 vertex scale, and alpha does the same.
    EXPECT_NEAR(v[0].r, 128, 2);
    EXPECT_NEAR(v[0].b, 128, 2);
    EXPECT_NEAR(v[0].a, 128, 2);
}

// ---------------------------------------------------------------- drawing

TEST_F(ParticleTest, DrawBatchesEveryParticleInOneCall) {
    ParticleDef d = still(10);
    d.maxParticles = 5;
    d.emissionRate = 1000;
    d.startSize = 20;
    d.blend = Blend::Additive;
    Layer* layer = runLayer();
    // Position and opacity are set on a parent instead of on the system, so the vertices are right
    // only if both are inherited down the tree.
    Node* holder = Node::create();
    holder->setPosition(100, 50);
    holder->setOpacity(128);
    layer->addChild(holder);
    ParticleSystem* ps = ParticleSystem::create(d, "five.plist");
    holder->addChild(ps);
    // The first frame only starts the step timer. The next ones emit about 16 particles each at
    // this rate, so the limit of 5 is reached well before the check.
    frames(3);
    ASSERT_EQ(ps->aliveCount(), 5u);

    RecordingRenderer r;
    director().setRenderer(&r);
    director().draw();
    // The renderer is a local, so it is detached right after the draw. The ASSERT lines that can
    // leave the test early come later, and the director is not left with a pointer to it.
    director().setRenderer(nullptr);
    ASSERT_EQ(r.calls.size(), 1u);
    const QuadCall& call = r.calls[0];
    // The same pointer is expected because the texture comes from the shared cache, not from a
    // second load of the image.
    EXPECT_EQ(call.tex, TextureCache::instance().get("spark.png"));
    EXPECT_EQ(call.blend, Blend::Additive);
    // Five particles with four vertices each.
    ASSERT_EQ(call.verts.size(), 20u);
    // Still particles sit on the emitter: a 20 x 20 quad round (100, 50),
    // corners bottom-left, bottom-right, top-left, top-right.
    const float want[4][4] = {{90, 40, 0, 1}, {110, 40, 1, 1}, {90, 60, 0, 0}, {110, 60, 1, 0}};
    // Checks the first quad only. Each row of want holds x, y, u, v: half of size 20 either side
    // of (100, 50) gives 90 to 110 and 40 to 60. The bottom edge has v = 1, so v runs downwards
    // while y runs upwards.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(call.verts[i].x, want[i][0], 1e-3) << i;
        EXPECT_NEAR(call.verts[i].y, want[i][1], 1e-3) << i;
        EXPECT_EQ(call.verts[i].u, want[i][2]) << i;
        EXPECT_EQ(call.verts[i].v, want[i][3]) << i;
        // Red stays at 255 under half opacity, so the colour is not multiplied by alpha on the way
        // to the renderer.
        EXPECT_EQ(call.verts[i].r, 255);
        EXPECT_NEAR(call.verts[i].a, 128, 1) << "alpha carries the node's opacity";
    }
}

TEST_F(ParticleTest, SpinTurnsTheQuadClockwise) {
    ParticleDef d = still(10);
    d.maxParticles = 1;
    d.emissionRate = 1000;
    d.startSize = 20;
    // Equal start and end spin keep the angle at 90 degrees for the whole life, so the particle's
    // age at the draw does not matter.
    d.startSpin = d.endSpin = 90;
    RefPtr<ParticleSystem> ps(ParticleSystem::create(d, "spin.plist"));
    ps->step(0.01f);
    std::vector<Vertex> v = drawn(*ps);
    ASSERT_EQ(v.size(), 4u);
    // A quarter turn clockwise carries the bottom-left corner to the top left.
    EXPECT_NEAR(v[0].x, -10, 1e-3);
    // A clockwise quarter turn maps (x, y) to (y, -x). The bottom-left corner (-10, -10) becomes
    // (-10, 10), and the bottom-right (10, -10) becomes (-10, -10).
    EXPECT_NEAR(v[0].y, 10, 1e-3);
    EXPECT_NEAR(v[1].x, -10, 1e-3);   // bottom-right goes to the bottom left
    EXPECT_NEAR(v[1].y, -10, 1e-3);
}

TEST_F(ParticleTest, MissingTextureSimulatesButDrawsNothing) {
    ParticleDef d = still(10);
    d.texture = "no_such_image.png";
    d.emissionRate = 100;
    RefPtr<ParticleSystem> ps(ParticleSystem::create(d, "blank.plist"));
    // A missing image is not a failed create, unlike a missing or malformed definition file.
    ASSERT_NE(ps.get(), nullptr);
    for (int i = 0; i < 10; ++i) ps->step(1.0f / 60);
    EXPECT_GT(ps->aliveCount(), 0u);
    RecordingRenderer r;
    ps->draw(r, Affine::identity(), 255);
    // No call is made at all, so a renderer does not receive quads with a null texture from here.
    EXPECT_TRUE(r.calls.empty());
}

// The whole path the reward burst takes: a file, a texture, a scene.
TEST_F(ParticleTest, CreatedFromFileRunsInTheScene) {
    writeResource("like.plist",
                  plist("<key>texture</key><string>spark.png</string>"
                        "<key>duration</key><real>0.05</real><key>emissionRate</key><real>200</real>"
                        "<key>life</key><real>0.2</real><key>blend</key><string>alpha</string>"));
    Layer* layer = runLayer();
    RefPtr<ParticleSystem> ps(ParticleSystem::create("like.plist"));
    ASSERT_TRUE(ps);
    EXPECT_FLOAT_EQ(ps->definition().life, 0.2f);
    layer->addChild(ps.get(), 5);
    // With the first frame only starting the timer, four steps run, about 0.067 s. That is past
    // the 0.05 s of emission, which at 200 a second makes 10, and short of the 0.2 s life.
    frames(5);
    EXPECT_EQ(ps->aliveCount(), 10u);
    // Another half second is well beyond the 0.25 s that emission and the last life take together,
    // so the system has removed itself.
    frames(30);
    EXPECT_EQ(ps->parent(), nullptr);
}
