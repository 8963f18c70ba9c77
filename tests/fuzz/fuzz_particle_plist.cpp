// Any bytes given as a particle definition: parsed or refused, never a crash.
// What is accepted is then run for a few frames and drawn.
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace {
char resources[] = "/tmp/velmora_fuzz_XXXXXX";

void removeResources() {
    unlink(engine::resourcePath("p.png").c_str());
    rmdir(resources);
}

// A resources folder holding one 2 x 2 image, so accepted systems draw.
bool setUpResources() {
    if (!mkdtemp(resources)) return false;
    engine::setResourceRoot(resources);
    atexit(removeResources);
    const uint8_t px[16] = {255, 255, 255, 255, 255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 0};
    return engine::writePng(engine::resourcePath("p.png").c_str(), 2, 2, px);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUpResources();
    engine::ParticleDef def;
    if (!engine::parseParticleDef(reinterpret_cast<const char*>(data), size, def)) return 0;

    // What is accepted keeps the promises the simulation relies on.
    if (def.texture.empty() || def.maxParticles < 0 || def.maxParticles > engine::kMaxParticlesCap)
        abort();
    const float numbers[] = {def.duration,  def.emissionRate, def.life,      def.lifeVariance,
                             def.speed,     def.angle,        def.gravityX,  def.gravityY,
                             def.spreadX,   def.startSize,    def.endSize,   def.startSpin,
                             def.endSpin,   def.endSpinVariance, def.startColor.a, def.endColor.r};
    for (float f : numbers)
        if (!std::isfinite(f)) abort();
    if (def.life < 0 || def.lifeVariance < 0 || def.startSize < 0 || def.spreadX < 0) abort();

    if (ready) def.texture = "p.png";
    {
        engine::RefPtr<engine::ParticleSystem> ps(engine::ParticleSystem::create(def, "fuzz"));
        engine::NullRenderer r;
        for (int i = 0; i < 8; ++i) {
            ps->step(i == 0 ? 1.0f / 60 : 0.25f);
            ps->draw(r, engine::Affine{2, 0, 0, 0.5f, 10, -10}, 200);
        }
    }
    engine::ReleasePool::instance().drain();
    engine::TextureCache::instance().clear();   // nothing outlives the input
    return 0;
}
