#include "platform/gles/GlesRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/Log.h"
#include "engine/Texture.h"

namespace platform {

using engine::Blend;
using engine::Texture;
using engine::Vertex;

static_assert(sizeof(Vertex) == 20, "the vertex layout below assumes packed 20-byte vertices");
// Offsets in bytes: position 0 to 7, texture coordinates 8 to 15, colour 16 to 19.
static_assert(offsetof(Vertex, u) == 8 && offsetof(Vertex, r) == 16);

namespace {

// ---------------------------------------------------------------- shaders
enum Attribute : GLuint { kPos = 0, kUv = 1, kColour = 2 };

// u_proj holds the scale in xy and the offset in zw, so a 2D projection needs no matrix.
const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_colour;
uniform vec4 u_proj;
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
    gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
    v_uv = a_uv;
    v_colour = a_colour;
}
)";

const char* kTexturedFragment = R"(
precision mediump float;
uniform sampler2D u_tex;
varying vec2 v_uv;
varying vec4 v_colour;
void main() { gl_FragColor = v_colour * texture2D(u_tex, v_uv); }
)";

// Also used to draw masks, where colour writes are off and just the shape counts.
const char* kColourFragment = R"(
precision mediump float;
varying vec4 v_colour;
void main() { gl_FragColor = v_colour; }
)";

constexpr size_t kStreamVertices = GlesRenderer::kMaxBatchQuads * 4;

// Returns 0 on failure, after logging the driver's message; the caller owns the shader otherwise.
GLuint compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint done = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &done);
    if (!done) {
        char info[512] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        engine::logError("gles: shader does not compile: %s", info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint link(const char* fragment) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        // One of the two may be 0 here; GL ignores the deletion of name 0.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Locations take effect at link time, so they are bound before glLinkProgram. Both programs
    // share them, which lets setAttributes work without knowing which program is in use.
    glBindAttribLocation(p, kPos, "a_pos");
    glBindAttribLocation(p, kUv, "a_uv");
    glBindAttribLocation(p, kColour, "a_colour");
    glLinkProgram(p);
    // An attached shader is just marked for deletion and goes away with the program, so this is
    // right whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint done = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &done);
    if (!done) {
        char info[512] = {};
        glGetProgramInfoLog(p, sizeof info, nullptr, info);
        engine::logError("gles: program does not link: %s", info);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

GlesRenderer* g_active = nullptr;   // the renderer that receives texture releases

}  // namespace

// ---------------------------------------------------------------- life

GlesRenderer::GlesRenderer(const engine::View& target) : target_(target) {
    verts_room_ = kStreamVertices;
    verts_ = std::unique_ptr<Vertex[]>(new Vertex[verts_room_]);   // left unset: written before read
    start();
    g_active = this;
    Texture::setReleaseHook([](uint32_t id) {
        if (g_active) g_active->onTextureReleased(id);
    });
}

bool GlesRenderer::start() {
    ok_ = makePrograms();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size_);

    // One index buffer for every batch: quad k is triangles (0 1 2) and (2 1 3) of its corners.
    std::vector<GLushort> idx(kMaxBatchQuads * 6);
    for (size_t q = 0; q < kMaxBatchQuads; ++q) {
        auto base = static_cast<GLushort>(q * 4);
        GLushort* i = &idx[q * 6];
        i[0] = base;
        i[1] = static_cast<GLushort>(base + 1);
        i[2] = static_cast<GLushort>(base + 2);
        i[3] = static_cast<GLushort>(base + 2);
        i[4] = static_cast<GLushort>(base + 1);
        i[5] = static_cast<GLushort>(base + 3);
    }
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(GLushort)),
                 idx.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vbo_);
    ok_ = ok_ && ibo_ && vbo_ && glGetError() == GL_NO_ERROR;
    if (!ok_) engine::logError("gles: renderer could not start; nothing will be drawn");
    return ok_;
}

GlesRenderer::~GlesRenderer() {
    // A renderer that is no longer the active one leaves the hook alone, since it then serves
    // another.
    if (g_active == this) {
        g_active = nullptr;
        Texture::setReleaseHook(nullptr);
    }
    // Textures still alive forget their GL names, which die with this renderer.
    for (auto& [id, tex] : textures_) {
        glDeleteTextures(1, &id);
        tex->setBackendId(0);
    }
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteProgram(textured_.id);
    glDeleteProgram(colour_.id);
}

void GlesRenderer::contextLost() {
    for (auto& [id, tex] : textures_) tex->setBackendId(0);
    textures_.clear();
    run_ = {};
    draws_.clear();
    verts_used_ = 0;
    masks_.clear();
    vbo_ = ibo_ = 0;
    textured_ = {};
    colour_ = {};
    // New programs know no projection yet.
    std::memset(set_proj_, 0, sizeof set_proj_);
    bound_program_ = bound_tex_ = 0;
    bound_blend_ = -1;
    state_known_ = false;
    ok_ = false;
}

