"""Screens composed from the design positions, for review and for the level
cards. Each function returns the placements of one screen in one state."""
import os

from .compose import S, render

TIP = "#ff2050"      # hidden hit areas drawn as dashed boxes in review pictures
TARGET = "#2060ff"


def panel_fan(x, y, dx, dy, open_=False, home="Setting_Menu.png"):
    names = ["Setting_Setting.png", home, "Setting_Sound-On.png", "Setting_More.png", "Setting_Share.png"]
    out = []
    for k in range(5, 0, -1):
        off = (k - 1) * 140 if open_ else 0
        out.append(S(names[k - 1], x + dx * off, y + dy * off))
    return out


def main_screen(lang=3):
    return [
        S("Main_screen_bg.jpg", 512, 384),
        S("mainhome.png", 505, 387, 0.8),
        S("main_screen_character_1.png", 150, 384),
        S("Language_title_%d.png" % lang, 790, 624, 0.9),
        S("Multi_Button.png", 920.54, 240),
        S("Main_scren_Play.png", 515, 220),
    ] + panel_fan(920, 80, -1, 0, open_=True, home="Setting_Rate-Us.png")


def language_popup():
    grid = {0: (310, 650), 1: (510, 650), 2: (710, 650), 3: (310, 510), 4: (510, 510), 5: (710, 510),
            6: (310, 340), 7: (510, 340), 8: (710, 340), 9: (310, 180), 10: (510, 180)}
    out = main_screen() + [S("black_bg.png", 512, 384), S("popup.png", 512, 384), S("PopUp_Close.png", 815, 725)]
    for i, (x, y) in grid.items():
        out.append(S("Language_%d.png" % (i + 1), x, y, 0.6))
    return out


def loading():
    return [S("Loading_Background.jpg", 512, 384), S("Loading-2.png", 512, 112.5)]


def level_screen(page=1):
    return [
        S("Level_Screen_bg.jpg", 512, 384),
        S("Level_%d.png" % page, 495, 362),
        S("Next-Button.png", 800, 90),
        S("Previous-Button.png", 150, 90, opacity=150 if page == 1 else 255),
        S("Setting_Home.png", 81, 698),
    ]


HOME_ITEMS = [("HomeView_Floor_%d.png", 512, 157, 1.0, 1.2), ("HomeView_Door_%d.png", 298, 504, 1, 1),
              ("HomeView_Home_%d.png", 735, 497, 1, 1), ("HomeView_Tree_%d.png", 540, 418, 1, 1),
              ("HomeView_Net_%d.png", 511, 275, 1, 1), ("HomeView_Banch_%d.png", 436, 217, 1, 1),
              ("HomeView_Leamp_%d.png", 850, 350, 1, 1)]


def house_front(look=1):
    looks = look if isinstance(look, (list, tuple)) else [look] * 7
    out = [S("Home_BG.jpg", 512, 384)]
    for (pat, x, y, sx, sy), k in zip(HOME_ITEMS, looks):
        out.append(S(pat % k, x, y, sx, sy))
    out.append(S("Home_ButtonFrem.png", 512, 384))
    for k, x, y in ((1, 48, 48), (2, 139, 42), (3, 123, 121), (4, 44, 137), (6, 887, 42), (7, 907, 121),
                    (8, 986, 137)):
        out.append(S("Touch_btn_%d.png" % k, x, y, box="#00a0ff"))
    out += panel_fan(950, 710, -1, 0)
    return out


SCREENS = {
    "loading": loading,
    "main": main_screen,
    "main_russian": lambda: main_screen(10),
    "language_popup": language_popup,
    "level_1": lambda: level_screen(1),
    "house_front_1": lambda: house_front(1),
    "house_front_mixed": lambda: house_front([2, 3, 4, 5, 1, 2, 3]),
    "house_front_5": lambda: house_front(5),
}


def extend(more):
    SCREENS.update(more)


def write_all(out_dir, only=None):
    os.makedirs(out_dir, exist_ok=True)
    paths = []
    for name, fn in SCREENS.items():
        if only and not any(name.startswith(o) for o in only):
            continue
        im = render(fn(), show_boxes=True)
        p = os.path.join(out_dir, "screen_%s.png" % name)
        im.save(p)
        paths.append(p)
    return paths


