// The grown-up's gate: a layer the game draws over the screen before any
// way out of the game (rate, share, more games) and before the parents'
// corner. A voice says "Ask a grown-up"; a multiplication and four numbered
// answers, all drawn as pictures, ask for an adult; a close button leaves.
// Nothing else answers, and nothing below it hears a touch or the back key
// while it is up. The right answer passes it; a wrong one closes it quietly.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/Layer.h"

namespace engine {
class Sprite;
class Node;
}  // namespace engine

class ParentalGate : public engine::Layer {
public:
    using Done = std::function<void()>;

    // The task: a x b, with four answers in button order.
    struct Question {
        int a = 0, b = 0;
        std::array<int, 4> choices{};
        int answer() const { return a * b; }
        std::string text() const;                      // "7 x 3"
    };

    static constexpr int kZOrder = 10000;              // over every screen's own layers

    // Shows the gate over the running screen, guarding `what` ("rateUs",
    // "shareApp", "MORE_GAME_BUTTON", "corner", "rest"). `passed` runs once
    // the right answer is tapped; `closed` when it goes any other way. Null
    // (and nothing runs) when a gate is already up or no screen runs.
    static ParentalGate* show(const std::string& what, Done passed, Done closed = nullptr);
    static ParentalGate* current();                    // the gate on show, if any

    // The next task, from the engine's random source: never the one before
    // it again (not even the same product), so a seeded run repeats.
    static Question nextQuestion();
    static void forgetLastQuestion();                  // tests and a new process start afresh

    const char* className() const override { return "ParentalGate"; }
    const std::string& guards() const { return what_; }
    const Question& question() const { return question_; }

    void choose(int k);                                // answer button k (1..4)
    void closeGate();                                  // close button or back key

    void onExit() override;

private:
    bool initGate(const std::string& what, Done passed, Done closed);
    void build();
    int buttonAt(engine::Vec2 world) const;            // 1..4 the answers, 5 close, 0 none
    void finish(const char* op, bool passed);

    std::string what_;
    Question question_;
    Done passed_, closed_;
    std::array<engine::Node*, 5> buttons_{};           // answers 1..4, then close
    bool done_ = false;
};

namespace shell {
// With the parents' `gate` on, `call` runs only once the gate for `what` is
// passed; with it off, at once, as the game always did.
void throughGate(const std::string& what, std::function<void()> call);
}  // namespace shell
