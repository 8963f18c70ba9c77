// The animal farm's yard: its content, the rubbish, the tools on the side
// panel, the three objects put on their outlines and the water run into the
// tub. The fruit and the horse that follow are in Animal_Farm_Horse_and_Fruit.cpp.
#include "levels/animal_farm/Animal_Farm_Cleaning.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "shell/GameState.h"
#include "shell/SceneParts.h"

namespace {

// A dirt fades by one per rubbing move and is gone once it is down to 99:
// the 156th move from 255.
constexpr int kRubDecrement = 1;
constexpr int kRubThreshold = 99;

constexpr int kRubbishDone = 2;       // the nest's tag once the rubbish task has run
constexpr uint8_t kTaskDone = 10;     // a finished task's first dirt, and a used outline
constexpr uint8_t kFaded = 100;       // a tool whose task is done

constexpr float kSlide = 0.5f;        // every panel and tool move
constexpr float kPanelDelay = 3.0f;   // the panel comes back this long after a task
constexpr float kToolDelay = 4.0f;    // and its tools this long

constexpr engine::Vec2 kOffScreen{-418, 384};   // where tools start and go when done
constexpr engine::Vec2 kPanelIn{100, 384};
constexpr engine::Vec2 kPanelOut{-200, 384};
constexpr engine::Vec2 kPartnerOut{-200, 250};
constexpr engine::Vec2 kTop{100, 500};
constexpr engine::Vec2 kBottom{100, 250};
constexpr engine::Vec2 kBinIn{140, 65};
constexpr engine::Vec2 kBinAside{-140, 65};
constexpr engine::Vec2 kBinGone{-418, 112};
constexpr engine::Vec2 kMouth{130, 130};

constexpr engine::Vec2 kTipBelow{0, -100};
constexpr engine::Vec2 kTipAbove{0, 100};
constexpr engine::Vec2 kTipShort{0, -50};

const engine::Vec2 kDustAt[Animal_Farm_Cleaning::kDustCount + 1] = {
    {0, 0}, {504, 341}, {577, 359}, {546, 302}, {552, 134}};
const engine::Vec2 kGrassAt[Animal_Farm_Cleaning::kGrassCount + 1] = {{0, 0}, {506, 175}, {313, 70}, {715, 61}};
const engine::Vec2 kCobwebAt[Animal_Farm_Cleaning::kCobwebCount + 1] = {
    {0, 0}, {102, 526}, {294, 602}, {598, 445}, {828, 428}};
const engine::Vec2 kPooAt[Animal_Farm_Cleaning::kPooCount + 1] = {{0, 0}, {393, 173}, {569, 88}};
constexpr engine::Vec2 kNestHome{134, 405};

engine::Action* pulse() {
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(0.5f, 0.8f), engine::ScaleTo::create(0.5f, 1.0f)}));
}

// The water's two frame animations: the jet from the pipe and the water
// rising in the tub. Frame 1 of each is drawn from the start.
constexpr const char* kPipeFrames = "Animal_Pipe_Water_%d.png";
constexpr int kPipeFrameCount = 31;
constexpr const char* kTubFrames = "Animal_tub_Water_%d.png";
constexpr int kTubFrameCount = 24;

}  // namespace

// A piece the bin has taken: tag 1, or 2 on the nest once the task has run.
bool Animal_Farm_Cleaning::inBin(const engine::Node* piece) {
    return piece->tag() == kInBin || piece->tag() == kRubbishDone;
}

engine::Vec2 Animal_Farm_Cleaning::grassHome(int i) const { return design(kGrassAt[i]); }