def bedroom(state="start"):
    """state: 'start' (as created), 'open' (both doors open, outlines shown),
    'tools' (everything tidied, the tool panel up), 'done' (repaired, buttons grown)."""
    opened = state == "open"
    tidy = state in ("tools", "done")
    done = state == "done"
    out = [S("Bedroom_Bg.jpg", 512, 384), S("Bedroom_Big_cabort.png", 484, 469),
           S("Bedroom_cloth_hanger.png", 548, 583), S("Bedroom_cloth_hanger_pipe.png", 512, 596),
           S("Bedroom_Big_cabort_closedoor.png", 517, 460, hidden=opened, box=TARGET),
           S("Bedroom_Big_cabort_opendoor.png", 568, 444, hidden=not opened, box=TARGET if opened else None),
           S("Bedroom_small_cabort.png", 147, 344),
           S("Bedroom_book1_shadow.png", 175, 292, hidden=not opened),
           S("Bedroom_book2_shadow.png", 167, 376, hidden=not opened),
           S("Bedroom_small_cabort_closedoor.png", 177, 345, hidden=opened, box=TARGET),
           S("Bedroom_small_cabort_opendoor.png", 212, 332, hidden=not opened, box=TARGET if opened else None),
           S("Bedroom_bed.png", 648, 310), S("Bedroom_bedsheet%d.png" % (2 if done else 1), 641, 267),
           S("Bedroom_osiku%d.png" % (3 if done else 1), 764, 348), S("Bedroom_bedchadar.png", 607, 288)]
    dirt_op = 0 if done else 255
    out += [S("Bedroom_bed_dust.png", 564, 305, opacity=dirt_op),
            S("Bedroom_beddrower.png", 946, 245), S("Bedroom_beddrower_lemp.png", 952, 353),
            S("Bedroom_floor_galicho.png", 299, 108, sx=0 if done else 1, hidden=done),
            S("Bedroom_photofrem.png", 930, 521), S("Bedroom_ariso.png", 107, 567),
            S("Bedroom_ariso_crake.png", 107, 567, hidden=done),
            S("Bedroom_floor_dust.png", 858, 139, opacity=dirt_op),
            S("Bedroom_water_dust1.png", 306, 209, opacity=dirt_op),
            S("Bedroom_water_dust2.png", 966, 83, opacity=dirt_op),
            S("Bedroom_wall_dust.png", 941, 697, opacity=dirt_op),
            S("Bedroom_big_cabort_side_dust.png", 384, 513, opacity=dirt_op),
            S("Bedroom_big_cabort_up_dust.png", 475, 641, opacity=dirt_op)]
    if tidy:
        out += [S("Bedroom_book1.png", 175, 292), S("Bedroom_book2.png", 167, 376)]
    else:
        out += [S("Bedroom_book1.png", 520, 305, box=TARGET), S("Bedroom_book2.png", 491, 119, box=TARGET)]
    out.append(S("Bedroom_cabort_cloth_shadow.png", 546, 489, hidden=not opened))
    if tidy:
        out.append(S("Bedroom_cabort_cloth.png", 546, 489))
    else:
        out.append(S("Bedroom_bed_cloth.png", 740, 350, box=TARGET))
    shadows = {1: (114, 474), 2: (56, 466), 4: (187, 478), 3: (230, 466)}
    homes = {1: (680, 82), 2: (910, 315), 3: (640, 290), 4: (872, 86)}
    for k in (1, 2, 4, 3):
        out.append(S("Bedroom_set_item%d_shadow.png" % k, *shadows[k], hidden=not opened))
    for k in (1, 2, 3, 4):
        pos = shadows[k] if tidy else homes[k]
        out.append(S("Bedroom_set_item%d.png" % k, *pos, box=None if tidy else TARGET))
    for p in out:
        # the level adds everything at z 2; once the doors close, what is inside goes to z 1
        p["z"] = 1 if tidy and p["name"] in ("Bedroom_book1.png", "Bedroom_book2.png", "Bedroom_cabort_cloth.png",
                                            "Bedroom_cloth_hanger.png", "Bedroom_cloth_hanger_pipe.png") else 2
    if tidy and not done:
        py = 75
        out += [S("Bedroom_toolpanel.png", 512, py), S("Bedroom_vacumcleaner.png", 250, py, box=TARGET),
                S("Bedroom_potu.png", 385, py, box=TARGET), S("Bedroom_clener.png", 548, py, box=TARGET),
                S("Bedroom_brush.png", 696, py, box=TARGET), S("Bedroom_brush2.png", 821, 78, box=TARGET)]
        # the vacuum in hand over the floor dust, with its tip
        out += [S("Bedroom_vacumcleaner_use.png", 778, 369), S("Dummy_hidden_part.png", 858, 139, box=TIP)]
    out.append(S("Bedroom_use_glass%s.png" % ("" if done else "_crack"), 773, 684, box=TARGET))
    out.append(S("Bedroom_use_galicho.png", 311, 110, sx=1 if done else 0))
    out.append(S("Bedroom_bedsheet_btn.png", 60, 560, sx=1 if done else 0, box=TARGET if done else None))
    out.append(S("Bedroom_osiku_btn.png", 60, 360, sx=1 if done else 0, box=TARGET if done else None))
    if state == "start":
        out.append(S("Down_Pointer.png", 212, 332 + 50))
    for p in out:
        p["z"] = p.get("z") or 2
    out += [dict(p, z=100) for p in panel_fan(70, 710, 1, 0, open_=done)]
    return out


