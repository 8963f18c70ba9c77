// A level whose files are still on their way (the web page brings them
// while the menus play): it waits behind the loading picture with a progress
// bar, asks for its files first, and opens once they are in and the fade
// into the waiting screen is over. Without a files source nothing waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "platform/host/DesktopHost.h"
#include "shell/LevelWaiting.h"
#include "shell/Navigation.h"
#include "shell/ScreenFrame.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class Test_Level : public Screen<Test_Level> {
public:
    Test_Level() : Screen(kPlayScreen, "Test_Level") {}
};

class Test_LevelScreen : public Screen<Test_LevelScreen> {
public:
    Test_LevelScreen() : Screen(kLevelScreen, "Test_LevelScreen") {}
};

class FixedView : public engine::View {
public:
    engine::Size frameSize() const override { return {1024, 768}; }
};

class Waiting : public ::testing::Test {
protected:
    void SetUp() override {
        engine::director().reset();
        engine::director().setDesignResolution(1024, 768);
        engine::director().setView(&view);
        engine::director().dispatcher().setEnabled(true);
        host = std::make_unique<platform::DesktopHost>(platform::DesktopHost::Mode::Full,
                                                       [] { return engine::director().gameTime(); }, 1.0f, 0.0);
        engine::setHost(host.get());
        engine::setAudio(&audio);
        sink = engine::addLogSink(
            [this](engine::LogPriority, const std::string&, const std::string& l) { lines.push_back(l); });
        setLevelFactory(6, [] { return Test_Level::createScene(); });
        setLevelScreenFactory([] { return Test_LevelScreen::createScene(); });
    }
    void TearDown() override {
        setLevelFilesSource({});
        setLevelFactory(6, nullptr);
        setLevelScreenFactory(nullptr);
        engine::director().reset();
        engine::director().setView(nullptr);
        engine::setHost(nullptr);
        engine::setAudio(nullptr);
        engine::removeLogSink(sink);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::director().update(kFrame);
    }
    static std::string shown() { return engine::director().screenScene()->screenName(); }
    static Level_Waiting* waiting() {
        engine::Scene* s = engine::director().screenScene();
        return dynamic_cast<Level_Waiting*>(s->childByName("Level_Waiting"));
    }
    // A files source whose progress the test sets, remembering what is asked for.
    void source() {
        setLevelFilesSource({[this](int level) { return level == 6 ? progress : 1.0f; },
                             [this](int level) { wanted.push_back(level); }});
    }

    FixedView view;
    std::unique_ptr<platform::DesktopHost> host;
    engine::RecordingAudio audio;
    int sink = 0;
    std::vector<std::string> lines;
    float progress = 0;
    std::vector<int> wanted;
};

}  // namespace

TEST_F(Waiting, ALevelOpenedBeforeItsFilesWaitsWithABarThenOpensOnceTheyAreInAndTheFadeIsOver) {
    source();
    progress = 0.25f;
    engine::director().runWithScene(Test_LevelScreen::createScene());
    frames(1);
    engine::director().replaceScene(enterLevelScene(6), engine::Transition::Fade);
    frames(1);
    EXPECT_EQ(wanted, std::vector<int>{6});
    EXPECT_NE(std::find(lines.begin(), lines.end(), "level 6 waits for its files"), lines.end());
    ASSERT_EQ(shown(), "Level_Waiting");
    Level_Waiting* w = waiting();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->loading_background->image(), "Loading_Background.jpg");
    EXPECT_FLOAT_EQ(w->progress_fill->scaleX(), 0.25f);

    // The bar follows the files; all in while the fade still runs, the level
    // comes after it.
    frames(19);
    progress = 0.6f;
    frames(1);
    EXPECT_FLOAT_EQ(w->progress_fill->scaleX(), 0.6f);
    progress = 1;
    frames(1);
    EXPECT_EQ(shown(), "Level_Waiting");
    EXPECT_FLOAT_EQ(w->progress_fill->scaleX(), 1.0f);
    frames(45);
    EXPECT_EQ(shown(), "Test_Level");
    frames(70);
    EXPECT_FALSE(engine::director().inTransition());
    EXPECT_EQ(engine::director().runningScene()->screenName(), "Test_Level");
    EXPECT_EQ(wanted, std::vector<int>{6});
}

TEST_F(Waiting, WithItsFilesInTheLevelOpensAtOnceAndTheBackKeyLeavesTheWait) {
    // No source, and a source that has everything: the level itself.
    for (bool with_source : {false, true}) {
        if (with_source) source();
        progress = 1;
        engine::Scene* s = enterLevelScene(6);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->screenName(), "Test_Level") << with_source;
    }
    EXPECT_TRUE(wanted.empty());
    EXPECT_EQ(enterLevelScene(5), nullptr);   // nothing registered there

    // Still waiting: the back key goes to the level screen.
    progress = 0;
    engine::director().runWithScene(enterLevelScene(6));
    frames(2);
    ASSERT_EQ(shown(), "Level_Waiting");
    engine::director().dispatcher().dispatchKey(engine::KeyCode::Back, true);
    engine::director().dispatcher().dispatchKey(engine::KeyCode::Back, false);
    frames(1);
    EXPECT_EQ(shown(), "Test_LevelScreen");
}
