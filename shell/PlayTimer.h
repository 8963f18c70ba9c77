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

}  // namespace shell