SCREENS.update({
    "bedroom_start": lambda: bedroom("start"),
    "bedroom_open": lambda: bedroom("open"),
    "bedroom_tools": lambda: bedroom("tools"),
    "bedroom_done": lambda: bedroom("done"),
})


def bathroom(state="start"):
    """'start': rubbish out, bin up; 'tools': the side panel with the web brush,
    the rubbish gone; 'fixtures': room clean, the four fixture pointers."""
    clean = state == "fixtures"
    d = 0 if clean else 255
    out = [S("Bathroom_Bg.jpg", 512, 384), S("Bathroom_bath_area_kit.png", 286, 439),
           S("Bathroom_bath_area.png", 310, 356), S("Bathroom_bath_area_dust.png", 277, 379, opacity=d),
           S("Bathroom_ariso.png", 554, 448, box=TARGET if clean else None),
           S("Bathroom_ariso_dust2.png", 553, 461), S("Bathroom_ariso_dust1.png", 545, 439),
           S("Bathroom_washbasian.png", 566, 338, box=TARGET if clean else None),
           S("Bathroom_washbasian_water_dust.png", 557, 356),
           S("Bathroom_washbasian_nepkin_stand.png", 652, 355), S("Bathroom_kabort.png", 772, 431),
           S("Bathroom_bath_tub.png", 878, 174, box=TARGET if clean else None),
           S("Bathroom_bath_tub_kit.png", 938, 258), S("Bathroom_bath_tub_dust.png", 875, 185),
           S("Bathroom_cammot.png", 135, 221, box=TARGET if clean else None),
           S("Bathroom_cammot_dust.png", 129, 202), S("Bathroom_cammot_water_dust.png", 176, 196),
           S("Bathroom_galicho.png", 547, 115, hidden=clean),
           S("Bathroom_galicho_dust.png", 546, 120, opacity=d),
           S("Bathroom_water_dust1.png", 566, 215, opacity=d), S("Bathroom_water_dust2.png", 724, 80, opacity=d)]
    if state == "start":
        out += [S("Bathroom_dustbin.png", 356, 212), S("Dummy_hidden_part.png", 374, 240, box=TIP)]
        for name, x, y in (("Bathroom_kachro1.png", 493, 145), ("Bathroom_kachro2.png", 574, 200),
                           ("Bathroom_kachro3.png", 700, 160), ("Bathroom_kachro4.png", 713, 86),
                           ("Bathroom_kachro4.png", 562, 69)):
            out.append(S(name, x, y, box=TARGET))
        out.append(S("Bathroom_dustbin_upper.png", 356, 212))
    out += [S("Bathroom_spider_dust1.png", 325, 690, opacity=d), S("Bathroom_spider_dust2.png", 738, 683, opacity=d),
            S("Bathroom_wall_dust1.png", 101, 585, opacity=d), S("Bathroom_wall_dust2.png", 925, 577, opacity=d)]
    if state == "tools":
        out += [S("Bathroom_sidepanel.png", 933, 383), S("Bathroom_spider_dust_tool.png", 933, 383, box=TARGET),
                S("Dummy_hidden_part.png", 933, 383 + 170, box=TIP),
                S("Bathroom_water_cleaner.png", 640, 300, z=0), S("Dummy_hidden_part.png", 640, 150, box=TIP),
                S("Bedroom_vacumcleaner_use.png", 420, 230, 0.4, z=2), S("Dummy_hidden_part.png", 420, 130, box=TIP, z=2),
                S("Bathroom_wall_cleaner.png", 110, 465, z=2), S("Dummy_hidden_part.png", 100, 585, box=TIP, z=2),
                S("Bathroom_bath_area_cleaner.png", 277, 379, z=2, box=TIP),
                S("Bathroom_hand_pointer.png", 325, 690 - 50, z=2)]
    if clean:
        out += [S("bathroom_hand_pointer_ariso.png", 554 + 140, 448, z=2),
                S("bathroom_hand_pointer_bath_tub.png", 878, 174 + 140, z=2),
                S("bathroom_hand_pointer_toilate.png", 135 + 140, 221, z=2),
                S("bathroom_hand_pointer_washbasian.png", 566 + 140, 338, z=2)]
    out += [dict(p, z=100) for p in panel_fan(60, 710, 0, -1, open_=state == "fixtures")]
    return out


