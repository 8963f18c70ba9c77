#include "levels/kitchen/Kitchen_Cleaning.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "shell/GameState.h"

namespace {

using engine::Vec2;

// Every rubbing move changes a spot by 2. Foam goes on from 0 and is
// complete above 199 (100 moves); wiped foam is gone at 100 (78 moves from
// 255), a half-clean spot at 50 (25 moves from 100), a floor patch at 100.
constexpr int kRubStep = 2;
constexpr int kFoamComplete = 199;
constexpr int kFoamWiped = 100;
constexpr int kSpotClean = 50;
constexpr int kPatchClean = 100;
constexpr uint8_t kFoamFull = 255;
constexpr uint8_t kHalfClean = 100;       // a spot's dust once its foam is wiped off
constexpr uint8_t kUsedTool = 100;        // a tool whose task is done is shown faded
constexpr int kFoamToDo = 1;              // a foam sprite's tag until it is complete
constexpr int kFoamDone = 2;

constexpr float kSlide = 0.5f;
constexpr Vec2 kParked{1200, 384};
constexpr Vec2 kPanelShown{933, 383}, kPanelAway{1933, 383};
constexpr Vec2 kTool1Shown{933, 520}, kTool1Away{1950, 505};
constexpr Vec2 kTool2Shown{933, 380}, kTool2Away{1950, 378};
constexpr Vec2 kTool3Shown{933, 225}, kTool3Away{1950, 260};
constexpr Vec2 kTool3AfterSink{933, 220};  // where tool 3 first arrives, 5 lower than later
constexpr Vec2 kTool4Shown{933, 450}, kTool4Away{1950, 505};
constexpr Vec2 kTip4Shown{933, 200}, kTip4Away{1950, 260};
constexpr Vec2 kHandleShown{933, 300}, kHeadShown{933, 400}, kTip5Shown{933, 300};
constexpr Vec2 kTip4Offset{0, -200};      // the mop wipes with its head, 200 below the finger
constexpr Vec2 kHeadOffset{-10, 70};      // the scrubber's head, from its handle
constexpr Vec2 kPointerAway{20000, 2000}; // where a picked mop or scrubber sends the hint

}  // namespace

// ================================================================ creation
// The kitchen as it opens; the sink close-up's when it opens.
screen_images::List Kitchen_Cleaning::images() {
    return {{"Kitchen_Cleaning_Bg.jpg", "Kitchen_floor_dust1.png", "Kitchen_floor_dust2.png",
             "Kitchen_wall_dust1.png", "Kitchen_wall_dust2.png", "Kitchen_wall_bubble1.png",
             "Kitchen_wall_bubble2.png", "Kitchen_box_dust1.png", "Kitchen_box_dust3.png", "Kitchen_box_dust4.png",
             "Kitchen_box_bubble1.png", "Kitchen_box_bubble2.png", "Kitchen_box_bubble3.png",
             "Kitchen_box_bubble4.png", "Kitchen_down_side_box_dust1.png", "Kitchen_down_side_box_dust2.png",
             "Kitchen_down_side_box_bubble1.png", "Kitchen_down_side_box_bubble2.png",
             "Kitchen_up_side_box_dust1.png", "Kitchen_up_side_box_dust2.png", "Kitchen_up_side_box_bubble1.png",
             "Kitchen_up_side_box_bubble2.png", "Kitchen_water_dust1.png", "Kitchen_water_dust2.png",
             "Kitchen_water_foan_dust1.png", "Kitchen_water_foan_dust2.png", "Down_Pointer.png",
             "Bathroom_sidepanel.png", "Kitchen_tool1.png", "Kitchen_tool2.png", "Kitchen_tool3.png",
             "Kitchen_tool4.png", "Kitchen_tool5_down.png", "Kitchen_tool5_up.png"},
            {"Kitchen_sink_bg.jpg", "Kitchen_sink_wall.png", "Kitchen_sink_pipe.png", "Kitchen_sink_pipe_crack.png",
             "Kitchen_sink_valv.png", "Kitchen_sink_water_drop.png", "Kitchen_sink_pipe_btn.png",
             "Kitchen_sink_pipe1.png", "Kitchen_sink_water.png"}};
}

