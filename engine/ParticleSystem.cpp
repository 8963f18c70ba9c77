/*
 * Reads particle definitions from property-list XML and runs the systems made from them. A
 * definition passes through a table of keys into a ParticleDef, which initWith copies into the
 * system and emitOne then samples for every new particle. Once the node enters the scene, a
 * per-frame timer calls step, which ages and moves the live particles, drops the dead ones, emits
 * new ones and finally takes the finished system out of its parent. Drawing only reads the
 * particle list and turns each entry into one textured quad. The list never grows past
 * maxParticles, and the count of free places in step relies on that.
 */
#include "engine/ParticleSystem.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/FileSystem.h"
#include "engine/Observer.h"
#include "engine/Random.h"
#include "engine/Texture.h"

namespace engine {

// ---------------------------------------------------------------- reading definitions
//
// What is malformed and what is clamped is listed at the top of the header.

namespace {

// Numbers beyond this size are clamped, not refused: 2000000 reads as 1000000.
constexpr double kNumberLimit = 1e6;

// The result points into `s`, so it is good only as long as that text lives; here the XML document
// owns it. Blank text gives an empty view.
std::string_view trimmed(const char* s) {
    std::string_view v(s);
    const char* ws = " \t\r\n";
    size_t b = v.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = v.find_last_not_of(ws);
    return v.substr(b, e - b + 1);
}

// The whole of `t` as a number, as std::from_chars reads it. The web build's
// C++ library has no from_chars for double: strtod there (its locale is
// always "C"), without the hex and leading blanks that strtod alone takes.
bool parseDouble(std::string_view t, double& d) {
#if defined(__EMSCRIPTEN__)
    if (t.empty() || std::isspace(static_cast<unsigned char>(t.front())) ||
        t.find_first_of("xXpP") != std::string_view::npos)
        return false;
    std::string s(t);
    char* end = nullptr;
    errno = 0;
    d = std::strtod(s.c_str(), &end);
    return errno != ERANGE && end == s.c_str() + s.size();
#else
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    return ec == std::errc() && end == t.data() + t.size();
#endif
}

// Takes only <real> and <integer> elements. `out` is written only on success, so a malformed value
// leaves it alone.
bool readNumber(const pugi::xml_node& n, double& out) {
    if (std::strcmp(n.name(), "real") != 0 && std::strcmp(n.name(), "integer") != 0) return false;
    std::string_view t = trimmed(n.child_value());
    // std::from_chars refuses a leading plus sign, so one is dropped first: "+5" reads as 5, while
    // a lone "+" ends up empty and is malformed.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return false;
    double d = 0;
    // The finite check is needed because the parser accepts "inf" and "nan" as numbers. A number
    // too large for a double, such as 1e400, already fails in parseDouble and so is malformed
    // instead of clamped.
    if (!parseDouble(t, d) || !std::isfinite(d)) return false;
    out = std::clamp(d, -kNumberLimit, kNumberLimit);
    return true;
}

bool readFloat(const pugi::xml_node& n, float& out) {
    double d;
    if (!readNumber(n, d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool readString(const pugi::xml_node& n, std::string& out) {
    if (std::strcmp(n.name(), "string") != 0) return false;
    out = n.child_value();
    return true;
}

// A colour is an array of exactly four numbers, in the order red, green, blue, alpha. A channel
// out of range is clamped (1.5 becomes 1), but a missing or fifth element makes the whole colour
// malformed.
bool readColor(const pugi::xml_node& n, Color4F& out) {
    if (std::strcmp(n.name(), "array") != 0) return false;
    float c[4];
    int i = 0;
    for (pugi::xml_node e = n.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        // The count is tested first, so that a fifth element is refused before anything is written
        // past the end of `c`.
        if (i == 4 || !readFloat(e, c[i])) return false;
        c[i] = std::clamp(c[i], 0.0f, 1.0f);
        ++i;
    }
    if (i != 4) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Ties a key to the float member it fills, so a further plain number needs only a row in the table
// below.
struct NumberKey {
    const char* name;
    float ParticleDef::*field;
    bool nonNegative;   // negative values are malformed
};

// duration, emissionRate and endSize may be negative because that has a meaning of its own: run
// without end, derive the rate from the life, and keep the starting size.
constexpr NumberKey kNumberKeys[] = {
    {"duration", &ParticleDef::duration, false},
    {"emissionRate", &ParticleDef::emissionRate, false},
    {"life", &ParticleDef::life, true},
    {"lifeVariance", &ParticleDef::lifeVariance, true},
    {"speed", &ParticleDef::speed, false},
    {"speedVariance", &ParticleDef::speedVariance, true},
    {"angle", &ParticleDef::angle, false},
    {"angleVariance", &ParticleDef::angleVariance, true},
    {"gravityX", &ParticleDef::gravityX, false},
    {"gravityY", &ParticleDef::gravityY, false},
    {"spreadX", &ParticleDef::spreadX, true},
    {"spreadY", &ParticleDef::spreadY, true},
    {"startSize", &ParticleDef::startSize, true},
    {"startSizeVariance", &ParticleDef::startSizeVariance, true},
    {"endSize", &ParticleDef::endSize, false},
    {"endSizeVariance", &ParticleDef::endSizeVariance, true},
    {"startSpin", &ParticleDef::startSpin, false},
    {"startSpinVariance", &ParticleDef::startSpinVariance, true},
    {"endSpin", &ParticleDef::endSpin, false},
    {"endSpinVariance", &ParticleDef::endSpinVariance, true},
};

struct ColorKey {
    const char* name;
    Color4F ParticleDef::*field;
};

constexpr ColorKey kColorKeys[] = {
    {"startColor", &ParticleDef::startColor},
    {"startColorVariance", &ParticleDef::startColorVariance},
    {"endColor", &ParticleDef::endColor},
    {"endColorVariance", &ParticleDef::endColorVariance},
};

// Returns `n` itself when it is an element, otherwise the next sibling that is one, passing over
// comments and stray text. The result is null at the end of the list.
pugi::xml_node nextElement(pugi::xml_node n) {
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
}

// Reads one key's value into `def`; false when the value is malformed.
// Unknown keys are skipped.
bool readValue(const std::string_view key, const pugi::xml_node& value, ParticleDef& def) {
    for (const NumberKey& k : kNumberKeys) {
        if (key != k.name) continue;
        float v;
        if (!readFloat(value, v) || (k.nonNegative && v < 0)) return false;
        def.*k.field = v;
        return true;
    }
    for (const ColorKey& k : kColorKeys)
        if (key == k.name) return readColor(value, def.*k.field);
    if (key == "maxParticles") {
        double d;
        if (!readNumber(value, d)) return false;
        // Clamped while still a double, so the conversion to int can't overflow; a fraction is cut
        // off, 12.7 giving 12.
        def.maxParticles = static_cast<int>(std::clamp(d, 0.0, double(kMaxParticlesCap)));
        return true;
    }
    if (key == "texture") return readString(value, def.texture);
    if (key == "blend") {
        std::string b;
        if (!readString(value, b)) return false;
        if (b == "alpha")
            def.blend = Blend::Alpha;
        else if (b == "additive")
            def.blend = Blend::Additive;
        else
            return false;
        return true;
    }
    return true;
}

}  // namespace

// Fills a local definition and moves it to `out` only at the end, so a failure halfway leaves the
// caller's definition as it was. A key given twice keeps its later value.
bool parseParticleDef(const char* data, size_t size, ParticleDef& out) {
    if (!data || size == 0) return false;
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto)) return false;
    pugi::xml_node plist = doc.document_element();
    if (std::strcmp(plist.name(), "plist") != 0) return false;
    pugi::xml_node dict = nextElement(plist.first_child());
    if (!dict || std::strcmp(dict.name(), "dict") != 0) return false;

    ParticleDef def;
    for (pugi::xml_node k = nextElement(dict.first_child()); k;
         k = nextElement(k.next_sibling())) {
        if (std::strcmp(k.name(), "key") != 0) return false;
        pugi::xml_node value = nextElement(k.next_sibling());
        // A key followed directly by another key, or by nothing, has lost its value; going on
        // would pair up the rest wrongly.
        if (!value || std::strcmp(value.name(), "key") == 0) return false;
        if (!readValue(trimmed(k.child_value()), value, def)) return false;
        // Steps onto the value, so that the loop's own advance lands on the next key.
        k = value;
    }
    if (def.texture.empty()) return false;
    // Any negative value of these three means the same, so each is brought to the single value -1.
    if (def.duration < 0) def.duration = -1;
    if (def.emissionRate < 0) def.emissionRate = -1;
    if (def.endSize < 0) def.endSize = -1;
    out = std::move(def);
    return true;
}

// ---------------------------------------------------------------- the system

ParticleSystem* ParticleSystem::create(const std::string& file) {
    auto data = readResource(file);
    ParticleDef def;
    if (!data ||
        !parseParticleDef(reinterpret_cast<const char*>(data->data()), data->size(), def)) {
        observer().particleCreated(file, 0, 0, false);
        return nullptr;
    }
    return create(def, file);
}

// Reports only failure; success is reported by onEnter, when the position is known. A texture that
// can't be found is no failure here: the system still runs and ends, but draws nothing.
ParticleSystem* ParticleSystem::create(const ParticleDef& def, const std::string& file) {
    auto* ps = new ParticleSystem();
    if (!ps->initWith(def, file)) {
        delete ps;
        observer().particleCreated(file, 0, 0, false);
        return nullptr;
    }
    ps->autorelease();
    return ps;
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

bool ParticleSystem::initWith(const ParticleDef& def, const std::string& file) {
    def_ = def;
    file_ = file;
    // A definition made in code gets the same limits as one read from a file.
    def_.maxParticles = std::clamp(def_.maxParticles, 0, kMaxParticlesCap);
    // Age never reaches an infinite life, so such particles would never be removed and the system
    // would never end.
    if (!std::isfinite(def_.life) || def_.life < 0) def_.life = 0;
    texture_ = TextureCache::instance().get(def_.texture);
    // Held for the system's whole life and given back in the destructor.
    if (texture_) texture_->retain();
    particles_.reserve(static_cast<size_t>(def_.maxParticles));
    return true;
}

// Ends emission only. Live particles play out, and the step that finds none left removes the
// system.
void ParticleSystem::stopSystem() { active_ = false; }

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Entering the scene again, say under another parent, doesn't report the system a second time.
    if (!reported_) {
        reported_ = true;
        observer().particleCreated(file_, position().x, position().y, true);
    }
    schedule([this](float dt) { step(dt); }, "particle_step");
}

namespace {
// value +- variance, drawing from the engine's source only when it varies.
float vary(float value, float variance) {
    return variance > 0 ? value + randomRange(-variance, variance) : value;
}
}  // namespace

// Samples one particle and turns its end values into rates of change per second, so step needs no
// reference to the definition's end values. The order of the vary calls decides which random
// number goes to which property, so reordering them changes the effect a given random sequence
// produces; the braced lists are evaluated left to right.
void ParticleSystem::emitOne() {
    Particle p;
    p.life = std::max(0.0f, vary(def_.life, def_.lifeVariance));
    p.age = 0;
    p.pos = {vary(0, def_.spreadX), vary(0, def_.spreadY)};
    // Degrees become radians, counted from the x axis towards y: angle 90 with speed 100 gives a
    // velocity of about (0, 100).
    float angle = vary(def_.angle, def_.angleVariance) * 3.14159265358979f / 180.0f;
    float speed = vary(def_.speed, def_.speedVariance);
    p.vel = {std::cos(angle) * speed, std::sin(angle) * speed};

    // A life of zero gets zero rates instead of a division by zero. Such a particle lasts until
    // the next step removes it.
    float inv = p.life > 0 ? 1.0f / p.life : 0.0f;
    p.size = std::max(0.0f, vary(def_.startSize, def_.startSizeVariance));
    float endSize =
        def_.endSize < 0 ? p.size : std::max(0.0f, vary(def_.endSize, def_.endSizeVariance));
    // From size 20 to 10 over a life of 2 seconds this is -5 per second. When the end size is
    // negative it equals the start size, so the rate is 0.
    p.dsize = (endSize - p.size) * inv;
    p.spin = vary(def_.startSpin, def_.startSpinVariance);
    p.dspin = (vary(def_.endSpin, def_.endSpinVariance) - p.spin) * inv;

    auto channel = [](float v, float var) { return std::clamp(vary(v, var), 0.0f, 1.0f); };
    const Color4F &s = def_.startColor, &sv = def_.startColorVariance;
    const Color4F &e = def_.endColor, &ev = def_.endColorVariance;
    p.color = {channel(s.r, sv.r), channel(s.g, sv.g), channel(s.b, sv.b), channel(s.a, sv.a)};
    Color4F end{channel(e.r, ev.r), channel(e.g, ev.g), channel(e.b, ev.b), channel(e.a, ev.a)};
    p.dcolor = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                (end.a - p.color.a) * inv};
    particles_.push_back(p);
}

void ParticleSystem::step(float dt) {
    // Written as a negation so that NaN is caught too. A zero step still removes the dead and can
    // still end the system.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;

    // Age and move the live ones; the dead leave in order.
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so a particle already moves by this step's gravity.
        p.vel = p.vel + Vec2{def_.gravityX, def_.gravityY} * dt;
        p.pos = p.pos + p.vel * dt;
        p.size = std::max(0.0f, p.size + p.dsize * dt);
        p.spin += p.dspin * dt;
        p.color = {p.color.r + p.dcolor.r * dt, p.color.g + p.dcolor.g * dt,
                   p.color.b + p.dcolor.b * dt, p.color.a + p.dcolor.a * dt};
    }
    // remove_if keeps the survivors in order, so older particles stay in front of newer ones in
    // the list and are drawn beneath them.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());

