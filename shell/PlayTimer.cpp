#include "shell/PlayTimer.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "shell/FamilySettings.h"
#include "shell/ParentalGate.h"
#include "shell/SceneParts.h"

namespace shell {

namespace {

constexpr int kRestZ = 9500;                  // over the screen and its popups, under a gate
double started = 0;                           // the game clock when the timer last started
engine::Layer* resting = nullptr;             // the rest picture on show, non-owning

// A calm picture over the whole screen that answers nothing but a tap,
// which brings the gate.
class RestLayer : public engine::Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        setName("rest_screen");
        shell::addSprite(this, "rest_picture", "Rest_Screen.jpg", {512, 384});
        // The whole picture is one control; the back key is kept from what is below.
        shell::takeEveryInput(
            this, [](engine::Vec2) { return 0; }, [this](int) { askGrownUp(); });
        return true;
    }
    const char* className() const override { return "RestLayer"; }
    void onExit() override {
        if (resting == this) resting = nullptr;
        Layer::onExit();
    }

private:
    void askGrownUp() {
        ParentalGate::show("rest", [this] {
            if (resting == this) resting = nullptr;
            removeFromParent();
            engine::audio().resumeMusic();
            restartPlayTimer();
        });
    }
};

}  // namespace

void restartPlayTimer() { started = engine::director().gameTime(); }

double playedSeconds() { return engine::director().gameTime() - started; }

bool playTimerDue() {
    int minutes = familySettings().timer;
    return minutes > 0 && playedSeconds() >= minutes * 60.0 - 1e-9;
}

bool isResting() { return resting != nullptr; }

void restIfDue(engine::Node* screen) {
    if (!screen || resting || !playTimerDue()) return;
    RestLayer* rest = engine::makeRef<RestLayer>();
    if (!rest) return;
    screen->addChild(rest, kRestZ);
    resting = rest;
    engine::audio().pauseMusic();
    shell::playEffect("Rest.mp3");
}

}  // namespace shell