def _under(base):
    # the room under a close-up: drawn, but its hit boxes are not the point here
    return [dict(p, box=None) for p in base]


def mirror_view(done=False):
    return _under(bathroom("fixtures")) + [dict(p, z=3) for p in [
        S("Bathroom_ariso_view_bg.jpg", 512, 384), S("Bathroom_ariso_view_ariso.png", 512, 384),
        S("Bathroom_ariso_view_dust1.png", 512, 384), S("Bathroom_ariso_view_dust2.png", 510, 416),
        S("Bathroom_ariso_view_panel.png", 950, 384), S("Bathroom_ariso_view_panel_towel.png", 950, 384, box=TARGET),
        S("Bathroom_ariso_view_use_towel.png", 600, 300, box=TIP)]]


def basin_view(step=1):
    sc = 1 if step >= 2 else 0
    out = [S("Bathroom_washbasian_view_bg.jpg", 512, 384), S("Bathroom_washbasian_view_washbasian.png", 512, 384),
           S("Bathroom_washbasian_view_dust1.png", 449, 491), S("Bathroom_washbasian_view_dust2.png", 445, 391),
           S("Bathroom_washbasian_view_liquid1.png", 449, 491, sc), S("Bathroom_washbasian_view_liquid2.png", 445, 391, sc),
           S("Bathroom_washbasian_view_bubble.png", 455, 446, opacity=200 if step >= 3 else 0),
           S("Bathroom_ariso_view_panel.png", 950, 384, 1, 1.2),
           S("Bathroom_washbasian_view_tool1.png", 950, 505, box=TARGET),
           S("Bathroom_washbasian_view_tool2.png", 950, 378, box=TARGET),
           S("Bathroom_washbasian_view_tool3.png", 950, 260, box=TARGET)]
    if step == 3:
        out += [S("Bathroom_washbasian_view_tool3.png", 560, 420), S("Dummy_hidden_part.png", 540, 450, box=TIP)]
    return _under(bathroom("fixtures")) + [dict(p, z=3) for p in out]


def tub_view(step=1):
    out = [S("Bathroom_bathtub_view_bg.jpg", 512, 384), S("Bathroom_bathtub_view_tub.png", 512, 384),
           S("Bathroom_bathtub_view_dust1.png", 515, 398), S("Bathroom_bathtub_view_dust2.png", 517, 365),
           S("Bathroom_bathtub_view_liquid1.png", 512, 379, opacity=255 if step >= 2 else 0),
           S("Bathroom_bathtub_view_water1.png", 512, 371, 1 if step >= 3 else 0),
           S("Bathroom_bathtub_view_wateranim.png", 589, 474, 1 if step >= 3 else 0, ay=1.0),
           S("Bathroom_ariso_view_panel.png", 950, 384, 1, 1.2),
           S("Bathroom_bathtub_view_water_Tap.png", 593, 494, box=TARGET),
           S("Bathroom_bathtub_view_bubble.png", 523, 384, opacity=230 if step == 2 else 0),
           S("Bathroom_bathtub_view_tool1.png", 950, 450, box=TARGET),
           S("Bathroom_bathtub_view_tool2.png", 950, 250, box=TARGET)]
    if step == 1:
        out += [S("Bathroom_bathtub_view_tool1.png", 420, 420, rot=90), S("Dummy_hidden_part.png", 470, 420, box=TIP)]
    if step == 2:
        out += [S("Bathroom_hand_pointer.png", 593, 494 - 15)]
    return _under(bathroom("fixtures")) + [dict(p, z=3) for p in out]


