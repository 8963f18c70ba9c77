// The bathroom's mirror and washbasin close-ups: the towel wipes the
// mirror; the washbasin is soaped, scrubbed to foam and showered clean.
// Each opens into its container half a second after its fixture is tapped
// in the room (Bathroom_cleaning.cpp) and shuts when it is clean.
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "levels/bathroom/Bathroom_cleaning.h"

// The two close-ups' backgrounds, fixtures, dirt, trays and tools, and the
// shower's water drop.
screen_images::List Bathroom_cleaning::mirrorAndBasinImages() {
    screen_images::List l;
    l.later = {"Bathroom_ariso_view_bg.jpg", "Bathroom_ariso_view_ariso.png", "Bathroom_ariso_view_dust1.png",
               "Bathroom_ariso_view_dust2.png", "Bathroom_ariso_view_panel.png", "Bathroom_ariso_view_panel_towel.png",
               "Bathroom_ariso_view_use_towel.png", "Bathroom_washbasian_view_bg.jpg",
               "Bathroom_washbasian_view_washbasian.png", "Bathroom_washbasian_view_dust1.png",
               "Bathroom_washbasian_view_dust2.png", "Bathroom_washbasian_view_liquid1.png",
               "Bathroom_washbasian_view_liquid2.png", "Bathroom_washbasian_view_bubble.png",
               "Bathroom_washbasian_view_tool1.png", "Bathroom_washbasian_view_tool2.png",
               "Bathroom_washbasian_view_tool3.png", "particle_drop.png"};
    return l;
}

// ================================================================ opening
// Each view's sprites are made into its container when it opens, and stay.
void Bathroom_cleaning::Bathroom_ariso_popup(float /*dt*/) {
    towel_ready = 1;
    mirror_view->runAction(engine::ScaleTo::create(kViewSeconds, 1.0f));
    view_mode = 2;
    build({
        SPRITE_ROW(mirror_view_bg, "Bathroom_ariso_view_bg.jpg", {512, 384}, 2),
        SPRITE_ROW(mirror_view_mirror, "Bathroom_ariso_view_ariso.png", {512, 384}, 3),
        SPRITE_ROW(mirror_view_dust1, "Bathroom_ariso_view_dust1.png", {512, 384}, 3),
        SPRITE_ROW(mirror_view_dust2, "Bathroom_ariso_view_dust2.png", {510, 416}, 3),
        SPRITE_ROW(mirror_view_panel, "Bathroom_ariso_view_panel.png", {1944, 384}, 3),
        SPRITE_ROW(panel_towel, "Bathroom_ariso_view_panel_towel.png", {1940, 384}, 3),
        SPRITE_ROW(towel, "Bathroom_ariso_view_use_towel.png", {1510, 416}, 3),
    }, mirror_view);
    slide({mirror_view_panel, panel_towel}, design(950, 384), 0.5f);
}

void Bathroom_cleaning::Bathroom_washbasian_popup(float /*dt*/) {
    basin_tool1_ready = 1;
    washbasin_view->runAction(engine::ScaleTo::create(kViewSeconds, 1.0f));
    view_mode = 2;
    build({
        SPRITE_ROW(basin_view_bg, "Bathroom_washbasian_view_bg.jpg", {512, 384}, 3),
        SPRITE_ROW(basin_view_basin, "Bathroom_washbasian_view_washbasian.png", {512, 384}, 3),
        SPRITE_ROW(basin_dust1, "Bathroom_washbasian_view_dust1.png", {449, 491}, 3),
        SPRITE_ROW(basin_dust2, "Bathroom_washbasian_view_dust2.png", {445, 391}, 3),
        SPRITE_ROW(basin_liquid1, "Bathroom_washbasian_view_liquid1.png", {449, 491}, 3),
        SPRITE_ROW(basin_liquid2, "Bathroom_washbasian_view_liquid2.png", {445, 391}, 3),
        SPRITE_ROW(basin_bubble, "Bathroom_washbasian_view_bubble.png", {455, 446}, 3),
        SPRITE_ROW(basin_panel, "Bathroom_ariso_view_panel.png", {1944, 384}, 3),
        SPRITE_ROW(basin_tool1_tip, "Dummy_hidden_part.png", {1944, 505}, 3).hide(),
        SPRITE_ROW(basin_tool1, "Bathroom_washbasian_view_tool1.png", {1944, 505}, 3),
        SPRITE_ROW(basin_tool2, "Bathroom_washbasian_view_tool2.png", {1944, 378}, 3),
        SPRITE_ROW(basin_tool3, "Bathroom_washbasian_view_tool3.png", {1944, 260}, 3),
        SPRITE_ROW(basin_tool3_tip, "Dummy_hidden_part.png", {1944, 260}, 3).hide(),
    }, washbasin_view);
    basin_liquid1->setScale(0);
    basin_liquid2->setScale(0);
    basin_bubble->setOpacity(0);
    basin_panel->setScaleY(1.2f * ratio_y);
    slide({basin_panel}, design(950, 384), 0.5f);
    slide({basin_tool1_tip, basin_tool1}, design(950, 505), 0.5f);
    slide({basin_tool2}, design(950, 378), 0.5f);
    slide({basin_tool3, basin_tool3_tip}, design(950, 260), 0.5f);
    // The shower's water waits off-screen; without its file there is none.
    shower_particle = engine::ParticleSystem::create("shower_particle.plist");
    if (shower_particle) {
        shower_particle->setName("shower_particle");
        shower_particle->setPosition(20000, 2000);
        washbasin_view->addChild(shower_particle, 3);
    }
}