    // New ones start at the emitter; the emitter runs for `duration` seconds.
    if (active_) {
        float emitting = dt;
        // Only the part of the step that lies within the duration emits: with duration 1, 0.95
        // elapsed and a step of 0.1, it is 0.05.
        if (def_.duration >= 0) emitting = std::clamp(def_.duration - elapsed_, 0.0f, dt);
        elapsed_ += dt;
        // Without a rate of its own, the system emits just enough to stay full: 100 particles with
        // a life of 2 seconds give 50 per second.
        float rate = def_.emissionRate >= 0 ? def_.emissionRate
                     : def_.life > 0        ? float(def_.maxParticles) / def_.life
                                            : 0.0f;
        // Fractions carry over between steps: 25 per second over 0.1 seconds gives 2.5, so 2 are
        // emitted and 0.5 waits for the next step.
        emit_accum_ += rate * emitting;
        // The small allowance keeps rate * duration whole despite rounding.
        float whole = std::floor(emit_accum_ + 1e-4f);
        // Unsigned subtraction, which holds because no step emits more than `room`.
        size_t room = static_cast<size_t>(def_.maxParticles) - particles_.size();
        size_t n = whole < float(room) ? static_cast<size_t>(std::max(whole, 0.0f)) : room;
        for (size_t i = 0; i < n; ++i) emitOne();
        // When full, the backlog is dropped rather than burst out later.
        emit_accum_ = std::max(0.0f, emit_accum_ - whole);
        if (def_.duration >= 0 && elapsed_ >= def_.duration) active_ = false;
    }

