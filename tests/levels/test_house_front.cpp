// The house front played in the test process, as a child trips over it:
// each button turns its own item through five looks, overlapping buttons
// both act, the 0.8 s lock swallows taps and the back key, taps beside the
// buttons do nothing, the advert counter carried in from the bathroom, and
// a look whose image is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Sprite.h"
#include "levels/house_front/Home_Decoration.h"
#include "shell/GameState.h"
#include "tests/support/PlayFixture.h"

namespace fs = std::filesystem;

namespace {

// Starts the level through the shared play fixture, taps its buttons by node name and checks what
// the taps leave behind: image names, burst and sound totals, counters and log lines. SetUp has to
// run first, since it fills the level pointer that the tests and helpers read. Bursts, sounds and
// log lines pile up over a whole test, so checks made after earlier taps compare with a total
// saved beforehand. A derived fixture runs the same level against an image folder with one file
// left out.
class HouseFront : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        h = start<Home_Decoration>();
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on to
        // dereference a null level.
        ASSERT_NE(h, nullptr);
        wait(0.2);
    }
    // Waits 0.85 s, just past the 0.8 s input lock, so calls made back to back all count. Tests of
    // the lock itself use tapNode and their own waits instead.
    void tapButton(int k) {
        tapNode("touch_buttons_" + std::to_string(k));
        wait(0.85);
    }
    size_t adverts() const {
        size_t n = 0;
        // The comparison adds 1 or 0, and only a log line equal to the whole text counts.
        for (const auto& l : logs) n += l == "AppLovin_FullAd CALLED";
        return n;
    }
    Home_Decoration* h = nullptr;
};

TEST_F(HouseFront, IsBuiltInItsDrawingOrderAtItsPlaces) {
    std::vector<std::string> names;
    for (const engine::Node* n : h->children()) names.push_back(n->name());
    EXPECT_EQ(names, (std::vector<std::string>{"bg", "floor_item", "door_item", "house_item", "tree_item",
                                               "net_item", "bench_item", "lamp_item", "button_frame",
                                               "touch_buttons_1", "touch_buttons_2", "touch_buttons_3",
                                               "touch_buttons_4", "touch_buttons_6", "touch_buttons_7",
                                               "touch_buttons_8", "Setting_Playarea"}));
    EXPECT_EQ(h->floor_item->position(), (Vec2{512, 157}));
    EXPECT_FLOAT_EQ(h->floor_item->scaleY(), 1.2f);
    EXPECT_FLOAT_EQ(h->floor_item->scaleX(), 1.0f);
    EXPECT_EQ(h->touch_buttons[6]->position(), (Vec2{887, 42}));
    EXPECT_EQ(h->touch_buttons[1]->boundingBox().size, (engine::Size{74, 74})) << "the buttons' art";
    EXPECT_EQ(setting_panel_HD, h->childByName("Setting_Playarea"));
}

TEST_F(HouseFront, EachButtonTurnsItsOwnItemThroughFiveLooksAndRoundAgain) {
    struct Case {
        int button;
        const char* item;
        const char* look;
    };
    for (Case c : {Case{1, "floor_item", "HomeView_Floor_"}, Case{2, "net_item", "HomeView_Net_"},
                   Case{3, "house_item", "HomeView_Home_"}, Case{4, "door_item", "HomeView_Door_"},
                   Case{6, "lamp_item", "HomeView_Leamp_"}, Case{7, "bench_item", "HomeView_Banch_"},
                   Case{8, "tree_item", "HomeView_Tree_"}}) {
        auto* item = dynamic_cast<engine::Sprite*>(node(c.item));
        ASSERT_NE(item, nullptr);
        Vec2 place = item->position();
        // Items start at look 1, so the first tap gives 2. The fifth wraps from 5 to 1 and the
        // sixth shows that the cycle carries on from there.
        for (int look : {2, 3, 4, 5, 1, 2}) {
            int before = bursts;
            size_t sparkles = plays("Particle_sound.mp3");
            tapButton(c.button);
            EXPECT_EQ(item->image(), c.look + std::to_string(look) + ".png") << c.item;
            EXPECT_EQ(bursts, before + 1);
            EXPECT_EQ(plays("Particle_sound.mp3"), sparkles + 1);
            // The burst belongs at the item, not at the button that was tapped; particle_x holds
            // whole pixels, hence the cast.
            EXPECT_EQ(h->particle_x, static_cast<int>(place.x));
            EXPECT_EQ(item->position(), place) << "swapped in place";
        }
    }
    // Six taps each: every item now shows look 2, the others untouched by
    // one another's taps.
    EXPECT_EQ(h->floor_variant, 2);
    EXPECT_EQ(h->tree_variant, 2);
}

