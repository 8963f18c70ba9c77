/*
 * Drives the running scene frame by frame and carries out scene changes. A requested scene waits
 * in next_ until the next update, which either swaps it in directly or pairs it with the old one
 * in a TransitionScene that fills running_ until its time is up. Update then steps actions, timers
 * and the transition, drains the release pool and pumps the textures, while draw visits whatever
 * running_ holds. Scene references are counted by hand: running_ and next_ each own one, and
 * handing a scene over moves that reference.
 */
#include "engine/Director.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Layer.h"
#include "engine/Observer.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {

const char* transitionName(Transition t) {
    switch (t) {
        case Transition::None: return "none";
        case Transition::Fade: return "fade";
        case Transition::Radial: return "radial";
        case Transition::InsideOut: return "inside_out";
        case Transition::OutsideIn: return "outside_in";
    }
    return "none";
}

// ---------------------------------------------------------------- transitions

// Shows the move from one scene to the next over one second. The outgoing
// scene stands still (its timers and actions are paused, so whatever it had
// pending is dropped with it); the incoming one runs from the first frame.
class TransitionScene : public Scene {
public:
    // The incoming scene must not be null; the outgoing one may be. Both are retained here, so the
    // caller can give up its own references straight afterwards.
    TransitionScene(Scene* out, Scene* in, Transition kind) : out_(out), in_(in), kind_(kind) {
        Scene::init();
        if (out_) out_->retain();
        in_->retain();
    }
    ~TransitionScene() override {
        if (out_) out_->release();
        in_->release();
    }
    const char* className() const override { return "TransitionScene"; }

    // Switches event dispatch off until finish switches it on again, so a transition that has
    // begun must end through finish, even when it is cut short. The outgoing scene exits before
    // the incoming one enters.
    void begin() {
        director().dispatcher().setEnabled(false);
        if (out_ && out_->isRunning()) out_->onExit();
        in_->onEnter();
    }
    // Returns true when the second is over.
    bool advance(double dt) {
        elapsed_ += dt;
        // The fade shows the incoming scene alone from half-way on: the
        // outgoing one, and the images only it held, can go now.
        if (kind_ == Transition::Fade && progress() >= 0.5 - Action::kEpsilon) dropOutgoing();
        // Summed frame times can land just under the full second, for example after sixty steps of
        // 1/60; the epsilon keeps that from costing an extra frame.
        return elapsed_ >= Director::kTransitionSeconds - Action::kEpsilon;
    }
    // Drops the outgoing scene and hands back the incoming one, retained.
    Scene* finish() {
        dropOutgoing();
        director().dispatcher().setEnabled(true);
        // This extra reference is for the caller. Without it, releasing the transition, whose
        // destructor releases in_, could free the scene about to become running_.
        in_->retain();
        return in_;
    }
    // Returns true only when there was a scene to drop. A fade gets here twice, at half-way from
    // advance and again from finish, and the second call does nothing.
    bool dropOutgoing() {
        if (!out_) return false;
        out_->cleanup();
        out_->release();
        out_ = nullptr;
        return true;
    }
    bool hasOutgoing() const { return out_ != nullptr; }
    Scene* incoming() const { return in_; }
    double progress() const { return std::min(1.0, elapsed_ / Director::kTransitionSeconds); }