// ================================================================ creation
// The yard as it opens, the water's frames, and the fruit and the horse.
screen_images::List Animal_Farm_Cleaning::images() {
    using screen_images::numbered;
    screen_images::List l;
    l.opening = {"Animal_bg.jpg", "Animal_Window1.png", "Animal_Window2.png", "Animal_upperstand.png",
                 "Animal_table1.png", "Animal_water_tub.png", "Animal_Pipe_Water_1.png", "Animal_tub_Water_1.png",
                 "Animal_water_tub_upper.png", "Animal_stand.png", "Animal_dustbin.png", "Animal_nest_stand.png"};
    for (const auto& files : {numbered("Animal_dust%d.png", 1, kDustCount), std::vector<std::string>{"Animal_nest.png"},
                              numbered("Animal_grash%d.png", 1, kGrassCount),
                              numbered("Animal_jada_%d.png", 1, kCobwebCount),
                              numbered("Animal_pooh%d.png", 1, kPooCount)})
        l.opening.insert(l.opening.end(), files.begin(), files.end());
    l.opening.insert(l.opening.end(),
                     {"Animal_Water1.png", "Animal_Water2.png", "Dummy_hidden_part.png", "Animal_dustbin_Upper.png",
                      "Down_Pointer.png", "Animal_SidePanel.png", "Animal_Pooh_Clen_tool.png",
                      "Animal_jada_clean_tool.png", "Animal_water_clean_tool.png", "Animal_broom_clean_tool.png",
                      "Animal_green_dust_tool.png", "Animal_dust_tool.png", "Animal_gadab_shadow.png",
                      "Animal_Gadab.png", "Animal_Water_Pipe_Shadow.png", "Animal_Water_Pipe.png",
                      "Animal_Fruit_Box_Shadow.png", "Animal_Fruit_Box.png", "Animal_Fruit_Box_Upper.png"});
    l.later = numbered(kPipeFrames, 2, kPipeFrameCount);
    for (const std::string& f : numbered(kTubFrames, 2, kTubFrameCount)) l.later.push_back(f);
    for (const std::string& f : fruitAndHorseImages().later) l.later.push_back(f);
    return l;
}

bool Animal_Farm_Cleaning::initScreen() {
    build({
        SPRITE_ROW(bg, "Animal_bg.jpg", {512, 384}),
        SPRITE_ROW(window_1, "Animal_Window1.png", {512, 684}),
        SPRITE_ROW(window_2, "Animal_Window2.png", {512, 508}),
        SPRITE_ROW(upper_stand, "Animal_upperstand.png", {512, 466}),
        SPRITE_ROW(table, "Animal_table1.png", {230, 203}),
        SPRITE_ROW(water_tub, "Animal_water_tub.png", {773, 170}),
        SPRITE_ROW(pipe_water, "Animal_Pipe_Water_1.png", {693, 280}).hide(),
        SPRITE_ROW(tub_water, "Animal_tub_Water_1.png", {775, 180}).hide(),
        SPRITE_ROW(water_tub_upper, "Animal_water_tub_upper.png", {773, 170}),
        SPRITE_ROW(stand, "Animal_stand.png", {812, 371}),
        SPRITE_ROW(dustbin, "Animal_dustbin.png", {-418, 112}),
        SPRITE_ROW(nest_stand, "Animal_nest_stand.png", {130, 358}),
    });
    pipe_water->setScaleY(ratio_y * 1.1f);
    dustbin->runAction(engine::MoveTo::create(kSlide, design(kBinIn)));

    for (int i = 1; i <= kDustCount; ++i) {
        std::string n = std::to_string(i);
        dust[i] = addSprite("dust_" + n, "Animal_dust" + n + ".png", kDustAt[i]);
    }
    build({SPRITE_ROW(nest, "Animal_nest.png", kNestHome)});
    nest->runAction(pulse());
    for (int i = 1; i <= kGrassCount; ++i) {
        std::string n = std::to_string(i);
        grass[i] = addSprite("grass_" + n, "Animal_grash" + n + ".png", kGrassAt[i]);
        grass[i]->runAction(pulse());
    }
    for (int i = 1; i <= kCobwebCount; ++i) {
        std::string n = std::to_string(i);
        cobweb[i] = addSprite("cobweb_" + n, "Animal_jada_" + n + ".png", kCobwebAt[i]);
    }
    for (int i = 1; i <= kPooCount; ++i) {
        std::string n = std::to_string(i);
        poo[i] = addSprite("poo_" + n, "Animal_pooh" + n + ".png", kPooAt[i]);
    }
    build({
        SPRITE_ROW(puddle_1, "Animal_Water1.png", {614, 142}),
        SPRITE_ROW(puddle_2, "Animal_Water2.png", {418, 112}),
        SPRITE_ROW(dustbin_mouth, "Dummy_hidden_part.png", kMouth).hide(),
        SPRITE_ROW(dustbin_lid, "Animal_dustbin_Upper.png", {-418, 112}, 11),
        SPRITE_ROW(hint_pointer, "Down_Pointer.png", {-418, 150}, 2),
    });
    dustbin_lid->runAction(engine::MoveTo::create(kSlide, design(kBinIn)));
    // Bounces above the bin until the first piece is touched.
    hint_pointer->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::Delay::create(0.5f),
        engine::MoveTo::create(0.5f, design(140, 150)),
        engine::MoveTo::create(0.5f, design(140, 180)),
        engine::MoveTo::create(0.5f, design(140, 150)),
        engine::MoveTo::create(0.5f, design(140, 180)),
    })));

    Item_Create(0.1f);
    SidePanel_Item_Create(0.1f);

    addSettingsPanel(setting_panel_Animal);

    helpATapper();
    return true;
}

