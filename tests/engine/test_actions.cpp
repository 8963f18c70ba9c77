// Action timing at the fixed 1/60 s step: when each ends and where it lands.
#include "EngineFixture.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
// Frames until the node has no running action (capped).
int framesUntilIdle(Node* n, int cap = 1000) {
    int f = 0;
    while (n->runningActionCount() > 0 && f < cap) {
        director().update(testing_support::kFrame);
        ++f;
    }
    return f;
}
}  // namespace

TEST_F(EngineTest, FiniteActionsEndOnTheirLastFrameExactlyOnTarget) {
    Layer* layer = runLayer();
    struct Case {
        const char* what;
        float seconds;
        std::function<Action*()> make;
        std::function<void(Node*)> check;
    };
    const Case cases[] = {
        {"move-to", 1, [] { return MoveTo::create(1, {333.3f, -12.7f}); },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(333.3f, -12.7f)); }},
        {"move-by", 0.5f, [] { return MoveBy::create(0.5f, {140, 0}); },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(10 + 140, 20)); }},
        {"scale-to two axes", 1, [] { return ScaleTo::create(1, 1.0f, 0.9f); },
         [](Node* n) { EXPECT_EQ(n->scaleX(), 1.0f); EXPECT_EQ(n->scaleY(), 0.9f); }},
        {"rotate-to takes the short way", 0.5f, [] { return RotateTo::create(0.5f, -3); },
         [](Node* n) { EXPECT_EQ(n->rotation(), -3.0f); }},
        {"rotate-by", 0.5f, [] { return RotateBy::create(0.5f, 180); },
         [](Node* n) { EXPECT_EQ(n->rotation(), 180.0f); }},
        {"jump-to lands", 1, [] { return JumpTo::create(1, {10, 20}, 15, 1); },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(10, 20)); }},
        {"back-out ease lands", 1.3f, [] { return EaseBackOut::create(MoveBy::create(1.3f, {-560, 0})); },
         [](Node* n) { EXPECT_EQ(n->position(), Vec2(10 - 560, 20)); }},
        {"delay", 3, [] { return Delay::create(3); }, [](Node*) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        n->setPosition(10, 20);
        layer->addChild(n);
        n->runAction(c.make());
        EXPECT_EQ(framesUntilIdle(n), static_cast<int>(std::lround(c.seconds * 60)));
        c.check(n);
    }
}

TEST_F(EngineTest, JumpHopsAtHalfTimeAndBackOutOvershoots) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    n->setPosition(495, 362);
    layer->addChild(n);
    n->runAction(JumpTo::create(1, {495, 362}, 15, 1));
    frames(30);
    EXPECT_NEAR(n->position().y, 362 + 15, 1e-3);

    Node* m = Node::create();
    layer->addChild(m);
    m->runAction(EaseBackOut::create(MoveBy::create(1, {100, 0})));
    float most = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        most = std::max(most, m->position().x);
    }
    EXPECT_GT(most, 100.5f);
    EXPECT_EQ(m->position().x, 100.0f);
}

TEST_F(EngineTest, SequenceRunsInTurnAndSpawnTogether) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    std::vector<std::pair<const char*, uint64_t>> log;
    n->runAction(Sequence::create({
        Delay::create(1),
        CallFunc::create([&] { log.push_back({"after delay", director().frames()}); }),
        Spawn::create({MoveTo::create(0.5f, {50, 0}), ScaleTo::create(1, 2)}),
        CallFunc::create([&] { log.push_back({"after spawn", director().frames()}); }),
        Hide::create(),
    }));
    uint64_t start = director().frames();
    frames(200);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].second - start, 60u);    // the call runs on the delay's last frame
    EXPECT_EQ(log[1].second - start, 120u);   // the spawn lasts as long as its longest part
    EXPECT_EQ(n->position(), Vec2(50, 0));
    EXPECT_EQ(n->scaleX(), 2.0f);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->runningActionCount(), 0u);
}

