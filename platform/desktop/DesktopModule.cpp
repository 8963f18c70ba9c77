// The desktop module: the SDL window and the SDL2_mixer audio behind
// DesktopBackend. Built as a loadable module; its engine symbols come from the
// program that loads it.
#include <cstdio>

#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/SdlAudio.h"

namespace platform {
namespace {

class SdlBackend : public DesktopBackend {
public:
    explicit SdlBackend(std::unique_ptr<DesktopWindow> w) : window_(std::move(w)) {}
    engine::View& view() override { return *window_; }
    void pollEvents(const WindowCallbacks& cb) override { window_->pollEvents(cb); }
    void swap() override { window_->swap(); }
    std::unique_ptr<engine::Audio> openAudio() override { return std::make_unique<SdlAudio>(); }

private:
    std::unique_ptr<DesktopWindow> window_;
};

}  // namespace
}  // namespace platform

extern "C" platform::DesktopBackend* velmora_open_desktop(const char* title, int width, int height,
                                                          const engine::GLContextAttrs* attrs, char* error,
                                                          unsigned long error_size) {
    auto window = std::make_unique<platform::DesktopWindow>(title ? title : "", width, height,
                                                            attrs ? *attrs : engine::GLContextAttrs{});
    if (!window->ok()) {
        if (error && error_size) std::snprintf(error, error_size, "%s", window->error().c_str());
        return nullptr;
    }
    return new platform::SdlBackend(std::move(window));
}