bool Kitchen_Cleaning::initScreen() {
    build({
        SPRITE_ROW(bg, "Kitchen_Cleaning_Bg.jpg", {512, 384}),
        SPRITE_ROW(floor_dust1, "Kitchen_floor_dust1.png", {347, 172}),
        SPRITE_ROW(floor_dust2, "Kitchen_floor_dust2.png", {685, 197}),
        SPRITE_ROW(wall_dust1, "Kitchen_wall_dust1.png", {337, 574}),
        SPRITE_ROW(wall_dust2, "Kitchen_wall_dust2.png", {590, 488}),
        SPRITE_ROW(wall_bubble1, "Kitchen_wall_bubble1.png", {337, 574}),
        SPRITE_ROW(wall_bubble2, "Kitchen_wall_bubble2.png", {590, 488}),
        SPRITE_ROW(box_dust1, "Kitchen_box_dust1.png", {475, 574}),
        SPRITE_ROW(box_dust2, "Kitchen_box_dust1.png", {729, 571}),
        SPRITE_ROW(box_dust3, "Kitchen_box_dust3.png", {436, 351}),
        SPRITE_ROW(box_dust4, "Kitchen_box_dust4.png", {506, 351}),
        SPRITE_ROW(box_bubble1, "Kitchen_box_bubble1.png", {475, 574}),
        SPRITE_ROW(box_bubble2, "Kitchen_box_bubble2.png", {729, 571}),
        SPRITE_ROW(box_bubble3, "Kitchen_box_bubble3.png", {436, 351}),
        SPRITE_ROW(box_bubble4, "Kitchen_box_bubble4.png", {506, 351}),
        SPRITE_ROW(down_box_dust1, "Kitchen_down_side_box_dust1.png", {87, 258}),
        SPRITE_ROW(down_box_dust2, "Kitchen_down_side_box_dust2.png", {152, 294}),
        SPRITE_ROW(down_box_bubble1, "Kitchen_down_side_box_bubble1.png", {87, 258}),
        SPRITE_ROW(down_box_bubble2, "Kitchen_down_side_box_bubble2.png", {152, 294}),
        SPRITE_ROW(up_box_dust1, "Kitchen_up_side_box_dust1.png", {137, 583}),
        SPRITE_ROW(up_box_dust2, "Kitchen_up_side_box_dust2.png", {219, 575}),
        SPRITE_ROW(up_box_bubble1, "Kitchen_up_side_box_bubble1.png", {137, 583}),
        SPRITE_ROW(up_box_bubble2, "Kitchen_up_side_box_bubble2.png", {219, 575}),
        SPRITE_ROW(water_dust1, "Kitchen_water_dust1.png", {274, 133}),
        SPRITE_ROW(water_dust2, "Kitchen_water_dust2.png", {695, 239}),
        SPRITE_ROW(foam_dust1, "Kitchen_water_foan_dust1.png", {385, 230}),
        SPRITE_ROW(foam_dust2, "Kitchen_water_foan_dust2.png", {598, 107}),
        SPRITE_ROW(sink_hotspot, "Down_Pointer.png", {465, 430}).hide(),
        SPRITE_ROW(hint_pointer, "Down_Pointer.png", {465, 465}),
    });
    // The hint bobs over the sink.
    hint_pointer->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(0.5f, design(465, 465)), engine::MoveTo::create(0.5f, design(465, 475))})));

    // One pointer a spot, parked until the pipe is mended.
    for (int i = 1; i <= kSpotCount; ++i) {
        dust_pointer[i] = addSprite("dust_pointer_" + std::to_string(i), "Down_Pointer.png", {2000, 2000});
        dust_pointer[i]->setPosition(2000, 2000);
    }

    build({
        SPRITE_ROW(side_panel, "Bathroom_sidepanel.png", kParked),
        SPRITE_ROW(tool1, "Kitchen_tool1.png", kParked),
        SPRITE_ROW(tool2, "Kitchen_tool2.png", kParked),
        SPRITE_ROW(tool3, "Kitchen_tool3.png", kParked),
        SPRITE_ROW(tool4_tip, "Down_Pointer.png", kParked).hide(),
        SPRITE_ROW(tool4, "Kitchen_tool4.png", kParked),
        SPRITE_ROW(tool5_tip, "Down_Pointer.png", kParked).hide(),
        SPRITE_ROW(tool5_down, "Kitchen_tool5_down.png", kParked),
        SPRITE_ROW(tool5_up, "Kitchen_tool5_up.png", kParked),
    });

    // The close-up's container: clear, the size of the screen, growing out
    // of its middle when the sink is opened.
    popup_layer = engine::LayerColor::create({0, 0, 0, 0}, 1024, 768);
    popup_layer->setName("popup_layer");
    popup_layer->setPosition(0, 0);
    popup_layer->setScale(0);
    addChild(popup_layer, 3);

    addSettingsPanel(setting_panel_KC);

    engine::Sprite* foams[] = {nullptr,        box_bubble1,    box_bubble2,      box_bubble3,
                               box_bubble4,    wall_bubble1,   wall_bubble2,     up_box_bubble1,
                               up_box_bubble2, down_box_bubble1, down_box_bubble2};
    engine::Sprite* dusts[] = {nullptr,      box_dust1,    box_dust2,      box_dust3,
                               box_dust4,    wall_dust1,   wall_dust2,     up_box_dust1,
                               up_box_dust2, down_box_dust1, down_box_dust2};
    for (int i = 1; i <= kSpotCount; ++i) {
        spot_foam_[i] = foams[i];
        spot_dust_[i] = dusts[i];
        foams[i]->setOpacity(0);
        foams[i]->setTag(kFoamToDo);
    }

    view_mode = 1;
    sink_ready = 1;

    // For a child who taps: the new pipe is carried onto the crack; each
    // tool rubs the spots the way its own rule needs (tool 1 foams the
    // spots' dust, tool 2 wipes the foam, tool 3 the half-clean dust; the
    // mop's head is 200 below the finger, the scrubber's 70 above it).
    std::vector<std::string> spot_dust, spot_foam;
    for (int i = 1; i <= kSpotCount; ++i) {
        spot_dust.push_back(dust(i)->name());
        spot_foam.push_back(foam(i)->name());
    }
    assistWith({{"new_pipe", {"pipe_crack"}, [this] { return view_mode == 2 && pipe_ready == 1; }}},
               {{"tool1", spot_dust, {0, 0}, 110},
                {"tool2", spot_foam, {0, 0}, 90},
                {"tool3", spot_dust, {0, 0}, 35},
                {"tool4", {"water_dust1", "water_dust2", "foam_dust1", "foam_dust2"}, {0, 200}, 90},
                {"tool5_up", {"floor_dust1", "floor_dust2"}, {10, -70}, 90}});
    return true;
}

