// The bathroom's bathtub and toilet close-ups: the tub is soaped,
// scrubbed to foam and rinsed by its tap; the toilet's bowl is soaped and
// brushed, flushed, and its seat sprayed and wiped clean with the tools the
// flush brings. Each opens into its container half a second after its
// fixture is tapped in the room (Bathroom_cleaning.cpp) and shuts when it
// is clean.
#include <vector>

#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "levels/bathroom/Bathroom_cleaning.h"

// The two close-ups' backgrounds, fixtures, water, dirt, trays and tools.
screen_images::List Bathroom_cleaning::tubAndToiletImages() {
    // The two popups below build from these files and from Dummy_hidden_part.png, which
    // roomImages() already lists for the opening. The panel image is named once and serves both
    // trays.
    screen_images::List l;
    l.later = {"Bathroom_bathtub_view_bg.jpg", "Bathroom_bathtub_view_tub.png", "Bathroom_bathtub_view_dust1.png",
               "Bathroom_bathtub_view_dust2.png", "Bathroom_bathtub_view_liquid1.png",
               "Bathroom_bathtub_view_water1.png", "Bathroom_bathtub_view_wateranim.png",
               "Bathroom_ariso_view_panel.png", "Bathroom_bathtub_view_water_Tap.png",
               "Bathroom_bathtub_view_bubble.png", "Bathroom_bathtub_view_tool1.png",
               "Bathroom_bathtub_view_tool2.png", "Bathroom_cammot_view_cammot_bg.jpg",
               "Bathroom_cammot_view_cammot.png", "Bathroom_cammot_view_cammot_down_dust1.png",
               "Bathroom_cammot_view_cammot_down_dust2.png", "Bathroom_cammot_view_cammot_down_dust3.png",
               "Bathroom_cammot_view_cammot_down_water1.png", "Bathroom_cammot_view_cammot_down_water2.png",
               "Bathroom_cammot_view_cammot_down_liquid.png", "Bathroom_cammot_view_cammot_up_liquid.png",
               "Bathroom_cammot_view_cammot_down_bubble.png", "Bathroom_cammot_view_cammot_flash.png",
               "Bathroom_cammot_view_cammot_up_dust1.png", "Bathroom_cammot_view_cammot_up_dust2.png",
               "Bathroom_cammot_view_cammot_up_dust3.png", "Bathroom_cammot_view_cammot_tool1.png",
               "Bathroom_cammot_view_cammot_tool2.png", "Bathroom_cammot_view_cammot_tool3.png",
               "Bathroom_cammot_view_cammot_tool4.png"};
    return l;
}

