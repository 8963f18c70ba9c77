// The desktop window and sound, loaded only when a window is asked for: the
// SDL libraries live in a module of their own (velmora_desktop_module), so a
// headless run never loads them.
#pragma once

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "platform/desktop/DesktopWindow.h"

namespace platform {

class DesktopBackend {
public:
    virtual ~DesktopBackend() = default;
    virtual engine::View& view() = 0;                            // the window
    virtual void pollEvents(const WindowCallbacks& cb) = 0;
    virtual void swap() = 0;
    // The SDL2_mixer audio (silent when the device does not open).
    virtual std::unique_ptr<engine::Audio> openAudio() = 0;
};

// Loads the module and opens its window. Null, with `error` saying why, when
// the module or the window cannot be had.
std::unique_ptr<DesktopBackend> openDesktopBackend(const std::string& title, int width, int height,
                                                   const engine::GLContextAttrs& attrs, std::string& error);

}  // namespace platform

// The module's one entry: a window that is open, or null with `error` set
// (a buffer of `error_size` bytes).
extern "C" platform::DesktopBackend* velmora_open_desktop(const char* title, int width, int height,
                                                          const engine::GLContextAttrs* attrs, char* error,
                                                          unsigned long error_size);