void Animal_Farm_Cleaning::Item_Create(float /*dt*/) {}

// The tools and the three objects, all waiting off-screen on the left.
void Animal_Farm_Cleaning::SidePanel_Item_Create(float /*dt*/) {
    build({
        SPRITE_ROW(side_panel, "Animal_SidePanel.png", kOffScreen, 1),
        SPRITE_ROW(poo_tool, "Animal_Pooh_Clen_tool.png", kOffScreen, 1),
        SPRITE_ROW(poo_tool_tip, "Down_Pointer.png", kOffScreen, 1).hide(),
        SPRITE_ROW(cobweb_tool, "Animal_jada_clean_tool.png", kOffScreen, 1),
        SPRITE_ROW(cobweb_tool_tip, "Down_Pointer.png", kOffScreen, 1).hide(),
        SPRITE_ROW(water_tool, "Animal_water_clean_tool.png", kOffScreen, 1, 0.5f),
        SPRITE_ROW(water_tool_tip, "Down_Pointer.png", kOffScreen, 1).hide(),
        SPRITE_ROW(broom, "Animal_broom_clean_tool.png", kOffScreen, 1, 0.5f),
        SPRITE_ROW(broom_tip, "Down_Pointer.png", kOffScreen, 1).hide(),
        SPRITE_ROW(green_tool, "Animal_green_dust_tool.png", kOffScreen, 1),
        SPRITE_ROW(green_tool_tip, "Down_Pointer.png", kOffScreen, 1).hide(),
        SPRITE_ROW(dust_tool, "Animal_dust_tool.png", kOffScreen, 1),
        SPRITE_ROW(dust_tool_tip, "Down_Pointer.png", kOffScreen, 1).hide(),
        SPRITE_ROW(bucket_shadow, "Animal_gadab_shadow.png", {-240, 197}, 0),
        SPRITE_ROW(bucket, "Animal_Gadab.png", {-240, 197}, 1),
        SPRITE_ROW(water_pipe_shadow, "Animal_Water_Pipe_Shadow.png", {-723, 302}, 0),
        SPRITE_ROW(water_pipe, "Animal_Water_Pipe.png", {-723, 302}, 1),
        SPRITE_ROW(fruit_box_shadow, "Animal_Fruit_Box_Shadow.png", {-794, 91}, 0),
        SPRITE_ROW(fruit_box, "Animal_Fruit_Box.png", {-794, 91}, 1, 0.8f),
        SPRITE_ROW(fruit_box_tip, "Down_Pointer.png", {794, 200}, 1).hide(),
        SPRITE_ROW(fruit_box_lid, "Animal_Fruit_Box_Upper.png", {-794, 91}, 1),
    });
}

// ================================================================ panel moves
void Animal_Farm_Cleaning::panelOut() { slide({side_panel}, design(kPanelOut), kSlide); }

void Animal_Farm_Cleaning::partnerOut(engine::Sprite* tool, engine::Sprite* tip) {
    slide({tool, tip}, design(kPartnerOut), kSlide);
}

