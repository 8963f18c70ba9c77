// The first screen of every launch: a full-screen picture and a small
// four-frame animation that grows in, then the main screen after ten seconds.
#pragma once

#include "shell/ScreenFrame.h"

namespace engine {
class Sprite;
}  // namespace engine

class Loading_Screen : public Screen<Loading_Screen> {
public:
    Loading_Screen() : Screen(kLoadingScreen, "Loading_Screen") {}

    engine::Sprite* loading_background = nullptr;   // "Loading_Background.jpg"
    engine::Sprite* loading_animation = nullptr;    // "Loading-1.png" ... "Loading-4.png"

    void Replace_scene(float dt);                   // to the main screen with the 1 s fade

    bool waiting_for_menus = false;                 // the web: the menus' files are not all in yet

protected:
    bool initScreen() override;
    void backAction() override;                     // the host's exit dialog
};
