#include "levels/bathroom/Bathroom_decoration.h"

#include <cstdio>
#include <string>

#include "engine/Sprite.h"
#include "shell/GameState.h"

namespace {

constexpr float kBackgroundHigher = 1.2f;   // the background is drawn 1.2 times as high
constexpr float kButtonScale = 0.8f;

}  // namespace

// ================================================================ creation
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
    for (int i = 1; i <= kButtonCount; ++i) {
        char image[48];
        std::snprintf(image, sizeof image, "Bedroom_Decoration_Button%d.png", i);
        buttons[i] = addSprite("buttons_" + std::to_string(i), image, {0, 0}, 0, kButtonScale);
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
    struct Look {
        engine::Sprite* item;
        const char* pattern;
        int& counter;
    };
    const Look looks[kButtonCount + 1] = {
        {nullptr, "", carpet_variant},
        {carpet, "Bathroom_Decoration_carpet%d.png", carpet_variant},
        {mirror, "Bathroom_Decoration_mirror%d.png", mirror_variant},
        {shower, "Bathroom_Decoration_shower%d.png", shower_variant},
        {washbasin, "Bathroom_Decoration_washbasian%d.png", washbasin_variant},
        {bathtub, "Bathroom_Decoration_bathtub%d.png", bathtub_variant},
        {commode, "Bathroom_Decoration_commot%d.png", commode_variant},
    };
    for (int i = 1; i <= kButtonCount; ++i)
        if (hit(buttons[i])) lookTap(looks[i].item, looks[i].pattern, looks[i].counter, kAdvertEvery);
    return true;
}
