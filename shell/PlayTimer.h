// The parents' play timer: after the minutes they chose, the next main or
// level screen shows a calm rest picture that only a grown-up can close.
#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace shell {

// Counts the minutes from now (at launch, when the parents change the timer,
// and when a grown-up ends a rest). Time in the background does not count.
void restartPlayTimer();
// The timer is on and its minutes have been played since it last started.
bool playTimerDue();
// Seconds of play since the timer last started.
double playedSeconds();

// The main and level screens call this as they are made: when the timer is
// due it puts the rest picture (`rest_screen`) over `screen` with a soft
// sound and the music paused. It takes every touch and the back key; a tap
// brings the grown-up's gate, and passing it ends the rest and starts the
// timer again.
void restIfDue(engine::Node* screen);
bool isResting();                                // a rest picture is up

}  // namespace shell
