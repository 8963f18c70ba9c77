// The bedroom played through the engine, one touch event a frame, as a child
// would trip over its rules: the strict order of the tidying, things that
// stay in hand, the rub count across strokes, the tool's hit area following
// the hand, the scrubbing loop, the repairs, the linen lock and a fresh
// second visit.
//
// Touches land on a node's own position (its anchor point), which lies
// inside its box whatever the size of the art.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "levels/bedroom/Bedroom_cleaning.h"
#include "shell/GameState.h"
#include "tests/support/PlayFixture.h"

namespace {

using engine::Vec2;

class Bedroom : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        b = start<Bedroom_cleaning>();
        ASSERT_NE(b, nullptr);
        wait(0.1);
    }

    static Vec2 pos(const engine::Node* n) { return n->position(); }
    // A drag from an empty spot of the wall: picks nothing, moves whatever is in hand.
    void dragFromWallTo(Vec2 to, int moves = 4) { drag({400, 720}, to, moves); }

    // ------------------------------------------------------------ the tidying, played
    void openSmallDoor() { tap(pos(b->small_door_closed)); }
    void putBooksIn() {
        openSmallDoor();
        drag(pos(b->book1), pos(b->book1_shadow), 4);
        wait(0.8);
        drag(pos(b->book2), pos(b->book2_shadow), 4);
        wait(0.8);
    }
    void closeSmallDoor() {
        putBooksIn();
        tap(pos(b->small_door_open));
    }
    void hangCloth() {
        closeSmallDoor();
        tap(pos(b->big_door_closed));
        drag(pos(b->cloth), pos(b->cloth_shadow), 4);   // back on the bed
        drag(pos(b->cloth), pos(b->cloth_shadow), 4);
        wait(0.8);
    }
    void closeBigDoor() {
        hangCloth();
        tap(pos(b->big_door_open));
    }
    // Each item dragged to its outline until it is taken (half of the time).
    void placeItems() {
        closeBigDoor();
        engine::Sprite* items[] = {b->item1, b->item2, b->item3, b->item4};
        engine::Sprite* shadows[] = {b->item1_shadow, b->item2_shadow, b->item3_shadow, b->item4_shadow};
        int* held[] = {&b->item1_held, &b->item2_held, &b->item3_held, &b->item4_held};
        for (int k = 0; k < 4; ++k) {
            drag(pos(items[k]), pos(shadows[k]), 4);
            for (int tries = 0; *held[k] != 2 && tries < 40; ++tries) dragFromWallTo(pos(shadows[k]));
            ASSERT_EQ(*held[k], 2) << "item " << k + 1;
        }
        wait(0.6);   // the panel comes up
    }
    // A stroke of `moves` moves with the hit area of the tool in hand
    // (`offset` from the finger) over `dirt`, started on empty wall.
    void stroke(const engine::Node* dirt, Vec2 offset, int moves) {
        Vec2 finger = pos(dirt) - offset;
        down({400, 720});
        for (int i = 0; i < moves; ++i) move({finger.x + (i % 2 ? 8.f : -8.f), finger.y});
        up(finger);
    }
    void clean(const engine::Node* dirt, Vec2 offset) {
        stroke(dirt, offset, 156);
        wait(0.8);
    }
    void cleanEverything() {
        placeItems();
        tap(pos(b->vacuum));
        clean(b->floor_dust, {80, -230});
        wait(0.6);
        tap(pos(b->cloth_tool));
        clean(b->water_dust1, {0, -55});
        clean(b->water_dust2, {0, -55});
        tap(pos(b->cleaner_tool));
        clean(b->bed_dust, {0, -40});
        tap(pos(b->brush_tool));
        clean(b->big_side_dust, {0, -40});
        clean(b->wall_dust, {0, -40});
        tap(pos(b->brush2_tool));
        clean(b->big_top_dust, {0, -50});
        wait(1.1);
    }
    void mendAll() {
        cleanEverything();
        tap(pos(b->mirror_crack));
        tap(pos(b->glass));
        tap(pos(b->old_carpet));
        wait(1.1);
    }

    // Every task member, to see that a touch changed nothing.
    std::vector<int> state() const {
        return {b->small_door_state, b->book1_ready,  b->book1_held,      b->book2_ready,     b->book2_held,
                b->big_door_state,   b->cloth_ready,  b->cloth_held,      b->item1_ready,     b->item1_held,
                b->item2_held,       b->item3_held,   b->item4_held,      b->vacuum_ready,    b->vacuum_held,
                b->cloth_tool_ready, b->cloth_tool_held, b->cleaner_ready, b->cleaner_held,   b->brush_ready,
                b->brush_held,       b->brush2_ready, b->brush2_held,     b->mirror_ready,    b->glass_ready,
                b->carpet_ready,     b->sheet_index,  b->pillow_index,    b->brush_sound_state};
    }
    size_t scrubLoops() const { return plays("brush_fome.mp3", true); }

    Bedroom_cleaning* b = nullptr;
};