// The close-up first (sink, valve, pipe, valve again), then the tools in turn.
PlayScreen::Step Kitchen_Cleaning::nextStep() const {
    if (view_mode == 1 && sink_ready == 1) return {Step::Tap, nullptr, sink_hotspot};
    if (view_mode == 2) {
        if (valve_ready == 1) return {Step::Tap, nullptr, valve};
        if (pipe_ready == 1) return {Step::Carry, new_pipe, pipe_crack};
        if (valve_reopen_ready == 1) return {Step::Tap, nullptr, valve};
        return {};
    }
    auto first = [](std::initializer_list<engine::Sprite*> dirts) -> const engine::Node* {
        for (engine::Sprite* d : dirts)
            if (d->opacity() != 0) return d;
        return nullptr;
    };
    for (int i = 1; i <= kSpotCount; ++i)
        if (tool1_ready == 1 && foam(i)->tag() == kFoamToDo) return {Step::Rub, tool1, dust(i)};
    for (int i = 1; i <= kSpotCount; ++i)
        if (tool2_ready == 1 && foam(i)->opacity() != 0) return {Step::Rub, tool2, foam(i)};
    for (int i = 1; i <= kSpotCount; ++i)
        if (tool3_ready == 1 && dust(i)->opacity() != 0) return {Step::Rub, tool3, dust(i)};
    if (tool4_ready == 1)
        if (const engine::Node* d = first({water_dust1, water_dust2, foam_dust1, foam_dust2}))
            return {Step::Rub, tool4, d};
    if (tool5_ready == 1)
        if (const engine::Node* d = first({floor_dust1, floor_dust2})) return {Step::Rub, tool5_up, d};
    if (tool5_ready == 2) return {Step::Done};
    return {};
}

