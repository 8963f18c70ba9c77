/*
 * Holds the registered panel factory in a function-local static and calls it afresh for each
 * panel.
 */
#include "shell/LevelPanel.h"

namespace {

LevelPanelFactory& panelFactory() {
    static LevelPanelFactory factory;
    return factory;
}

}  // namespace

void setLevelPanelFactory(LevelPanelFactory factory) { panelFactory() = std::move(factory); }

LevelPanel* createLevelPanel() { return panelFactory() ? panelFactory()() : nullptr; }