bool GlesRenderer::contextRestored() {
    contextLost();   // whatever this renderer still named belonged to the old context
    return start();
}

bool GlesRenderer::makePrograms() {
    textured_.id = link(kTexturedFragment);
    colour_.id = link(kColourFragment);
    if (!textured_.id || !colour_.id) return false;
    textured_.proj = glGetUniformLocation(textured_.id, "u_proj");
    colour_.proj = glGetUniformLocation(colour_.id, "u_proj");
    glUseProgram(textured_.id);
    // Sampler 0 is texture unit 0, the unit beginFrame makes active.
    glUniform1i(glGetUniformLocation(textured_.id, "u_tex"), 0);
    return true;
}

// ---------------------------------------------------------------- frame

void GlesRenderer::beginFrame(engine::Size design) {
    stats_ = {};
    run_ = {};
    draws_.clear();
    verts_used_ = 0;
    masks_.clear();
    if (!ok_) return;

    engine::Size fb = target_.frameSize();
    fb_w_ = static_cast<int>(fb.width);
    fb_h_ = static_cast<int>(fb.height);
    engine::Rect pic = engine::pictureRect(fb, design, target_.keepsAspect());
    int px = static_cast<int>(pic.minX()), py = static_cast<int>(pic.minY());
    int pw = static_cast<int>(pic.size.width), ph = static_cast<int>(pic.size.height);
    bool banded = pw != fb_w_ || ph != fb_h_;

    // Design (0,0)..(w,h) onto clip space -1..1 on both axes of the picture's
    // viewport: the whole frame (stretch to fill), or its centred part.
    float w = design.width > 0 ? design.width : 1;
    float h = design.height > 0 ? design.height : 1;
    proj_[0] = 2 / w;
    proj_[1] = 2 / h;
    proj_[2] = -1;
    proj_[3] = -1;
    // A program keeps its uniforms whoever uses the context: set them when they change.
    if (std::memcmp(proj_, set_proj_, sizeof proj_) != 0) {
        for (const Program* p : {&textured_, &colour_}) {
            glUseProgram(p->id);
            glUniform4fv(p->proj, 1, proj_);
        }
        std::memcpy(set_proj_, proj_, sizeof proj_);
    }
    // The textured program, what a frame's first draw nearly always wants.
    glUseProgram(textured_.id);

    // The rest of what a frame starts from stays as this renderer left it
    // (the context is the game's alone): the first frame sets it all, later
    // ones only what the frame before changed, and the viewport when it moves.
    if (!state_known_) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0xFF);
        glClearStencil(0);
        glActiveTexture(GL_TEXTURE0);
        for (GLuint a : {kPos, kUv, kColour}) glEnableVertexAttribArray(a);
        stencil_on_ = false;
        clear_black_ = false;
        bound_blend_ = -1;
        viewport_[2] = -1;   // none
        state_known_ = true;
    }
    if (stencil_on_) {   // a frame that ended inside a mask
        glDisable(GL_STENCIL_TEST);
        stencil_on_ = false;
    }
    int view[4] = {0, 0, fb_w_, fb_h_};
    if (banded) {
        // The bands, then the picture black as a stretched frame is.
        glClearColor(engine::kBorderColour[0] / 255.0f, engine::kBorderColour[1] / 255.0f,
                     engine::kBorderColour[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(px, py, pw, ph);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        view[0] = px, view[1] = py, view[2] = pw, view[3] = ph;
    } else {
        if (!clear_black_) glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    clear_black_ = true;
    if (std::memcmp(view, viewport_, sizeof view) != 0) {
        glViewport(view[0], view[1], view[2], view[3]);
        std::memcpy(viewport_, view, sizeof view);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    bound_program_ = textured_.id;
    // Whatever is bound, the first draw binds its own: unbinding here would
    // make the driver revalidate its texture state twice a frame, where
    // binding the texture that is already bound costs it nothing.
    bound_tex_ = 0;
    // The blend is the first draw's to set, if the last frame's is not its own.
}

// The last batch has no following change to push it out; without this flush the next beginFrame
// would discard it.
void GlesRenderer::endFrame() { flush(); }

// ---------------------------------------------------------------- quads

void GlesRenderer::drawQuads(const Texture* tex, Blend blend, const Vertex* v, size_t quads) {
    if (!ok_ || !v) return;
    while (quads > 0) {
        size_t take = std::min(quads, kMaxBatchQuads);
        Vertex* slot = quadSlot(tex, blend, take);
        if (!slot) return;
        std::memcpy(slot, v, take * 4 * sizeof(Vertex));
        v += take * 4;
        quads -= take;
    }
}

Vertex* GlesRenderer::openRun(const Texture* tex, Blend blend, size_t quads) {
    closeRun();
    if (!ok_ || quads == 0 || quads > kMaxBatchQuads) return nullptr;
    uint32_t id = 0;
    if (tex) {
        id = tex->backendId();   // up already, as nearly every image is
        if (!id) id = textureFor(*tex);
        if (!id) {   // an image that cannot be shown shows nothing
            discard_.resize(quads * 4);
            return discard_.data();
        }
    }
    // One draw goes on while the texture and blend stay, up to what 16-bit indices reach.
    Draw* last = draws_.empty() ? nullptr : &draws_.back();
    if (!last || last->kind != Draw::Quads || last->tex != id || last->blend != blend ||
        last->count + quads > kMaxBatchQuads) {
        draws_.push_back({Draw::Quads, blend, id, static_cast<uint32_t>(verts_used_), 0, 0});
        last = &draws_.back();
    }
    // The run reaches to the end of the array or of what the draw may hold,
    // whichever comes first; later asks for this texture and blend take from it.
    size_t at = grow(quads * 4);
    size_t limit = std::min(verts_room_, static_cast<size_t>(last->first) + kMaxBatchQuads * 4);
    run_ = {tex, blend, &verts_[at], &verts_[at + quads * 4], verts_.get() + limit};
    verts_used_ = at;   // the run's room is counted as it is taken
    return run_.start;
}

void GlesRenderer::closeRun() {
    if (!run_.start) return;
    auto taken = static_cast<size_t>(run_.next - run_.start);
    verts_used_ += taken;
    draws_.back().count += static_cast<uint32_t>(taken / 4);
    stats_.quads += taken / 4;
    run_ = {};
}

void GlesRenderer::enlarge(size_t needed) {
    size_t room = std::max(verts_room_ * 2, needed);
    auto bigger = std::unique_ptr<Vertex[]>(new Vertex[room]);
    std::memcpy(bigger.get(), verts_.get(), verts_used_ * sizeof(Vertex));
    verts_ = std::move(bigger);
    verts_room_ = room;
}

void GlesRenderer::flush() {
    closeRun();
    if (draws_.empty()) return;
    // Every vertex of the frame in one go; the buffer's old storage is the
    // driver's to keep while earlier draws still read it.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_used_ * sizeof(Vertex)), verts_.get(),
                 GL_STREAM_DRAW);
    ++stats_.vertexUploads;
    for (const Draw& d : draws_) {
        if (d.kind != Draw::Quads) {
            drawMask(d);
            continue;
        }
        applyState(d.tex, d.blend);
        setAttributes(d.first * sizeof(Vertex));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.count * 6), GL_UNSIGNED_SHORT, nullptr);
        ++stats_.drawCalls;
    }
    draws_.clear();
    verts_used_ = 0;
}