TEST_F(EngineTest, RepeatForeverKeepsItsCycleWithoutDrift) {
    testing_support::writeImage("f1.png", 2, 2);
    testing_support::writeImage("f2.png", 3, 3);
    testing_support::writeImage("f3.png", 4, 4);
    testing_support::writeImage("f4.png", 5, 5);
    Layer* layer = runLayer();
    Sprite* s = Sprite::create("f1.png");
    layer->addChild(s);
    s->runAction(RepeatForever::create(Animate::create({"f1.png", "f2.png", "f3.png", "f4.png"}, 0.5f)));
    Node* bob = Node::create();
    layer->addChild(bob);
    bob->runAction(RepeatForever::create(Sequence::create({MoveTo::create(1, {0, 20}), MoveTo::create(1, {0, 50})})));
    // Frame k of the animation shows during [0.5 k, 0.5 (k + 1)) of each 2 s cycle.
    const char* expected[] = {"f1.png", "f2.png", "f3.png", "f4.png"};
    for (int half = 0; half < 40; ++half) {
        frames(30);
        // after 30 (half + 1) frames the (half + 1)-th half second has just begun
        EXPECT_EQ(s->image(), expected[(half + 1) % 4]) << "half second " << half;
    }
    EXPECT_EQ(bob->position(), Vec2(0, 50));   // 20 s = ten whole cycles
    frames(60);
    EXPECT_EQ(bob->position(), Vec2(0, 20));
    EXPECT_EQ(bob->runningActionCount(), 1u);
}

// The action manager steps a repeat's finite rounds itself: bit for bit what
// the repeat's own step gives, for rounds that end inside a frame, instant
// ones and ones that pause.
TEST_F(EngineTest, ARepeatsRoundsSteppedByTheManagerMatchTheRepeatsOwnStep) {
    struct Case {
        const char* what;
        std::function<FiniteAction*()> make;
    };
    int calls = 0;
    const Case cases[] = {
        {"turn", [] { return RotateBy::create(0.7f, 37.5f); }},
        {"move", [] { return MoveBy::create(0.35f, {3.25f, -1.5f}); }},
        {"scale", [] { return ScaleTo::create(0.45f, 1.7f); }},
        {"instant call", [&calls] { return CallFunc::create([&calls] { ++calls; }); }},
    };
    Layer* layer = runLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* managed = Node::create();
        Node* byHand = Node::create();
        layer->addChild(managed);
        layer->addChild(byHand);
        managed->runAction(RepeatForever::create(c.make()));
        RefPtr<RepeatForever> own(RepeatForever::create(c.make()));
        own->start(byHand);
        calls = 0;
        for (int f = 0; f < 200; ++f) {
            if (f == 50) managed->onExit();   // paused for a while, as the hand stops too
            if (f == 80) managed->onEnter();
            frames(1);
            if (f >= 50 && f < 80) continue;
            own->advance(testing_support::kFrame);
            ASSERT_EQ(managed->rotation(), byHand->rotation()) << "frame " << f;
            ASSERT_EQ(managed->position(), byHand->position()) << "frame " << f;
            ASSERT_EQ(managed->scaleX(), byHand->scaleX()) << "frame " << f;
        }
        if (std::string(c.what) == "instant call") {
            EXPECT_EQ(calls, 2 * 170);
        }
        own->stop();
    }
}

// An action run on a second node while it runs on a first steps whichever it
// was started on last, every time it is stepped (as a call through it does).
TEST_F(EngineTest, ARepeatRunOnTwoNodesAtOnceTurnsTheOneItWasStartedOnLast) {
    Layer* layer = runLayer();
    Node* first = Node::create();
    Node* second = Node::create();
    layer->addChild(first);
    layer->addChild(second);
    // Rounds of 15 steps: both records step it, twice a frame, so the first
    // record and the second end the rounds by turns.
    auto* turn = RepeatForever::create(RotateBy::create(0.25f, 60));
    first->runAction(turn);
    second->runAction(turn);
    frames(45);
    EXPECT_EQ(first->rotation(), 0.0f);
    EXPECT_FLOAT_EQ(second->rotation(), 360.0f);
}