def toilet_view(step=1):
    out = [S("Bathroom_cammot_view_cammot_bg.jpg", 512, 384), S("Bathroom_cammot_view_cammot.png", 512, 384),
           S("Bathroom_cammot_view_cammot_down_dust1.png", 512, 289),
           S("Bathroom_cammot_view_cammot_down_dust2.png", 516, 269),
           S("Bathroom_cammot_view_cammot_down_dust3.png", 515, 320),
           S("Bathroom_cammot_view_cammot_down_water1.png", 516, 270, 1.2 if step == 3 else 0),
           S("Bathroom_cammot_view_cammot_down_water2.png", 516, 272, 0),
           S("Bathroom_cammot_view_cammot_down_liquid.png", 513, 301, opacity=255 if step == 2 else 0),
           S("Bathroom_cammot_view_cammot_up_liquid.png", 526, 504, opacity=255 if step == 4 else 0),
           S("Bathroom_cammot_view_cammot_down_bubble.png", 514, 303, opacity=255 if step == 2 else 0),
           S("Bathroom_cammot_view_cammot_flash.png", 381, 477, rot=0 if step == 3 else 30, box=TARGET),
           S("Bathroom_cammot_view_cammot_up_dust1.png", 522, 517),
           S("Bathroom_cammot_view_cammot_up_dust2.png", 526, 504),
           S("Bathroom_cammot_view_cammot_up_dust3.png", 515, 501),
           S("Bathroom_ariso_view_panel.png", 950, 384, 1, 1.2)]
    if step in (1, 2):
        out += [S("Bathroom_cammot_view_cammot_tool1.png", 950, 450, box=TARGET),
                S("Bathroom_cammot_view_cammot_tool2.png", 950, 250, box=TARGET)]
        if step == 2:
            out += [S("Bathroom_cammot_view_cammot_tool2.png", 590, 350), S("Dummy_hidden_part.png", 540, 300, box=TIP)]
    else:
        out += [S("Bathroom_cammot_view_cammot_tool3.png", 950, 450, box=TARGET),
                S("Bathroom_cammot_view_cammot_tool4.png", 950, 250, box=TARGET)]
        if step == 3:
            out += [S("Bathroom_hand_pointer.png", 381, 477 - 75)]
    return _under(bathroom("fixtures")) + [dict(p, z=3) for p in out]


def bath_decoration(look=1):
    looks = look if isinstance(look, (list, tuple)) else [look] * 6
    out = [S("Bathroom_Decoration_Bg.jpg", 512, 384, 1, 1.2),
           S("Bathroom_Decoration_shower%d.png" % looks[2], 262, 368),
           S("Bathroom_Decoration_commot%d.png" % looks[5], 142, 184),
           S("Bathroom_Decoration_carpet%d.png" % looks[0], 512, 125),
           S("Bathroom_Decoration_mirror%d.png" % looks[1], 526, 427),
           S("Bathroom_Decoration_washbasian%d.png" % looks[3], 533, 302),
           S("Bathroom_Decoration_bathtub%d.png" % looks[4], 848, 174)]
    for i in range(1, 7):
        out.append(S("Bedroom_Decoration_Button%d.png" % i, 150 * i, 700, 0.8, box=TARGET))
    out += [dict(p, z=100) for p in panel_fan(950, -10, 0, 1, open_=True)]
    return out


SCREENS.update({
    "bathroom_start": lambda: bathroom("start"),
    "bathroom_tools": lambda: bathroom("tools"),
    "bathroom_fixtures": lambda: bathroom("fixtures"),
    "bathroom_view_mirror": mirror_view,
    "bathroom_view_basin_3": lambda: basin_view(3),
    "bathroom_view_tub_1": lambda: tub_view(1),
    "bathroom_view_tub_3": lambda: tub_view(3),
    "bathroom_view_toilet_2": lambda: toilet_view(2),
    "bathroom_view_toilet_3": lambda: toilet_view(3),
    "bathroom_decoration_1": lambda: bath_decoration(1),
    "bathroom_decoration_mixed": lambda: bath_decoration([2, 3, 4, 5, 1, 2]),
    "bathroom_decoration_4": lambda: bath_decoration(4),
})


KITCHEN_SPOTS = [("Kitchen_box_bubble1.png", "Kitchen_box_dust1.png", 475, 574),
                 ("Kitchen_box_bubble2.png", "Kitchen_box_dust1.png", 729, 571),
                 ("Kitchen_box_bubble3.png", "Kitchen_box_dust3.png", 436, 351),
                 ("Kitchen_box_bubble4.png", "Kitchen_box_dust4.png", 506, 351),
                 ("Kitchen_wall_bubble1.png", "Kitchen_wall_dust1.png", 337, 574),
                 ("Kitchen_wall_bubble2.png", "Kitchen_wall_dust2.png", 590, 488),
                 ("Kitchen_up_side_box_bubble1.png", "Kitchen_up_side_box_dust1.png", 137, 583),
                 ("Kitchen_up_side_box_bubble2.png", "Kitchen_up_side_box_dust2.png", 219, 575),
                 ("Kitchen_down_side_box_bubble1.png", "Kitchen_down_side_box_dust1.png", 87, 258),
                 ("Kitchen_down_side_box_bubble2.png", "Kitchen_down_side_box_dust2.png", 152, 294)]


