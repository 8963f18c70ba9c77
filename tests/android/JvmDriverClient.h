// The test's side of the Java test driver: one call a driver method, each
// waiting until its work is done. It brings JvmHarness.h with it: include it
// from one source file per test program.
#pragma once

#include <jni.h>

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "tests/android/JvmHarness.h"

namespace jvm {

constexpr int kWidth = 512, kHeight = 384;   // half the design space: touches are scaled

// The Java driver (tests/android/java/.../JvmDriver.java), called from the
// test's thread.
class Driver {
public:
    // The driver object with its threads; the game is not started yet.
    bool create() {
        // The object is made once and reused, so start() may follow an explicit create(). After a
        // failed attempt obj_ is still null and the next call tries again.
        if (!obj_) obj_ = jvm::Jvm::newStandIn("com.velmora.game.JvmDriver", cls_, "()V");
        return obj_ != nullptr;
    }

    // The activity's onCreate and the renderer's first surface.
    bool start() {
        if (!create()) return false;
        JNIEnv* env = jvm::Jvm::env;
        jstring res = env->NewStringUTF(VELMORA_RESOURCES);
        jstring store = env->NewStringUTF("");
        jstring lang = env->NewStringUTF("en");
        bool ok = callBool("start", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)Z",
                           res, store, lang, kWidth, kHeight);
        // The test's thread does not return into Java, which would free local references by
        // itself, so they are let go by hand here.
        env->DeleteLocalRef(res);
        env->DeleteLocalRef(store);
        env->DeleteLocalRef(lang);
        return ok;
    }

    void frames(int n) { call("frames", "(I)V", n); }
    void clock(double step, bool drawing) {
        call("setFrameClock", "(DZ)V", step, drawing ? JNI_TRUE : JNI_FALSE);
    }
    void tap(engine::Vec2 px) { call("tap", "(FF)V", px.x, px.y); }
    void touch(int action, int pointer, engine::Vec2 px) {
        call("touch", "(IIFF)V", action, pointer, px.x, px.y);
    }
    void backKey() { call("backKey", "()V"); }
    // The signature, not the name, picks the Java overload: (Z)V here, ()V above.
    void backKey(bool pressed) { call("backKey", "(Z)V", pressed ? JNI_TRUE : JNI_FALSE); }
    void pause() { call("pause", "()V"); }
    void resume() { call("resume", "()V"); }
    void lowMemory() { call("lowMemory", "()V"); }
    void destroySurface() { call("destroySurface", "()V"); }
    bool createSurface() { return callBool("createSurface", "(II)Z", kWidth, kHeight); }
    int stream(float x, float y, int moves) {
        return callInt("streamWhileRunning", "(FFI)I", x, y, moves);
    }
    int hostEvents(int threads, int each) {
        return callInt("hostEventsWhileRunning", "(II)I", threads, each);
    }
    bool savePng(const std::string& path) {
        jstring p = jvm::Jvm::env->NewStringUTF(path.c_str());
        bool ok = callBool("savePng", "(Ljava/lang/String;)Z", p);
        jvm::Jvm::env->DeleteLocalRef(p);
        return ok;
    }
    std::vector<uint8_t> pixels() {
        JNIEnv* env = jvm::Jvm::env;
        // Made directly through JNI because the helpers below return no objects; the exception
        // check is therefore done here.
        auto array = static_cast<jbyteArray>(
            env->CallObjectMethod(obj_, method("readPixels", "()[B")));
        std::vector<uint8_t> out;
        // failed() comes first so that a pending exception is cleared even when the array is null;
        // either way the result is empty.
        if (jvm::Jvm::failed() || !array) return out;
        out.resize(static_cast<size_t>(env->GetArrayLength(array)));
        // Java bytes are signed; the bits are copied unchanged, so -1 there is 255 here.
        env->GetByteArrayRegion(array, 0, static_cast<jsize>(out.size()),
                                reinterpret_cast<jbyte*>(out.data()));
        env->DeleteLocalRef(array);
        return out;
    }

    // The driver's own global reference, not a new one: the caller must not delete it.
    jobject object() const { return obj_; }

private:
    jmethodID method(const char* name, const char* sig) {
        return jvm::Jvm::env->GetMethodID(cls_, name, sig);
    }
    // Arguments must match `sig` in number and type, as nothing checks them at compile time.
    // Floats reach a variadic function as double and jboolean as int; the V form of the JNI call
    // expects just that and narrows them by the signature.
    void call(const char* name, const char* sig, ...) {
        va_list ap;
        va_start(ap, sig);
        jvm::Jvm::env->CallVoidMethodV(obj_, method(name, sig), ap);
        va_end(ap);
        EXPECT_FALSE(jvm::Jvm::failed()) << name;
    }
    // An exception gives false and is not recorded as a test failure, unlike in call() and
    // callInt(), so the test has to check the result.
    bool callBool(const char* name, const char* sig, ...) {
        va_list ap;
        va_start(ap, sig);
        jboolean r = jvm::Jvm::env->CallBooleanMethodV(obj_, method(name, sig), ap);
        va_end(ap);
        return !jvm::Jvm::failed() && r == JNI_TRUE;
    }
    int callInt(const char* name, const char* sig, ...) {
        va_list ap;
        va_start(ap, sig);
        jint r = jvm::Jvm::env->CallIntMethodV(obj_, method(name, sig), ap);
        va_end(ap);
        // Only marks the test as failed; the value is still returned and means nothing after an
        // exception.
        EXPECT_FALSE(jvm::Jvm::failed()) << name;
        return r;
    }

    // Both are global references from newStandIn, so they outlast the call that made them.
    jclass cls_ = nullptr;
    jobject obj_ = nullptr;
};

}  // namespace jvm
