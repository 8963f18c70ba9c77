// Desktop builds only: the native side of the JVM test driver's surface,
// com.velmora.game.HeadlessSurface. Where the phone's GLSurfaceView makes an
// EGL window surface, the driver makes a surfaceless EGL context with an
// offscreen framebuffer on its GL thread, and reads the pixels back. It also
// sets the frame clock the tests run on.
#include <jni.h>

#include <memory>
#include <string>

#include "platform/android/AndroidGame.h"
#include "platform/headless/HeadlessGL.h"

namespace {

std::unique_ptr<platform::HeadlessGL> g_surface;   // GL thread only

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_velmora_game_HeadlessSurface_nativeCreate(JNIEnv* /*env*/,
                                                                              jclass /*cls*/,
                                                                              jint width,
                                                                              jint height) {
    g_surface.reset();
    g_surface = std::make_unique<platform::HeadlessGL>(width, height);
    if (g_surface->ok()) return JNI_TRUE;
    g_surface.reset();
    return JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_velmora_game_HeadlessSurface_nativeDestroy(JNIEnv* /*env*/,
                                                                           jclass /*cls*/) {
    g_surface.reset();
}

JNIEXPORT jbyteArray JNICALL Java_com_velmora_game_HeadlessSurface_nativeReadPixels(JNIEnv* env,
                                                                                    jclass /*cls*/) {
    if (!g_surface) return nullptr;
    std::vector<uint8_t> px = g_surface->readPixels();
    jbyteArray out = env->NewByteArray(static_cast<jsize>(px.size()));
    if (out)
        env->SetByteArrayRegion(out, 0, static_cast<jsize>(px.size()),
                                reinterpret_cast<const jbyte*>(px.data()));
    return out;
}

JNIEXPORT jboolean JNICALL Java_com_velmora_game_HeadlessSurface_nativeSavePng(JNIEnv* env,
                                                                               jclass /*cls*/,
                                                                               jstring path) {
    if (!g_surface || !path) return JNI_FALSE;
    const char* chars = env->GetStringUTFChars(path, nullptr);
    if (!chars) return JNI_FALSE;
    bool saved = g_surface->savePng(chars);
    env->ReleaseStringUTFChars(path, chars);
    return saved ? JNI_TRUE : JNI_FALSE;
}

// seconds >= 0: every frame advances the game by exactly that much; < 0: by the clock.
JNIEXPORT void JNICALL Java_com_velmora_game_HeadlessSurface_nativeSetFrameClock(
    JNIEnv* /*env*/, jclass /*cls*/, jdouble seconds, jboolean drawing) {
    platform::AndroidGame::instance().setFixedStep(seconds);
    platform::AndroidGame::instance().setDrawing(drawing == JNI_TRUE);
}

}  // extern "C"
