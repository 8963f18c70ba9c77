// Each level's image list, as its folder declares it, against what the level
// asks the texture cache for as it opens, with only its own list (and the
// settings fan's) prefetched: the level decodes nothing, loads nothing its
// list lacks, loads every image the list says it opens with, and none of
// those the list says come later. What comes later is played through the
// runner (test_screen_images_script.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Layer.h"
#include "engine/Observer.h"
#include "engine/Texture.h"
#include "levels/Levels.h"
#include "menus/GameScreens.h"
#include "shell/Navigation.h"
#include "shell/ScreenImages.h"

namespace {

// The files the game asks the texture cache for.
class AskedFor : public engine::EngineObserver {
public:
    void imageAskedFor(const std::string& file, bool /*decoded_now*/, bool /*found*/) override { files.insert(file); }
    std::set<std::string> files;
};

// The files of `list` that `pick` holds (or lacks), quoted, in list order.
std::string named(const std::vector<std::string>& list, const std::set<std::string>& set, bool in) {
    std::string out;
    for (const std::string& f : list)
        if ((set.count(f) != 0) == in) out += " \"" + f + "\",";
    return out;
}

class ScreenImages : public ::testing::Test {
protected:
    void SetUp() override {
        const char* root = std::getenv("VELMORA_SOURCE_DIR");
        engine::setResourceRoot(std::string(root ? root : ".") + "/resources");
        engine::setAudio(&audio);
        registerGameScreens();
        registerLevels();
    }
    void TearDown() override {
        engine::setObserver(nullptr);
        engine::director().reset();
        engine::TextureCache::instance().clear();
        engine::setAudio(nullptr);
        engine::setResourceRoot("resources");
    }
    engine::RecordingAudio audio;
};

TEST_F(ScreenImages, EachLevelOpensWithExactlyTheImagesItsListSaysAndDecodesNothing) {
    engine::TextureCache& cache = engine::TextureCache::instance();
    const screen_images::List& panel = screen_images::panel();
    ASSERT_FALSE(panel.opening.empty()) << "the menus register the settings fan's images";
    for (int i = 1; i <= kLevelCount; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const screen_images::List& own = screen_images::level(i);
        ASSERT_FALSE(own.opening.empty());
        EXPECT_EQ(levelImages(i), own.all()) << "the same list from outside";
        engine::director().reset();
        cache.clear();
        // Every listed file, alone: no neighbour's list to hide a gap.
        std::vector<std::string> files = own.all();
        files.insert(files.end(), panel.opening.begin(), panel.opening.end());
        files.insert(files.end(), panel.later.begin(), panel.later.end());
        cache.prefetch(files);
        cache.finishPrefetches();
        const uint64_t decodes = cache.decodes();
        for (const std::string& f : files) EXPECT_TRUE(cache.contains(f)) << f << " is not an image";

        AskedFor asked;
        engine::setObserver(&asked);
        engine::director().runWithScene(createLevelScene(i));
        engine::director().update(1.0 / 60);
        engine::setObserver(nullptr);

        EXPECT_EQ(cache.decodes(), decodes);
        std::set<std::string> listed(files.begin(), files.end());
        std::vector<std::string> loaded(asked.files.begin(), asked.files.end());
        EXPECT_EQ(named(loaded, listed, false), "") << "loaded as the level opens, not in its list";
        EXPECT_EQ(named(own.opening, asked.files, false), "") << "listed as shown from the start, never loaded";
        EXPECT_EQ(named(own.later, asked.files, true), "") << "listed as later, loaded as the level opens";
        EXPECT_EQ(named(panel.opening, asked.files, false), "") << "the fan's, never loaded";
        // What the level screen's card prefetches for it is what it opens with.
        std::set<std::string> card;
        for (const std::string& f : screen_images::forLevel(i)) card.insert(f);
        EXPECT_EQ(named(loaded, card, false), "") << "not prefetched by its card";
    }
}

TEST_F(ScreenImages, TheMenusListsAreImagesAndOutsideNumbersHaveNone) {
    engine::TextureCache& cache = engine::TextureCache::instance();
    ASSERT_FALSE(screen_images::menus().opening.empty());
    cache.prefetch(screen_images::menus().all());
    cache.finishPrefetches();
    for (const std::string& f : screen_images::menus().all()) EXPECT_TRUE(cache.contains(f)) << f << " is not an image";
    for (int outside : {0, -1, 7}) {
        EXPECT_TRUE(screen_images::level(outside).all().empty()) << outside;
        EXPECT_TRUE(levelImages(outside).empty()) << outside;
    }
}

}  // namespace