// ---------------------------------------------------------------- the strict order
// At each stage, touches on what belongs to a later stage do nothing at all:
// no sound, no state change, nothing moves.
TEST_F(Bedroom, TouchesOutOfTurnDoNothingAtEveryStage) {
    struct Stage {
        const char* name;
        std::vector<const char*> early;   // nodes a child might touch too soon
    };
    auto attempt = [&](const Stage& s) {
        SCOPED_TRACE(s.name);
        std::vector<int> before = state();
        size_t sounds = audio.calls.size();
        for (const char* n : s.early) {
            engine::Node* target = node(n);
            ASSERT_NE(target, nullptr) << n;
            Vec2 was = pos(target);
            drag(pos(target), {400, 720}, 3);
            EXPECT_EQ(pos(target), was) << n << " moved";
        }
        EXPECT_EQ(state(), before);
        EXPECT_EQ(audio.calls.size(), sounds) << "something made a sound";
        EXPECT_EQ(bursts, 0);
    };
    attempt({"nothing open yet", {"book1", "book2", "big_door_closed", "cloth", "item1", "item4", "mirror_crack",
                                  "glass", "old_carpet", "sheet_button", "pillow_button"}});
    openSmallDoor();
    bursts = 0;
    attempt({"small door open", {"book2", "big_door_closed", "cloth", "item2"}});
    putBooksIn();   // (opens nothing more: the small door is already open)
    bursts = 0;
    attempt({"books in", {"big_door_closed", "cloth", "item3"}});
    tap(pos(b->small_door_open));
    tap(pos(b->big_door_closed));
    attempt({"big door open", {"item1", "item2", "item3", "item4"}});
    drag(pos(b->cloth), pos(b->cloth_shadow), 4);
    drag(pos(b->cloth), pos(b->cloth_shadow), 4);
    wait(0.8);
    tap(pos(b->big_door_open));
    bursts = 0;
    // Items may be touched now: the tools and repairs may not.
    attempt({"items out", {"mirror_crack", "glass", "old_carpet"}});
}

TEST_F(Bedroom, ToolsComeOneAtATimeAndOnlyTheirOwnPickWorks) {
    placeItems();
    EXPECT_EQ(b->vacuum_ready, 1);
    for (engine::Sprite* early : {b->cloth_tool, b->cleaner_tool, b->brush_tool, b->brush2_tool}) {
        Vec2 was = pos(early);
        drag(pos(early), {500, 400}, 4);
        EXPECT_EQ(pos(early), was) << early->name() << " came off the panel before its turn";
    }
    EXPECT_EQ(b->cloth_tool_held + b->cleaner_held + b->brush_held + b->brush2_held, 0);
    tap(pos(b->vacuum));
    EXPECT_EQ(b->vacuum_held, 1);
    size_t taps = plays("Tap.mp3");
    clean(b->floor_dust, {80, -230});
    EXPECT_EQ(b->vacuum_held, 2);
    EXPECT_EQ(b->cloth_tool_ready, 1);
    EXPECT_EQ(b->cleaner_ready, 0);
    wait(0.6);
    tap(pos(b->cleaner_tool));
    EXPECT_EQ(b->cleaner_held, 0) << "the cleaner waits for the cloth";
    tap(pos(b->cloth_tool));
    EXPECT_EQ(b->cloth_tool_held, 1);
    EXPECT_EQ(plays("Tap.mp3"), taps) << "picking a tool plays no tap";
}