// The panel after 3 s, each tool (with its tip) after 4 s.
void Animal_Farm_Cleaning::bringIn(std::initializer_list<Slot> slots) {
    slideAfter(side_panel, kPanelDelay, design(kPanelIn), kSlide);
    for (const Slot& s : slots) {
        slideAfter(s.tool, kToolDelay, design(s.at), kSlide);
        if (s.tip) slideAfter(s.tip, kToolDelay, design(s.at), kSlide);
    }
}

// ================================================================ touch began
// Every check runs; one touch may act on several things.
bool Animal_Farm_Cleaning::onTouchBegan(const engine::Touch& /*touch*/) {
    // 1-2. Rubbish: the touched piece is selected, the others let go. A
    // piece the bin has taken is shrinking inside it and cannot be picked
    // out again; it keeps its state, and the nest in the bin keeps its
    // sinking (only a lying nest stops pulsing when a tuft is touched).
    if (!inBin(nest) && hit(nest)) {
        brush_sound_state = 1;
        playTap();
        nest->stopAllActions();
        parkPointer(hint_pointer);
        nest_state = 1;
        for (int k = 1; k <= kGrassCount; ++k)
            if (grass_state[k] != 2) grass_state[k] = 0;
    }
    for (int i = 1; i <= kGrassCount; ++i) {
        if (inBin(grass[i]) || !hit(grass[i])) continue;
        brush_sound_state = 1;
        playTap();
        if (!inBin(nest)) nest->stopAllActions();
        parkPointer(hint_pointer);
        if (nest_state != 2) nest_state = 0;
        for (int k = 1; k <= kGrassCount; ++k)
            if (grass_state[k] != 2) grass_state[k] = k == i ? 1 : 0;
    }

    // 3. The scoop: the bin comes back for the droppings.
    if (takeTool(poo_tool, poo_tool_ready, poo_tool_held)) {
        brush_sound_state = 1;
        panelOut();
        partnerOut(cobweb_tool, cobweb_tool_tip);
        slide({dustbin, dustbin_lid}, design(kBinIn), kSlide);
        dustbin_mouth->setPosition(design(kMouth));
    }
    // 4. The cobweb brush: the bin goes aside.
    if (takeTool(cobweb_tool, cobweb_tool_ready, cobweb_tool_held)) {
        brush_sound_state = 1;
        slide({dustbin, dustbin_lid}, design(kBinAside), kSlide);
        panelOut();
        partnerOut(poo_tool, poo_tool_tip);
    }
    // 5. The other four rub tools, each sending its partner away.
    struct Pick {
        engine::Sprite* tool;
        int ready;
        int& held;
        engine::Sprite* partner;
        engine::Sprite* partner_tip;
    };
    for (Pick t : {Pick{water_tool, water_tool_ready, water_tool_held, broom, broom_tip},
                   Pick{broom, broom_ready, broom_held, water_tool, water_tool_tip},
                   Pick{green_tool, green_tool_ready, green_tool_held, dust_tool, dust_tool_tip},
                   Pick{dust_tool, dust_tool_ready, dust_tool_held, green_tool, green_tool_tip}}) {
        if (!takeTool(t.tool, t.ready, t.held)) continue;
        brush_sound_state = 1;
        panelOut();
        partnerOut(t.partner, t.partner_tip);
    }
    // 6-8. The three objects to put on their outlines.
    if (takeTool(bucket, bucket_ready, bucket_held)) {
        brush_sound_state = 1;
        panelOut();
        slide({water_pipe}, design(kPartnerOut), kSlide);
    }
    if (takeTool(water_pipe, water_pipe_ready, water_pipe_held)) {
        brush_sound_state = 1;
        panelOut();
    }
    if (takeTool(fruit_box, fruit_box_ready, fruit_box_held)) {
        brush_sound_state = 1;
        panelOut();
    }
    // 9. The placed pipe, tapped: the water runs.
    if (pipe_tap_state == 1 && hit(water_pipe)) waterShow();

    // 10. The fruit (the horse and fruit file).
    fruitTouchBegan();
    return true;
}

