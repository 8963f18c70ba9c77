// What a play screen knows of its settings fan. The fan itself lives with
// the menus; a play screen makes one through the factory the app registers,
// and presses its settings button or silences it through this face.
#pragma once

#include <functional>

#include "shell/ScreenFrame.h"

class LevelPanel : public ScreenFrame {
public:
    // Exactly as a press of the settings button: opens or folds the fan.
    virtual void pressSettings() = 0;
    // While false no button of the panel takes a press.
    virtual void setPressable(bool pressable) = 0;

protected:
    using ScreenFrame::ScreenFrame;
};

using LevelPanelFactory = std::function<LevelPanel*()>;
void setLevelPanelFactory(LevelPanelFactory factory);
// A new panel, not yet added anywhere; null when none is registered or it failed.
LevelPanel* createLevelPanel();