// ---------------------------------------------------------------- in hand
TEST_F(Bedroom, ABookOrItemMissingItsOutlineStaysInHandAndFollowsTheNextDrag) {
    openSmallDoor();
    drag(pos(b->book1), {330, 420}, 4);
    EXPECT_EQ(pos(b->book1), (Vec2{330, 420}));
    EXPECT_EQ(b->book1_held, 1);
    EXPECT_EQ(bursts, 0);
    dragFromWallTo({600, 650});
    EXPECT_EQ(pos(b->book1), (Vec2{600, 650})) << "the book follows a drag that started elsewhere";
    dragFromWallTo(pos(b->book1_shadow));
    EXPECT_EQ(b->book1_held, 2);
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(b->particle_x, 175);
    EXPECT_EQ(b->particle_y, 292);
}

TEST_F(Bedroom, TheClothsFirstReleaseAlwaysPutsItBackOnTheBed) {
    closeSmallDoor();
    tap(pos(b->big_door_closed));
    drag(pos(b->cloth), pos(b->cloth_shadow), 4);
    EXPECT_EQ(pos(b->cloth), (Vec2{740, 350})) << "right over its outline, and still back on the bed";
    EXPECT_EQ(b->cloth->image(), "Bedroom_bed_cloth.png");
    EXPECT_EQ(b->cloth_held, 1);
    EXPECT_EQ(b->cloth_ready, 0);
    // From now on it is left where it misses, and hung where it meets the outline.
    dragFromWallTo({800, 600});
    EXPECT_EQ(pos(b->cloth), (Vec2{800, 600}));
    dragFromWallTo(pos(b->cloth_shadow));
    EXPECT_EQ(b->cloth_held, 2);
    EXPECT_EQ(b->big_door_state, 3);
    EXPECT_EQ(b->cloth->image(), "Bedroom_cabort_cloth.png");
}

// An item is taken only half of the time; each drop in hand plays exactly
// one voice, "ohono.mp3" or the item's own praise, never the other missed
// drop voice, and no burst.
TEST_F(Bedroom, EachItemDropPlaysOneVoiceAndTheItemsOwnPraiseOnce) {
    closeBigDoor();
    bursts = 0;
    const struct {
        engine::Sprite* item;
        engine::Sprite* shadow;
        int* held;
        const char* praise;
    } items[] = {{b->item1, b->item1_shadow, &b->item1_held, "Good Job.mp3"},
                 {b->item2, b->item2_shadow, &b->item2_held, "Beautiful.mp3"},
                 {b->item3, b->item3_shadow, &b->item3_held, "Brilliant.mp3"},
                 {b->item4, b->item4_shadow, &b->item4_held, "Amazing.mp3"}};
    size_t refusals = 0;
    for (const auto& it : items) {
        SCOPED_TRACE(it.praise);
        // The same four voices are among the burst's praises, heard earlier.
        const size_t heard = plays(it.praise);
        drag(pos(it.item), pos(it.shadow), 4);
        for (int tries = 0; tries < 40; ++tries) {
            size_t voices = plays("ohono.mp3") + plays(it.praise);
            if (*it.held == 2) break;
            dragFromWallTo(pos(it.shadow));
            EXPECT_EQ(plays("ohono.mp3") + plays(it.praise), voices + 1);
        }
        ASSERT_EQ(*it.held, 2);
        EXPECT_EQ(plays(it.praise), heard + 1);
        EXPECT_EQ(pos(it.item), pos(it.shadow));
        EXPECT_EQ(it.shadow->opacity(), it.item == b->item4 ? 5 : 10);
    }
    refusals = plays("ohono.mp3");
    EXPECT_GT(refusals, 0u) << "seed 11 refuses some drops";
    EXPECT_EQ(plays("TryAgain.mp3"), 0u);
    EXPECT_EQ(bursts, 0);
    EXPECT_EQ(b->vacuum_ready, 1);
}

