// The parents' settings: what a launch reads and traces, what a parent's
// change writes, how the volumes are capped, and the gate's questions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/KeyValueStore.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Observer.h"
#include "engine/Random.h"
#include "shell/FamilySettings.h"
#include "shell/Navigation.h"
#include "shell/SceneParts.h"
#include "shell/ParentalGate.h"
#include "shell/PlayTimer.h"

namespace {

// Drives the family settings, the play timer, the scene helpers and the parental gate, and checks
// what reaches the store, the audio and the observer. The Family fixture installs three recording
// doubles into the engine's global hooks before each test and takes them out afterwards. A test
// then changes a setting or starts a load and compares the recorded strings, calls and values. A
// relaunch is played by resetting the settings and loading again from the same store. The gate
// tests work without the fixture and rely on the random seed and on forgetting the last question.
class CountingStore : public engine::KeyValueStore {
public:
    int getInteger(const std::string& key) override {
        ++gets;
        return values.getInteger(key);
    }
    // Logged as "key=value" and also passed on, so that a later load in the same test reads back
    // what was written.
    void setInteger(const std::string& key, int value) override {
        writes.push_back(key + "=" + std::to_string(value));
        values.setInteger(key, value);
    }
    // Only logged, in the same list as the writes, so a test can check where each flush falls
    // between them.
    void flush() override { writes.push_back("flush"); }
    // Tests fill this directly to prepare stored values; that way nothing is added to the write
    // log.
    engine::MemoryStore values;
    std::vector<std::string> writes;
    int gets = 0;
};

// The `family` events, as "key=value/source", and the transitions asked for.
class FamilyEvents : public engine::EngineObserver {
public:
    void sceneRequested(const std::string&, const char* transition) override { transitions.push_back(transition); }
    std::vector<std::string> transitions;
    void gameEvent(const std::string& ev, const std::vector<engine::EventField>& fields) override {
        // Other game events are ignored. The fields are read by position as key, value and source,
        // and std::get throws if one holds another type.
        if (ev != "family") return;
        std::string key = std::get<std::string>(fields[0].value);
        double v = std::get<double>(fields[1].value);
        char value[32];
        // %g prints 1 as "1" and hides the error of a float widened to double: 0.4f is about
        // 0.400000006 but prints as "0.4".
        std::snprintf(value, sizeof value, "%g", v);
        seen.push_back(key + "=" + value + "/" + std::get<std::string>(fields[2].value));
    }
    std::vector<std::string> seen;
};

class Family : public ::testing::Test {
protected:
    // Settings, platform and engine hooks are global, so each test starts by putting them into a
    // known state. Desktop is the platform whose gate is off by default.
    void SetUp() override {
        engine::director().reset();
        engine::setStore(&store);
        engine::setAudio(&audio);
        engine::setObserver(&events);
        setFamilyPlatform(FamilyPlatform::Desktop);
        resetFamilySettings();
    }
    void TearDown() override {
        setFamilyPlatform(FamilyPlatform::Desktop);
        resetFamilySettings();
        // The hooks point at members of this fixture, so they have to be cleared before it is
        // destroyed.
        engine::setStore(nullptr);
        engine::setAudio(nullptr);
        engine::setObserver(nullptr);
        engine::director().reset();
    }
    // The last effects and music volumes that reached the audio.
    float last(const char* op) const {
        // The calls are scanned in order and the last match wins. -1 means no such call was made,
        // a value that no volume here can have.
        float v = -1;
        for (const auto& c : audio.calls)
            if (c.op == op) v = c.value;
        return v;
    }

    CountingStore store;
    engine::RecordingAudio audio;
    FamilyEvents events;
};

}  // namespace