    void visit(Renderer& r, const Affine& parent, uint8_t opacity) override {
        Size s = director().winSize();
        float p = static_cast<float>(progress());
        switch (kind_) {
            case Transition::Fade: {
                Scene* shown = out_ && p < 0.5f ? out_ : in_;
                // Rises from 0 to 1 in the first half and falls back in the second: progress 0.25
                // and 0.75 both give 0.5, an alpha of 128. The scenes change over at 0.5, when the
                // cover is opaque.
                float dark = p < 0.5f ? p * 2 : (1 - p) * 2;
                if (shown) shown->visit(r, parent, opacity);
                fill(r, s, static_cast<uint8_t>(std::lround(255 * dark)));
                break;
            }
            case Transition::Radial: {
                if (out_) out_->visit(r, parent, opacity);
                auto tris = pie(s, p);
                // At progress 0 there is no sector, so the incoming scene is not drawn at all
                // rather than drawn without a mask.
                if (!tris.empty()) {
                    r.pushMask(tris.data(), tris.size() / 3);
                    in_->visit(r, parent, opacity);
                    r.popMask();
                }
                break;
            }
            case Transition::InsideOut: {
                if (out_) out_->visit(r, parent, opacity);
                float w = s.width * p, h = s.height * p;
                // The window grows from the centre: in a 1024 by 768 space at progress 0.5 it is
                // 512 by 384 with its corner at (256, 192).
                float x0 = (s.width - w) / 2, y0 = (s.height - h) / 2;
                Vec2 tris[6] = {{x0, y0}, {x0 + w, y0}, {x0, y0 + h}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
                r.pushMask(tris, 2);
                in_->visit(r, parent, opacity);
                r.popMask();
                break;
            }
            case Transition::OutsideIn:
            case Transition::None: {
                in_->visit(r, parent, opacity);
                if (out_ && p < 1) {
                    float k = 1 - p;
                    // The offset keeps the centre in place while the outgoing scene shrinks. With
                    // a width of 1024 and k 0.75, x 512 maps to 384 + 128 = 512.
                    Affine shrink{k, 0, 0, k, s.width / 2 * (1 - k), s.height / 2 * (1 - k)};
                    out_->visit(r, parent * shrink, opacity);
                }
                break;
            }
        }
    }

private:
    static void fill(Renderer& r, Size s, uint8_t alpha) {
        if (alpha == 0) return;
        Vertex v[4] = {{0, 0, 0, 0, 0, 0, 0, alpha},
                       {s.width, 0, 0, 0, 0, 0, 0, alpha},
                       {0, s.height, 0, 0, 0, 0, 0, alpha},
                       {s.width, s.height, 0, 0, 0, 0, 0, alpha}};
        r.drawQuads(nullptr, Blend::Alpha, v, 1);
    }
    // The sector swept clockwise from twelve o'clock, as triangles.
    static std::vector<Vec2> pie(Size s, float p) {
        std::vector<Vec2> out;
        if (p <= 0) return out;
        Vec2 c{s.width / 2, s.height / 2};
        // The full diagonal is twice the distance from centre to corner, so the straight outer
        // edges of the triangles still lie beyond the corners.
        float radius = std::hypot(s.width, s.height);
        // A full turn has 72 steps of 5 degrees; progress 0.25 gives 18 triangles over 90 degrees.
        int steps = std::max(1, static_cast<int>(std::ceil(p * 72)));
        float sweep = p * 2 * 3.14159265358979f;
        // Sine for x and cosine for y make angle 0 point up and growing angles turn clockwise, as
        // y runs upwards.
        auto at = [&](float a) { return Vec2{c.x + radius * std::sin(a), c.y + radius * std::cos(a)}; };
        for (int i = 0; i < steps; ++i) {
            float a0 = sweep * static_cast<float>(i) / static_cast<float>(steps);
            float a1 = sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
            out.push_back(c);
            out.push_back(at(a0));
            out.push_back(at(a1));
        }
        return out;
    }

    Scene* out_;
    Scene* in_;
    Transition kind_;
    double elapsed_ = 0;
};

// ---------------------------------------------------------------- director

namespace {
// Game-thread time a frame may spend uploading images decoded ahead.
constexpr double kUploadSecondsPerFrame = 0.001;
}  // namespace

Director& Director::instance() {
    static Director* d = new Director();   // never destroyed: nodes outlive static teardown
    return *d;
}

Size Director::frameSize() const { return view_ ? view_->frameSize() : design_; }

Rect pictureRect(Size frame, Size design, bool keepAspect) {
    Rect whole(0, 0, frame.width, frame.height);
    if (!keepAspect || frame.width <= 0 || frame.height <= 0 || design.width <= 0 || design.height <= 0)
        return whole;
    // The smaller ratio makes both sides fit. A 1920 by 1080 frame with a 1024 by 768 design gives
    // 1.40625, so the picture is 1440 by 1080 and starts at x 240.
    float s = std::min(frame.width / design.width, frame.height / design.height);
    float w = std::round(design.width * s), h = std::round(design.height * s);
    // A frame within a pixel of the shape (a page's rounding) is filled.
    if (frame.width - w <= 1) w = frame.width;
    if (frame.height - h <= 1) h = frame.height;
    return {std::floor((frame.width - w) / 2), std::floor((frame.height - h) / 2), w, h};
}

Rect Director::pictureRect() const {
    return engine::pictureRect(frameSize(), design_, view_ && view_->keepsAspect());
}

// Takes off the bands, scales to design units and flips y. With that 1440 by 1080 picture, pixel
// (960, 540) becomes (512, 384). Points on a band fall outside the design space, and an empty
// frame or picture gives the origin.
Vec2 Director::convertToGL(Vec2 v) const {
    Size f = frameSize();
    Rect r = pictureRect();
    if (f.width <= 0 || f.height <= 0 || r.size.width <= 0 || r.size.height <= 0) return {};
    float top = f.height - r.maxY();   // the band above the picture, y down
    return {(v.x - r.minX()) * design_.width / r.size.width,
            design_.height - (v.y - top) * design_.height / r.size.height};
}

Vec2 Director::convertToView(Vec2 gl) const {
    Size f = frameSize();
    Rect r = pictureRect();
    float top = f.height - r.maxY();
    return {r.minX() + gl.x * r.size.width / design_.width,
            top + (design_.height - gl.y) * r.size.height / design_.height};
}

void Director::runWithScene(Scene* s) {
    // Only starts the first scene: the call is ignored once a scene is running or pending.
    if (!s || running_ || next_) return;
    observer().sceneRequested(s->screenName(), transitionName(Transition::None));
    s->retain();
    running_ = s;
    running_->onEnter();
}

void Director::replaceScene(Scene* s, Transition t) {
    if (!s) return;
    observer().sceneRequested(s->screenName(), transitionName(t));
    // Retained before the earlier request is released, so asking again for the scene already
    // pending cannot free it in between. Of several requests before an update, the last one wins.
    s->retain();
    if (next_) next_->release();
    next_ = s;
    next_transition_ = t;
}

Scene* Director::runningScene() const { return running_; }

Scene* Director::screenScene() const {
    if (auto* t = dynamic_cast<TransitionScene*>(running_)) return t->incoming();
    return running_;
}

bool Director::inTransition() const { return dynamic_cast<TransitionScene*>(running_) != nullptr; }

// Expects next_ to be set. Its reference passes to running_ or is given up once a transition holds
// its own.
void Director::swapScene() {
    // A transition still under way ends at once.
    if (auto* t = dynamic_cast<TransitionScene*>(running_)) {
        Scene* in = t->finish();
        t->onExit();
        t->release();
        running_ = in;
    }
    Scene* next = next_;
    next_ = nullptr;
    if (next_transition_ != Transition::None && running_) {
        auto* t = new TransitionScene(running_, next, next_transition_);
        // The transition has retained both scenes, so the director's two references go here.
        running_->release();
        next->release();
        running_ = t;
        t->onEnter();
        t->begin();
    } else {
        if (running_) {
            running_->onExit();
            running_->cleanup();
            running_->release();
        }
        running_ = next;
        running_->onEnter();
        trim_textures_ = true;
    }
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::update(double dt) {
    if (paused_) return;
    if (next_) swapScene();
    game_time_ += dt;
    ++frames_;
    actions_.update(dt);
    scheduler_.update(dt);
    // A scene requested by an action or timer in this frame leaves the transition where it is,
    // since the next update ends it at once in swapScene. A transition swapped in above already
    // counts this frame's dt.
    if (auto* t = dynamic_cast<TransitionScene*>(running_); t && !next_) {
        bool had_outgoing = t->hasOutgoing();
        bool over = t->advance(dt);
        if (had_outgoing && !t->hasOutgoing()) trim_textures_ = true;
        if (over) {
            Scene* in = t->finish();
            t->onExit();
            t->release();
            running_ = in;
            trim_textures_ = true;
        }
    }
    ReleasePool::instance().drain();
    TextureCache::instance().pump(context_lost_ ? nullptr : renderer_, kUploadSecondsPerFrame);
    // Images of a scene that is gone stay while the cache has room for them.
    if (trim_textures_) {
        // The flag gathers this frame's reasons to trim into one pass, made after the release pool
        // has been drained.
        trim_textures_ = false;
        TextureCache::instance().trim();
    }
}

void Director::draw() {
    if (!renderer_ || context_lost_) return;
    renderer_->beginFrame(design_);
    if (running_) running_->visit(*renderer_, Affine::identity(), 255);
    renderer_->endFrame();
}

void Director::contextLost() {
    if (renderer_) renderer_->contextLost();
    context_lost_ = true;
    TextureCache::instance().onContextLost();
}

void Director::contextRestored(Renderer* r) {
    context_lost_ = false;
    // If r is null or cannot restore itself, renderer_ stays null: draw does nothing, while update
    // goes on.
    renderer_ = r && r->contextRestored() ? r : nullptr;
    TextureCache::instance().onContextRestored(renderer_);
}

void Director::reset() {
    if (running_) {
        if (auto* t = dynamic_cast<TransitionScene*>(running_)) {
            // Finishing the transition first turns event dispatch back on and leaves a plain scene
            // to take down.
            Scene* in = t->finish();
            t->onExit();
            t->release();
            running_ = in;
        }
        running_->onExit();
        running_->cleanup();
        running_->release();
        running_ = nullptr;
    }
    if (next_) {
        // A pending scene was never entered by the director, so it is cleaned up without onExit.
        next_->cleanup();
        next_->release();
        next_ = nullptr;
    }
    ReleasePool::instance().drain();
    dispatcher_.reset();
    paused_ = false;
    game_time_ = 0;
    frames_ = 0;
}

}  // namespace engine