def kitchen(state="start"):
    """'start': dirty, pointer over the sink; 'foam': spots foamed, tools 1-3 on the
    panel; 'floor': spots clean, the mop in hand over a puddle; 'scrub': scrubber in hand."""
    foamed = state == "foam"
    walls_clean = state in ("floor", "scrub")
    out = [S("Kitchen_Cleaning_Bg.jpg", 512, 384),
           S("Kitchen_floor_dust1.png", 347, 172), S("Kitchen_floor_dust2.png", 685, 197)]
    # creation order: dust before foam for the wall spots, per the room's table
    order = [4, 5, 0, 1, 2, 3, 8, 9, 6, 7]
    for i in (4, 5):
        out.append(S(KITCHEN_SPOTS[i][1], *KITCHEN_SPOTS[i][2:], opacity=0 if walls_clean else 255))
        out.append(S(KITCHEN_SPOTS[i][0], *KITCHEN_SPOTS[i][2:], opacity=255 if foamed else 0))
    for i in (0, 1, 2, 3, 8, 9, 6, 7):
        out.append(S(KITCHEN_SPOTS[i][1], *KITCHEN_SPOTS[i][2:], opacity=0 if walls_clean else 255,
                     box=TARGET if state == "start" else None))
    for i in (0, 1, 2, 3, 8, 9, 6, 7):
        out.append(S(KITCHEN_SPOTS[i][0], *KITCHEN_SPOTS[i][2:], opacity=255 if foamed else 0))
    patches_clean = state == "scrub"
    out += [S("Kitchen_water_dust1.png", 274, 133, opacity=0 if patches_clean else 255),
            S("Kitchen_water_dust2.png", 695, 239, opacity=0 if patches_clean else 255),
            S("Kitchen_water_foan_dust1.png", 385, 230, opacity=0 if patches_clean else 255),
            S("Kitchen_water_foan_dust2.png", 598, 107, opacity=0 if patches_clean else 255),
            S("Down_Pointer.png", 465, 430, hidden=True, box=TIP if state == "start" else None)]
    if state == "start":
        out.append(S("Down_Pointer.png", 465, 470))
    if foamed:
        out += [S("Bathroom_sidepanel.png", 933, 383), S("Kitchen_tool1.png", 933, 520, box=TARGET),
                S("Kitchen_tool2.png", 933, 380, box=TARGET), S("Kitchen_tool3.png", 933, 220, box=TARGET)]
        for i in range(10):
            x, y = KITCHEN_SPOTS[i][2:]
            if i in (0, 4, 8):
                out.append(S("Down_Pointer.png", x, y + 70))
    if state == "floor":
        out += [S("Kitchen_tool4.png", 290, 333), S("Down_Pointer.png", 290, 133, hidden=True, box=TIP),
                S("Bathroom_sidepanel.png", 933, 383), S("Kitchen_tool5_down.png", 933, 400),
                S("Kitchen_tool5_up.png", 933, 300), S("Down_Pointer.png", 933, 300, hidden=True)]
    if state == "scrub":
        out += [S("Kitchen_tool5_down.png", 357, 172, rot=30), S("Kitchen_tool5_up.png", 367, 102),
                S("Down_Pointer.png", 357, 172, hidden=True, box=TIP)]
    out += [dict(p, z=100) for p in panel_fan(950, 710, -1, 0)]
    return out


def sink_closeup(step=1):
    out = _under(kitchen("start")) + [dict(p, z=3) for p in [
        S("Kitchen_sink_bg.jpg", 512, 384), S("Kitchen_sink_wall.png", 509, 358), S("Kitchen_sink_pipe.png", 528, 365),
        S("Kitchen_sink_pipe_crack.png", 749, 131, hidden=step == 3, box=TARGET),
        S("Kitchen_sink_valv.png", 307, 323, rot=-270 if step >= 2 else 0, box=TARGET),
        S("Kitchen_sink_water_drop.png", 723, 95, ay=1.0, hidden=step == 3),
        S("Kitchen_sink_pipe_btn.png", 100 if step >= 2 else -100, 512),
        S("Kitchen_sink_pipe1.png", 719 if step == 3 else (100 if step == 2 else -100), 131 if step == 3 else 512,
          box=TARGET),
        S("Kitchen_sink_water.png", 512, 1, ay=0.0, sx=1 if step == 1 else 0)]]
    if step == 1:
        out.append(dict(S("Down_Pointer.png", 307, 323 + 50), z=10))
    return out