// ================================================================ the sink close-up
void Kitchen_Cleaning::sink_popup(float /*dt*/) {
    popup_layer->runAction(engine::ScaleTo::create(0.5f, 1.0f));
    view_mode = 2;
    build({
        SPRITE_ROW(sink_bg, "Kitchen_sink_bg.jpg", {512, 384}),
        SPRITE_ROW(sink_wall, "Kitchen_sink_wall.png", {509, 358}),
        SPRITE_ROW(sink_pipe, "Kitchen_sink_pipe.png", {528, 365}),
        SPRITE_ROW(pipe_crack, "Kitchen_sink_pipe_crack.png", {749, 131}),
        SPRITE_ROW(valve, "Kitchen_sink_valv.png", {307, 323}),
        SPRITE_ROW(water_drop, "Kitchen_sink_water_drop.png", {723, 115}),
        SPRITE_ROW(pipe_button, "Kitchen_sink_pipe_btn.png", {-100, 512}),
        SPRITE_ROW(new_pipe, "Kitchen_sink_pipe1.png", {-100, 512}),
        SPRITE_ROW(sink_water, "Kitchen_sink_water.png", {512, 1}),
    }, popup_layer);

    // The drop grows while it falls from the crack, hangs a second, and
    // starts again.
    water_drop->setScale(0);
    water_drop->setAnchorPoint({0.5f, 1.0f});
    water_drop->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(1.0f, design(723, 80)), engine::Delay::create(1.0f),
         engine::MoveTo::create(0.1f, design(723, 115))})));
    water_drop->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(1.0f, 1.0f), engine::Delay::create(1.0f), engine::ScaleTo::create(0.1f, 0.0f)})));

    // The pool on the cupboard floor stands on the bottom edge and pulses.
    sink_water->setAnchorPoint({0.5f, 0.0f});
    sink_water->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(1.0f, 0.95f), engine::ScaleTo::create(1.0f, 1.0f)})));

    scheduleOnce([this](float dt) { water_stop_popup(dt); }, "water_stop_popup", 3.0f);
}

void Kitchen_Cleaning::water_stop_popup(float /*dt*/) {
    valve_ready = 1;
    sink_water->stopAllActions();
    sink_water->runAction(engine::ScaleTo::create(1.0f, 0.0f));
    // Over the close-up; its bobbing over the sink keeps running beside this.
    hint_pointer->setLocalZOrder(10);
    valveHint();
}

void Kitchen_Cleaning::valveHint() {
    Vec2 v = valve->position();
    hint_pointer->runAction(engine::Sequence::create({engine::MoveTo::create(0.5f, {v.x, v.y + 50}),
                                                      engine::MoveTo::create(0.5f, v),
                                                      engine::MoveTo::create(0.5f, {v.x, v.y + 50})}));
}

// ================================================================ shared moves
void Kitchen_Cleaning::slideAll(std::initializer_list<Place> places) {
    for (const Place& p : places) slide({p.node}, design(p.at), kSlide);
}

void Kitchen_Cleaning::showFirstTools(Vec2 tool3_at) {
    slideAll({{side_panel, kPanelShown}, {tool1, kTool1Shown}, {tool2, kTool2Shown}, {tool3, tool3_at}});
}

void Kitchen_Cleaning::retire(engine::Sprite* tool, engine::Sprite* tip) {
    tool->setPosition(design(kParked));
    tool->setOpacity(kUsedTool);
    if (tip) tip->setPosition(design(kParked));
}

void Kitchen_Cleaning::pointOver(std::initializer_list<const engine::Node*> targets) {
    std::vector<engine::Action*> steps;
    for (const engine::Node* t : targets)
        steps.push_back(engine::MoveTo::create(0.5f, {t->position().x, t->position().y + 50}));
    hint_pointer->runAction(engine::Sequence::create(steps));
}

// ================================================================ touch began
// Every check runs; one touch may act on several things. The room's rules
// and the close-up's never run on the same touch.
bool Kitchen_Cleaning::onTouchBegan(const engine::Touch& /*touch*/) {
    if (view_mode == 1) roomTouchBegan();
    else if (view_mode == 2) closeUpTouchBegan();
    return true;
}