TEST_F(Family, LaunchReadsEveryKeyWritesNothingAndTheDefaultsFollowThePlatform) {
    struct Case {
        FamilyPlatform platform;
        bool gate;
    };
    // The settings are loaded again for each platform without a reset in between, so a default
    // must follow the platform at every load.
    for (Case c : {Case{FamilyPlatform::Phone, true}, Case{FamilyPlatform::Web, true},
                   Case{FamilyPlatform::Desktop, false}, Case{FamilyPlatform::Headless, false}}) {
        setFamilyPlatform(c.platform);
        events.seen.clear();
        // Zeroed for each case because the count expected below is that of a single load.
        store.gets = 0;
        loadFamilySettings();
        const FamilySettings& s = familySettings();
        EXPECT_EQ(s.gate, c.gate);
        EXPECT_TRUE(s.music && s.effects && !s.assist && !s.hints);
        EXPECT_EQ(s.volume, 1.0f);
        EXPECT_EQ(s.motion, 1);
        EXPECT_EQ(s.timer, 0);
        EXPECT_EQ(store.gets, 1 + kFamilyKeyCount);    // the marker, then each key
        ASSERT_EQ(events.seen.size(), static_cast<size_t>(kFamilyKeyCount));
        // Events come in key order, gate at 0 and volume at 3. The same positions serve as bits in
        // the family_set marker.
        EXPECT_EQ(events.seen[0], std::string("gate=") + (c.gate ? "1" : "0") + "/store");
        EXPECT_EQ(events.seen[3], "volume=1/store");
    }
    // Checked after the loop, so it covers the loads for all four platforms.
    EXPECT_TRUE(store.writes.empty());
    EXPECT_TRUE(audio.calls.empty());   // nothing is heard before the game asks for a volume
}

TEST_F(Family, AParentsChangeIsStoredAtOnceAndComesBackAtTheNextLaunchOverThePlatform) {
    setFamilyPlatform(FamilyPlatform::Phone);
    loadFamilySettings();
    setFamilySetting("gate", 0, "corner");
    setFamilySetting("volume", 0.4f, "corner");
    setFamilySetting("timer", 20, "corner");
    // Volume is stored in percent, 0.4 as 40. family_set gains one bit per changed key: gate adds
    // 1, volume 8 and timer 32, giving 1, 9 and 41. The value is flushed before its mark, so a
    // stop between the two leaves an unmarked value, which a load ignores.
    EXPECT_EQ(store.writes, (std::vector<std::string>{"family_gate=0", "flush", "family_set=1", "flush",
                                                      "family_volume=40", "flush", "family_set=9", "flush",
                                                      "family_timer=20", "flush", "family_set=41", "flush"}));
    // A run's own option is never written.
    store.writes.clear();
    setFamilySetting("music", 0, "option");
    EXPECT_TRUE(store.writes.empty());

    // Relaunch on the same store: the phone's gate stays off as the parent left it.
    resetFamilySettings();
    events.seen.clear();
    loadFamilySettings();
    EXPECT_FALSE(familySettings().gate);
    EXPECT_FLOAT_EQ(familySettings().volume, 0.4f);
    EXPECT_EQ(familySettings().timer, 20);
    // Music is on again because the option above was not stored and the reset dropped it.
    EXPECT_TRUE(familySettings().music);
    EXPECT_EQ(events.seen[0], "gate=0/store");
    EXPECT_EQ(events.seen[3], "volume=0.4/store");
}

TEST_F(Family, StoredValuesOutsideTheirRangeOrWithoutTheirMarkLeaveTheDefault) {
    struct Case {
        const char* key;
        int stored;
        bool marked;
        float expect;
    };
    // On Desktop the defaults are gate 0, volume 1, timer 0, motion 1 and music 1. A row expecting
    // one of these despite another stored value shows a rejection: a volume of 10 percent is too
    // low, so it loads as 1, while 60 loads as 0.6.
    const Case cases[] = {
        {"gate", 1, false, 0},     {"gate", 7, true, 0},      {"gate", 1, true, 1},
        {"volume", 10, true, 1},   {"volume", 500, true, 1},  {"volume", 60, true, 0.6f},
        {"timer", -5, true, 0},    {"timer", 601, true, 0},   {"timer", 45, true, 45},
        {"motion", 0, true, 0},    {"motion", 3, true, 1},    {"music", 0, false, 1},
    };
    for (const Case& c : cases) {
        // A fresh store for each row, so no value or mark from the row before is left.
        store.values = engine::MemoryStore();
        store.values.setInteger(std::string("family_") + c.key, c.stored);
        // The mark is the bit at the key's index; for volume, index 3, that is 8. Unmarked rows
        // store 0.
        store.values.setInteger("family_set", c.marked ? 1 << familyKeyIndex(c.key) : 0);
        resetFamilySettings();
        loadFamilySettings();
        EXPECT_FLOAT_EQ(familySetting(c.key), c.expect) << c.key << " " << c.stored;
    }
}

