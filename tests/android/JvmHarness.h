// A real JVM inside a test program, with the test stand-ins loaded by their
// own class loader and the game's library loaded from there, as an app's
// library is on the phone. Include from one source file per test program.
#pragma once

#include <jni.h>

#include <cstdarg>
#include <iterator>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ASAN 1
#endif
#endif

#ifdef VELMORA_ASAN
// The VM takes SIGSEGV for its own null checks and safepoints and keeps
// memory until exit: let it have its signals, and do not count its heap.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:allow_user_segv_handler=1:detect_leaks=0";
}
#endif

namespace jvm {

// One VM per process: made once by start(), shared by every case.
class Jvm {
public:
    // Creates the VM, the stand-ins' loader, and loads the game's library
    // through the stand-in host class. False when any of it failed.
    static bool start() {
        if (ready) return true;
        if (vm) return false;
        std::string classPath = "-Djava.class.path=";   // the stand-ins are not on it
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
            {const_cast<char*>("-XX:-UsePerfData"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        void* e = nullptr;
        if (JNI_CreateJavaVM(&vm, &e, &args) != JNI_OK) return false;
        env = static_cast<JNIEnv*>(e);
        makeStandInLoader();
        appClass = loadStandIn("com.velmora.game.AppActivity");
        if (!appClass) return false;

        // System.load from the stand-in: the VM runs our JNI_OnLoad with the
        // stand-in's loader in effect, as on the phone.
        jmethodID load = env->GetStaticMethodID(appClass, "loadNative", "(Ljava/lang/String;)V");
        jstring path = env->NewStringUTF(VELMORA_ANDROID_LIBRARY);
        env->CallStaticVoidMethod(appClass, load, path);
        env->DeleteLocalRef(path);
        if (failed()) return false;
        ready = true;
        return true;
    }

    // Describes and clears a pending exception; says whether there was one.
    static bool failed() {
        if (!env->ExceptionCheck()) return false;
        env->ExceptionDescribe();
        env->ExceptionClear();
        return true;
    }

    // A class of the stand-ins, as a global reference; null if it is not there.
    static jclass loadStandIn(const char* binaryName) {
        if (!loader) return nullptr;
        jclass loaderClass = env->GetObjectClass(loader);
        jmethodID loadClass =
            env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        jstring name = env->NewStringUTF(binaryName);
        jobject cls = env->CallObjectMethod(loader, loadClass, name);
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(loaderClass);
        if (failed()) return nullptr;
        jclass global = static_cast<jclass>(env->NewGlobalRef(cls));
        env->DeleteLocalRef(cls);
        return global;
    }

    // A new object of a stand-in class, as a global reference, made by the
    // constructor of signature `ctor` from the arguments after it; `cls` gets
    // the class. Null when any of it failed.
    static jobject newStandIn(const char* binaryName, jclass& cls, const char* ctor, ...) {
        cls = loadStandIn(binaryName);
        if (!cls) return nullptr;
        jmethodID init = env->GetMethodID(cls, "<init>", ctor);
        if (failed() || !init) return nullptr;
        va_list ap;
        va_start(ap, ctor);
        jobject made = env->NewObjectV(cls, init, ap);
        va_end(ap);
        if (failed() || !made) return nullptr;
        jobject global = env->NewGlobalRef(made);
        env->DeleteLocalRef(made);
        return global;
    }

    static inline JavaVM* vm = nullptr;
    static inline JNIEnv* env = nullptr;      // the main thread's
    static inline jclass appClass = nullptr;  // global reference
    static inline bool ready = false;

private:
    // A URLClassLoader over the compiled stand-ins, apart from the system one.
    static void makeStandInLoader() {
        jclass fileClass = env->FindClass("java/io/File");
        jobject file = env->NewObject(fileClass,
                                      env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V"),
                                      env->NewStringUTF(VELMORA_ANDROID_CLASSES "/"));
        jobject uri =
            env->CallObjectMethod(file, env->GetMethodID(fileClass, "toURI", "()Ljava/net/URI;"));
        jclass uriClass = env->FindClass("java/net/URI");
        jobject url =
            env->CallObjectMethod(uri, env->GetMethodID(uriClass, "toURL", "()Ljava/net/URL;"));
        jclass urlClass = env->FindClass("java/net/URL");
        jobjectArray urls = env->NewObjectArray(1, urlClass, url);
        jclass loaderClass = env->FindClass("java/net/URLClassLoader");
        jobject made = env->NewObject(
            loaderClass, env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V"), urls);
        if (failed()) return;
        loader = env->NewGlobalRef(made);
    }

    static inline jobject loader = nullptr;   // global reference
};

// The strings of a Java String[], its local reference let go; empty when the
// call that should have made it threw or gave null.
inline std::vector<std::string> strings(jobjectArray array) {
    JNIEnv* env = Jvm::env;
    std::vector<std::string> out;
    if (Jvm::failed() || !array) return out;
    for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
        auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        const char* chars = env->GetStringUTFChars(s, nullptr);
        out.emplace_back(chars);
        env->ReleaseStringUTFChars(s, chars);
        env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(array);
    return out;
}

// What the stand-in host class saw since the last take, a line a call:
// "name signature [argument]".
inline std::vector<std::string> takeStandInCalls() {
    JNIEnv* env = Jvm::env;
    jclass app = Jvm::appClass;
    return strings(static_cast<jobjectArray>(env->CallStaticObjectMethod(
        app, env->GetStaticMethodID(app, "takeCalls", "()[Ljava/lang/String;"))));
}

}  // namespace jvm