void Kitchen_Cleaning::roomTouchBegan() {
    if (sink_ready == 1 && hit(sink_hotspot)) {
        playTap();
        sink_ready = 2;
        scheduleOnce([this](float dt) { sink_popup(dt); }, "sink_popup", 0.5f);
    }
    if (takeTool(tool1, tool1_ready, tool1_held)) {
        brush_sound_state = 1;
        slideAll({{side_panel, kPanelAway}, {tool2, kTool2Away}, {tool3, kTool3Away}});
    }
    if (takeTool(tool2, tool2_ready, tool2_held)) {
        brush_sound_state = 1;
        slideAll({{side_panel, kPanelAway}, {tool1, kTool1Away}, {tool3, kTool3Away}});
    }
    if (takeTool(tool3, tool3_ready, tool3_held)) {
        brush_sound_state = 1;
        slideAll({{side_panel, kPanelAway}, {tool1, kTool1Away}, {tool2, kTool2Away}});
    }
    if (tool4_ready == 1 && hit(tool4)) {
        playTap();
        hint_pointer->stopAllActions();
        hint_pointer->setPosition(kPointerAway);
        tool4_held = 1;
        brush_sound_state = 1;
        slideAll({{side_panel, kPanelAway}});
    }
    if (tool5_ready == 1 && hit(tool5_up)) {
        playTap();
        hint_pointer->stopAllActions();
        hint_pointer->setPosition(kPointerAway);
        tool5_held = 1;
        brush_sound_state = 1;
        slideAll({{side_panel, kPanelAway}, {tool4, kTool4Away}, {tool4_tip, kTip4Away}});
    }
}

void Kitchen_Cleaning::closeUpTouchBegan() {
    // The new pipe, once it has come in on its card.
    if (pipe_ready == 1 && hit(new_pipe)) {
        playTap();
        pipe_held = 1;
    }
    // The valve closes the water a quarter turn; the new pipe comes in.
    if (valve_ready == 1 && hit(valve)) {
        playTap();
        parkPointer(hint_pointer);
        valve_ready = 2;
        valve->runAction(engine::RotateTo::create(1.0f, -270));
        pipe_ready = 1;
        slideAfter(pipe_button, 1.0f, design(100, 512), 0.5f);
        slideAfter(new_pipe, 1.0f, design(100, 512), 0.5f);
    }
    // Pipe mended: any touch opens the valve and the close-up shrinks away
    // while the tools come in.
    if (valve_reopen_ready == 1) {
        valve_reopen_ready = 2;
        parkPointer(hint_pointer);
        valve->runAction(engine::RotateTo::create(1.0f, 270));
        popup_layer->runAction(
            engine::Sequence::create({engine::Delay::create(1.5f), engine::ScaleTo::create(0.5f, 0.0f)}));
        for (int i = 1; i <= kSpotCount; ++i) {
            Vec2 d = dust(i)->position();
            dust_pointer[i]->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::MoveTo::create(1.0f, {d.x, d.y + 50}), engine::MoveTo::create(1.0f, {d.x, d.y + 100})})));
        }
        showFirstTools(kTool3AfterSink);
        tool1_ready = 1;
        view_mode = 1;
        finel_particle(0.1f);   // where the pipe fit put it: the crack
    }
}

