// What the engine asks of a drawing backend. Coordinates are design units
// (origin bottom left, y up); the backend maps the design space onto its
// framebuffer. The GL ES 2 backend lives in platform/gles.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Geometry.h"

namespace engine {

class Texture;

struct Vertex {
    float x, y;          // design units
    float u, v;          // texture coordinates, v = 0 at the image's top row
    uint8_t r, g, b, a;  // colour multiplied into the texel, not premultiplied
};

enum class Blend { Alpha, Additive };

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(Size design) = 0;                   // clears to black
    // Quads are four vertices each: bottom-left, bottom-right, top-left, top-right.
    // A null texture draws the vertex colours alone.
    virtual void drawQuads(const Texture* tex, Blend blend, const Vertex* v, size_t quads) = 0;
    // Room for `quads` quads drawn as drawQuads would draw them, for the caller
    // to write in place before its next call to the renderer (saves a copy);
    // null when the backend has none: then write them elsewhere and drawQuads.
    // While the texture and blend stay as the call before's, the room comes
    // from the backend's open run without a call into it (every sprite asks).
    Vertex* quadSlot(const Texture* tex, Blend blend, size_t quads) {
        size_t n = quads * 4;
        if (tex == run_.tex && blend == run_.blend && n <= static_cast<size_t>(run_.end - run_.next)) {
            Vertex* v = run_.next;
            run_.next += n;
            return v;
        }
        return openRun(tex, blend, quads);
    }
    // Until the matching popMask, only pixels inside these triangles are drawn.
    virtual void pushMask(const Vec2* triangles, size_t triangleCount) = 0;
    virtual void popMask() = 0;
    virtual void endFrame() = 0;                                 // flushes what is batched
    // Gets a texture ready to draw ahead of its first use (an upload); between frames.
    virtual void prepare(const Texture&) {}
    // The context went away with every object made in it: forget them all,
    // deleting none, and draw nothing until contextRestored.
    virtual void contextLost() {}
    // A new context is current: make the backend's own objects (programs,
    // buffers) again in it. False when it cannot draw there.
    virtual bool contextRestored() { return true; }

protected:
    // Room handed out for quads of one texture and blend: `start` up to `next`
    // is taken, `next` up to `end` is there for the asking. Closed (all null)
    // until the backend opens one.
    struct QuadRun {
        const Texture* tex = nullptr;
        Blend blend = Blend::Alpha;
        Vertex* start = nullptr;
        Vertex* next = nullptr;
        Vertex* end = nullptr;
    };
    QuadRun run_;
    // What quadSlot asks when the run cannot give the room: the room (and an
    // open run for the asks after) or null, as quadSlot returns.
    virtual Vertex* openRun(const Texture* /*tex*/, Blend /*blend*/, size_t /*quads*/) { return nullptr; }
};

// Counts what would be drawn; used where nothing is shown.
class NullRenderer : public Renderer {
public:
    void beginFrame(Size) override { quads = 0; }
    void drawQuads(const Texture*, Blend, const Vertex*, size_t n) override { quads += n; }
    void pushMask(const Vec2*, size_t) override {}
    void popMask() override {}
    void endFrame() override {}
    size_t quads = 0;
};

}  // namespace engine