// Book 1 can be taken again after the small door is closed: the hit test
// does not see the door in front of it. Kept as the level has it. The book
// is then drawn behind the room (z 1) and follows every later drag out of
// sight until a release leaves it over its outline again, which replays its
// placing: a burst, and book 2 may be taken again in turn. Placing book 2
// again arms the small door once more, and "closing" it hands the big
// cupboard its first step again.
TEST_F(Bedroom, BookOneBehindTheClosedDoorCanBeTakenAndFollowsUntilItsOutline) {
    closeBigDoor();
    ASSERT_EQ(b->big_door_state, 4);
    ASSERT_EQ(b->book1_ready, 1);
    down(pos(b->book1_shadow));
    EXPECT_EQ(b->book1_held, 1) << "taken through the closed door";
    move({700, 600});
    up({700, 600});
    EXPECT_EQ(pos(b->book1), (Vec2{700, 600}));
    EXPECT_EQ(b->book1->localZOrder(), 1) << "carried out of sight, behind the room";
    dragFromWallTo({800, 500});
    EXPECT_EQ(pos(b->book1), (Vec2{800, 500})) << "stuck to every drag";
    int before = bursts;
    dragFromWallTo(pos(b->book1_shadow));
    EXPECT_EQ(b->book1_held, 2) << "let go over its outline, it is free again";
    EXPECT_EQ(bursts, before + 1);
    EXPECT_EQ(b->book2_ready, 1);
    wait(0.8);

    drag(pos(b->book2_shadow), pos(b->book2_shadow), 2);
    EXPECT_EQ(b->book2->localZOrder(), 2) << "drawn over the closed door now";
    EXPECT_EQ(b->small_door_state, 3);
    wait(0.8);
    tap(pos(b->small_door_open));
    EXPECT_EQ(b->big_door_state, 1) << "the big cupboard's stage starts over";
}

// ---------------------------------------------------------------- rubbing
TEST_F(Bedroom, ADirtFinishesOnItsHundredFiftySixthRubbingMoveAcrossStrokes) {
    placeItems();
    bursts = 0;
    tap(pos(b->vacuum));
    stroke(b->floor_dust, {80, -230}, 60);
    EXPECT_EQ(b->floor_dust->opacity(), 195);
    // Moves whose hit area is off the dust do not count.
    drag({400, 720}, {300, 600}, 20);
    EXPECT_EQ(b->floor_dust->opacity(), 195);
    stroke(b->floor_dust, {80, -230}, 95);
    EXPECT_EQ(b->floor_dust->opacity(), 100);
    EXPECT_EQ(bursts, 0);
    EXPECT_EQ(b->vacuum_held, 1);
    stroke(b->floor_dust, {80, -230}, 1);
    EXPECT_EQ(b->floor_dust->opacity(), 0);
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(b->particle_x, 858);
    EXPECT_EQ(b->particle_y, 139);
    EXPECT_EQ(b->vacuum_held, 2) << "the vacuum's task ends on the finishing move";
    EXPECT_FALSE(inputOn());
    wait(0.7);
    EXPECT_TRUE(inputOn());
}

// The tool in hand follows every drag with its hit area at its own offset,
// and only the hit area rubs: the tool itself over the dirt does not.
TEST_F(Bedroom, EachToolsHitAreaFollowsTheHandAtItsOffset) {
    placeItems();
    const struct {
        engine::Sprite* pick;
        engine::Sprite* follower;
        engine::Sprite* tip;
        engine::Sprite* dirt;
        Vec2 offset;
    } tools[] = {{b->vacuum, b->vacuum_hand, b->vacuum_tip, b->floor_dust, {80, -230}},
                 {b->cloth_tool, b->cloth_tool, b->cloth_tool_tip, b->water_dust1, {0, -55}},
                 {b->cleaner_tool, b->cleaner_tool, b->cleaner_tip, b->bed_dust, {0, -40}},
                 {b->brush_tool, b->brush_tool, b->brush_tip, b->big_side_dust, {0, -40}},
                 {b->brush2_tool, b->brush2_tool, b->brush2_tip, b->big_top_dust, {0, -50}}};
    engine::Sprite* second_dirt[] = {nullptr, b->water_dust2, nullptr, b->wall_dust, nullptr};
    for (int i = 0; i < 5; ++i) {
        const auto& t = tools[i];
        SCOPED_TRACE(t.follower->name());
        tap(pos(t.pick));
        for (Vec2 p : {Vec2{500, 500}, Vec2{620, 430}}) {
            dragFromWallTo(p);
            EXPECT_EQ(pos(t.follower), p);
            EXPECT_EQ(pos(t.tip), p + t.offset);
            EXPECT_FALSE(t.tip->isVisible());
        }
        clean(t.dirt, t.offset);
        if (second_dirt[i]) clean(second_dirt[i], t.offset);
        EXPECT_EQ(t.dirt->opacity(), 0);
        wait(0.6);
    }
    EXPECT_EQ(b->mirror_ready, 1);
}

