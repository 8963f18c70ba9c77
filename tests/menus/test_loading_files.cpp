// The loading screen where the menus' files come after the first frame (the
// web page): past its ten seconds it keeps the picture up until they are
// in, then fades to the main screen as ever. Without a files source it
// hands over at ten seconds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "menus/Loading_Screen.h"
#include "platform/host/DesktopHost.h"
#include "shell/Navigation.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class FixedView : public engine::View {
public:
    engine::Size frameSize() const override { return {1024, 768}; }
};

}  // namespace

TEST(LoadingScreen, WaitsPastItsTenSecondsForTheMenusFilesThenFadesToTheMainScreen) {
    FixedView view;
    engine::RecordingAudio audio;
    platform::DesktopHost host(platform::DesktopHost::Mode::Full, [] { return engine::director().gameTime(); }, 1.0f,
                               0.0);
    const char* src = std::getenv("VELMORA_SOURCE_DIR");
    engine::setResourceRoot(std::string(src ? src : ".") + "/resources");
    std::vector<std::string> lines;
    int sink = engine::addLogSink(
        [&](engine::LogPriority, const std::string&, const std::string& l) { lines.push_back(l); });
    auto waits = [&] {
        size_t n = 0;
        for (const auto& l : lines) n += l == "the menus wait for their files";
        return n;
    };

    struct Case {
        bool source;
        double arrive;          // seconds after launch the menus' files are in
        double main_screen;     // when the main screen is asked for
    };
    for (const Case c : {Case{false, 0, 10}, Case{true, 4, 10}, Case{true, 13.5, 13.5}}) {
        engine::director().reset();
        engine::director().setDesignResolution(1024, 768);
        engine::director().setView(&view);
        engine::setHost(&host);
        engine::setAudio(&audio);
        lines.clear();
        if (c.source)
            setLevelFilesSource({[&](int level) {
                                     return level == 0 && engine::director().gameTime() < c.arrive ? 0.5f : 1.0f;
                                 },
                                 nullptr});
        engine::director().runWithScene(Loading_Screen::createScene());
        double asked = -1;
        for (int i = 0; i < 16 * 60 && asked < 0; ++i) {
            engine::director().update(kFrame);
            if (engine::director().screenScene()->screenName() == "MainScreen") asked = engine::director().gameTime();
        }
        EXPECT_NEAR(asked, c.main_screen, 3 * kFrame) << "files in at " << c.arrive;
        EXPECT_EQ(waits(), c.arrive > 10 ? 1u : 0u) << "files in at " << c.arrive;
        setLevelFilesSource({});
    }

    engine::director().reset();
    engine::director().setView(nullptr);
    engine::setHost(nullptr);
    engine::setAudio(nullptr);
    engine::removeLogSink(sink);
    engine::setResourceRoot("resources");
}
