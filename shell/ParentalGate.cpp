/*
 * Lays a multiplication question with four answers over the running screen and calls back
 * according to how it ends. throughGate reads the parents' setting and either runs the action at
 * once or hands it to show, which attaches one gate at a time. initGate draws the question, builds
 * the sprites from it and takes over the input. Answers, the close button and the back key all end
 * in finish, which removes the layer before running a callback.
 */
#include "shell/ParentalGate.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Observer.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "shell/FamilySettings.h"
#include "shell/SceneParts.h"

namespace {

// The layout, in design units over the full 1024 x 768 screen.
const engine::Color4B kDim{24, 30, 46, 215};
constexpr engine::Vec2 kPanelAt{512, 384};
constexpr engine::Vec2 kGrownUpAt{512, 566};
constexpr float kQuestionY = 440;
constexpr float kChoicesY = 240;
constexpr float kChoiceStep = 176;
constexpr engine::Vec2 kCloseAt{860, 632};
constexpr float kGlyphWidth = 64;       // one digit or sign of the question
constexpr float kAnswerGlyphWidth = 54; // one digit on an answer button

constexpr int kLeast = 3, kMost = 9;    // both factors from 3 to 9

const char* const kPrompt = "AskGrownUp.mp3";

// The gate now up, not owned: show sets it, finish and onExit clear it.
ParentalGate* on_show = nullptr;
// Factors of the last question. Zeros mean there was none: no product of 3 to 9 is 0, so all 49
// pairs are then open.
int last_a = 0, last_b = 0;

std::string digitImage(int d) { return "Gate_Digit_" + std::to_string(d) + ".png"; }

// The glyphs of a row (digits and the signs "x", "=", "?"), centred on `centre`.
void addGlyphs(engine::Node* parent, const std::string& glyphs, engine::Vec2 centre, float width,
               const std::string& prefix) {
    // Half the row's span to the left of the centre: the five glyphs of "7x8=?" at width 64 start
    // at 512 - 128 = 384 and end at 640.
    float x = centre.x - width * static_cast<float>(glyphs.size() - 1) / 2;
    int k = 0;
    for (char g : glyphs) {
        std::string image = g == 'x' ? "Gate_Times.png" : g == '=' ? "Gate_Equals.png"
                          : g == '?' ? "Gate_Ask.png" : digitImage(g - '0');
        shell::addSprite(parent, prefix + std::to_string(++k), image, {x, centre.y});
        x += width;
    }
}

// A draw from 0 to n - 1; n must not be 0.
uint32_t below(uint32_t n) { return engine::random32() % n; }

}  // namespace

// ---------------------------------------------------------------- the task
std::string ParentalGate::Question::text() const { return std::to_string(a) + " x " + std::to_string(b); }

void ParentalGate::forgetLastQuestion() { last_a = last_b = 0; }

ParentalGate::Question ParentalGate::nextQuestion() {
    // Every pair whose product differs from the last one's, then one draw.
    std::vector<std::pair<int, int>> pool;
    for (int a = kLeast; a <= kMost; ++a)
        for (int b = kLeast; b <= kMost; ++b)
            if (a * b != last_a * last_b) pool.emplace_back(a, b);
    auto [a, b] = pool[below(static_cast<uint32_t>(pool.size()))];
    last_a = a;
    last_b = b;

    Question q;
    q.a = a;
    q.b = b;
    const int answer = a * b;
    // Near misses a grown-up tells apart at a glance and a child cannot.
    std::vector<int> near{answer + a, answer - a, answer + b, answer - b, answer + 1,
                          answer - 1, answer + 10, answer - 10, answer + 2};
    std::vector<int> wrong;
    while (wrong.size() < 3 && !near.empty()) {
        size_t i = below(static_cast<uint32_t>(near.size()));
        int v = near[i];
        near.erase(near.begin() + static_cast<long>(i));
        // Drops values outside 1 to 99 and repeats: for 3 x 3, answer - 10 is -1, and 12 and 6
        // each turn up twice. Since answers run from 9 to 81, answer + 1, - 1, + 2 and + 10 always
        // qualify, so three wrong ones are always found and all four choices get filled.
        if (v > 0 && v < 100 && v != answer && std::find(wrong.begin(), wrong.end(), v) == wrong.end())
            wrong.push_back(v);
    }
    std::vector<int> all{answer};
    all.insert(all.end(), wrong.begin(), wrong.end());
    // Shuffles by swapping each place, from the last down, with a random one at or before it;
    // otherwise the right answer would always be on the first button.
    for (size_t i = all.size() - 1; i > 0; --i) std::swap(all[i], all[below(static_cast<uint32_t>(i + 1))]);
    std::copy(all.begin(), all.end(), q.choices.begin());
    return q;
}

// ---------------------------------------------------------------- showing
ParentalGate* ParentalGate::current() { return on_show; }