// ================================================================ opening
void Bathroom_cleaning::Bathroom_bath_tub_popup(float /*dt*/) {
    // A ready flag of 1 lets pickViewTool() take the tool, and 2 marks it used up. Each step sets
    // the next flag, so one tool or fixture at a time answers in a close-up.
    tub_tool1_ready = 1;
    bathtub_view->runAction(engine::ScaleTo::create(kViewSeconds, 1.0f));
    // From here onTouchBegan() calls viewTouches() instead of roomTouches(), so the room behind
    // the close-up no longer answers a touch.
    view_mode = 2;
    // The sprites are built just once: view_busy blocks a second tap while the close-up is pending
    // or open, and bathtub_ready is 2 after the rinse. The tray and its tools start at x 1944,
    // beyond the right edge of the 1024-wide view.
    build({
        SPRITE_ROW(tub_view_bg, "Bathroom_bathtub_view_bg.jpg", {512, 384}, 3),
        SPRITE_ROW(tub_view_tub, "Bathroom_bathtub_view_tub.png", {512, 384}, 3),
        SPRITE_ROW(tub_dust1, "Bathroom_bathtub_view_dust1.png", {515, 398}, 3),
        SPRITE_ROW(tub_dust2, "Bathroom_bathtub_view_dust2.png", {517, 365}, 3),
        SPRITE_ROW(tub_liquid, "Bathroom_bathtub_view_liquid1.png", {512, 379}, 3),
        SPRITE_ROW(tub_water, "Bathroom_bathtub_view_water1.png", {512, 371}, 3),
        SPRITE_ROW(tub_water_stream, "Bathroom_bathtub_view_wateranim.png", {589, 474}, 3),
        SPRITE_ROW(tub_panel, "Bathroom_ariso_view_panel.png", {1944, 384}, 3),
        SPRITE_ROW(tub_tap, "Bathroom_bathtub_view_water_Tap.png", {593, 494}, 3),
        SPRITE_ROW(tub_bubble, "Bathroom_bathtub_view_bubble.png", {523, 384}, 3),
        SPRITE_ROW(tub_tool1_tip, "Dummy_hidden_part.png", {1944, 505}, 3).hide(),
        SPRITE_ROW(tub_tool1, "Bathroom_bathtub_view_tool1.png", {1944, 505}, 3),
        SPRITE_ROW(tub_tool2, "Bathroom_bathtub_view_tool2.png", {1944, 378}, 3),
    }, bathtub_view);
    // Soap and foam start invisible because fill() raises their opacity from 0. The water starts
    // at scale 0 instead, since the tap makes it grow.
    tub_liquid->setOpacity(0);
    tub_water->setScale(0);
    tub_water_stream->setScale(0);
    // With the anchor at the middle of the top edge, the stream grows downwards from the tap and
    // later shrinks back up to it.
    tub_water_stream->setAnchorPoint({0.5f, 1.0f});
    tub_panel->setScaleY(1.2f * ratio_y);
    tub_bubble->setOpacity(0);
    slide({tub_panel}, design(950, 384), 0.5f);
    // The tip may rest away from its bottle: the pick tests the bottle's own box, and the tip is
    // placed beside the hand once the bottle is carried.
    slide({tub_tool1_tip}, design(950, 505), 0.5f);
    slide({tub_tool1}, design(950, 450), 0.5f);
    slide({tub_tool2}, design(950, 250), 0.5f);
}

// Builds the toilet's close-up with both sets of tools at once. The bowl's pair slides in now,
// while the seat's spray and cloth wait off screen until Bathroom_toilate_tool_comeout() brings
// them after the flush.
void Bathroom_cleaning::Bathroom_toilate_popup(float /*dt*/) {
    toilet_tool1_ready = 1;
    toilet_view->runAction(engine::ScaleTo::create(kViewSeconds, 1.0f));
    view_mode = 2;
    build({
        SPRITE_ROW(toilet_view_bg, "Bathroom_cammot_view_cammot_bg.jpg", {512, 384}, 3),
        SPRITE_ROW(toilet_view_bowl, "Bathroom_cammot_view_cammot.png", {512, 384}, 3),
        SPRITE_ROW(down_dust1, "Bathroom_cammot_view_cammot_down_dust1.png", {512, 289}, 3),
        SPRITE_ROW(down_dust2, "Bathroom_cammot_view_cammot_down_dust2.png", {516, 269}, 3),
        SPRITE_ROW(down_dust3, "Bathroom_cammot_view_cammot_down_dust3.png", {515, 320}, 3),
        SPRITE_ROW(down_water1, "Bathroom_cammot_view_cammot_down_water1.png", {516, 270}, 3),
        SPRITE_ROW(down_water2, "Bathroom_cammot_view_cammot_down_water2.png", {516, 272}, 3),
        SPRITE_ROW(down_liquid, "Bathroom_cammot_view_cammot_down_liquid.png", {513, 301}, 3),
        SPRITE_ROW(up_liquid, "Bathroom_cammot_view_cammot_up_liquid.png", {526, 504}, 3),
        SPRITE_ROW(down_bubble, "Bathroom_cammot_view_cammot_down_bubble.png", {514, 303}, 3),
        SPRITE_ROW(flash, "Bathroom_cammot_view_cammot_flash.png", {381, 477}, 3),
        SPRITE_ROW(up_dust1, "Bathroom_cammot_view_cammot_up_dust1.png", {522, 517}, 3),
        SPRITE_ROW(up_dust2, "Bathroom_cammot_view_cammot_up_dust2.png", {526, 504}, 3),
        SPRITE_ROW(up_dust3, "Bathroom_cammot_view_cammot_up_dust3.png", {515, 501}, 3),
        SPRITE_ROW(toilet_panel, "Bathroom_ariso_view_panel.png", {1944, 384}, 3),
        SPRITE_ROW(toilet_tool1_tip, "Dummy_hidden_part.png", {1944, 505}, 3).hide(),
        SPRITE_ROW(toilet_tool1, "Bathroom_cammot_view_cammot_tool1.png", {1944, 505}, 3),
        SPRITE_ROW(toilet_tool2_tip, "Dummy_hidden_part.png", {1944, 505}, 3).hide(),
        SPRITE_ROW(toilet_tool2, "Bathroom_cammot_view_cammot_tool2.png", {1944, 505}, 3),
        SPRITE_ROW(toilet_tool3_tip, "Dummy_hidden_part.png", {1944, 450}, 3).hide(),
        SPRITE_ROW(toilet_tool3, "Bathroom_cammot_view_cammot_tool3.png", {1944, 450}, 3),
        SPRITE_ROW(toilet_tool4, "Bathroom_cammot_view_cammot_tool4.png", {1944, 378}, 3),
    }, toilet_view);
    down_water1->setScale(0);
    down_water2->setScale(0);
    down_liquid->setOpacity(0);
    up_liquid->setOpacity(0);
    down_bubble->setOpacity(0);
    // The lever stands tilted by 30 degrees until the flush sets it to 0.
    flash->setRotation(30);
    toilet_panel->setScaleY(1.2f * ratio_y);
    slide({toilet_panel}, design(950, 384), 0.5f);
    slide({toilet_tool1_tip}, design(950, 505), 0.5f);
    slide({toilet_tool1}, design(950, 450), 0.5f);
    slide({toilet_tool2_tip, toilet_tool2}, design(950, 250), 0.5f);
}

