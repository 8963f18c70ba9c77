// Process-wide game state: plain variables shared by the screens, created with
// the process and never reset. Read and written on the game thread only.
#pragma once

namespace engine {
class KeyValueStore;
}
class LevelPanel;
class Baby_setting_panel;

extern bool Music;                              // sound switch of the settings panels; not stored
extern float scale_view;                        // banner scale reported by the host; 1.0 = not known yet
extern const char* AppActivityClassName;        // host activity class, JNI form (slashes)
extern int applovin_var;                        // variant taps since the last decoration advert
extern int LanguageID;                          // language last picked in the popup, 0-based
extern engine::KeyValueStore* set_language;     // the store, once a language was picked
extern int level_no;                            // level screen page: 0 or minus the page index
extern int setting_panel_open_mode;             // fan direction: 1 down, 2 up, 3 right, 4 left

// In-level settings panels, non-owning, valid while their level lives.
extern LevelPanel* setting_panel_Animal;
extern LevelPanel* setting_panel_BC;
extern LevelPanel* setting_panel_BD;
extern LevelPanel* setting_panel_BED;
extern LevelPanel* setting_panel_GC;
extern LevelPanel* setting_panel_HD;
extern LevelPanel* setting_panel_KC;

extern Baby_setting_panel* Mainscreen_setting;  // the main screen's panel, non-owning
