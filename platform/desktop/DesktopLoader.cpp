#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "platform/desktop/DesktopBackend.h"

#ifndef VELMORA_DESKTOP_MODULE
#define VELMORA_DESKTOP_MODULE "libvelmora_desktop_module.so"
#endif

namespace platform {

namespace {

constexpr const char* kModuleName = "libvelmora_desktop_module.so";
using OpenFn = decltype(&velmora_open_desktop);

// The loaded module stays for the life of the process: SDL keeps threads
// and handlers of its own that must not lose their code.
void* loadModule(std::string& error) {
    static void* handle = nullptr;
    if (handle) return handle;
    std::vector<std::string> places;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) places.push_back((exe.parent_path() / kModuleName).string());   // an installed tree
    places.push_back(VELMORA_DESKTOP_MODULE);                                // the build tree
    places.push_back(kModuleName);                                           // the loader's search path
    for (const std::string& p : places) {
        handle = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) return handle;
        const char* why = dlerror();
        error = why ? why : "cannot load " + p;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<DesktopBackend> openDesktopBackend(const std::string& title, int width, int height,
                                                   const engine::GLContextAttrs& attrs, std::string& error) {
    void* module = loadModule(error);
    if (!module) return nullptr;
    auto open = reinterpret_cast<OpenFn>(dlsym(module, "velmora_open_desktop"));
    if (!open) {
        error = "the desktop module has no entry";
        return nullptr;
    }
    char why[512] = {};
    DesktopBackend* b = open(title.c_str(), width, height, &attrs, why, sizeof why);
    if (!b) error = why;
    return std::unique_ptr<DesktopBackend>(b);
}

}  // namespace platform