// ================================================================ touch began
void Bathroom_cleaning::mirrorAndBasinTouches() {
    // The mirror: the towel taken from its tray, which goes with it.
    if (towel_ready == 1 && hit(panel_towel)) {
        towel_held = 1;
        brush_sound_state = 1;
        for (engine::Sprite* s : {panel_towel, mirror_view_panel}) {
            s->stopAllActions();
            s->setPosition(1500, 2000);
        }
        towel->setPosition(933, 384);
    }
    // The washbasin: soap (held on its side), scrubber, shower.
    if (pickViewTool(basin_tool1, basin_tool1_tip, basin_tool1_ready, basin_tool1_held)) basin_tool1->setRotation(90);
    pickViewTool(basin_tool2, nullptr, basin_tool2_ready, basin_tool2_held);
    pickViewTool(basin_tool3, basin_tool3_tip, basin_tool3_ready, basin_tool3_held);
}

// ================================================================ touch moved
void Bathroom_cleaning::mirrorMoves() {
    if (towel_held != 1) return;
    towel->setPosition(touch_point);
    if (rub(towel, mirror_view_dust1)) {
        mirror_view_dust2->setOpacity(0);
        finish(mirror_view_dust1);
    }
    if (mirror_view_dust1->opacity() != 0) return;
    towel_held = 2;
    towel_ready = 2;
    towel->setPosition(1933, 384);
    mirror_dust2->setPosition(kOutOfSight);
    mirror_dust1->setPosition(kOutOfSight);
    parkPointer(mirror_pointer);
    closeView(mirror_view, 0);
    view_mode = 1;
    mirror_ready = 2;
}

void Bathroom_cleaning::washbasinMoves() {
    // Step 1, the soap: each stain grows in at its first touch; the step
    // ends on the first move after both have grown.
    if (basin_tool1_held == 1) {
        carry({basin_tool1, basin_tool1_tip, {50, 0}});
        for (engine::Sprite* liquid : {basin_liquid1, basin_liquid2}) {
            if (!touching(basin_tool1_tip, liquid)) continue;
            brushLoopStart(brush_sound_state);
            if (liquid->scaleX() == 0 && liquid->scaleY() == 0)
                liquid->runAction(engine::ScaleTo::create(0.5f, 1.0f));
        }
        if (basin_liquid1->scaleX() == 1.0f && basin_liquid1->scaleY() == 1.0f && basin_liquid2->scaleX() == 1.0f &&
            basin_liquid2->scaleY() == 1.0f) {
            basin_tool1_ready = 2;
            basin_tool1_held = 2;
            basin_tool1->setRotation(0);
            slide({basin_tool1, basin_tool1_tip}, design(950, 505), 0.5f);
            basin_tool2_ready = 1;
        }
    }
    // Step 2, the scrubber works the soap into foam.
    if (basin_tool2_held == 1) {
        basin_tool2->setPosition(touch_point);
        if (fill(basin_tool2, basin_bubble)) {
            basin_liquid1->setScale(0);
            basin_liquid2->setScale(0);
            finish(basin_bubble);
        }
        if (basin_bubble->opacity() == 255) {
            basin_tool2_held = 2;
            basin_tool2_ready = 2;
            basin_tool3_ready = 1;
            basin_tool2->setPosition(design(950, 378));
        }
    }
    // Step 3, the shower rinses the foam and the dirt away.
    if (basin_tool3_held == 1) {
        carry({basin_tool3, basin_tool3_tip, {-20, 30}});
        if (shower_particle) shower_particle->setPosition(touch_point + engine::Vec2{-40, 30});
        if (rub(basin_tool3_tip, basin_bubble, 1, 99, "shower.mp3")) {
            basin_dust1->setOpacity(0);
            basin_dust2->setOpacity(0);
            finish(basin_bubble);
        }
        if (basin_bubble->opacity() == 0) {
            basin_tool3_held = 2;
            basin_tool3_ready = 2;
            basin_tool3->setPosition(950, 260);
            basin_tool3_tip->setPosition(950, 260);
            parkPointer(washbasin_pointer);
            washbasin_water_dust->setPosition(kOutOfSight);
            closeView(washbasin_view, 0.5f);
            view_mode = 1;
            washbasin_ready = 2;
        }
    }
}