// The loop starts on the first rub after a pick or a finished dirt and
// plays on through a lifted finger until the next dirt is finished.
TEST_F(Bedroom, TheScrubbingLoopPlaysUntilTheNextDirtIsFinished) {
    placeItems();
    tap(pos(b->vacuum));
    EXPECT_EQ(b->brush_sound_state, 1);
    down({400, 720});
    move(pos(b->floor_dust) - Vec2{80, -230}, 10);
    EXPECT_EQ(scrubLoops(), 1u);
    EXPECT_EQ(b->brush_sound_state, 2);
    size_t stops = calls("stop_all");
    up(pos(b->floor_dust));
    EXPECT_EQ(calls("stop_all"), stops) << "the lifted finger leaves the loop playing";
    EXPECT_EQ(b->brush_sound_state, 2);
    wait(2);
    stroke(b->floor_dust, {80, -230}, 10);
    EXPECT_EQ(scrubLoops(), 1u) << "the loop still plays: it is not started again";
    stroke(b->floor_dust, {80, -230}, 136);
    EXPECT_EQ(b->floor_dust->opacity(), 0);
    EXPECT_EQ(calls("stop_all"), stops + 1) << "stopped by the finished dust";
    EXPECT_EQ(b->brush_sound_state, 1);
    size_t last_loop = 0, last_stop = 0;
    for (size_t i = 0; i < audio.calls.size(); ++i) {
        if (audio.calls[i].op == "play" && audio.calls[i].loop) last_loop = i;
        if (audio.calls[i].op == "stop_all") last_stop = i;
    }
    EXPECT_GT(last_stop, last_loop);
}

TEST_F(Bedroom, LeavingWithTheLoopPlayingStopsIt) {
    placeItems();
    tap(pos(b->vacuum));
    down({400, 720});
    move(pos(b->floor_dust) - Vec2{80, -230}, 10);
    ASSERT_EQ(scrubLoops(), 1u);
    size_t stops = calls("stop") + calls("stop_all");
    key();   // the finger still down
    EXPECT_EQ(screenName(), "LevelScreen");
    EXPECT_GT(calls("stop") + calls("stop_all"), stops);
    wait(1.2);
    EXPECT_EQ(setting_panel_BED, nullptr);
}

// ---------------------------------------------------------------- repairs and linen
TEST_F(Bedroom, TheRepairsArmEachOtherAndTheButtonsGrowAfterTheCarpet) {
    cleanEverything();
    EXPECT_EQ(b->mirror_ready, 1);
    tap(pos(b->mirror_crack));
    EXPECT_EQ(b->mirror_ready, 2);
    EXPECT_EQ(b->glass_ready, 1) << "armed by the same touch";
    EXPECT_EQ(b->mirror_crack->opacity(), 250);
    tap(pos(b->glass));
    EXPECT_EQ(b->glass->tag(), 100);
    EXPECT_EQ(b->glass->image(), "Bedroom_use_glass.png");
    EXPECT_EQ(b->carpet_ready, 1);
    EXPECT_FLOAT_EQ(b->sheet_button->scaleX(), 0);
    tap(pos(b->old_carpet));
    EXPECT_EQ(b->new_carpet->tag(), 10);
    wait(1.1);
    EXPECT_FLOAT_EQ(b->old_carpet->scaleX(), 0);
    EXPECT_FLOAT_EQ(b->new_carpet->scaleX(), 1);
    EXPECT_FLOAT_EQ(b->sheet_button->scaleX(), 1);
    EXPECT_FLOAT_EQ(b->pillow_button->scaleX(), 1);
    EXPECT_EQ(pos(b->hint_pointer), (Vec2{2000, 2000}));
    EXPECT_EQ(b->hint_pointer->runningActionCount(), 0u);
}

