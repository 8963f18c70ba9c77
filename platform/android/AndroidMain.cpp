// Library load, the native initialisation entry and the host class's native
// method.
#include "platform/android/AndroidMain.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

#include "engine/HostAccess.h"
#include "engine/Log.h"
#include "levels/Levels.h"
#include "menus/GameScreens.h"
#include "platform/android/AndroidGame.h"
#include "platform/android/JniHostAccess.h"
#include "shell/GameState.h"
#include "shell/FamilySettings.h"
#include "shell/Game_Application.h"

namespace {

JavaVM* g_vm = nullptr;
platform::JniHostAccess* g_host = nullptr;   // lives as long as the library

#ifdef __ANDROID__
void installLogcat() {
    engine::addLogSink([](engine::LogPriority p, const std::string& tag, const std::string& line) {
        int prio = p == engine::LogPriority::Debug ? ANDROID_LOG_DEBUG : ANDROID_LOG_INFO;
        __android_log_print(prio, tag.empty() ? "velmora" : tag.c_str(), "%s", line.c_str());
    });
}
#endif

}  // namespace

namespace platform {
JavaVM* javaVM() { return g_vm; }
}  // namespace platform

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    g_vm = vm;
#ifdef __ANDROID__
    installLogcat();
#endif
    if (!g_host) g_host = new platform::JniHostAccess(vm);
    // Here the app's classes are visible; later threads may not see them.
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK)
        g_host->captureClassLoader(static_cast<JNIEnv*>(env), AppActivityClassName);
    engine::setHost(g_host);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNI_OnUnload(JavaVM* /*vm*/, void* /*reserved*/) {
    engine::setHost(nullptr);
    delete g_host;
    g_host = nullptr;
    g_vm = nullptr;
}

JNIEXPORT void velmora_native_init(JNIEnv* /*env*/) {
    engine::logTagged(engine::LogPriority::Debug, "main", "velmora_native_init");
    // The loading screen is what the launch handler runs first; the level
    // screen reaches the levels through the table registered here.
    registerGameScreens();
    registerLevels();
    // A phone starts with the grown-up's gate before every way out.
    setFamilyPlatform(FamilyPlatform::Phone);
    // The one application object; the engine's base class registers it and
    // nothing ever destroys it.
    new Game_Application();
}

// The host class's native method: the host may call it at any time, from
// any thread, and nothing happens. It is handed to the game thread like
// every other event from the host, so that nothing is touched from here.
JNIEXPORT void JNICALL Java_com_velmora_game_AppActivity_nativeOnHostEvent(JNIEnv* /*env*/,
                                                                           jclass /*cls*/) {
    platform::GameEvent e;
    e.kind = platform::GameEvent::Kind::HostEvent;
    platform::AndroidGame::instance().post(std::move(e));
}

}  // extern "C"
