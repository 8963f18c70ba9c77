// SdlAudio on SDL's dummy audio device (no sound card needed), and without
// any device at all.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "platform/desktop/SdlAudio.h"

namespace {

namespace fs = std::filesystem;

// The audio player runs on SDL's dummy driver, and the tests ask SDL_mixer's own global state what
// is playing, paused or how loud. One fixture fills a temporary folder with a good and a broken
// sound and points the engine's resource root at it; the next builds the player on top. The driver
// is chosen through an environment variable, which must be set before the player opens the device.
// The last test uses neither fixture: it names a driver that does not exist and collects the
// warnings logged.
class AudioFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders. Removing the folder first clears what an earlier process with the same id may
        // have left.
        dir_ = fs::path(::testing::TempDir()) / ("velmora_audio_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // One second of a 440 Hz tone, in the game's format.
        fs::copy_file(fs::path(VELMORA_TEST_DATA_DIR) / "tone.mp3", dir_ / "tone.mp3");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test reads it.
        std::ofstream(dir_ / "broken.mp3", std::ios::binary) << "not a sound at all";
        engine::setResourceRoot(dir_.string());
    }
    void TearDown() override {
        engine::setResourceRoot("resources");
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

// Channel -1 asks SDL_mixer for the number of playing channels. Paused channels still count as
// playing.
int playingChannels() { return Mix_Playing(-1); }

class SdlAudioTest : public AudioFiles {
protected:
    void SetUp() override {
        AudioFiles::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = std::make_unique<platform::SdlAudio>();
        // A fatal failure in SetUp skips the test body, so no test runs against a player without a
        // device.
        ASSERT_TRUE(audio_->ok()) << "SDL's dummy audio device did not open";
    }
    void TearDown() override {
        // The player goes first, while its driver setting and its files are still there.
        audio_.reset();
        unsetenv("SDL_AUDIODRIVER");
        AudioFiles::TearDown();
    }
    std::unique_ptr<platform::SdlAudio> audio_;
};

TEST_F(SdlAudioTest, EffectsPlayStopAndAreReadOnce) {
    unsigned a = audio_->playEffect("tone.mp3", true, 1, -0.5f, 1);
    unsigned b = audio_->playEffect("tone.mp3", true, 1, 1, 0.5f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(playingChannels(), 2);
    EXPECT_EQ(audio_->cachedEffects(), 1u) << "one file, decoded once";

    audio_->stopEffect(a);
    EXPECT_EQ(playingChannels(), 1);
    audio_->stopEffect(a);      // twice: nothing more happens
    // Effect b is still playing, so a stale or unknown id that stopped some other channel would
    // show in the count below.
    audio_->stopEffect(12345);  // never given out
    EXPECT_EQ(playingChannels(), 1);

    audio_->pauseAllEffects();
    // With -1 the mixer returns how many channels are paused: one, as only b is left.
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio_->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio_->stopAllEffects();
    EXPECT_EQ(playingChannels(), 0);
}

TEST_F(SdlAudioTest, MissingOrBrokenFilesPlayNothing) {
    for (const char* file : {"missing.mp3", "broken.mp3", "../tone.mp3", ""}) {
        EXPECT_EQ(audio_->playEffect(file, false, 1, 0, 1), 0u) << file;
        // playMusic gives no result to check, so the mixer is asked instead.
        audio_->playMusic(file, true);
        EXPECT_EQ(Mix_PlayingMusic(), 0) << file;
    }
    EXPECT_EQ(playingChannels(), 0);
}

TEST_F(SdlAudioTest, VolumesMapOntoTheMixer) {
    audio_->setEffectsVolume(0.5f);
    ASSERT_NE(audio_->playEffect("tone.mp3", true, 1, 0, 0.5f), 0u);   // first free channel: 0
    // The mixer's full volume is 128, and passing -1 reads the volume without changing it. Here
    // 128 * 0.5 * 0.5 = 32; with the effect volume back at 1 the gain alone leaves 64.
    EXPECT_EQ(Mix_Volume(0, -1), 32) << "effect volume times gain";
    audio_->setEffectsVolume(1);
    EXPECT_EQ(Mix_Volume(0, -1), 64) << "a new effect volume reaches a playing effect";
    audio_->setEffectsVolume(7);
    EXPECT_EQ(audio_->effectsVolume(), 1.0f) << "clamped to 0..1";

    audio_->setMusicVolume(0.25f);
    // Music has no gain here: 128 * 0.25 = 32. The -1 set below is clamped to 0.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    EXPECT_EQ(audio_->musicVolume(), 0.25f);
    audio_->setMusicVolume(-1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
}

TEST_F(SdlAudioTest, MusicLoopsPausesAndResumes) {
    audio_->playMusic("tone.mp3", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio_->pauseMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio_->resumeMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio_->playMusic("missing.mp3", true);   // the old track stops either way
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(SdlAudioNoDevice, EveryCallIsHarmlessAndOneWarningIsLogged) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::vector<std::string> lines;
    int sink = engine::addLogSink([&](engine::LogPriority p, std::string_view, std::string_view l) {
        if (p == engine::LogPriority::Warning) lines.push_back(std::string(l));
    });
    {
        // The inner scope destroys the player before the sink is removed, so a warning from its
        // destructor would be caught too.
        platform::SdlAudio audio;
        EXPECT_FALSE(audio.ok());
        audio.playMusic("tone.mp3", true);
        audio.pauseMusic();
        audio.resumeMusic();
        audio.setMusicVolume(0.5f);
        EXPECT_EQ(audio.playEffect("tone.mp3", true, 1, 0, 1), 0u);
        audio.stopEffect(1);
        audio.setEffectsVolume(0.5f);
        audio.pauseAllEffects();
        audio.resumeAllEffects();
        audio.stopAllEffects();
        // The volume is remembered even though no mixer received it.
        EXPECT_EQ(audio.musicVolume(), 0.5f);
    }
    engine::removeLogSink(sink);
    unsetenv("SDL_AUDIODRIVER");
    // Comparing the whole list checks both the text and that the many calls above added no further
    // warning.
    EXPECT_EQ(lines, std::vector<std::string>{"no audio device: sound off"});
}

}  // namespace
