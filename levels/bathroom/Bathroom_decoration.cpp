#include "levels/bathroom/Bathroom_decoration.h"

#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "shell/GameState.h"

namespace {

constexpr float kBackgroundHigher = 1.2f;   // the background is drawn 1.2 times as high
constexpr float kButtonScale = 0.8f;
constexpr const char* kButtonImages = "Bedroom_Decoration_Button%d.png";

// What button 1..6 turns: the item and the pattern its five looks are named by.
struct Look {
    engine::Sprite* Bathroom_decoration::*item;
    const char* pattern;
    int Bathroom_decoration::*counter;
};
constexpr Look kLooks[Bathroom_decoration::kButtonCount + 1] = {
    {},
    {&Bathroom_decoration::carpet, "Bathroom_Decoration_carpet%d.png", &Bathroom_decoration::carpet_variant},
    {&Bathroom_decoration::mirror, "Bathroom_Decoration_mirror%d.png", &Bathroom_decoration::mirror_variant},
    {&Bathroom_decoration::shower, "Bathroom_Decoration_shower%d.png", &Bathroom_decoration::shower_variant},
    {&Bathroom_decoration::washbasin, "Bathroom_Decoration_washbasian%d.png",
     &Bathroom_decoration::washbasin_variant},
    {&Bathroom_decoration::bathtub, "Bathroom_Decoration_bathtub%d.png", &Bathroom_decoration::bathtub_variant},
    {&Bathroom_decoration::commode, "Bathroom_Decoration_commot%d.png", &Bathroom_decoration::commode_variant},
};

}  // namespace

// ================================================================ creation
// The layer as it opens (look 1 of every item), and looks 2 to 5.
screen_images::List Bathroom_decoration::images() {
    screen_images::List l;
    l.opening = {"Bathroom_Decoration_Bg.jpg",           "Bathroom_Decoration_shower1.png",
                 "Bathroom_Decoration_commot1.png",      "Bathroom_Decoration_carpet1.png",
                 "Bathroom_Decoration_mirror1.png",      "Bathroom_Decoration_washbasian1.png",
                 "Bathroom_Decoration_bathtub1.png"};
    for (const std::string& f : screen_images::numbered(kButtonImages, 1, kButtonCount)) l.opening.push_back(f);
    for (int i = 1; i <= kButtonCount; ++i)
        for (const std::string& f : screen_images::numbered(kLooks[i].pattern, 2, 5)) l.later.push_back(f);
    return l;
}

bool Bathroom_decoration::initScreen() {
    build({
        SPRITE_ROW(bg, "Bathroom_Decoration_Bg.jpg", {512, 384}),
        SPRITE_ROW(shower, "Bathroom_Decoration_shower1.png", {262, 368}),
        SPRITE_ROW(commode, "Bathroom_Decoration_commot1.png", {142, 184}),
        SPRITE_ROW(carpet, "Bathroom_Decoration_carpet1.png", {512, 125}),
        SPRITE_ROW(mirror, "Bathroom_Decoration_mirror1.png", {526, 427}),
        SPRITE_ROW(washbasin, "Bathroom_Decoration_washbasian1.png", {533, 302}),
        SPRITE_ROW(bathtub, "Bathroom_Decoration_bathtub1.png", {848, 174}),
    });
    bg->setScaleY(ratio_y * kBackgroundHigher);

    // The buttons wait above the top edge and drop in one after the other,
    // 0.2 s apart, to a row at x = 150, 300 ... 900.
    const std::vector<std::string> images = screen_images::numbered(kButtonImages, 1, kButtonCount);
    for (int i = 1; i <= kButtonCount; ++i) {
        buttons[i] = addSprite("buttons_" + std::to_string(i), images[static_cast<size_t>(i - 1)], {0, 0}, 0,
                               kButtonScale);
        buttons[i]->setPosition(512, 2000);
        slideAfter(buttons[i], 0.5f + 0.2f * static_cast<float>(i - 1), design(150.0f * static_cast<float>(i), 700),
                   0.5f);
    }

    addSettingsPanel(setting_panel_BD, kPanelFansUp);
    return true;
}

// ================================================================ touch began
// Every button is tested in order; each tap the lock lets through turns its
// item to the next look.
bool Bathroom_decoration::onTouchBegan(const engine::Touch& /*touch*/) {
    for (int i = 1; i <= kButtonCount; ++i)
        if (hit(buttons[i])) lookTap(this->*kLooks[i].item, kLooks[i].pattern, this->*kLooks[i].counter, kAdvertEvery);
    return true;
}

PlayScreen::Step Bathroom_decoration::nextStep() const {
    const int variants[kButtonCount + 1] = {0,          carpet_variant,  mirror_variant, shower_variant,
                                            washbasin_variant, bathtub_variant, commode_variant};
    for (int i = 1; i <= kButtonCount; ++i)
        if (variants[i] == 0) return {Step::Tap, nullptr, buttons[i]};
    return {Step::Done};
}
