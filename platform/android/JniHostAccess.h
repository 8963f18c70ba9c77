// The host activity's static methods reached through JNI.
//
// Any thread may look a method up: a thread the VM does not know is attached
// on first use and detached when it ends. Classes are found with FindClass,
// and, where that cannot see the app's classes (threads the platform did not
// start from Java), through the application class loader remembered at load.
//
// Every class and method is looked up once: the class is kept as a global
// reference and the method id with it, found or not. In front of those maps
// each thread keeps its last few lookups, keyed by the addresses of the three
// strings, so a poll once a frame costs little more than the call itself:
// pass strings that do not change while they are in use (literals, as the
// game does); the same text at another address is found in the maps.
//
// A host method that throws is answered as not there: the exception is
// cleared and logged, and answered() is false. A method whose call once
// blocked for long (kSlowCall: a host showing a dialog) is called from then
// on from a thread of its own, one call at a time: the caller waits at most
// kPromptWait for it, and while that call is still out the method is not
// called again (answered() false), so a screen that polls it every frame
// asks once and takes the answer when it comes. A call that answers in time
// makes the method prompt again.
#pragma once

#include <jni.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <unordered_map>

#include "engine/HostAccess.h"

namespace platform {

class JniHostAccess : public engine::HostAccess {
public:
    static constexpr std::chrono::milliseconds kSlowCall{50};
    static constexpr std::chrono::milliseconds kPromptWait{4};

    explicit JniHostAccess(JavaVM* vm);
    ~JniHostAccess() override;
    JniHostAccess(const JniHostAccess&) = delete;
    JniHostAccess& operator=(const JniHostAccess&) = delete;

    // Remembers the class loader of `anchorClass` (JNI form), or else the
    // calling thread's context loader. Call it where the app's classes are
    // visible: JNI_OnLoad.
    void captureClassLoader(JNIEnv* env, const char* anchorClass);

    // The calling thread's environment, attaching the thread when needed;
    // null when the VM refuses.
    JNIEnv* env();

    std::unique_ptr<engine::HostMethod> lookupStatic(const char* classPath, const char* method,
                                                     const char* signature) override;
    // Found and called as lookupStatic's method would be, without the object.
    bool callStaticFloat(const char* classPath, const char* method, const char* signature,
                         float& value) override;

    JavaVM* vm() const { return vm_; }

    // Forgets every kept class and method id (they are looked up again).
    void clearCache();

    struct ThreadCache;   // a thread's recent lookups (inside the .cpp)

    // One call of a static method, as the found method objects make it.
    enum class Kind { Void, Float, VoidLong };
    struct Answer {
        bool answered = true;
        float value = 0;
    };
    Answer call(JNIEnv* env, jclass cls, jmethodID id, Kind kind, jlong arg, const char* method,
                const char* signature);
    // Methods that blocked once and are called on a thread of their own.
    size_t slowMethods();

private:
    struct SlowCall;   // a blocking method's call on its own thread (inside the .cpp)
    // A call that took kSlowCall or more: the method is called on a thread of its own from now on.
    void becameSlow(jmethodID id, const char* method, const char* signature, std::chrono::nanoseconds took);
    Answer callOnItsThread(std::shared_ptr<SlowCall> slow, jclass cls, jmethodID id, Kind kind, jlong arg,
                           const char* method, const char* signature);

    // The kept class and method id (the id null when not there), through
    // the thread's recent lookups first.
    struct Found {
        jclass cls = nullptr;
        jmethodID id = nullptr;
    };
    Found find(JNIEnv* env, ThreadCache& cache, const char* classPath, const char* method,
               const char* signature);
    Found findKept(JNIEnv* env, ThreadCache& cache, const char* classPath, const char* method,
                   const char* signature);   // not among the recent: from the maps
    jclass findClass(JNIEnv* env, const char* classPath);   // local reference, or null
    jclass cachedClass(JNIEnv* env, const std::string& classPath);   // global reference, or null

    JavaVM* vm_;
    ThreadCache& threadCache();
    ThreadCache& otherThreadCache(std::thread::id self);   // not the home thread, or none yet

    // The first thread to look up (the game thread) uses home_cache_; the
    // others a thread-local one.
    std::atomic<std::thread::id> home_thread_{};
    std::unique_ptr<ThreadCache> home_cache_;
    std::mutex mutex_;                                      // guards the two maps
    std::unordered_map<std::string, jclass> classes_;       // class path -> global ref (null: missing)
    std::unordered_map<std::string, jmethodID> methods_;    // path, name, signature -> id (null: missing)
    std::mutex slow_mutex_;                                 // guards slow_
    std::unordered_map<jmethodID, std::shared_ptr<SlowCall>> slow_;
    std::atomic<size_t> slow_count_{0};                     // slow_.size(), read without the lock
    jobject loader_ = nullptr;          // global reference
    jmethodID load_class_ = nullptr;    // ClassLoader.loadClass(String)
};

// Clears a pending Java exception; says whether there was one.
bool clearPendingException(JNIEnv* env);
// Clears a pending Java exception and describes it ("java.lang.X: message");
// empty when there was none.
std::string takePendingException(JNIEnv* env);

}  // namespace platform
