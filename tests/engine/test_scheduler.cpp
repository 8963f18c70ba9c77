// Timers: due frames, the keep-first-due-time rule, ownership, and the pause
// of the whole loop.
#include "EngineFixture.h"
#include "engine/Actions.h"

using namespace engine;
using testing_support::EngineTest;

TEST_F(EngineTest, OneShotTimersFireOnTheirDueFrame) {
    Layer* layer = runLayer();
    struct Case { float delay; uint64_t frame; };
    // The due frame is the delay times 60: 0.7 s gives 42. A delay of 0 fires on the next frame
    // and not inside the scheduling call.
    const Case cases[] = {{0, 1}, {0.7f, 42}, {1, 60}, {5, 300}, {10, 600}};
    std::map<float, uint64_t> fired;
    uint64_t start = director().frames();
    // Each timer gets its own key, since a repeated key would count as the same pending timer. The
    // delay is captured by value for the callback that runs later.
    for (const Case& c : cases)
        layer->scheduleOnce([&, c](float) { fired[c.delay] = director().frames() - start; },
                            "t" + std::to_string(c.delay), c.delay);
    frames(700);
    // Looking up a delay that did not fire inserts 0, which matches no expected frame, so a lost
    // timer fails here.
    for (const Case& c : cases) EXPECT_EQ(fired[c.delay], c.frame) << "delay " << c.delay;
}

TEST_F(EngineTest, ReschedulingAPendingOneShotKeepsItsFirstDueTime) {
    Layer* layer = runLayer();
    int fired_at = -1, runs = 0;
    auto fn = [&](float) { fired_at = static_cast<int>(director().frames()); ++runs; };
    uint64_t start = director().frames();
    layer->scheduleOnce(fn, "panel_enable", 1.0f);
    frames(30);
    layer->scheduleOnce(fn, "panel_enable", 1.0f);   // again, half-way: no new due time
    // A restarted wait would fire at frame 90, still inside these 130 frames, so it would show as
    // a wrong number. Two separate timers would show as two runs.
    frames(100);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(fired_at - static_cast<int>(start), 60);
    // Once it has fired, the same key schedules afresh.
    layer->scheduleOnce(fn, "panel_enable", 0.5f);
    frames(30);
    EXPECT_EQ(runs, 2);
}

TEST_F(EngineTest, PerFrameTimersRunEveryFrameUntilUnscheduled) {
    Layer* layer = runLayer();
    int polls = 0;
    layer->schedule([&](float dt) {
        EXPECT_FLOAT_EQ(dt, 1.0f / 60);
        // The timer removes itself from inside its own callback, so the scheduler has to cope with
        // that during its pass.
        if (++polls == 10) layer->unschedule("getscale_method");
    }, "getscale_method");
    EXPECT_TRUE(layer->isScheduled("getscale_method"));
    frames(30);
    EXPECT_EQ(polls, 10);
    EXPECT_FALSE(layer->isScheduled("getscale_method"));
}

TEST_F(EngineTest, TimerScheduledFromATimerStartsNextFrame) {
    Layer* layer = runLayer();
    std::vector<uint64_t> at;
    layer->scheduleOnce([&](float) {
        at.push_back(director().frames());
        // Due at once, but added while timers are being run. It waits for the next frame, so a
        // chain of zero delays cannot loop within one.
        layer->scheduleOnce([&](float) { at.push_back(director().frames()); }, "second", 0);
    }, "first", 0);
    frames(5);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[1], at[0] + 1);
}

TEST_F(EngineTest, TimersEndWithTheirNode) {
    Layer* layer = runLayer();
    Node* child = Node::create();
    layer->addChild(child);
    int calls = 0;
    child->schedule([&](float) { ++calls; }, "tick");
    child->scheduleOnce([&](float) { calls += 100; }, "later", 1);
    frames(10);
    child->removeFromParent();
    frames(100);
    // The one-second timer adds 100, so a total of 110 would mean that it outlived its node.
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(director().scheduler().count(), 0u);
}

TEST_F(EngineTest, PausedLoopResumesExactlyWhereItStopped) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    // The move covers one unit a frame, so 30 frames before the pause leave x at 30.
    n->runAction(MoveTo::create(1, {60, 0}));
    bool fired = false;
    layer->scheduleOnce([&](float) { fired = true; }, "later", 1);
    frames(30);
    director().pause();
    frames(600);   // the platform keeps calling; nothing moves
    EXPECT_NEAR(n->position().x, 30, 1e-3);
    EXPECT_FALSE(fired);
    director().resume();
    // Half of the second is left, 30 frames. Checking after 29 and again after one more shows that
    // the pause neither used up nor added time.
    frames(29);
    EXPECT_FALSE(fired);
    frames(1);
    EXPECT_TRUE(fired);
    EXPECT_EQ(n->position(), Vec2(60, 0));
}
