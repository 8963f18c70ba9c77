// Particle effects defined in XML property-list files.
//
// File format: an XML property list whose root <dict> holds these keys
// (numbers as <real> or <integer>; a key left out takes the default shown):
//
//   texture           <string>  image file of one particle (resources folder)  required
//   duration          seconds the emitter emits; -1 = for ever                  -1
//   maxParticles      particles alive at once                                   100
//   emissionRate      particles started per second                              maxParticles / life
//   life, lifeVariance          seconds a particle lives                        1, 0
//   speed, speedVariance        design units per second                         100, 0
//   angle, angleVariance        degrees; 0 = +x, 90 = up (counter-clockwise)    90, 0
//   gravityX, gravityY          design units per second squared                 0, 0
//   spreadX, spreadY            start position varies by up to this             0, 0
//   startSize, startSizeVariance  particle width at birth, design units         32, 0
//   endSize, endSizeVariance      at death; -1 = same as at birth               -1, 0
//   startSpin, startSpinVariance, endSpin, endSpinVariance  degrees            0
//   startColor, startColorVariance, endColor, endColorVariance
//                     <array> of four <real> in 0..1 (r, g, b, a)          white, 0, white, 0
//   blend             <string> "alpha" or "additive"                            "alpha"
//
// Malformed (the file is refused): no <plist> root with a <dict>, a key without
// a value, a value of the wrong type, NaN or infinite numbers, a colour that is
// not four numbers, an unknown blend, no texture, and a negative life, size,
// spread or variance. Made sane instead: numbers are clamped to +-1e6,
// maxParticles to 0..kMaxParticlesCap and colours to 0..1; a negative duration
// means for ever, a negative emissionRate the default, a negative endSize the
// size at birth. Unknown keys are skipped.
//
// A "variance" v draws uniformly from [value - v, value + v] with the engine's
// random source, so a seeded run repeats exactly. A system whose emitter has
// stopped and whose last particle has died removes itself from its parent.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace engine {

class Texture;

constexpr int kMaxParticlesCap = 2000;     // no definition keeps more alive at once

struct ParticleDef {
    std::string texture;
    float duration = -1;
    int maxParticles = 100;
    float emissionRate = -1;           // -1: maxParticles / life
    float life = 1, lifeVariance = 0;
    float speed = 100, speedVariance = 0;
    float angle = 90, angleVariance = 0;
    float gravityX = 0, gravityY = 0;
    float spreadX = 0, spreadY = 0;
    float startSize = 32, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0, endSpin = 0, endSpinVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0}, endColor, endColorVariance{0, 0, 0, 0};
    Blend blend = Blend::Alpha;
};

// Parses a property list; false for anything malformed or without a texture.
bool parseParticleDef(const char* data, size_t size, ParticleDef& out);

class ParticleSystem : public Node {
public:
    // Null when the file is missing or malformed; the caller sees the failure.
    static ParticleSystem* create(const std::string& file);
    static ParticleSystem* create(const ParticleDef& def, const std::string& file);
    ~ParticleSystem() override;
    const char* className() const override { return "ParticleSystem"; }
    const std::string& file() const { return file_; }
    const ParticleDef& definition() const { return def_; }

    size_t aliveCount() const { return particles_.size(); }
    bool isActive() const { return active_; }     // the emitter still emits
    void stopSystem();                             // stops emitting; the live ones finish

    void onEnter() override;
    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;
    // One simulation step (the system schedules it itself every frame).
    void step(float dt);

private:
    struct Particle {
        Vec2 pos, vel;
        float life, age;
        float size, dsize;
        float spin, dspin;
        Color4F color, dcolor;
    };
    bool initWith(const ParticleDef& def, const std::string& file);
    void emitOne();

    ParticleDef def_;
    std::string file_;
    Texture* texture_ = nullptr;                   // retained, may be null
    std::vector<Particle> particles_;
    float emit_accum_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool reported_ = false;
    std::vector<Vertex> verts_;
};

}  // namespace engine
