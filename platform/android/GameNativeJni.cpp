// The native methods of com.velmora.game.GameNative, under their JNI names,
// so that the app and the JVM test driver find them without registration.
// The host's renderer calls the surface and frame methods on its GL thread;
// its view and activity call the rest from wherever they run.
#include <jni.h>

#include <string>

#include "engine/Application.h"
#include "platform/android/AndroidGame.h"
#include "platform/android/AndroidMain.h"

namespace {

using platform::AndroidGame;
using platform::GameEvent;

// The same numbers as GameNative.TOUCH_*.
constexpr jint kTouchDown = 0, kTouchMove = 1, kTouchUp = 2, kTouchCancel = 3;

std::string text(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

void postKind(GameEvent::Kind kind) {
    GameEvent e;
    e.kind = kind;
    AndroidGame::instance().post(std::move(e));
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_velmora_game_GameNative_nativeInit(JNIEnv* env, jclass /*cls*/,
                                                                   jstring resources,
                                                                   jstring storePath,
                                                                   jstring language) {
    AndroidGame::instance().init(text(env, resources), text(env, storePath), text(env, language));
    if (!engine::Application::instance()) velmora_native_init(env);
}

// The application's GL context attributes: red, green, blue, alpha, depth,
// stencil bits, for the view's config chooser.
JNIEXPORT jintArray JNICALL Java_com_velmora_game_GameNative_nativeGLContextAttrs(JNIEnv* env,
                                                                                 jclass /*cls*/) {
    if (engine::Application* app = engine::Application::instance()) app->initGLContextAttrs();
    engine::GLContextAttrs a = engine::Application::glContextAttrs();
    const jint values[6] = {a.red, a.green, a.blue, a.alpha, a.depth, a.stencil};
    jintArray out = env->NewIntArray(6);
    if (out) env->SetIntArrayRegion(out, 0, 6, values);
    return out;
}

JNIEXPORT void JNICALL Java_com_velmora_game_GameNative_nativeOnSurfaceCreated(JNIEnv* /*env*/,
                                                                               jclass /*cls*/) {
    AndroidGame::instance().surfaceCreated();
}

JNIEXPORT void JNICALL Java_com_velmora_game_GameNative_nativeOnSurfaceChanged(JNIEnv* /*env*/,
                                                                               jclass /*cls*/,
                                                                               jint width,
                                                                               jint height) {
    AndroidGame::instance().surfaceChanged(width, height);
}

JNIEXPORT void JNICALL Java_com_velmora_game_GameNative_nativeOnDrawFrame(JNIEnv* /*env*/,
                                                                          jclass /*cls*/) {
    AndroidGame::instance().drawFrame();
}

JNIEXPORT void JNICALL Java_com_velmora_game_GameNative_nativeOnTouch(JNIEnv* /*env*/,
                                                                      jclass /*cls*/, jint action,
                                                                      jint pointer, jfloat x,
                                                                      jfloat y) {
    GameEvent e;
    switch (action) {
        case kTouchDown: e.kind = GameEvent::Kind::TouchDown; break;
        case kTouchMove: e.kind = GameEvent::Kind::TouchMove; break;
        case kTouchUp: e.kind = GameEvent::Kind::TouchUp; break;
        case kTouchCancel: e.kind = GameEvent::Kind::TouchCancel; break;
        default: return;
    }
    e.pointer = pointer;
    e.x = x;
    e.y = y;
    AndroidGame::instance().post(std::move(e));
}

JNIEXPORT void JNICALL Java_com_velmora_game_GameNative_nativeOnBackKey(JNIEnv* /*env*/,
                                                                        jclass /*cls*/,
                                                                        jboolean pressed) {
    postKind(pressed ? GameEvent::Kind::BackPressed : GameEvent::Kind::BackReleased);
}

JNIEXPORT void JNICALL Java_com_velmora_game_GameNative_nativeOnPause(JNIEnv* /*env*/,
                                                                      jclass /*cls*/) {
    postKind(GameEvent::Kind::Pause);
}

JNIEXPORT void JNICALL Java_com_velmora_game_GameNative_nativeOnResume(JNIEnv* /*env*/,
                                                                       jclass /*cls*/) {
    postKind(GameEvent::Kind::Resume);
}

JNIEXPORT void JNICALL Java_com_velmora_game_GameNative_nativeOnLowMemory(JNIEnv* /*env*/,
                                                                          jclass /*cls*/) {
    postKind(GameEvent::Kind::LowMemory);
}

}  // extern "C"
