// The game's application object: one per process, made by the native entry
// (or the desktop runner) and driven by the engine.
#pragma once

#include "engine/Application.h"

class Game_Application : public engine::Application {
public:
    Game_Application() = default;
    ~Game_Application() override;

    bool applicationDidFinishLaunching() override;   // display, stored keys, music, first scene
    void applicationDidEnterBackground() override;   // pauses the loop, music and effects
    void applicationWillEnterForeground() override;  // resumes them
    void initGLContextAttrs() override;              // RGBA 8888, depth 24, stencil 8
};
