/*
 * Shows the level cards side by side on one wide strip and pages through them by sliding that
 * strip. page_index counts pages from 0 and drives the arrows: their opacity is both their look
 * and their on/off state, which the touch code reads back. Each page change also prefetches the
 * card now in view. A touch is tested against the arrows and the home button in screen space, then
 * converted to strip space for the cards. A hit card goes through startLevel, which changes the
 * scene only if the level yields one.
 */
#include "menus/LevelScreen.h"

#include <string>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "menus/MainScreen.h"
#include "menus/MenuParts.h"
#include "shell/SceneParts.h"
#include "shell/AdmobHelper.h"
#include "shell/GameState.h"
#include "shell/Navigation.h"
#include "shell/ScreenImages.h"
#include "shell/PlayTimer.h"

namespace {

constexpr float kPage = 1024;  // strip width of one page
constexpr int kHomeZ = 100;
constexpr int kParticleZ = 100;
constexpr float kPageSeconds = 1;
constexpr float kHopHeight = 15;

// The box is in the parent's space, so p must be too; that is why the cards need a converted
// point.
bool hits(const engine::Node* n, engine::Vec2 p) { return n->boundingBox().containsPoint(p); }

// Only the exact kActive opacity counts, so fading an arrow by other means would also switch it
// off.
bool active(const engine::Node* n) { return n->opacity() == LevelScreen::kActive; }

void setActive(engine::Node* n, bool on) {
    n->setOpacity(on ? LevelScreen::kActive : LevelScreen::kInactive);
}

}  // namespace

// ================================================================ creation
screen_images::List LevelScreen::images() {
    screen_images::List l{{"Level_Screen_bg.jpg", "Setting_Home.png"}, {}};
    for (const std::string& f : screen_images::numbered("Level_%d.png", 1, kLevelCount)) l.opening.push_back(f);
    l.opening.insert(l.opening.end(), {"Next-Button.png", "Previous-Button.png"});
    return l;
}

bool LevelScreen::initScreen() {
    AdmobHelper::showAdFullScreen();

    level_background = shell::addSprite(this, "level_background", "Level_Screen_bg.jpg", {512, 384});
    home_button = shell::addSprite(this, "home_button", "Setting_Home.png", {81, 698}, kHomeZ);

    level_strip = engine::LayerColor::create({0, 0, 0, 0}, kLevelCount * kPage, 768.0f);
    level_strip->setName("level_strip");
    level_strip->setPosition(0, 0);
    addChild(level_strip);
    for (int i = 1; i <= kLevelCount; ++i) {
        // Card i is centred at 495 on its own page: card 3 sits at 495 + 2048 = 2543.
        engine::Vec2 at{495 + kPage * static_cast<float>(i - 1), 362};
        engine::Sprite* b = shell::addSprite(level_strip, "level_buttons_" + std::to_string(i),
                                             "Level_" + std::to_string(i) + ".png", at);
        // A hop in place every second.
        b->runAction(engine::RepeatForever::create(engine::JumpTo::create(1, at, kHopHeight, 1)));
        level_buttons[i] = b;
    }
    next_button = shell::addSprite(this, "next_button", "Next-Button.png", {800, 90});
    previous_button = shell::addSprite(this, "previous_button", "Previous-Button.png", {150, 90});

    // The strip jumps to level 5 almost at once and glides back to the
    // opening page after a second.
    level_strip->runAction(engine::MoveBy::create(0.1f, {-4 * kPage, 0}));
    // Runs beside the 0.1 s jump, and its delay outlasts it. MoveTo is absolute, so the strip ends
    // at level_no pages whatever the jump did: level_no -2 gives x -2048, which brings card 3 to
    // 495.
    level_strip->runAction(engine::Sequence::create(
        {engine::Delay::create(1), engine::MoveTo::create(1.5f, {kPage * static_cast<float>(level_no), 0})}));

    // level_no is the strip's offset in pages, zero or negative, so its negation is the page: -2
    // means page 2, which shows card 3.
    page_index = -level_no;
    setActive(previous_button, page_index != 0);
    setActive(next_button, page_index != kLastPage);
    screen_images::prefetchLevelCard(page_index + 1);   // while the child looks at the card
    shell::restIfDue(this);
    return true;
}

// ================================================================ touches
bool LevelScreen::onTouchBegan(const engine::Touch& /*touch*/) {
    // A dimmed arrow fails the first test and takes no tap, which keeps page_index between 0 and
    // kLastPage.
    if (active(next_button) && hits(next_button, touch_point)) {
        shell::playEffect("Tap.mp3");
        menus::pulse(next_button, {{0.5f, 0.9f}, {0.5f, 1.0f}});
        level_strip->runAction(engine::MoveBy::create(kPageSeconds, {-kPage, 0}));
        // The index changes at once while the strip still glides for a second, so the arrows and
        // the prefetch already follow the new page.
        ++page_index;
        setActive(previous_button, true);
        if (page_index == kLastPage) setActive(next_button, false);
        screen_images::prefetchLevelCard(page_index + 1);
    } else if (active(previous_button) && hits(previous_button, touch_point)) {
        shell::playEffect("Tap.mp3");
        menus::pulse(previous_button, {{0.5f, 0.9f}, {0.5f, 1.0f}});
        level_strip->runAction(engine::MoveBy::create(kPageSeconds, {kPage, 0}));
        --page_index;
        setActive(next_button, true);
        if (page_index == 0) setActive(previous_button, false);
        screen_images::prefetchLevelCard(page_index + 1);
    } else if (hits(home_button, touch_point)) {
        shell::playEffect("done.mp3");
        shell::replaceScene(MainScreen::createScene(), engine::Transition::InsideOut);
        menus::pulse(home_button, {{0.5f, 0.8f}, {0.5f, 1.0f}});
    }

    // The level buttons live on the strip: test them in its space.
    touch_point = level_strip->convertToNodeSpace(convertToWorldSpace(touch_point));
    // Cards on other pages are tested as well, but their boxes lie a whole page or more away in
    // strip space.
    for (int i = 1; i <= kLevelCount; ++i) {
        if (!hits(level_buttons[i], touch_point)) continue;
        menus::pulse(level_buttons[i], {{0.5f, 0.8f}, {0.5f, 0.9f}});
        shell::playEffect("Particle_sound.mp3");
        startLevel(i);
        level_particle = shell::makeParticles("ToolComParti.plist");
        if (level_particle) {
            level_particle->setPosition(512, 384);
            addChild(level_particle, kParticleZ);
        }
        break;
    }
    return true;
}

void LevelScreen::onTouchEnded(const engine::Touch& /*touch*/) {
    engine::log("X=%3.0f y=%3.0f", static_cast<double>(touch_point.x), static_cast<double>(touch_point.y));
}

// A null scene leaves the player on this screen with just a log line; the card's pulse, sound and
// particles play either way.
void LevelScreen::startLevel(int i) {
    engine::Scene* scene = enterLevelScene(i);
    if (!scene) {
        engine::log("level %d is not available", i);
        return;
    }
    shell::replaceScene(scene, engine::Transition::Fade);
}

// ================================================================ back key
void LevelScreen::backAction() {
    shell::replaceScene(MainScreen::createScene(), engine::Transition::Radial);
}