void Animal_Farm_Cleaning::waterShow() {
    brush_sound_state = 1;
    playTap();
    pipe_tap_state = 2;
    parkPointer(hint_pointer);

    pipe_water->setVisible(true);
    if (brush_sound_state == 1) {
        stopAllEffects();
        loopEffect("shower.mp3");   // stops with the next stop of every effect, or when the yard is left
    }
    pipe_water->runAction(engine::RepeatForever::create(
        engine::Animate::create(screen_images::numbered(kPipeFrames, 1, kPipeFrameCount), 0.2f)));

    std::vector<engine::Action*> rise{engine::Show::create()};
    for (int y = 185; y <= 220; y += 5)
        rise.push_back(engine::MoveTo::create(0.8f, design(775, static_cast<float>(y))));
    tub_water->runAction(engine::Sequence::create(rise));
    tub_water->runAction(engine::RepeatForever::create(
        engine::Animate::create(screen_images::numbered(kTubFrames, 1, kTubFrameCount), 0.2f)));

    pipe_water->runAction(engine::Sequence::create({engine::Delay::create(6.4f), engine::Hide::create()}));
    scheduleOnce([this](float dt) { Fruite_Panel_Item_Create(dt); }, "Fruite_Panel_Item_Create", 6.0f);
}

// ================================================================ touch moved
void Animal_Farm_Cleaning::onTouchMoved(const engine::Touch& /*touch*/) {
    // 1. The selected piece follows the finger; the bin takes it as soon as
    // it touches the mouth.
    if (nest_state == 1) dropIntoBin(nest, nest_state);
    for (int i = 1; i <= kGrassCount; ++i)
        if (grass_state[i] == 1) dropIntoBin(grass[i], grass_state[i]);

    // 2. All four in: the bin leaves, the scoop and the cobweb brush come.
    // The nest's tag then reads 2, so this runs once.
    bool all_in = nest->tag() == kInBin;
    for (int i = 1; i <= kGrassCount; ++i) all_in = all_in && grass[i]->tag() == kInBin;
    if (all_in) {
        brush_sound_state = 2;
        nest->setTag(kRubbishDone);
        for (engine::Node* n : {static_cast<engine::Node*>(dustbin), static_cast<engine::Node*>(dustbin_mouth),
                                static_cast<engine::Node*>(dustbin_lid)})
            slideAfter(n, kPanelDelay, design(kBinGone), 0.1f);
        bringIn({{poo_tool, poo_tool_tip, kTop}, {cobweb_tool, cobweb_tool_tip, kBottom}});
        poo_tool_ready = 1;
    }

    // 3. The scoop follows the finger, and the droppings on it follow its
    // tip. A dropping in the bin stays there.
    if (poo_tool_held == 1) {
        carry({poo_tool, poo_tool_tip, kTipBelow});
        for (int i = 1; i <= kPooCount; ++i)
            if (poo[i]->localZOrder() == kCarriedZ && poo[i]->tag() != kInBin)
                poo[i]->setPosition(poo_tool_tip->position());
    }

    // 4. The rub tools, in order.
    const RubTool tools[] = {
        {{cobweb_tool, cobweb_tool_tip, kTipAbove}, cobweb_tool_ready, cobweb_tool_held,
         {cobweb[1], cobweb[2], cobweb[3], cobweb[4]}, 4, "brush_fome.mp3", nullptr, true, false,
         {water_tool, water_tool_tip, kTop}, {broom, broom_tip, kBottom}, water_tool_ready},
        {{water_tool, water_tool_tip, kTipBelow}, water_tool_ready, water_tool_held,
         {puddle_1, puddle_2}, 2, "brush_fome.mp3", puddle_1, false, true,
         {water_tool, water_tool_tip, kTop}, {broom, broom_tip, kBottom}, broom_ready},
        {{broom, broom_tip, kTipBelow}, broom_ready, broom_held,
         {dust[4]}, 1, "brush_fome.mp3", nullptr, false, true,
         {green_tool, green_tool_tip, kTop}, {dust_tool, dust_tool_tip, kBottom}, green_tool_ready},
        {{green_tool, green_tool_tip, kTipShort}, green_tool_ready, green_tool_held,
         {dust[1]}, 1, "Cream_playing.mp3", nullptr, false, true,
         {green_tool, green_tool_tip, kTop}, {dust_tool, dust_tool_tip, kBottom}, dust_tool_ready},
        {{dust_tool, dust_tool_tip, kTipBelow}, dust_tool_ready, dust_tool_held,
         {dust[2], dust[3]}, 2, "suger_add.mp3", nullptr, false, true,
         {bucket, nullptr, kTop}, {water_pipe, nullptr, kBottom}, bucket_ready},
    };
    for (const RubTool& t : tools)
        if (t.held == 1) scrub(t);

    // 5. An object in hand follows the finger.
    for (auto [object, held] : {std::pair<engine::Sprite*, int>{bucket, bucket_held},
                                {water_pipe, water_pipe_held}, {fruit_box, fruit_box_held}})
        if (held == 1) object->setPosition(touch_point);

    // 6. So does a fruit in hand.
    fruitMoves();
}

