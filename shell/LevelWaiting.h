// Where a level waits for its files: on the web the asset files of each
// level come in the background while the menus play, and a level opened
// before its files are in shows the loading picture with a progress bar
// until they are, then the level itself. Elsewhere every file is there from
// the start and the level opens at once.
#pragma once

#include "shell/ScreenFrame.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

class Level_Waiting : public Screen<Level_Waiting> {
public:
    static const FrameKind kWaitingScreen;

    Level_Waiting() : Screen(kWaitingScreen, "Level_Waiting") {}

    // A new waiting screen for level k (1..6), wrapped in a scene.
    static engine::Scene* createScene(int level);

    engine::Sprite* loading_background = nullptr;   // "Loading_Background.jpg"
    engine::Sprite* loading_animation = nullptr;    // "Loading-1.png" ... "Loading-4.png"
    engine::LayerColor* progress_track = nullptr;   // the empty bar
    engine::LayerColor* progress_fill = nullptr;    // its filled part, scaled 0..1 from the left
    int level = 0;

    // Every frame: moves the bar, and opens the level once its files are in.
    void check_files(float dt);

protected:
    bool initScreen() override;
    void backAction() override;   // back to the level screen
};
