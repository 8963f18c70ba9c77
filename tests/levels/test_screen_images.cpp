// The images each level is prefetched with are all it loads as it opens: a
// level entered after its prefetch decodes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Layer.h"
#include "engine/Texture.h"
#include "levels/Levels.h"
#include "menus/GameScreens.h"
#include "shell/Navigation.h"
#include "shell/ScreenImages.h"

TEST(ScreenImages, APrefetchedLevelDecodesNothingAsItOpens) {
    const char* root = std::getenv("VELMORA_SOURCE_DIR");
    engine::setResourceRoot(std::string(root ? root : ".") + "/resources");
    engine::RecordingAudio audio;
    engine::setAudio(&audio);
    engine::TextureCache& cache = engine::TextureCache::instance();
    registerGameScreens();
    registerLevels();
    for (int i = 1; i <= screen_images::kLevels; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        engine::director().reset();
        cache.clear();
        cache.prefetch(screen_images::level(i));   // alone: no neighbour's list to hide a gap
        cache.finishPrefetches();
        uint64_t decodes = cache.decodes();
        std::vector<std::string> before = cache.files();
        engine::director().runWithScene(createLevelScene(i));
        engine::director().update(1.0 / 60);
        // What the entry had to load itself: missing from the level's list.
        std::string missing;
        for (const std::string& f : cache.files())
            if (!std::binary_search(before.begin(), before.end(), f)) missing += " \"" + f + "\",";
        EXPECT_EQ(cache.decodes(), decodes);
        EXPECT_EQ(missing, "") << "loaded as the level opens, not in its list";
        for (const std::string& f : screen_images::level(i)) EXPECT_TRUE(cache.contains(f)) << f << " is not an image";
    }
    engine::director().reset();
    cache.clear();
    engine::setAudio(nullptr);
    engine::setResourceRoot("resources");
}
