/*
 * Keeps the lists of image files the menus and the levels open with, and hands them to the texture
 * cache ahead of use. level and menus only look lists up and return references to lasting data;
 * the two prefetch functions pass those lists on. prefetchMenus sends the menu list as it is,
 * while prefetchLevelCard joins a level's list with a neighbour's, so that moving on by one card
 * finds its images already requested. The names are plain strings that have to match the ones the
 * screens load; a file missing from a list is simply not requested early.
 */
#include "shell/ScreenImages.h"

#include "engine/Texture.h"

namespace screen_images {

namespace {

// The in-level settings fan, folded as every level opens with it.
#define PANEL "Setting_Menu.png", "Setting_More.png", "Setting_Setting.png", "Setting_Share.png", \
              "Setting_Sound-On.png", "Setting_Sound-Off.png"

// Indexed by level number, so entry 0 is an empty list, which level also returns for numbers out
// of range. A new level needs its row at its own index: with kLevels raised and no row added, the
// last entry would silently be empty. PANEL pastes its six names at the end of each row, both
// sound icons included, so either sound state is covered. Some files stand in several rows, such
// as "Down_Pointer.png" in 2, 4, 5 and 6, and a rename must reach each of them. Row 1 holds only
// look 1 of the items; later looks that lookTap names, such as "HomeView_Floor_2.png", are not
// listed.
const std::vector<std::string> kLevelImages[kLevels + 1] = {
    {},
    {"Home_BG.jpg", "HomeView_Floor_1.png", "HomeView_Door_1.png", "HomeView_Home_1.png",
     "HomeView_Tree_1.png", "HomeView_Net_1.png", "HomeView_Banch_1.png", "HomeView_Leamp_1.png",
     "Home_ButtonFrem.png", "Touch_btn_1.png", "Touch_btn_2.png", "Touch_btn_3.png", "Touch_btn_4.png",
     "Touch_btn_6.png", "Touch_btn_7.png", "Touch_btn_8.png", PANEL},
    {"Bedroom_Bg.jpg", "Bedroom_Big_cabort.png", "Bedroom_Big_cabort_closedoor.png",
     "Bedroom_Big_cabort_opendoor.png", "Bedroom_ariso.png", "Bedroom_ariso_crake.png", "Bedroom_bed.png",
     "Bedroom_bed_cloth.png", "Bedroom_bed_dust.png", "Bedroom_bedchadar.png", "Bedroom_beddrower.png",
     "Bedroom_beddrower_lemp.png", "Bedroom_bedsheet1.png", "Bedroom_bedsheet_btn.png",
     "Bedroom_big_cabort_side_dust.png", "Bedroom_big_cabort_up_dust.png", "Bedroom_book1.png",
     "Bedroom_book1_shadow.png", "Bedroom_book2.png", "Bedroom_book2_shadow.png", "Bedroom_brush.png",
     "Bedroom_brush2.png", "Bedroom_cabort_cloth_shadow.png", "Bedroom_clener.png",
     "Bedroom_cloth_hanger.png", "Bedroom_cloth_hanger_pipe.png", "Bedroom_floor_dust.png",
     "Bedroom_floor_galicho.png", "Bedroom_osiku1.png", "Bedroom_osiku_btn.png", "Bedroom_photofrem.png",
     "Bedroom_potu.png", "Bedroom_set_item1.png", "Bedroom_set_item1_shadow.png", "Bedroom_set_item2.png",
     "Bedroom_set_item2_shadow.png", "Bedroom_set_item3.png", "Bedroom_set_item3_shadow.png",
     "Bedroom_set_item4.png", "Bedroom_set_item4_shadow.png", "Bedroom_small_cabort.png",
     "Bedroom_small_cabort_closedoor.png", "Bedroom_small_cabort_opendoor.png", "Bedroom_toolpanel.png",
     "Bedroom_use_galicho.png", "Bedroom_use_glass_crack.png", "Bedroom_vacumcleaner.png",
     "Bedroom_vacumcleaner_use.png", "Bedroom_wall_dust.png", "Bedroom_water_dust1.png",
     "Bedroom_water_dust2.png", "Down_Pointer.png", "Dummy_hidden_part.png", PANEL},
    {"Bathroom_Bg.jpg", "Bathroom_ariso.png", "Bathroom_ariso_dust1.png", "Bathroom_ariso_dust2.png",
     "Bathroom_bath_area.png", "Bathroom_bath_area_cleaner.png", "Bathroom_bath_area_dust.png",
     "Bathroom_bath_area_kit.png", "Bathroom_bath_tub.png", "Bathroom_bath_tub_dust.png",
     "Bathroom_bath_tub_kit.png", "Bathroom_cammot.png", "Bathroom_cammot_dust.png",
     "Bathroom_cammot_water_dust.png", "Bathroom_dustbin.png", "Bathroom_dustbin_upper.png",
     "Bathroom_galicho.png", "Bathroom_galicho_dust.png", "Bathroom_hand_pointer.png", "Bathroom_kabort.png",
     "Bathroom_kachro1.png", "Bathroom_kachro2.png", "Bathroom_kachro3.png", "Bathroom_kachro4.png",
     "Bathroom_sidepanel.png", "Bathroom_spider_dust1.png", "Bathroom_spider_dust2.png",
     "Bathroom_spider_dust_tool.png", "Bathroom_wall_cleaner.png", "Bathroom_wall_dust1.png",
     "Bathroom_wall_dust2.png", "Bathroom_washbasian.png", "Bathroom_washbasian_nepkin_stand.png",
     "Bathroom_washbasian_water_dust.png", "Bathroom_water_cleaner.png", "Bathroom_water_dust1.png",
     "Bathroom_water_dust2.png", "Bedroom_vacumcleaner_use.png", "Dummy_hidden_part.png",
     "bathroom_hand_pointer_ariso.png", "bathroom_hand_pointer_bath_tub.png",
     "bathroom_hand_pointer_toilate.png", "bathroom_hand_pointer_washbasian.png", PANEL},
    {"Kitchen_Cleaning_Bg.jpg", "Bathroom_sidepanel.png", "Down_Pointer.png", "Kitchen_box_bubble1.png",
     "Kitchen_box_bubble2.png", "Kitchen_box_bubble3.png", "Kitchen_box_bubble4.png", "Kitchen_box_dust1.png",
     "Kitchen_box_dust3.png", "Kitchen_box_dust4.png", "Kitchen_down_side_box_bubble1.png",
     "Kitchen_down_side_box_bubble2.png", "Kitchen_down_side_box_dust1.png",
     "Kitchen_down_side_box_dust2.png", "Kitchen_floor_dust1.png", "Kitchen_floor_dust2.png",
     "Kitchen_tool1.png", "Kitchen_tool2.png", "Kitchen_tool3.png", "Kitchen_tool4.png",
     "Kitchen_tool5_down.png", "Kitchen_tool5_up.png", "Kitchen_up_side_box_bubble1.png",
     "Kitchen_up_side_box_bubble2.png", "Kitchen_up_side_box_dust1.png", "Kitchen_up_side_box_dust2.png",
     "Kitchen_wall_bubble1.png", "Kitchen_wall_bubble2.png", "Kitchen_wall_dust1.png",
     "Kitchen_wall_dust2.png", "Kitchen_water_dust1.png", "Kitchen_water_dust2.png",
     "Kitchen_water_foan_dust1.png", "Kitchen_water_foan_dust2.png", PANEL},
    {"Animal_bg.jpg", "Animal_Fruit_Box.png", "Animal_Fruit_Box_Shadow.png", "Animal_Fruit_Box_Upper.png",
     "Animal_Gadab.png", "Animal_Pipe_Water_1.png", "Animal_Pooh_Clen_tool.png", "Animal_SidePanel.png",
     "Animal_Water_Pipe.png", "Animal_Water_Pipe_Shadow.png", "Animal_Window1.png", "Animal_Window2.png",
     "Animal_broom_clean_tool.png", "Animal_dust1.png", "Animal_dust2.png", "Animal_dust3.png",
     "Animal_dust4.png", "Animal_dust_tool.png", "Animal_dustbin.png", "Animal_dustbin_Upper.png",
     "Animal_gadab_shadow.png", "Animal_grash1.png", "Animal_grash2.png", "Animal_grash3.png",
     "Animal_green_dust_tool.png", "Animal_jada_1.png", "Animal_jada_2.png", "Animal_jada_3.png",
     "Animal_jada_4.png", "Animal_jada_clean_tool.png", "Animal_nest.png", "Animal_nest_stand.png",
     "Animal_pooh1.png", "Animal_pooh2.png", "Animal_stand.png", "Animal_table1.png",
     "Animal_tub_Water_1.png", "Animal_upperstand.png", "Animal_water_tub.png", "Animal_water_tub_upper.png",
     "Animal_Water1.png", "Animal_Water2.png", "Animal_water_clean_tool.png", "Down_Pointer.png",
     "Dummy_hidden_part.png", PANEL},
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

// One list serves both the main screen and the level screen, with all six level cards, so a single
// prefetch covers the two. It is built on the first call and kept for the rest of the run, which
// keeps the returned reference valid.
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

// With six levels, 1 to 6 give their own rows, while 0, -3 or 7 give the empty entry 0, so callers
// may pass a neighbour's number without checking it. The table is filled during static
// initialisation, so this must not be called from another file's static initialiser, which may run
// earlier.
const std::vector<std::string>& level(int i) { return kLevelImages[i >= 1 && i <= kLevels ? i : 0]; }

void prefetchMenus() { engine::TextureCache::instance().prefetch(menus()); }

// Meant for the card of level i: that level's images come first in the list, followed by those of
// one neighbour.
void prefetchLevelCard(int i) {
    // A copy, because level returns a reference to the shared constant table and the neighbour's
    // names are appended below.
    std::vector<std::string> files = level(i);
    // The neighbour is the next level, or the previous one when i is the last. With six levels,
    // card 2 asks for 2 and 3, and card 6 for 6 and 5. For i = 0 the first list is empty and only
    // level 1 is requested.
    const std::vector<std::string>& next = level(i < kLevels ? i + 1 : i - 1);
    // Names are not filtered for repeats: the six panel images occur in both rows and so stand in
    // the joined list twice, as does any other file the two levels share.
    files.insert(files.end(), next.begin(), next.end());
    engine::TextureCache::instance().prefetch(files);
}

}  // namespace screen_images
