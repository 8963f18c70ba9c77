// Shared set-up for engine tests: a clean director, a 1024 x 768 design
// space, and a resources folder of small generated images.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace testing_support {

constexpr double kFrame = 1.0 / 60;

// One folder per test program. The process id alone is not enough where
// every process has the same one (WebAssembly under node: 42), so the
// program's start time is in the name too.
inline std::string tempResources() {
    static const std::string name = "velmora_engine_test_" + std::to_string(::getpid()) + "_" +
        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Writes a solid w x h PNG into the resources folder.
inline void writeImage(const std::string& name, int w, int h, uint8_t r = 200, uint8_t g = 80,
                       uint8_t b = 40, uint8_t a = 255) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = a;
    engine::writePng(engine::resourcePath(name).c_str(), w, h, px.data());
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::director().reset();
        engine::director().setDesignResolution(1024, 768);
        engine::setResourceRoot(tempResources());
        engine::TextureCache::instance().clear();
    }
    void TearDown() override {
        engine::director().reset();
        engine::TextureCache::instance().clear();
        std::error_code ec;
        std::filesystem::remove_all(tempResources(), ec);
    }
    // Runs `n` frames of the fixed 1/60 s step.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::director().update(kFrame);
    }
    // A running scene holding one layer; returns the layer.
    static engine::Layer* runLayer() {
        auto* scene = engine::Scene::create();
        auto* layer = engine::Layer::create();
        scene->addChild(layer);
        engine::director().runWithScene(scene);
        return layer;
    }
};

}  // namespace testing_support