TEST_F(EngineTest, StopAllActionsStopsEverythingAtOnceIncludingFromInside) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    n->runAction(MoveTo::create(1, {100, 0}));
    n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    frames(30);
    n->stopAllActions();
    Vec2 where = n->position();
    frames(60);
    EXPECT_EQ(n->position(), where);
    EXPECT_EQ(n->runningActionCount(), 0u);

    // A call inside a sequence that stops its own node's actions.
    bool after = false;
    n->runAction(Sequence::create({CallFunc::create([n] { n->stopAllActions(); }),
                                   CallFunc::create([&] { after = true; })}));
    frames(2);
    EXPECT_FALSE(after);
    EXPECT_EQ(n->runningActionCount(), 0u);
}

TEST_F(EngineTest, ActionsOfARemovedNodeEndWithIt) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    int calls = 0;
    n->runAction(RepeatForever::create(Sequence::create({Delay::create(0.1f), CallFunc::create([&] { ++calls; })})));
    // A node that removes itself from inside its own action.
    Node* m = Node::create();
    layer->addChild(m);
    m->runAction(Sequence::create({Delay::create(0.05f), CallFunc::create([m] { m->removeFromParent(); }),
                                   MoveBy::create(1, {5, 5})}));
    frames(12);
    n->removeFromParent();
    int seen = calls;
    frames(60);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(calls, seen);
    EXPECT_EQ(director().actions().total(), 0u);
}

// A call that takes its own node out of the scene without stopping its
// actions: the rest of the sequence still steps the node in that frame, and
// the node goes when the frame ends.
TEST_F(EngineTest, ActionCallThatRemovesItsOwnNodeKeepsItToTheFramesEnd) {
    struct Watched : Node {
        bool* alive = nullptr;
        ~Watched() override { *alive = false; }
    };
    struct Case {
        const char* what;
        bool removeParent;   // else the node itself
    };
    Layer* layer = runLayer();
    for (const Case& c : {Case{"the node itself", false}, Case{"its parent", true}}) {
        SCOPED_TRACE(c.what);
        Node* holder = Node::create();
        layer->addChild(holder);
        auto* n = makeRef<Watched>();
        bool alive = true;
        n->alive = &alive;
        holder->addChild(n);
        frames(1);   // the frame's pool lets go: the scene alone holds them
        Vec2 seen{-1, -1};
        bool remove_parent = c.removeParent;
        n->runAction(Sequence::create({CallFunc::create([n, holder, remove_parent] {
                                           (remove_parent ? static_cast<Node*>(holder) : n)->removeFromParent(false);
                                       }),
                                       MoveTo::create(0, {9, 9}),
                                       CallFunc::create([n, &seen] { seen = n->position(); })}));
        frames(2);
        EXPECT_EQ(seen, Vec2(9, 9));
        EXPECT_FALSE(alive);
        EXPECT_EQ(director().actions().total(), 0u);
    }
}

// What will end by itself, apart from what repeats forever (the random-input
// test tells a stuck input lock from one waiting for an animation by it).
TEST_F(EngineTest, ActionsThatEndAreToldFromThoseThatRepeatForever) {
    Layer* layer = runLayer();
    Node* n = Node::create();
    layer->addChild(n);
    n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    n->runAction(MoveBy::create(1, {5, 5}));
    EXPECT_EQ(director().actions().total(), 2u);
    EXPECT_EQ(director().actions().ending(), 1u);
    frames(61);
    EXPECT_EQ(director().actions().total(), 1u);
    EXPECT_EQ(director().actions().ending(), 0u);
}

TEST_F(EngineTest, ActionsOnANodeNotYetInTheSceneWaitForIt) {
    Node* n = Node::create();
    n->retain();
    n->runAction(MoveTo::create(1, {60, 0}));
    Layer* layer = runLayer();
    frames(30);
    EXPECT_EQ(n->position(), Vec2(0, 0));
    layer->addChild(n);
    frames(30);
    EXPECT_NEAR(n->position().x, 30, 1e-3);
    n->release();
}
