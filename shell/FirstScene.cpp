/*
 * Keeps the two factories that start-up code registers for the launch handler. Each sits in a
 * function-local static, made on first use, so a setter can run during static initialisation of
 * another source file.
 */
#include "shell/FirstScene.h"

#include "engine/Director.h"
#include "engine/Layer.h"

namespace {

SceneFactory& firstScene() {
    static SceneFactory f;
    return f;
}

ViewFactory& viewFactory() {
    static ViewFactory f;
    return f;
}

// A view with no window behind it, for runs where nobody made one.
class FixedView : public engine::View {
public:
    explicit FixedView(std::string title) : title_(std::move(title)) {}
    engine::Size frameSize() const override { return {1024, 768}; }
    const std::string& title() const { return title_; }

private:
    std::string title_;
};

}  // namespace

void setFirstSceneFactory(SceneFactory factory) { firstScene() = std::move(factory); }

bool hasFirstSceneFactory() { return static_cast<bool>(firstScene()); }

// A factory that returns null looks the same here as none at all.
engine::Scene* createFirstScene() { return firstScene() ? firstScene()() : nullptr; }

void setViewFactory(ViewFactory factory) { viewFactory() = std::move(factory); }

engine::View* createView(const std::string& title) {
    if (viewFactory()) return viewFactory()(title);
    // Built once, by the first call that finds no factory; a title passed later changes nothing.
    static FixedView fixed(title);
    return &fixed;
}