void Animal_Farm_Cleaning::dropIntoBin(engine::Sprite* piece, int& state) {
    piece->setPosition(touch_point);
    if (!touching(piece, dustbin_mouth)) return;
    if (brush_sound_state == 1) {
        stopAllEffects();
        shell::playEffect("chack.mp3");
    }
    piece->setTag(kInBin);
    state = 2;
    swallowIntoBin(piece, dustbin_mouth, 100, 1.0f, 2.0f);
    burstAt(dustbin_mouth);
    if (piece == nest) brush_sound_state = 2;
}

// The tool follows the finger and rubs what its tip is over; once every
// dirt of its row is clean the task is done.
void Animal_Farm_Cleaning::scrub(const RubTool& t) {
    carry(t.hand);
    for (int i = 0; i < t.count; ++i) rub(t, t.dirts[i]);
    for (int i = 0; i < t.count; ++i)
        if (t.dirts[i]->opacity() != 0) return;

    brush_sound_state = 2;
    engine::Sprite* first = t.dirts[0];
    // The green tool's burst is on its dust spot, taken before the spot is
    // sent away; the others burst where the last dirt was finished.
    const bool on_first = t.hand.tool == green_tool;
    const int at_x = on_first ? static_cast<int>(first->position().x) : particle_x;
    const int at_y = on_first ? static_cast<int>(first->position().y) : particle_y;
    first->setOpacity(kTaskDone);
    first->setPosition(200000, 200000);
    t.hand.tool->setPosition(design(kOffScreen));
    t.hand.tip->setPosition(design(kOffScreen));
    if (t.fades) t.hand.tool->setOpacity(kFaded);
    particle_x = at_x;
    particle_y = at_y;
    finel_particle(0.1f);
    bringIn({t.top, t.bottom});
    if (t.hand.tool == dust_tool) {
        bucket_shadow->setPosition(design(240, 197));
        water_pipe_shadow->setPosition(design(723, 302));
    }
    t.ready = 2;
    t.held = 2;
    t.unlocks = 1;
}

// One rub step: the loop starts when armed, the dirt fades by one, and at
// the threshold it is gone with a burst.
void Animal_Farm_Cleaning::rub(const RubTool& t, engine::Sprite* dirt) {
    if (!touching(t.hand.tip, dirt)) return;
    brushLoopStart(brush_sound_state, t.loop);
    if (!rubDown(dirt, kRubDecrement, kRubThreshold)) return;
    dirt->setOpacity(0);
    stopAllEffects();
    if (t.rearms_all || dirt == t.rearms_after) brush_sound_state = 1;
    burstAt(dirt);
}

