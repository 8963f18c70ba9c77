#include "shell/PlayTimer.h"

#include "engine/Director.h"
#include "shell/FamilySettings.h"

namespace shell {

namespace {
double started = 0;   // the game clock when the timer last started
}  // namespace

void restartPlayTimer() { started = engine::director().gameTime(); }

double playedSeconds() { return engine::director().gameTime() - started; }

bool playTimerDue() {
    int minutes = familySettings().timer;
    return minutes > 0 && playedSeconds() >= minutes * 60.0 - 1e-9;
}

}  // namespace shell
