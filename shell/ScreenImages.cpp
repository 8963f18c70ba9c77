#include "shell/ScreenImages.h"

#include "engine/Texture.h"

namespace screen_images {

namespace {

// The in-level settings fan, folded as every level opens with it.
#define PANEL "Setting_Menu.png", "Setting_More.png", "Setting_Setting.png", "Setting_Share.png", \
              "Setting_Sound-On.png", "Setting_Sound-Off.png"

const std::vector<std::string> kLevelImages[kLevels + 1] = {
    {},
    {"Home_BG.jpg", "HomeView_Floor_1.png", "HomeView_Door_1.png", "HomeView_Home_1.png", "HomeView_Tree_1.png",
     "HomeView_Net_1.png", "HomeView_Banch_1.png", "HomeView_Leamp_1.png", "Home_ButtonFrem.png", "Touch_btn_1.png", "Touch_btn_2.png", "Touch_btn_3.png",
     "Touch_btn_4.png", "Touch_btn_6.png", "Touch_btn_7.png", "Touch_btn_8.png", PANEL},
    {"Bedroom_Bg.jpg", PANEL},
    {"Bathroom_Bg.jpg", PANEL},
    {"Kitchen_Cleaning_Bg.jpg", PANEL},
    {"Animal_bg.jpg", PANEL},
    {"Garden_bg.jpg", "Garden_bg_toy.png", "Garden_tuteli_banch.png", "Garden_Dustbin.png",
     "Garden_Dustbin_Up.png", "Dummy_hidden_part.png", "Down_Pointer.png", "Garden_toy_Sidepanel.png",
     "Garden_Broom_leaf.png", "Garden_Broom_dust.png", "Animal_water_clean_tool.png", "Animal_Water1.png",
     "Animal_Water2.png", "Garden_leaf_dust.png", "Garden_Dhul_dust.png", "Garden_into_Dustbin_dust_1.png",
     "Garden_into_Dustbin_dust_2.png", "Garden_into_Dustbin_dust_3.png", "Garden_into_Dustbin_dust_4.png",
     "Garden_into_Dustbin_dust_5.png", "Garden_tree.png", "Garden_flag_shadow.png", "Garden_flag_floor.png",
     "Garden_flag.png", "Garden_full_banch.png", PANEL},
};

#undef PANEL

}  // namespace

const std::vector<std::string>& menus() {
    // The title, one small image of the stored language, loads as the main
    // screen opens: reading the store here would be a store call of its own.
    static const std::vector<std::string> files = {
        "Main_screen_bg.jpg", "mainhome.png", "main_screen_character_1.png", "main_screen_character_2.png",
            "Main_scren_Play.png", "Multi_Button.png", "Setting_More.png", "Setting_Rate-Us.png",
            "Setting_Setting.png", "Setting_Share.png", "Setting_Sound-On.png", "Setting_Sound-Off.png",
            "Level_Screen_bg.jpg", "Setting_Home.png", "Level_1.png", "Level_2.png", "Level_3.png",
            "Level_4.png", "Level_5.png", "Level_6.png", "Next-Button.png", "Previous-Button.png"};
    return files;
}

const std::vector<std::string>& level(int i) { return kLevelImages[i >= 1 && i <= kLevels ? i : 0]; }

void prefetchMenus() { engine::TextureCache::instance().prefetch(menus()); }

void prefetchLevelCard(int i) {
    std::vector<std::string> files = level(i);
    const std::vector<std::string>& next = level(i < kLevels ? i + 1 : i - 1);
    files.insert(files.end(), next.begin(), next.end());
    engine::TextureCache::instance().prefetch(files);
}

}  // namespace screen_images