    // Both conditions are needed: an active system may be empty between emissions, and a stopped
    // one may still have particles to show.
    if (!active_ && particles_.empty()) {
        unschedule("particle_step");
        // Removal may delete this system: nothing may touch it afterwards.
        if (parent_) removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (!texture_ || particles_.empty()) return;
    // The buffer is a member so that its memory is reused from frame to frame.
    verts_.resize(particles_.size() * 4);
    Vertex* v = verts_.data();
    // Colours drift unclamped in step, so they are limited here, then rounded: 0.5 becomes 128.
    // NaN fails the comparison and gives 0.
    auto byte = [](float c) {
        return c > 0 ? static_cast<uint8_t>(std::min(c, 1.0f) * 255.0f + 0.5f) : uint8_t{0};
    };
    for (const Particle& p : particles_) {
        float h = p.size * 0.5f;
        // Spin is clockwise, like a node's rotation.
        float rad = -p.spin * 3.14159265358979f / 180.0f;
        float c = std::cos(rad), s = std::sin(rad);
        Vec2 ax{h * c, h * s}, ay{-h * s, h * c};   // the quad's half axes
        const Vec2 corners[4] = {p.pos - ax - ay, p.pos + ax - ay, p.pos - ax + ay, p.pos + ax + ay};
        // V runs against y: without spin, the two corners with the smaller y take v = 1.
        static constexpr float kU[4] = {0, 1, 0, 1}, kV[4] = {1, 1, 0, 0};
        uint8_t cr = byte(p.color.r), cg = byte(p.color.g), cb = byte(p.color.b);
        // Scales alpha by the node's opacity, rounding to nearest: alpha 200 at opacity 128 gives
        // 25727 / 255, which is 100.
        uint8_t ca = static_cast<uint8_t>((byte(p.color.a) * unsigned(opacity) + 127) / 255);
        for (int i = 0; i < 4; ++i) {
            // Particle positions are in the node's own space, so moving the node carries its live
            // particles along.
            Vec2 w = world.apply(corners[i]);
            *v++ = {w.x, w.y, kU[i], kV[i], cr, cg, cb, ca};
        }
    }
    r.drawQuads(texture_, def_.blend, verts_.data(), particles_.size());
}

}  // namespace engine