// ================================================================ touch moved
void Kitchen_Cleaning::onTouchMoved(const engine::Touch& /*touch*/) {
    if (pipe_held == 1) new_pipe->setPosition(touch_point);

    // Task 2, tool 1: foam on. Complete foam (tag 2) is left alone.
    if (tool1_held == 1) {
        tool1->setPosition(touch_point);
        for (int i = 1; i <= kSpotCount; ++i) {
            engine::Sprite* f = foam(i);
            if (f->tag() != kFoamToDo || !touching(f, tool1)) continue;
            parkPointer(dust_pointer[i]);
            brushLoopStart(brush_sound_state);
            f->setOpacity(static_cast<uint8_t>(f->opacity() + kRubStep));
            if (f->opacity() > kFoamComplete) {
                f->setOpacity(kFoamFull);
                f->setTag(kFoamDone);
                finishAt(f, brush_sound_state);
            }
        }
        bool all = true;
        for (int i = 1; i <= kSpotCount; ++i) all = all && foam(i)->opacity() == kFoamFull;
        if (all) {
            tool1_ready = tool1_held = 2;
            tool2_ready = 1;
            retire(tool1);
            showFirstTools(kTool3Shown);
            finel_particle(0.1f);   // at the last finished spot
        }
    }

    // Task 3, tool 2: foam off, which leaves each spot half clean.
    if (tool2_held == 1) {
        tool2->setPosition(touch_point);
        for (int i = 1; i <= kSpotCount; ++i) {
            engine::Sprite* f = foam(i);
            if (!touching(f, tool2)) continue;
            brushLoopStart(brush_sound_state);
            if (!rubDown(f, kRubStep, kFoamWiped)) continue;
            f->setOpacity(0);
            dust(i)->setOpacity(kHalfClean);
            finishAt(f, brush_sound_state);
        }
        bool all = true;
        for (int i = 1; i <= kSpotCount; ++i) all = all && foam(i)->opacity() == 0;
        if (all) {
            tool2_ready = tool2_held = 2;
            tool3_ready = 1;
            retire(tool2);
            showFirstTools(kTool3Shown);
            finel_particle(0.1f);
        }
    }

    // Task 4, tool 3: the half-clean spots clean.
    if (tool3_held == 1) {
        tool3->setPosition(touch_point);
        for (int i = 1; i <= kSpotCount; ++i) rubStep(tool3, dust(i), kRubStep, kSpotClean, brush_sound_state);
        bool all = true;
        for (int i = 1; i <= kSpotCount; ++i) all = all && dust(i)->opacity() == 0;
        if (all) {
            tool3_ready = tool3_held = 2;
            tool4_ready = 1;
            retire(tool3);   // it does not come back
            slideAll({{side_panel, kPanelShown}, {tool4, kTool4Shown}, {tool4_tip, kTip4Shown}});
            finel_particle(0.1f);
            pointOver({water_dust1, water_dust2, foam_dust1, foam_dust2});
        }
    }

    // Task 5, the mop: it wipes with its hidden tip, 200 below the finger.
    if (tool4_held == 1) {
        carry({tool4, tool4_tip, kTip4Offset});
        for (engine::Sprite* p : {water_dust1, water_dust2, foam_dust1, foam_dust2})
            rubStep(tool4_tip, p, kRubStep, kPatchClean, brush_sound_state);
        if (foam_dust2->opacity() == 0 && foam_dust1->opacity() == 0 && water_dust2->opacity() == 0 &&
            water_dust1->opacity() == 0) {
            tool4_ready = tool4_held = 2;
            tool5_ready = 1;
            retire(tool4, tool4_tip);
            slideAll({{side_panel, kPanelShown}, {tool5_up, kHandleShown}, {tool5_down, kHeadShown},
                      {tool5_tip, kTip5Shown}});
            finel_particle(0.1f);
            pointOver({floor_dust1, floor_dust1, floor_dust1, floor_dust2});
        }
    }

    // Task 6, the scrubber: its head spins 10 left of and 70 above the
    // finger, and scrubs with the hidden tip there.
    if (tool5_held == 1) {
        tool5_up->setPosition(touch_point);
        tool5_down->setPosition(touch_point + kHeadOffset);
        tool5_tip->setPosition(tool5_down->position());
        if (!tool5_spinning_) {
            tool5_spinning_ = true;
            tool5_down->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360)));
        }
        for (engine::Sprite* s : {floor_dust1, floor_dust2})
            rubStep(tool5_tip, s, kRubStep, kPatchClean, brush_sound_state);
        if (floor_dust2->opacity() == 0 && floor_dust1->opacity() == 0) {
            tool5_ready = tool5_held = 2;
            for (engine::Sprite* part : {tool5_up, tool5_down, tool5_tip}) part->setPosition(design(kParked));
            tool5_down->stopAllActions();
            tool5_spinning_ = false;
            pressSettings();   // the kitchen is clean: the settings fan opens
        }
    }
}

// ================================================================ touch ended
void Kitchen_Cleaning::onTouchEnded(const engine::Touch& /*touch*/) {
    // The new pipe let go over the crack is fitted; anywhere else it stays
    // where it is, still in hand, and the next drag moves it again.
    if (pipe_held == 1 && touching(new_pipe, pipe_crack)) {
        pipe_held = pipe_ready = 2;
        water_drop->stopAllActions();
        water_drop->setPosition(2000, 2000);
        Vec2 c = pipe_crack->position();
        new_pipe->setPosition(c.x - 30, c.y);
        pipe_button->setPosition(-2000, 2000);
        pipe_crack->setVisible(false);
        burstAt(pipe_crack);
        valveHint();   // from where the valve tap parked it
        valve_reopen_ready = 1;
    }
    // A tool let go stays where it is, and its scrubbing loop plays on
    // until a spot is finished.
}