// ================================================================ touch ended
void Animal_Farm_Cleaning::onTouchEnded(const engine::Touch& /*touch*/) {
    // 1. A rub tool let go stays where it is; its loop stops.
    for (int held : {cobweb_tool_held, water_tool_held, broom_held, green_tool_held, dust_tool_held}) {
        if (held != 1) continue;
        brush_sound_state = 2;
        stopAllEffects();
    }

    // 2. A piece let go away from the bin: a voice, and home. It stays
    // selected, so the next drag anywhere brings it to the finger again.
    if (nest_state == 1) {
        brush_sound_state = 2;
        missedDropVoice();
        nest->setPosition(design(kNestHome));
    }
    for (int i = 1; i <= kGrassCount; ++i) {
        if (grass_state[i] != 1) continue;
        brush_sound_state = 2;
        missedDropVoice();
        grass[i]->setPosition(grassHome(i));
    }

    // 3. The scoop: a dropping under its tip is taken on, one over the
    // bin's mouth goes in. A dropping the bin has taken is done with.
    if (poo_tool_held == 1) {
        for (int i = 1; i <= kPooCount; ++i) {
            if (poo[i]->tag() == kInBin) continue;
            if (touching(poo_tool_tip, poo[i])) {
                if (brush_sound_state == 1) {
                    stopAllEffects();
                    shell::playEffect("touch.mp3");
                }
                poo[i]->setPosition(poo_tool_tip->position());
                poo[i]->setLocalZOrder(kCarriedZ);
            }
            if (touching(poo[i], dustbin_mouth)) {
                if (brush_sound_state == 1) {
                    stopAllEffects();
                    shell::playEffect("touch.mp3");
                }
                poo[i]->setTag(kInBin);
                swallowIntoBin(poo[i], dustbin_mouth, 100, 1.0f, 2.0f);
                burstAt(dustbin_mouth);
            }
        }
        if (poo[1]->tag() == kInBin && poo[2]->tag() == kInBin) {
            brush_sound_state = 2;
            poo_tool->setPosition(design(kOffScreen));
            poo_tool_tip->setPosition(design(kOffScreen));
            poo_tool->setOpacity(kFaded);
            bringIn({{poo_tool, poo_tool_tip, kTop}, {cobweb_tool, cobweb_tool_tip, kBottom}});
            slideAfter(dustbin, 1.0f, design(kBinAside), kSlide);
            slideAfter(dustbin_lid, 1.0f, design(kBinAside), kSlide);
            cobweb_tool_ready = 1;
            poo_tool_ready = 2;
            poo_tool_held = 2;
        }
    }

    // 4. The objects: one over its outline is put in its place.
    struct Place {
        engine::Sprite* object;
        engine::Sprite* shadow;
        int& held;
        engine::Vec2 at;
    };
    for (Place p : {Place{bucket, bucket_shadow, bucket_held, {240, 197}},
                    Place{water_pipe, water_pipe_shadow, water_pipe_held, {723, 302}},
                    Place{fruit_box, fruit_box_shadow, fruit_box_held, {794, 91}}}) {
        if (p.held != 1) continue;
        if (touching(p.object, p.shadow)) {
            if (brush_sound_state == 1) {
                stopAllEffects();
                shell::playEffect("touch.mp3");
            }
            p.held = 2;
            p.shadow->setOpacity(kTaskDone);
            p.object->setPosition(design(p.at));
            if (p.object == bucket) bucket->setLocalZOrder(0);
            if (p.object == fruit_box) {
                fruit_box->setScale(1.0f);
                fruit_box_lid->setPosition(design(p.at));
            }
        }
        if (p.shadow->opacity() != kTaskDone) continue;
        brush_sound_state = 2;
        if (p.object == bucket) {
            slideAfter(side_panel, kPanelDelay, design(kPanelIn), kSlide);
            slideAfter(water_pipe, kToolDelay, design(kBottom), kSlide);
            water_pipe_ready = 1;
            bucket_ready = 2;
        }
        if (p.object == water_pipe) {
            slideAfter(side_panel, kPanelDelay, design(kPanelIn), kSlide);
            slideAfter(fruit_box, kToolDelay, design(100, 300), kSlide);
            fruit_box_shadow->setPosition(design(794, 91));
            fruit_box_ready = 1;
            water_pipe_ready = 2;
        }
        if (p.object == fruit_box) {
            fruit_box_ready = 2;
            pipe_tap_state = 1;
            engine::Vec2 pipe = water_pipe->position();
            hint_pointer->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::MoveTo::create(0.5f, {pipe.x, pipe.y + 80}),
                 engine::MoveTo::create(0.5f, {pipe.x, pipe.y + 120})})));
        }
    }

    // 5. The fruit in hand (the horse and fruit file).
    fruitTouchEnded();
}