// After the flush: the bowl's tools leave, the seat's tools come.
void Bathroom_cleaning::Bathroom_toilate_tool_comeout(float /*dt*/) {
    // The spray can be taken as soon as it starts to slide in; pickViewTool() stops the slide so
    // that it stays in the hand.
    toilet_tool3_ready = 1;
    slide({toilet_tool1_tip, toilet_tool1}, design(9500, 450), 0.5f);
    slide({toilet_tool2, toilet_tool2_tip}, design(9500, 250), 0.5f);
    slide({toilet_tool3_tip, toilet_tool3}, design(950, 450), 0.5f);
    slide({toilet_tool4}, design(950, 250), 0.5f);
    burstAt(down_bubble);
}

// ================================================================ touch began
void Bathroom_cleaning::tubAndToiletTouches() {
    // The bathtub: soap, scrubber, then the tap rinses it.
    if (pickViewTool(tub_tool1, tub_tool1_tip, tub_tool1_ready, tub_tool1_held)) tub_tool1->setRotation(90);
    // The scrubber has no separate tip, so its own box is what must touch the foam.
    pickViewTool(tub_tool2, nullptr, tub_tool2_ready, tub_tool2_held);
    if (tub_tap_ready == 1 && hit(tub_tap)) {
        // Set first, so that a second tap cannot start the rinse again.
        tub_tap_ready = 2;
        pointerAway();
        tub_water_stream->runAction(engine::ScaleTo::create(0.5f, 1.0f));
        tub_water->runAction(engine::ScaleTo::create(0.5f, 1.0f));
        // The stream grows from 0 to 0.5 s and shrinks from 1.0 to 1.5 s. The delay must stay
        // longer than the growth, or two scale actions would pull at the same sprite.
        shrinkAfter(tub_water_stream, 1.0f);
        // Water, soap, dirt and foam go together from 2.0 to 2.5 s, well before the view starts to
        // shut at 4.0 s.
        for (engine::Sprite* s : {tub_water, tub_liquid, tub_dust1, tub_dust2, tub_bubble}) shrinkAfter(s, 2.0f);
        // view_busy is cleared only when the view has shut, so askForView() turns down the other
        // fixtures until then.
        closeView(bathtub_view, 4.0f);
        parkPointer(bathtub_pointer);
        // The room's own dirt on the tub goes while the close-up still covers it.
        bathtub_dust->setPosition(kOutOfSight);
        // The room takes touches again while the water still runs.
        view_mode = 1;
        // At 2 the tub cannot be opened again, and decorationGate() counts it as done. The
        // decoration comes once all four fixtures read 2.
        bathtub_ready = 2;
    }

    // The toilet: soap and brush in the bowl, the flush, then spray and
    // cloth on the seat.
    if (pickViewTool(toilet_tool1, toilet_tool1_tip, toilet_tool1_ready, toilet_tool1_held))
        toilet_tool1->setRotation(90);
    pickViewTool(toilet_tool2, toilet_tool2_tip, toilet_tool2_ready, toilet_tool2_held);
    if (flash_ready == 1 && hit(flash)) {
        flash_ready = 2;
        flash->setRotation(0);
        parkPointer(hint_pointer);
        // Both frames grow together in the first 0.5 s; the turns below switch visibility, not
        // scale, so they do not disturb the growth.
        down_water1->runAction(engine::ScaleTo::create(0.5f, 1.2f));
        down_water2->runAction(engine::ScaleTo::create(0.5f, 1.2f));
        // The two water frames take turns every 0.5 s for 4 s, then go.
        for (engine::Sprite* w : {down_water1, down_water2}) {
            std::vector<engine::Action*> steps;
            // The frames start on opposite turns: down_water1 hides at 0.5 s, shows at 1.0 s and
            // so on, ending shown at 4.0 s, while down_water2 ends hidden. One frame is thus in
            // view for the last shrink.
            bool hide = w == down_water1;
            for (int k = 0; k < 8; ++k, hide = !hide) {
                steps.push_back(engine::Delay::create(0.5f));
                steps.push_back(hide ? static_cast<engine::Action*>(engine::Hide::create())
                                     : static_cast<engine::Action*>(engine::Show::create()));
            }
            steps.push_back(engine::ScaleTo::create(0.5f, 0.0f));
            w->runAction(engine::Sequence::create(steps));
        }
        // 4.5 s is the length of the water's sequence, eight turns of 0.5 s plus the 0.5 s shrink.
        // The dirt goes and the tools change just as the water has gone; a change to the turns
        // must be carried over to both delays.
        for (engine::Sprite* s : {down_dust1, down_dust2, down_dust3, down_liquid, down_bubble}) shrinkAfter(s, 4.5f);
        scheduleOnce([this](float dt) { Bathroom_toilate_tool_comeout(dt); }, "Bathroom_toilate_tool_comeout", 4.5f);
    }
    if (pickViewTool(toilet_tool3, toilet_tool3_tip, toilet_tool3_ready, toilet_tool3_held))
        toilet_tool3->setRotation(90);
    pickViewTool(toilet_tool4, nullptr, toilet_tool4_ready, toilet_tool4_held);
}