SCREENS.update({
    "kitchen_start": lambda: kitchen("start"),
    "kitchen_foam": lambda: kitchen("foam"),
    "kitchen_floor": lambda: kitchen("floor"),
    "kitchen_scrub": lambda: kitchen("scrub"),
    "kitchen_sink_1": lambda: sink_closeup(1),
    "kitchen_sink_2": lambda: sink_closeup(2),
    "kitchen_sink_3": lambda: sink_closeup(3),
})


def farm(state="start"):
    """'start': rubbish, hint over the bin; 'tools': rubbish gone, the panel with the
    scoop and cobweb brush, a tool in hand; 'place': yard clean, bucket, pipe and box
    placed, water running; 'horse': fruits delivered, the horse in."""
    clean = state in ("place", "horse")
    d = 0 if clean else 255
    out = [S("Animal_bg.jpg", 512, 384), S("Animal_Window1.png", 512, 684), S("Animal_Window2.png", 512, 508),
           S("Animal_upperstand.png", 512, 466), S("Animal_table1.png", 230, 203), S("Animal_water_tub.png", 773, 170),
           S("Animal_Pipe_Water_12.png", 693, 280, 1, 1.1, hidden=not clean),
           S("Animal_tub_Water_5.png", 775, 215 if clean else 180, hidden=not clean),
           S("Animal_water_tub_upper.png", 773, 170), S("Animal_stand.png", 812, 371)]
    if state == "start":
        out += [S("Animal_dustbin.png", 140, 65), S("Dummy_hidden_part.png", 130, 130, box=TIP)]
    out.append(S("Animal_nest_stand.png", 130, 358))
    for k, (x, y) in enumerate(((504, 341), (577, 359), (546, 302), (552, 134)), 1):
        out.append(S("Animal_dust%d.png" % k, x, y, opacity=d, box=TARGET if state == "start" else None))
    if state == "start":
        out.append(S("Animal_nest.png", 134, 405, box=TARGET))
        for k, (x, y) in enumerate(((506, 175), (313, 70), (715, 61)), 1):
            out.append(S("Animal_grash%d.png" % k, x, y, box=TARGET))
    for k, (x, y) in enumerate(((102, 526), (294, 602), (598, 445), (828, 428)), 1):
        out.append(S("Animal_jada_%d.png" % k, x, y, opacity=d))
    if not clean:
        out += [S("Animal_pooh1.png", 393, 173, box=TARGET), S("Animal_pooh2.png", 569, 88, box=TARGET)]
    out += [S("Animal_Water1.png", 614, 142, opacity=d), S("Animal_Water2.png", 418, 112, opacity=d)]
    if state == "start":
        out += [S("Animal_dustbin_Upper.png", 140, 65, z=11), S("Down_Pointer.png", 140, 165, z=2)]
    if state == "tools":
        out += [S("Animal_SidePanel.png", 100, 384, z=1), S("Animal_Pooh_Clen_tool.png", 100, 500, z=1, box=TARGET),
                S("Animal_jada_clean_tool.png", 100, 250, z=1, box=TARGET),
                S("Animal_water_clean_tool.png", 620, 242, 0.5, z=1), S("Down_Pointer.png", 620, 142, hidden=True, box=TIP),
                S("Animal_broom_clean_tool.png", 420, 212, 0.5, z=1), S("Down_Pointer.png", 420, 112, hidden=True, box=TIP),
                S("Animal_green_dust_tool.png", 504, 391, z=1), S("Down_Pointer.png", 504, 341, hidden=True, box=TIP),
                S("Animal_dust_tool.png", 830, 328, z=1), S("Down_Pointer.png", 828, 428, hidden=True, box=TIP)]
    out += [S("Animal_gadab_shadow.png", 240, 197, hidden=not clean), S("Animal_Gadab.png", 240, 197, hidden=not clean),
            S("Animal_Water_Pipe_Shadow.png", 723, 302, hidden=not clean),
            S("Animal_Water_Pipe.png", 723, 302, hidden=not clean, z=1),
            S("Animal_Fruit_Box_Shadow.png", 794, 91, hidden=not clean),
            S("Animal_Fruit_Box.png", 794, 91, hidden=not clean, z=2),
            S("Down_Pointer.png", 794, 200, hidden=True, box=TIP if clean else None, z=2),
            S("Animal_Fruit_Box_Upper.png", 794, 91, hidden=not clean, z=4)]
    if state == "place":
        out.append(S("Animal_Frite_Panel.png", 512, 384, z=1))
        for k, (x, y) in enumerate(((396, 532), (512, 548), (552, 441), (656, 436), (377, 369), (475, 371),
                                    (427, 250), (579, 263)), 1):
            out.append(S("Animal_Fruite_%d.png" % k, x, y, z=3, box=TARGET))
    if state == "horse":
        for k, (x, y) in ((2, (750, 130)), (3, (850, 150)), (6, (850, 150)), (7, (800, 130)), (8, (790, 160))):
            out.append(S("Animal_Fruite_%d.png" % k, x, y, z=3))
        out += [S("Animal_horse_leg_left.png", 423, 109), S("Animal_horse.png", 512, 220),
                S("Animal_horse_eyes_white.png", 612, 355), S("Animal_horse_eyes.png", 612, 351),
                S("Animal_horse_nad.png", 542, 360, ax=0, ay=0.9), S("Animal_horse_kesvadi.png", 552, 313),
                S("Animal_horse_leg_right.png", 514, 186, ax=0, ay=0.9, rot=-5),
                S("Animal_horse_tail.png", 363, 242, ax=1, ay=0.9, rot=5)]
    out += [dict(p, z=100) for p in panel_fan(950, 710, -1, 0, open_=state == "horse")]
    return out