TEST_F(Family, OptionsGoOverTheStoreAfterItIsRead) {
    store.values.setInteger("family_set", 1 << familyKeyIndex("music"));
    store.values.setInteger("family_music", 0);
    // Given before the load, yet expected to win over the stored music=0.
    setFamilyOverrides({{"music", 1}, {"gate", 1}});
    loadFamilySettings();
    EXPECT_TRUE(familySettings().music);
    EXPECT_TRUE(familySettings().gate);
    // The load reports each key from the store first and then the two options in the order given,
    // so the trace shows both the stored value and what replaced it.
    ASSERT_EQ(events.seen.size(), static_cast<size_t>(kFamilyKeyCount) + 2);
    EXPECT_EQ(events.seen[1], "music=0/store");
    EXPECT_EQ(events.seen[kFamilyKeyCount], "music=1/option");
    EXPECT_EQ(events.seen[kFamilyKeyCount + 1], "gate=1/option");
}

TEST_F(Family, WhatEachKeyTakes) {
    struct Case {
        const char* key;
        float value;
        bool ok;
    };
    // Switches take exactly 0 or 1, volume 0.2 to 1, and the timer whole minutes from 0 to 600,
    // both ends included. Unknown keys are refused.
    const Case cases[] = {
        {"gate", 0, true},      {"gate", 1, true},     {"gate", 2, false},     {"gate", 0.5f, false},
        {"volume", 0.2f, true}, {"volume", 1, true},   {"volume", 0.1f, false}, {"volume", 1.5f, false},
        {"timer", 0, true},     {"timer", 600, true},  {"timer", 601, false},  {"timer", 2.5f, false},
        {"timer", -1, false},   {"motion", 0, true},   {"hints", 1, true},     {"assist", 3, false},
        {"loud", 1, false},     {"", 0, false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(validFamilySetting(c.key, c.value, &why), c.ok) << c.key << "=" << c.value;
        if (!c.ok) {
            // A refusal has to come with a reason in the string passed in.
            EXPECT_FALSE(why.empty()) << c.key;
        }
    }
    // A bad value never takes hold, whoever sends it.
    setFamilySetting("volume", 0.05f, "corner");
    // Still the default, and the empty write log shows that the refused value did not reach the
    // store either.
    EXPECT_EQ(familySettings().volume, 1.0f);
    EXPECT_TRUE(store.writes.empty());
}

TEST_F(Family, TheGamesVolumesAreCappedAndASwitchOrTheCapTakesEffectAtOnce) {
    loadFamilySettings();
    // With the defaults what the game asks is what is played, exactly.
    setGameMusicVolume(0.5f);
    setGameEffectsVolume(1.0f);
    EXPECT_EQ(last("music_volume"), 0.5f);
    EXPECT_EQ(last("effects_volume"), 1.0f);

    // The steps build on each other, so their order matters. The game's requests stay at 0.5 for
    // music and 1.0 for effects throughout.
    struct Step {
        const char* key;
        float value;
        float music, effects;   // what reaches the audio after it
    };
    // The volume is an upper limit, not a factor: a cap of 0.4 turns 0.5 into 0.4, not 0.2, and a
    // cap of 0.8 leaves music at 0.5. Switching effects back on gives the lower of 1.0 and 0.8.
    const Step steps[] = {
        {"volume", 0.4f, 0.4f, 0.4f}, {"music", 0, 0, 0.4f}, {"effects", 0, 0, 0},
        {"music", 1, 0.4f, 0},        {"volume", 0.8f, 0.5f, 0}, {"effects", 1, 0.5f, 0.8f},
    };
    for (const Step& s : steps) {
        setFamilySetting(s.key, s.value, "corner");
        EXPECT_FLOAT_EQ(last("music_volume"), s.music) << s.key << "=" << s.value;
        EXPECT_FLOAT_EQ(last("effects_volume"), s.effects) << s.key << "=" << s.value;
    }
    // The sound button's own 0 stays 0, whatever the cap.
    setGameMusicVolume(0);
    EXPECT_EQ(last("music_volume"), 0.0f);
}

TEST_F(Family, ThePlayTimerCountsGameTimeFromItsLastStart) {
    loadFamilySettings();
    EXPECT_FALSE(shell::playTimerDue());            // off
    setFamilySetting("timer", 1, "option");         // starts it now
    // 3540 steps of 1/60 second make 59 seconds, just short of the one minute set.
    for (int i = 0; i < 59 * 60; ++i) engine::director().update(1.0 / 60);
    EXPECT_FALSE(shell::playTimerDue());
    engine::director().pause();                      // time in the background is not played
    // Two seconds while paused. Had they counted, the total would be 61 seconds and the next check
    // would fail.
    for (int i = 0; i < 120; ++i) engine::director().update(1.0 / 60);
    engine::director().resume();
    EXPECT_FALSE(shell::playTimerDue());
    // One step more than the missing second, about 60.02 seconds in total, so rounding in the
    // summed steps cannot leave it just below the minute.
    for (int i = 0; i < 61; ++i) engine::director().update(1.0 / 60);
    EXPECT_TRUE(shell::playTimerDue());
    shell::restartPlayTimer();
    EXPECT_FALSE(shell::playTimerDue());
}

TEST_F(Family, CalmMotionTurnsWipesIntoFadesAndMakesTheBurstsSmallerSlowerAndPlain) {
    const char* root = std::getenv("VELMORA_SOURCE_DIR");
    engine::setResourceRoot(std::string(root ? root : ".") + "/resources");
    loadFamilySettings();
    engine::Scene* first = engine::Scene::create();
    // A scene has to be running first, so that the replacements below have something to change
    // from.
    engine::director().runWithScene(first);
    using engine::Transition;
    const Transition all[] = {Transition::None, Transition::Fade, Transition::Radial, Transition::InsideOut,
                              Transition::OutsideIn};
    for (int motion : {1, 0}) {
        setFamilySetting("motion", static_cast<float>(motion), "option");
        // Drops the requests of the round before, so the list holds just the five made below.
        events.transitions.clear();
        for (Transition t : all) {
            shell::replaceScene(engine::Scene::create(), t);
            // One update lets the requested change begin before inTransition is asked; the loop
            // after it then runs the change to its end, so requests do not overlap.
            engine::director().update(1.0 / 60);
            while (engine::director().inTransition()) engine::director().update(1.0 / 60);
        }
        const std::vector<std::string> as_asked{"none", "fade", "radial", "inside_out", "outside_in"};
        const std::vector<std::string> calm{"none", "fade", "fade", "fade", "fade"};
        // With calm motion the three wipes become fades, while None and Fade pass through
        // unchanged.
        EXPECT_EQ(events.transitions, motion ? as_asked : calm);
    }

    setFamilySetting("motion", 1, "option");
    // Both systems come from the same file and differ only in the motion setting when they were
    // made, so the checks below compare them instead of fixed numbers.
    engine::ParticleSystem* normal = shell::makeParticles("ToolComParti.plist");
    setFamilySetting("motion", 0, "option");
    engine::ParticleSystem* calm = shell::makeParticles("ToolComParti.plist");
    ASSERT_TRUE(normal && calm);
    const engine::ParticleDef& n = normal->definition();
    const engine::ParticleDef& c = calm->definition();
    EXPECT_EQ(n.blend, engine::Blend::Additive);
    EXPECT_EQ(c.blend, engine::Blend::Alpha);
    // Integer division, so an odd limit is rounded down: 25 would become 12.
    EXPECT_EQ(c.maxParticles, n.maxParticles / 2);
    EXPECT_FLOAT_EQ(c.startSize, n.startSize * 0.6f);
    EXPECT_FLOAT_EQ(c.speed, n.speed * 0.5f);
    EXPECT_FLOAT_EQ(c.life, n.life * 1.5f);
    // The changed definition still carries the name of the file it came from.
    EXPECT_EQ(calm->file(), "ToolComParti.plist");
    EXPECT_EQ(shell::makeParticles("no_such.plist"), nullptr);
    // The resource root is global, so it is set back to a relative path for tests that run
    // afterwards.
    engine::setResourceRoot("resources");
}

// ================================================================ the gate's questions
TEST(GateQuestion, AThousandInARowNeverRepeatTheOneBeforeAndEachHasItsAnswerOnce) {
    // A fixed seed makes the run repeatable, and forgetting the last question removes the
    // influence of tests run earlier.
    engine::seedRandom(1);
    ParentalGate::forgetLastQuestion();
    ParentalGate::Question before = ParentalGate::nextQuestion();
    std::set<std::string> asked;
    for (int i = 0; i < 1000; ++i) {
        ParentalGate::Question q = ParentalGate::nextQuestion();
        ASSERT_NE(q.text(), before.text()) << i;
        // Different questions can share an answer, so the answer is compared as well as the text.
        ASSERT_NE(q.answer(), before.answer()) << i;
        EXPECT_GE(q.a, 3);
        EXPECT_LE(q.b, 9);
        std::set<int> choices(q.choices.begin(), q.choices.end());
        // Four distinct values in the set mean that no button repeats another; the next check
        // makes one of them the right answer.
        EXPECT_EQ(choices.size(), 4u) << q.text();
        EXPECT_EQ(choices.count(q.answer()), 1u) << q.text();
        for (int c : q.choices) EXPECT_TRUE(c > 0 && c < 100) << q.text() << " " << c;
        asked.insert(q.text());
        // Each question is compared only with its direct predecessor, so an older one may come
        // back later in the run.
        before = q;
    }
    EXPECT_GT(asked.size(), 40u);   // it really changes: nearly all 49 sums come up
}

TEST(GateQuestion, AThousandSeedsEachRepeatTheirOwnRunAndNeverShowTheSameQuestionTwice) {
    std::set<int> first_places;
    for (uint64_t seed = 1; seed <= 1000; ++seed) {
        engine::seedRandom(seed);
        ParentalGate::forgetLastQuestion();
        ParentalGate::Question a = ParentalGate::nextQuestion();
        ParentalGate::Question b = ParentalGate::nextQuestion();
        ASSERT_NE(a.text(), b.text()) << "seed " << seed;
        // The same seed, the same showings.
        engine::seedRandom(seed);
        // Needed besides the seed: the last question shown affects which one may come next, so the
        // remembered one would otherwise carry over into this draw.
        ParentalGate::forgetLastQuestion();
        ParentalGate::Question again = ParentalGate::nextQuestion();
        ASSERT_EQ(again.text(), a.text());
        // The order of the choices is compared too, so the right answer must also land on the same
        // button.
        ASSERT_EQ(again.choices, a.choices);
        for (int k = 0; k < 4; ++k)
            if (a.choices[static_cast<size_t>(k)] == a.answer()) first_places.insert(k);
    }
    EXPECT_EQ(first_places.size(), 4u);   // the right answer is on every button in turn
    // Leaves no remembered question behind for tests that run later.
    ParentalGate::forgetLastQuestion();
}