// A button still at scale 0 has a box of no size that the hit test would
// find at its very centre; it must not answer there.
TEST_F(Bedroom, AButtonAtScaleZeroCannotBeTappedAtItsPoint) {
    tap({60, 560});
    tap({60, 360});
    EXPECT_EQ(b->sheet_index + b->pillow_index, 0);
    EXPECT_EQ(plays("texture_change.mp3"), 0u);
    EXPECT_TRUE(inputOn());
}

TEST_F(Bedroom, ALinenTapLocksInputForPointEightSecondsAndTheSequencesCycle) {
    mendAll();
    bursts = 0;
    tap(pos(b->sheet_button));   // two frames; the lock from the first
    EXPECT_EQ(b->bedsheet->image(), "Bedroom_bedsheet1.png") << "the first tap shows image 1 again";
    EXPECT_EQ(plays("texture_change.mp3"), 1u);
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(b->particle_x, 641);
    wait(0.5);
    tap(pos(b->sheet_button));
    key();
    EXPECT_EQ(b->sheet_index, 1) << "a tap inside the lock is ignored";
    EXPECT_EQ(screenName(), "Bedroom_cleaning") << "so is the back key";
    wait(0.2);                   // 0.733 s after the tap: the burst's own lock would be over
    EXPECT_FALSE(inputOn());
    wait(0.1);
    EXPECT_TRUE(inputOn());

    std::vector<std::string> sheets, pillows;
    for (int i = 0; i < 4; ++i) {
        tap(pos(b->sheet_button));
        wait(0.85);
        sheets.push_back(b->bedsheet->image());
    }
    for (int i = 0; i < 5; ++i) {
        tap(pos(b->pillow_button));
        wait(0.85);
        pillows.push_back(b->pillow->image());
    }
    EXPECT_EQ(sheets, (std::vector<std::string>{"Bedroom_bedsheet2.png", "Bedroom_bedsheet3.png",
                                                "Bedroom_bedsheet1.png", "Bedroom_bedsheet2.png"}));
    EXPECT_EQ(pillows, (std::vector<std::string>{"Bedroom_osiku1.png", "Bedroom_osiku2.png", "Bedroom_osiku3.png",
                                                 "Bedroom_osiku4.png", "Bedroom_osiku1.png"}));
}

// ---------------------------------------------------------------- a second visit
TEST_F(Bedroom, ASecondVisitStartsFromScratch) {
    std::vector<int> fresh = state();
    EXPECT_EQ(b->small_door_state, 1);
    mendAll();
    tap(pos(b->sheet_button));
    wait(0.9);
    key();
    EXPECT_EQ(screenName(), "LevelScreen");
    wait(1.2);
    // In again, as the level screen does it.
    engine::director().replaceScene(Bedroom_cleaning::createScene(), engine::Transition::Fade);
    wait(1.1);
    engine::Scene* again = engine::director().screenScene();
    ASSERT_TRUE(again && !again->children().empty());
    screen = again->children().front();
    b = dynamic_cast<Bedroom_cleaning*>(screen);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(state(), fresh);
    for (engine::Sprite* dirt : {b->floor_dust, b->water_dust1, b->bed_dust, b->big_top_dust, b->mirror_crack})
        EXPECT_EQ(dirt->opacity(), 255) << dirt->name();
    EXPECT_EQ(b->bedsheet->image(), "Bedroom_bedsheet1.png");
    EXPECT_EQ(b->glass->image(), "Bedroom_use_glass_crack.png");
    EXPECT_FLOAT_EQ(b->sheet_button->scaleX(), 0);
    EXPECT_EQ(pos(b->item1), (Vec2{680, 82}));
    EXPECT_EQ(setting_panel_BED, b->childByName("Setting_Playarea"));
    EXPECT_EQ(setting_panel_open_mode, 3);
    // And it plays: the small door opens again.
    openSmallDoor();
    EXPECT_EQ(b->small_door_state, 2);
}

}  // namespace