ParentalGate* ParentalGate::show(const std::string& what, Done passed, Done closed) {
    // With a gate already up the new request is dropped and neither of its callbacks runs.
    if (on_show) return nullptr;
    engine::Scene* scene = engine::director().screenScene();
    if (!scene) return nullptr;
    // Over the screen's own layer, so it goes (and squeezes) with it.
    engine::Node* host = scene;
    // Takes the last named child at z-order 0, or the scene itself when there is none.
    for (engine::Node* child : scene->children())
        if (child->localZOrder() == 0 && !child->name().empty()) host = child;
    auto* gate = new ParentalGate();
    if (!gate->init() || !gate->initGate(what, std::move(passed), std::move(closed))) {
        delete gate;
        return nullptr;
    }
    gate->autorelease();
    host->addChild(gate, kZOrder);
    on_show = gate;
    return gate;
}

bool ParentalGate::initGate(const std::string& what, Done passed, Done closed) {
    setName("parental_gate");
    what_ = what;
    passed_ = std::move(passed);
    closed_ = std::move(closed);
    // Must come before build, which draws the factors and the choices from question_.
    question_ = nextQuestion();
    build();

    // Every touch is the gate's, and the back key, which closes it and does nothing else.
    shell::takeEveryInput(
        this, [this](engine::Vec2 p) { return buttonAt(p) - 1; },
        [this](int k) {
            // The first callback passes buttonAt less one, so 0 to 3 are answers, 4 is the close
            // button and -1 a touch on none of them; choose counts from 1 again.
            if (k == 4) closeGate();
            else choose(k + 1);
        },
        [this] { closeGate(); });

    std::vector<int> choices(question_.choices.begin(), question_.choices.end());
    engine::observer().gameEvent("gate", {{"op", std::string("shown")},
                                          {"for", what_},
                                          {"question", question_.text()},
                                          {"choices", choices},
                                          {"answer", static_cast<double>(question_.answer())}});
    shell::playEffect(kPrompt);
    return true;
}

void ParentalGate::build() {
    engine::LayerColor* dim = engine::LayerColor::create(kDim);
    dim->setName("gate_dim");
    addChild(dim, 0);
    shell::addSprite(this, "gate_panel", "Gate_Panel.png", kPanelAt, 1);
    shell::addSprite(this, "gate_grownup", "Gate_GrownUp.png", kGrownUpAt, 2);

    engine::Node* question = engine::Node::create();
    question->setName("gate_question");
    addChild(question, 2);
    addGlyphs(question, std::to_string(question_.a) + "x" + std::to_string(question_.b) + "=?",
              {kPanelAt.x, kQuestionY}, kGlyphWidth, "gate_question_");

    for (int k = 1; k <= 4; ++k) {
        // Spreads the four buttons evenly about the panel's centre, at x = 248, 424, 600 and 776.
        float x = kPanelAt.x + kChoiceStep * (static_cast<float>(k) - 2.5f);
        engine::Sprite* button =
            shell::addSprite(this, "gate_choice_" + std::to_string(k), "Gate_Choice.png", {x, kChoicesY}, 2);
        engine::Size size = button->contentSize();
        // The digits are children of the button and placed in its own coordinates, 4 units above
        // its middle.
        addGlyphs(button, std::to_string(question_.choices[static_cast<size_t>(k - 1)]),
                  {size.width / 2, size.height / 2 + 4}, kAnswerGlyphWidth, "gate_digit_");
        buttons_[static_cast<size_t>(k - 1)] = button;
    }
    buttons_[4] = shell::addSprite(this, "gate_close", "Gate_Close.png", kCloseAt, 3);
}

// Gives 1 to 4 for the answers, 5 for the close button and 0 for none.
int ParentalGate::buttonAt(engine::Vec2 world) const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] && buttons_[i]->worldBoundingBox().containsPoint(world)) return static_cast<int>(i) + 1;
    return 0;
}

// ---------------------------------------------------------------- answers
void ParentalGate::choose(int k) {
    if (done_ || k < 1 || k > 4) return;
    // The choices hold no duplicates, so exactly one button passes.
    bool right = question_.choices[static_cast<size_t>(k - 1)] == question_.answer();
    finish(right ? "passed" : "failed", right);
}

void ParentalGate::closeGate() {
    if (!done_) finish("closed", false);
}

void ParentalGate::finish(const char* op, bool passed) {
    // Set first, so a further touch or back key can't end the same gate twice.
    done_ = true;
    engine::observer().gameEvent("gate", {{"op", std::string(op)}, {"for", what_}});
    // The callbacks outlive the layer: it goes before they run, so what
    // they show (the corner, a new gate) finds none up.
    Done then = passed ? std::move(passed_) : std::move(closed_);
    // Keeps the object alive through removeFromParent, which may drop the last other reference to
    // it.
    retain();
    if (on_show == this) on_show = nullptr;
    removeFromParent();
    release();
    if (then) then();
}

void ParentalGate::onExit() {
    // Covers a gate that leaves with its screen unanswered: no callback runs, but the next show
    // isn't blocked. The comparison protects a newer gate's entry.
    if (on_show == this) on_show = nullptr;
    Layer::onExit();
}

// ---------------------------------------------------------------- guarding
namespace shell {
void throughGate(const std::string& what, std::function<void()> call) {
    if (!familySettings().gate) {
        call();
        return;
    }
    // No closed callback is given, so after a wrong answer or a close the call is simply
    // discarded.
    ParentalGate::show(what, std::move(call));
}
}  // namespace shell