// ================================================================ touch moved
void Bathroom_cleaning::bathtubMoves() {
    // Step 1, soap poured in from the bottle's nozzle.
    if (tub_tool1_held == 1) {
        // The tip sits 50 to the right of the hand. The assist table in initScreen() holds the
        // opposite offset, {-50, 0}, and the two must change together.
        carry({tub_tool1, tub_tool1_tip, {50, 0}});
        // Each move that touches adds 2 to the opacity. From 0 the hundredth reaches 200, above
        // the limit of 199, and fill() jumps to 255. The assist's 110 moves leave a few to spare.
        if (fill(tub_tool1_tip, tub_liquid)) finish(tub_liquid);
        if (tub_liquid->opacity() == 255) {
            tub_tool1_held = 2;
            tub_tool1_ready = 2;
            // The scrubber still needs a touch of its own: the next block looks at its held flag,
            // which this drag does not set.
            tub_tool2_ready = 1;
            tub_tool1->setRotation(0);
            tub_tool1->setPosition(design(950, 450));
            tub_tool1_tip->setPosition(design(950, 450));
        }
    }
    // Step 2, scrubbed into foam; then the hand shows the tap.
    if (tub_tool2_held == 1) {
        tub_tool2->setPosition(touch_point);
        if (fill(tub_tool2, tub_bubble)) finish(tub_bubble);
        if (tub_bubble->opacity() == 255) {
            tub_tool2_held = 2;
            tub_tool2_ready = 2;
            tub_tap_ready = 1;
            tub_tool2->setPosition(design(950, 250));
            // The hand was created at z 2 and the tub's view at z 3, so without this it would be
            // hidden behind the close-up.
            hint_pointer->setLocalZOrder(kHintOverViews);
            // The tap's position is local to the view, but it fits the hand on the screen because
            // the open view stands at (0, 0) with scale 1.
            engine::Vec2 tap = tub_tap->position();
            swing(hint_pointer, tap, {tap.x, tap.y - 30});
        }
    }
}

