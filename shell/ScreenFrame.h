// The frame every screen of the game is built on: creation, scale factors,
// touch-point conversion, the banner scale protocol, the input lock, the
// reward burst and the back key. A screen derives from Screen<Itself>, picks
// the kind of frame it uses and adds only its own content.
//
//     class Garden_Cleaning : public Screen<Garden_Cleaning> {
//     public:
//         Garden_Cleaning() : Screen(kPlayScreen, "Garden_Cleaning") {}
//     protected:
//         bool initScreen() override;            // the screen's own content
//         bool onTouchBegan(const engine::Touch&) override;
//         void backAction() override;            // back key released
//     };
#pragma once

#include <string>

#include "engine/Events.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

// How one screen class uses the frame.
struct FrameKind {
    enum class Ratios {
        None,          // raw design units; win_size and the ratios stay 0
        Std,           // width / 1024, height / 768
        Orientation,   // as Std when wider than high, else width / 768, height / 1024
    };
    enum class Touch {
        None,          // menu buttons only
        Std,           // began, moved, ended and cancelled, to the screen's handlers
        LogOnly,       // began, moved and ended convert the touch and log it
    };
    enum class Back {
        None,
        Listener,      // Enable_Keyback: a keyboard listener at the layer's priority
        Keypad,        // the layer's own keypad handling
    };
    Ratios ratios;
    Touch touch;
    Back back;
    float scale_delay;     // seconds from creation to delay_5_second; < 0: no scale protocol
    bool rewards;          // finel_particle in use (it does nothing on other screens)
    bool top_anchor;       // anchor (0.5, 1): the squeeze keeps the top edge
    bool enables_input;    // switches event dispatch on when created
};

class ScreenFrame : public engine::Layer {
public:
    using Ratios = FrameKind::Ratios;
    using TouchKind = FrameKind::Touch;
    using Back = FrameKind::Back;

    // ------------------------------------------------------------ the family
    static const FrameKind kPlayScreen;     // the seven play screens
    static const FrameKind kLevelScreen;
    static const FrameKind kMainScreen;
    static const FrameKind kLoadingScreen;
    static const FrameKind kPopup;          // the language popup
    static const FrameKind kPanel;          // the two settings panels

    // ------------------------------------------------------------ frame members
    engine::Size win_size;                            // window size at creation
    float ratio_x = 0;                                // win_size width / 1024
    float ratio_y = 0;                                // win_size height / 768
    engine::Vec2 touch_point;                         // current touch, in this layer's space
    engine::ParticleSystem* reward_particle = nullptr;   // latest burst (non-owning)
    int particle_x = 0;                               // where the next burst goes, layer units
    int particle_y = 0;

    // ------------------------------------------------------------ identity
    const char* className() const override { return class_name_; }
    const FrameKind& frameKind() const { return kind_; }

    // ------------------------------------------------------------ creation
    // The frame's creation steps around the screen's own (initScreen).
    bool init() override;

    // ------------------------------------------------------------ scale protocol
    void delay_5_second(float dt);                    // one shot: starts getscale_method
    void getscale_method(float dt);                   // every frame: polls the host
    void view_scale(float dt);                        // every frame: starts the 1 s squeeze

    // ------------------------------------------------------------ input lock and rewards
    void set_touch_enable(float dt);                  // ends an input lock
    void finel_particle(float dt);                    // reward burst at (particle_x, particle_y)
    void lockInputFor(float seconds);                 // input off now, back on after `seconds`
    static void lockInput();                          // event dispatch off, app-wide
    static void unlockInput();                        // and on again

    // ------------------------------------------------------------ keys and touches
    void Enable_Keyback();                            // back key through a keyboard listener
    void onKeyReleased(engine::KeyCode key) override; // the back key runs backAction
    void touchCancelled();                            // logs "touch cancelled", nothing else
    void convertTouch(const engine::Touch& touch);    // view -> GL -> layer, into touch_point

protected:
    ScreenFrame(const FrameKind& kind, const char* className);

    // The screen's own creation steps; false fails creation.
    virtual bool initScreen() { return true; }
    // What the back key does on this screen.
    virtual void backAction() {}
    // Touch handlers, called after touch_point has been refreshed. Began
    // claims the touch when it returns true.
    virtual bool onTouchBegan(const engine::Touch&) { return true; }
    virtual void onTouchMoved(const engine::Touch&) {}
    virtual void onTouchEnded(const engine::Touch&) {}
    // Between the touch listener and the handlers above: the touch point is
    // refreshed and the handler called. A frame that turns some touches
    // into others (the play screens' assist) steps in here.
    virtual bool routeTouchBegan(const engine::Touch& t);
    virtual void routeTouchMoved(const engine::Touch& t);
    virtual void routeTouchEnded(const engine::Touch& t);

    // Building blocks of init(), for screens that order their creation
    // differently.
    void computeRatios();
    void registerTouchListener();
    void startScaleProtocol(float delay);

private:
    FrameKind kind_;
    const char* class_name_;
};

// A screen class's factories: `create` builds and initialises the layer
// (null on failure), `createScene` wraps it in a new scene at z-order 0.
// `Base` is the frame the screen builds on (PlayScreen for the levels).
template <class T, class Base = ScreenFrame>
class Screen : public Base {
public:
    static T* create() { return engine::makeRef<T>(); }
    static engine::Scene* createScene() {
        engine::Scene* scene = engine::Scene::create();
        if (T* layer = create()) scene->addChild(layer, 0);
        return scene;
    }

protected:
    using Base::Base;
};