// Texture 0 means colour-only quads and selects the program without a sampler; the bound texture
// is then left as it is.
void GlesRenderer::applyState(uint32_t tex, Blend blend) {
    uint32_t program = tex ? textured_.id : colour_.id;
    if (program != bound_program_) {
        glUseProgram(program);
        bound_program_ = program;
    }
    if (tex && tex != bound_tex_) {
        glBindTexture(GL_TEXTURE_2D, tex);
        bound_tex_ = tex;
    }
    // With alpha blending, a source alpha of 0.5 over an opaque pixel leaves 0.5 + 1 * (1 - 0.5) =
    // 1. Additive blending leaves the destination alpha untouched.
    if (static_cast<int>(blend) != bound_blend_) {
        // Straight alpha for colour; the destination alpha is kept opaque so
        // that screenshots of an opaque frame stay opaque.
        if (blend == Blend::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        bound_blend_ = static_cast<int>(blend);
    }
}

void GlesRenderer::setAttributes(size_t offset) {
    auto at = [offset](size_t field) {
        return reinterpret_cast<const void*>(offset + field);   // NOLINT: GL buffer offsets
    };
    glVertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          at(offsetof(Vertex, r)));
}

// ---------------------------------------------------------------- masks
// Stencil value = nesting level of the masks a pixel is inside. Level n draws
// where the stencil equals n; pushing increments inside the new triangles
// where the stencil is n-1, popping decrements them again.

void GlesRenderer::pushMask(const engine::Vec2* triangles, size_t triangleCount) {
    if (!ok_) return;
    closeRun();
    MaskLevel level;
    if (triangles) {
        level.triangles.reserve(triangleCount * 3);
        for (size_t i = 0; i < triangleCount * 3; ++i)
            level.triangles.push_back({triangles[i].x, triangles[i].y, 0, 0, 255, 255, 255, 255});
    }
    masks_.push_back(std::move(level));
    const std::vector<Vertex>& tris = masks_.back().triangles;
    size_t first = grow(tris.size());
    if (!tris.empty()) std::memcpy(&verts_[first], tris.data(), tris.size() * sizeof(Vertex));
    draws_.push_back({Draw::MaskIn, Blend::Alpha, 0, static_cast<uint32_t>(first),
                      static_cast<uint32_t>(tris.size()), static_cast<uint32_t>(masks_.size())});
}