SCREENS.update({
    "farm_start": lambda: farm("start"),
    "farm_tools": lambda: farm("tools"),
    "farm_place": lambda: farm("place"),
    "farm_horse": lambda: farm("horse"),
})


def garden(state="start"):
    """'start': rubbish out, bin in; 'broom': the rake in hand over the leaves;
    'flag': ground clean, the flag on the lawn and its outline; 'done': flag up,
    tree up, bench mended, settings open."""
    late = state in ("flag", "done")
    done = state == "done"
    out = [S("Garden_bg.jpg", 512, 384), S("Garden_bg_toy.png", 488, 238),
           S("Garden_%s_banch.png" % ("full" if done else "tuteli"), 895, 98, box=TARGET if state == "flag" else None)]
    if state == "start":
        out.append(S("Garden_Dustbin.png", 118, 128))
    out += [S("Animal_Water1.png", 694, 226, opacity=0 if late else 255),
            S("Animal_Water2.png", 288, 148, opacity=0 if late else 255),
            S("Garden_leaf_dust.png", 678, 292, opacity=0 if late else (160 if state == "broom" else 255)),
            S("Garden_Dhul_dust.png", 484, 198, opacity=0 if late else 255)]
    if state == "start":
        for k, (x, y) in enumerate(((319, 65), (312, 206), (488, 53), (646, 189), (430, 305)), 1):
            out.append(S("Garden_into_Dustbin_dust_%d.png" % k, x, y, box=TARGET))
    if done:
        out.append(S("Garden_tree.png", 960, 300))
    else:
        out.append(S("Garden_tree.png", 835, 175, rot=-90, box=TARGET if state == "flag" else None))
    out.append(S("Garden_flag_shadow.png", 454, 635, hidden=state != "flag", box=TARGET if state == "flag" else None))
    if state == "flag":
        out.append(S("Garden_flag_floor.png", 357, 300, box=TARGET))
    elif done:
        out.append(S("Garden_flag.png", 454, 635))
    if state == "start":
        out += [S("Garden_Dustbin_Up.png", 140, 128), S("Dummy_hidden_part.png", 135, 290, box=TIP),
                S("Down_Pointer.png", 150, 265)]
    if state == "broom":
        out += [S("Garden_toy_Sidepanel.png", -100, 384), S("Garden_Broom_leaf.png", 670, 400),
                S("Down_Pointer.png", 670, 300, hidden=True, box=TIP),
                S("Animal_water_clean_tool.png", 100, 400, 0.5, z=1), S("Garden_Broom_dust.png", 250, 420)]
    out += [dict(p, z=100) for p in panel_fan(950, 710, -1, 0, open_=done)]
    return out


SCREENS.update({
    "garden_start": lambda: garden("start"),
    "garden_broom": lambda: garden("broom"),
    "garden_flag": lambda: garden("flag"),
    "garden_done": lambda: garden("done"),
})