TEST_F(HouseFront, OverlappingButtonsAllActInTheirOrder) {
    h->touch_buttons[2]->setPosition(h->touch_buttons[1]->position() + Vec2{20, 0});
    // The second button now sits 20 to the right of the first, so this point is 10 from both
    // positions, well inside a 74-wide button.
    tap(h->touch_buttons[1]->position() + Vec2{10, 0});
    EXPECT_EQ(h->floor_item->image(), "HomeView_Floor_2.png");
    EXPECT_EQ(h->net_item->image(), "HomeView_Net_2.png");
    EXPECT_EQ(bursts, 2);
    EXPECT_EQ(h->particle_x, static_cast<int>(h->net_item->position().x)) << "the net, tested second, last";
}

TEST_F(HouseFront, TheLockSwallowsASecondTapAndTheBackKeyForPointEightSeconds) {
    tapNode("touch_buttons_1");   // two frames
    wait(0.3);
    tapNode("touch_buttons_4");
    key();
    EXPECT_EQ(h->door_item->image(), "HomeView_Door_1.png");
    EXPECT_EQ(screenName(), "Home_Decoration");
    wait(0.3);                    // 0.683 s after the tap: the burst's 0.7 s would be over
    EXPECT_FALSE(inputOn());
    wait(0.15);
    // About 0.833 s after the first tap, just past the lock.
    EXPECT_TRUE(inputOn());
    tapNode("touch_buttons_4");
    // Look 2, not 3, shows that the tap made during the lock was dropped and not kept for later.
    EXPECT_EQ(h->door_item->image(), "HomeView_Door_2.png");
}

TEST_F(HouseFront, TapsBesideTheButtonsDoNothing) {
    for (Vec2 p : {Vec2{94, 45}, Vec2{85, 90}, Vec2{947, 82}, Vec2{512, 600}, Vec2{83, 137}}) tap(p);
    EXPECT_EQ(bursts, 0);
    EXPECT_EQ(plays("Particle_sound.mp3"), 0u);
    EXPECT_TRUE(inputOn());
}

TEST_F(HouseFront, TheAdvertCounterAsksOnlyWhenItStandsAtEight) {
    // From a fresh start: the 9th tap, then every 8th.
    for (int tapn = 1; tapn <= 25; ++tapn) {
        // Alternating two buttons shows that the count is shared between items and not kept per
        // button.
        tapButton(tapn % 2 ? 1 : 3);
        EXPECT_EQ(adverts(), tapn >= 25 ? 3u : tapn >= 17 ? 2u : tapn >= 9 ? 1u : 0u) << "tap " << tapn;
    }
    // Left at 9, 10 or 11 by the bathroom's decorating (threshold 10): the
    // count climbs past 8 here and never asks again.
    for (int left : {9, 10, 11}) {
        // Overwrites whatever the taps before left, so the three starting values are tested
        // independently.
        applovin_var = left;
        size_t before = adverts();
        for (int k = 0; k < 12; ++k) tapButton(7);
        EXPECT_EQ(adverts(), before) << "counter left at " << left;
        EXPECT_EQ(applovin_var, left + 12);
    }
}

class HouseFrontMissingLook : public HouseFront {
protected:
    // The reduced folder must be in place and the texture cache empty before the base SetUp starts
    // the level. Otherwise an image loaded by an earlier test in this process could stand in for
    // the absent one.
    void SetUp() override {
        const char* src = std::getenv("VELMORA_SOURCE_DIR");
        // The process id keeps test processes running side by side out of one another's folders.
        fs::path dir = fs::temp_directory_path() / ("velmora_house_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& e : fs::directory_iterator(fs::path(src ? src : ".") / "resources"))
            if (e.path().filename() != "HomeView_Door_3.png") fs::create_symlink(e.path(), dir / e.path().filename());
        resources = dir.string();
        engine::TextureCache::instance().clear();
        HouseFront::SetUp();
    }
    // The level is torn down before its images go. Clearing the cache again keeps textures from
    // this folder out of later tests, and remove_all deletes the links themselves, not the real
    // images they point to.
    void TearDown() override {
        HouseFront::TearDown();
        engine::TextureCache::instance().clear();
        fs::remove_all(resources);
    }
};

// The door's three taps ask for looks 2, 3 and 4. The second fails to change the image, yet still
// bursts and moves the count on, so the third asks for 4 and does not retry 3.
TEST_F(HouseFrontMissingLook, KeepsTheCurrentLookSaysSoAndStillRewards) {
    tapButton(4);
    EXPECT_EQ(h->door_item->image(), "HomeView_Door_2.png");
    tapButton(4);
    EXPECT_EQ(h->door_item->image(), "HomeView_Door_2.png") << "look 3 is missing: look 2 stays";
    EXPECT_NE(h->door_item->texture(), nullptr);
    EXPECT_EQ(bursts, 2);
    EXPECT_EQ(logged("look \"HomeView_Door_3.png\""), 1u);
    tapButton(4);
    EXPECT_EQ(h->door_item->image(), "HomeView_Door_4.png") << "the counter went on";
}

}  // namespace