void GlesRenderer::popMask() {
    if (!ok_ || masks_.empty()) return;
    closeRun();
    const std::vector<Vertex>& tris = masks_.back().triangles;
    size_t first = grow(tris.size());
    if (!tris.empty()) std::memcpy(&verts_[first], tris.data(), tris.size() * sizeof(Vertex));
    draws_.push_back({Draw::MaskOut, Blend::Alpha, 0, static_cast<uint32_t>(first),
                      static_cast<uint32_t>(tris.size()), static_cast<uint32_t>(masks_.size())});
    masks_.pop_back();
}

void GlesRenderer::drawMask(const Draw& d) {
    bool increment = d.kind == Draw::MaskIn;
    auto level = static_cast<GLint>(d.level);
    glEnable(GL_STENCIL_TEST);
    stencil_on_ = true;
    // Overlapping triangles change a pixel once: after the first change it no
    // longer passes the test.
    glStencilFunc(GL_EQUAL, increment ? level - 1 : level, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, increment ? GL_INCR : GL_DECR);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    if (bound_program_ != colour_.id) {
        glUseProgram(colour_.id);
        bound_program_ = colour_.id;
    }
    if (d.count > 0) {
        setAttributes(d.first * sizeof(Vertex));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(d.count));
        ++stats_.maskDraws;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // What follows draws inside the masks still pushed.
    GLint after = increment ? level : level - 1;
    if (after == 0) {
        glDisable(GL_STENCIL_TEST);
        stencil_on_ = false;
    } else {
        glStencilFunc(GL_EQUAL, after, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

// ---------------------------------------------------------------- textures

uint32_t GlesRenderer::textureFor(const Texture& tex) {
    // Comes first because an uploaded texture has no pixels left and would fail the size check
    // below.
    if (tex.backendId()) return tex.backendId();
    if (!ok_) return 0;
    int w = tex.width(), h = tex.height();
    if (w <= 0 || h <= 0 || w > max_texture_size_ || h > max_texture_size_ ||
        tex.pixels().size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4)
        return 0;

    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // An upload can happen while a batch with another texture is waiting. Recording the new
    // binding makes applyState bind the batch's own texture again when it is flushed.
    bound_tex_ = id;
    // Any size: no mipmaps, clamped edges (what GL ES 2 allows for non-power-of-two).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so texture coordinate t = 0 is the image's top
    // row, as Vertex::v wants.
    while (glGetError() != GL_NO_ERROR) {}
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 tex.pixels().data());
    // The error flags were emptied just before the upload, so an error seen here comes from
    // glTexImage2D.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &id);
        bound_tex_ = 0;
        engine::logError("gles: cannot upload %s (%dx%d)", tex.file().c_str(), w, h);
        return 0;
    }
    tex.setBackendId(id);
    // Keyed by GL name because a release reports nothing but the id. The pointer does not own the
    // texture, which must stay at this address until it is released.
    textures_[id] = &tex;
    // Textures are made by the engine, never const objects: giving up the
    // CPU copy is the one change an upload makes to them.
    const_cast<Texture&>(tex).dropPixels();
    ++stats_.textureUploads;
    return id;
}

void GlesRenderer::onTextureReleased(uint32_t id) {
    // The run is keyed by the texture object, whose memory may now go to another.
    closeRun();
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    // Draws still waiting may read it.
    for (const Draw& d : draws_)
        if (d.kind == Draw::Quads && d.tex == id) {
            flush();
            break;
        }
    GLuint name = id;
    glDeleteTextures(1, &name);
    if (bound_tex_ == id) bound_tex_ = 0;
    textures_.erase(it);
}

// ---------------------------------------------------------------- read-back

std::vector<uint8_t> GlesRenderer::readPixels(int w, int h) {
    // Without this, quads still waiting in the batch would be missing from the picture.
    flush();
    return readFramebuffer(w, h);
}

std::vector<uint8_t> readFramebuffer(int w, int h) {
    if (w <= 0 || h <= 0) return {};
    size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> px(row * static_cast<size_t>(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL reads bottom row first.
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in. With h = 5, rows 0 and 4 then 1 and 3 change places, and the
    // middle row stays.
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = &px[static_cast<size_t>(y) * row];
        uint8_t* b = &px[static_cast<size_t>(h - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return px;
}

}  // namespace platform