// Runs the bowl's two steps and the seat's two; step 3, the flush, is a tap and lives in
// tubAndToiletTouches(). Letting go does not clear a held flag, so the next drag anywhere brings
// the tool to the finger again until its step is done.
void Bathroom_cleaning::toiletMoves() {
    // Step 1, cleaner squirted into the bowl.
    if (toilet_tool1_held == 1) {
        carry({toilet_tool1, toilet_tool1_tip, {50, 0}});
        if (fill(toilet_tool1_tip, down_liquid)) finish(down_liquid);
        // 255 is reached only through the jump in fill(), as steps of 2 from 0 give even values,
        // so this block runs once, in the same move as the burst.
        if (down_liquid->opacity() == 255) {
            toilet_tool1_held = 2;
            toilet_tool1_ready = 2;
            toilet_tool2_ready = 1;
            toilet_tool1->setRotation(0);
            toilet_tool1->setPosition(design(950, 450));
            toilet_tool1_tip->setPosition(design(950, 450));
        }
    }
    // Step 2, the brush (its head below left of the hand); then the lever.
    if (toilet_tool2_held == 1) {
        carry({toilet_tool2, toilet_tool2_tip, {-50, -50}});
        if (fill(toilet_tool2_tip, down_bubble)) finish(down_bubble);
        if (down_bubble->opacity() == 255) {
            toilet_tool2_held = 2;
            toilet_tool2_ready = 2;
            // From here until the lever is tapped, no tool of this view can be picked up.
            flash_ready = 1;
            toilet_tool2->setPosition(design(950, 250));
            toilet_tool2_tip->setPosition(design(950, 250));
            hint_pointer->setLocalZOrder(kHintOverViews);
            engine::Vec2 f = flash->position();
            swing(hint_pointer, {f.x, f.y - 50}, {f.x, f.y - 100});
        }
    }
    // Step 4, spray on the seat.
    if (toilet_tool3_held == 1) {
        carry({toilet_tool3, toilet_tool3_tip, {50, 0}});
        if (fill(toilet_tool3_tip, up_liquid)) finish(up_liquid);
        if (up_liquid->opacity() == 255) {
            toilet_tool3_held = 2;
            toilet_tool3_ready = 2;
            // The cloth becomes ready only with the spray at 255. up_liquid is also 0 before any
            // spraying, and a cloth held then would pass the test for a clean seat at once.
            toilet_tool4_ready = 1;
            toilet_tool3->setRotation(0);
            toilet_tool3->setPosition(design(950, 450));
            toilet_tool3_tip->setPosition(design(950, 450));
        }
    }
    // Step 5, the cloth wipes the spray and the seat's dirt off together.
    if (toilet_tool4_held == 1) {
        toilet_tool4->setPosition(touch_point);
        if (rub(toilet_tool4, up_liquid, 2, 49)) {
            // Wiping fades the spray alone; the three dirt sprites keep their opacity until rub()
            // reports the spray gone, then vanish in the same move.
            for (engine::Sprite* d : {up_dust1, up_dust2, up_dust3}) d->setOpacity(0);
            finish(up_liquid);
        }
        if (up_liquid->opacity() == 0) {
            toilet_tool4_held = 2;
            toilet_tool4_ready = 2;
            toilet_tool4->setPosition(design(950, 250));
            // With no water to wait for, the view starts to shut at once, unlike the tub's, which
            // waits 4 s.
            closeView(toilet_view, 0);
            parkPointer(toilet_pointer);
            toilet_dust->setPosition(kOutOfSight);
            toilet_water_dust->setPosition(kOutOfSight);
            // Touches go to the room again while the view is still shrinking, but another close-up
            // must wait for closeView() to clear view_busy.
            view_mode = 1;
            toilet_ready = 2;
        }
    }
}
