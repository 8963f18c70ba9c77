// The OpenGL ES 2.0 drawing backend, shared by the desktop, headless and
// Android builds. No GL header is included here: GL names are plain integers.
//
// Implements engine::Renderer:
//  - orthographic projection of the design size onto the whole framebuffer (stretch to fill),
//    or, for a view that keeps the aspect, onto its centred picture with plain bands round it
//  - textured + tinted quads and colour-only quads; alpha and additive blending
//  - batching: consecutive drawQuads with the same texture and blend become one draw call;
//    a frame's vertices are gathered in one array (quadSlot hands out room in it) and
//    go to GL with one glBufferData when the frame ends, the draws after it
//  - textures uploaded on first use, their CPU pixels dropped, GL textures deleted
//    when the engine texture is destroyed
//  - stencil masks (nested), read-back of the framebuffer for screenshots
//
// Needs a current GL ES 2 context with an 8-bit stencil for its whole life:
// destroy the renderer before the context, or tell it the context is lost
// (contextLost) and, on a new one, contextRestored. One renderer at a time.
// Textures it uploaded forget their GL names when it goes; having dropped
// their pixels, they draw nothing with a later renderer, so clear the
// texture cache with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Director.h"
#include "engine/Geometry.h"
#include "engine/Renderer.h"

namespace platform {

// What one frame cost; reset by beginFrame, complete after endFrame.
struct RenderStats {
    size_t drawCalls = 0;        // glDrawElements of quads (one per batch)
    size_t maskDraws = 0;        // stencil passes of pushMask / popMask
    size_t quads = 0;            // quads drawn
    size_t textureUploads = 0;   // textures uploaded this frame
    size_t vertexUploads = 0;    // glBufferData of the gathered vertices: one a frame
};

class GlesRenderer : public engine::Renderer {
public:
    static constexpr size_t kMaxBatchQuads = 16384;   // 16-bit indices: 65536 vertices

    // `target` gives the framebuffer size in pixels at every beginFrame.
    explicit GlesRenderer(const engine::View& target);
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    bool ok() const { return ok_; }                       // shaders and buffers were made

    // ------------------------------------------------------------ context loss
    // The context went away with everything in it: forget every GL name,
    // deleting none, so that nothing of the old context is touched in a new
    // one. Draws nothing until contextRestored.
    void contextLost() override;
    // A new context is current (the same view): programs and buffers are
    // made again there; textures upload again on their next use. The
    // director's contextRestored calls this and uploads what is in use.
    bool contextRestored() override;

    // ------------------------------------------------------------ engine::Renderer
    void beginFrame(engine::Size design) override;        // viewport, projection, clear to black
    void drawQuads(const engine::Texture* tex, engine::Blend blend, const engine::Vertex* v,
                   size_t quads) override;
    void pushMask(const engine::Vec2* triangles, size_t triangleCount) override;
    void popMask() override;
    void endFrame() override;
    void prepare(const engine::Texture& tex) override { textureFor(tex); }

    // ------------------------------------------------------------ inspection
    const RenderStats& stats() {                          // of the frame begun last
        closeRun();
        return stats_;
    }
    // The framebuffer's bottom-left w x h pixels as RGBA8, top row first
    // (flushes what is batched first).
    std::vector<uint8_t> readPixels(int w, int h);
    // The GL texture of an engine texture, uploading it now if needed;
    // 0 when it cannot be uploaded (no pixels, wrong size, too large).
    uint32_t textureFor(const engine::Texture& tex);
    size_t liveTextures() const { return textures_.size(); }   // uploaded and not yet destroyed

private:
    struct Program {
        uint32_t id = 0;
        int proj = -1;        // uniform vec4: scale xy, offset zw
    };
    struct MaskLevel {
        std::vector<engine::Vertex> triangles;
    };
    // A draw waiting for the frame's vertices to go up: quads of one texture
    // and blend, or a mask's triangles changing the stencil.
    struct Draw {
        enum Kind : uint8_t { Quads, MaskIn, MaskOut } kind;
        engine::Blend blend;
        uint32_t tex;          // Quads: the GL texture, 0 for colour alone
        uint32_t first;        // first vertex in the frame's array
        uint32_t count;        // quads, or the mask's vertices
        uint32_t level;        // masks: the nesting level pushed or popped
    };

    engine::Vertex* openRun(const engine::Texture* tex, engine::Blend blend, size_t quads) override;
    // The quads taken from the open run go on its draw's count; the run is closed.
    void closeRun();
    bool start();   // programs and buffers in the current context
    bool makePrograms();
    void flush();   // the gathered vertices to GL in one upload, then every draw waiting
    void applyState(uint32_t tex, engine::Blend blend);
    void drawMask(const Draw& d);
    // Room for `count` more vertices in the frame's array; its index. Every
    // sprite asks: the array only grows past its first size in a frame bigger
    // than any before.
    size_t grow(size_t count) {
        size_t at = verts_used_;
        if (at + count > verts_room_) [[unlikely]] enlarge(at + count);
        verts_used_ = at + count;
        return at;
    }
    void enlarge(size_t needed);   // keeps the vertices gathered so far
    void setAttributes(size_t offset);   // every attribute reads from that byte offset
    void onTextureReleased(uint32_t id);

    const engine::View& target_;
    bool ok_ = false;
    Program textured_, colour_;
    uint32_t vbo_ = 0, ibo_ = 0;
    int fb_w_ = 0, fb_h_ = 0;
    float proj_[4] = {1, 1, 0, 0};
    float set_proj_[4] = {0, 0, 0, 0};                     // what the programs were given last
    int max_texture_size_ = 0;

    // The frame being gathered: its vertices (never cleared, only overwritten)
    // and the draws that read them.
    std::unique_ptr<engine::Vertex[]> verts_;
    size_t verts_used_ = 0, verts_room_ = 0;
    std::vector<Draw> draws_;
    std::vector<engine::Vertex> discard_;                  // slots of quads that show nothing

    // GL state last set, to skip redundant calls.
    uint32_t bound_program_ = 0, bound_tex_ = 0;
    int bound_blend_ = -1;
    // What a frame starts from was set by an earlier frame and is as it left
    // it: the fixed state, and these.
    bool state_known_ = false;
    bool stencil_on_ = false;      // the stencil test enabled
    bool clear_black_ = false;     // the clear colour black
    int viewport_[4] = {0, 0, -1, -1};

    std::vector<MaskLevel> masks_;
    std::unordered_map<uint32_t, const engine::Texture*> textures_;   // GL name -> owner
    RenderStats stats_;
};

// Reads the bound framebuffer's bottom-left w x h pixels as RGBA8, top row first.
std::vector<uint8_t> readFramebuffer(int w, int h);

}  // namespace platform
