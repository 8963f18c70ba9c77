#include "platform/android/JniHostAccess.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace platform {

namespace {

// Detaches a thread that we attached, when that thread ends.
struct AttachedThread {
    // Null unless env() attached this thread; a thread the VM already knew keeps its own
    // attachment.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

}  // namespace

// What a thread keeps: its last lookups and one spare method object.
struct JniHostAccess::ThreadCache {
    static constexpr size_t kRecent = 8;
    struct Recent {
        // One thread-local cache can serve several JniHostAccess objects, so an entry names the
        // one whose references it holds.
        const JniHostAccess* owner = nullptr;
        uint64_t generation = 0;
        const char* at[3] = {nullptr, nullptr, nullptr};   // class path, method, signature
        jclass cls = nullptr;
        jmethodID id = nullptr;
    };
    Recent recent[kRecent];
    // Next slot to overwrite, as a ring: after slot 7 comes 0, so a ninth recorded lookup replaces
    // the first.
    size_t next = 0;
    void* spare = nullptr;                     // one JniStaticMethod's storage
    ThreadCache() = default;
    ThreadCache(const ThreadCache&) = delete;
    ThreadCache& operator=(const ThreadCache&) = delete;
    ~ThreadCache() { ::operator delete(spare); }
};

namespace {

using ThreadCache = JniHostAccess::ThreadCache;

// One looked-up static method: the class is the access's global reference,
// so the object only borrows it, and belongs to the thread that looked it up
// (its environment) for the length of a call. Polled once a frame, it is
// made and dropped as often: its storage goes back to its thread's spare.
class JniStaticMethod : public engine::HostMethod {
public:
    using Kind = JniHostAccess::Kind;
    struct Target {
        JniHostAccess* access;
        JNIEnv* env;
        jclass cls;
        jmethodID id;
        const char* method;
        const char* signature;
    };
    JniStaticMethod(const Target& t, ThreadCache* home) : t_(t), home_(home) {}

    static std::unique_ptr<engine::HostMethod> make(ThreadCache& home, const Target& t);
    void operator delete(JniStaticMethod* p, std::destroying_delete_t);

    void callVoid() override { run(Kind::Void, 0); }
    float callFloat() override {
        // A host that gave no answer has told us nothing: "not known yet".
        return run(Kind::Float, 0) ? value_ : 1.0f;
    }
    void callVoidLong(int64_t v) override { run(Kind::VoidLong, static_cast<jlong>(v)); }
    bool answered() const override { return answered_; }

private:
    bool run(Kind kind, jlong arg) {
        JniHostAccess::Answer a = t_.access->call(t_.env, t_.cls, t_.id, kind, arg, t_.method, t_.signature);
        answered_ = a.answered;
        value_ = a.value;
        return answered_;
    }

    Target t_;
    ThreadCache* home_;
    bool answered_ = true;
    float value_ = 1.0f;
};

thread_local std::unique_ptr<ThreadCache> t_cache;

std::unique_ptr<engine::HostMethod> JniStaticMethod::make(ThreadCache& home, const Target& t) {
    void* storage = home.spare ? std::exchange(home.spare, nullptr)
                               : ::operator new(sizeof(JniStaticMethod));
    return std::unique_ptr<engine::HostMethod>(new (storage) JniStaticMethod(t, &home));
}

// The call itself, its arguments as an array: the VM then walks no
// variable argument list (the zero-argument methods get an unused one).
inline JniHostAccess::Answer invoke(JNIEnv* env, jclass cls, jmethodID id, JniHostAccess::Kind kind,
                                    jlong arg) {
    JniHostAccess::Answer a;
    jvalue args[1];
    args[0].j = arg;
    switch (kind) {
        case JniHostAccess::Kind::Void: env->CallStaticVoidMethodA(cls, id, args); break;
        case JniHostAccess::Kind::Float: a.value = env->CallStaticFloatMethodA(cls, id, args); break;
        case JniHostAccess::Kind::VoidLong: env->CallStaticVoidMethodA(cls, id, args); break;
    }
    return a;
}

// Makes the call on this thread; an exception is cleared and described into `threw`.
JniHostAccess::Answer callHere(JNIEnv* env, jclass cls, jmethodID id, JniHostAccess::Kind kind,
                               jlong arg, std::string& threw) {
    JniHostAccess::Answer a = invoke(env, cls, id, kind, arg);
    // Described only when there is one: a call that returns is the common case.
    if (env->ExceptionCheck()) threw = takePendingException(env);
    else threw.clear();
    a.answered = threw.empty();
    return a;
}

// An exception someone else left pending, before we look up or call `method`.
void clearEarlier(JNIEnv* env, const char* method, const char* signature) {
    std::string earlier = takePendingException(env);
    engine::logWarning("host: %s pending before %s%s; cleared", earlier.c_str(), method, signature);
}

void logThrew(const char* method, const char* signature, const std::string& threw) {
    engine::logWarning("host: %s%s threw %s; taken as not there", method, signature, threw.c_str());
}

void JniStaticMethod::operator delete(JniStaticMethod* p, std::destroying_delete_t) {
    // A destroying delete gets the object before its destructor has run, so home_ is still
    // readable here. The cache has no lock, so a method must be dropped on the cache's own thread
    // and before the cache goes.
    ThreadCache* home = p->home_;
    p->~JniStaticMethod();
    if (!home->spare) home->spare = p;
    else ::operator delete(p);
}

// Starts at 1 so that an unused Recent entry, with generation 0, cannot match. Clearing one access
// also makes the others' recent entries stale, which costs them a trip to the maps.
std::atomic<uint64_t> g_generation{1};

// A clock read every host call, to tell one that blocked (kSlowCall, tens of
// milliseconds): the kernel's tick-grained clock does, at a fraction of the cost.
std::chrono::nanoseconds coarseNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

}  // namespace

bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

std::string takePendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return "";
    jthrowable t = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = "an exception";
    if (!t) return text;
    // Throwable.toString: the class name and the message. It may throw too.
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    auto s = toString ? static_cast<jstring>(env->CallObjectMethod(t, toString)) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (s) {
        if (const char* chars = env->GetStringUTFChars(s, nullptr)) {
            text = chars;
            env->ReleaseStringUTFChars(s, chars);
        }
    }
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (s) env->DeleteLocalRef(s);
    if (throwable) env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(t);
    return text;
}

// ---------------------------------------------------------------- calls that block

// One blocking method's call on a thread of its own. The thread attaches to
// the VM through the access and detaches as it ends.
struct JniHostAccess::SlowCall {
    std::mutex m;
    std::condition_variable landed;
    std::thread worker;
    bool out = false;        // a call was started and its answer not yet taken
    bool finished = false;   // ... and it has come back
    bool noted = false;      // "not answered yet" said for this call
    Answer answer;
    std::string threw;

    ~SlowCall() {
        if (worker.joinable()) worker.join();
    }
};

size_t JniHostAccess::slowMethods() {
    std::lock_guard<std::mutex> lock(slow_mutex_);
    return slow_.size();
}

JniHostAccess::Answer JniHostAccess::call(JNIEnv* env, jclass cls, jmethodID id, Kind kind, jlong arg,
                                          const char* method, const char* signature) {
    // A call into Java with an exception pending is not allowed: someone
    // else's, left over. Cleared and said.
    if (env->ExceptionCheck()) [[unlikely]] clearEarlier(env, method, signature);

    if (slow_count_.load(std::memory_order_acquire) != 0) [[unlikely]] {
        std::shared_ptr<SlowCall> slow;
        {
            std::lock_guard<std::mutex> lock(slow_mutex_);
            auto it = slow_.find(id);
            if (it != slow_.end()) slow = it->second;
        }
        if (slow) return callOnItsThread(std::move(slow), cls, id, kind, arg, method, signature);
    }

    // Called here: what nearly every call is, and nothing is made for it.
    auto begun = coarseNow();
    Answer a = invoke(env, cls, id, kind, arg);
    if (env->ExceptionCheck()) [[unlikely]] {
        a.answered = false;
        std::string threw = takePendingException(env);
        auto took = coarseNow() - begun;
        logThrew(method, signature, threw);
        if (took >= kSlowCall) becameSlow(id, method, signature, took);
        return a;
    }
    auto took = coarseNow() - begun;
    if (took >= kSlowCall) [[unlikely]] becameSlow(id, method, signature, took);
    return a;
}

void JniHostAccess::becameSlow(jmethodID id, const char* method, const char* signature,
                               std::chrono::nanoseconds took) {
    engine::logWarning("host: %s%s took %lld ms; called on a thread of its own from now on, one call at a time",
                       method, signature,
                       static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    std::lock_guard<std::mutex> lock(slow_mutex_);
    slow_.emplace(id, std::make_shared<SlowCall>());
    slow_count_.store(slow_.size(), std::memory_order_release);
}

JniHostAccess::Answer JniHostAccess::callOnItsThread(std::shared_ptr<SlowCall> slow, jclass cls, jmethodID id,
                                                     Kind kind, jlong arg, const char* method,
                                                     const char* signature) {
    std::string threw;
    std::unique_lock<std::mutex> lock(slow->m);
    if (slow->out && !slow->finished) {
        if (!slow->noted) engine::log("host: %s%s has not answered yet; not asked again until it does", method, signature);
        slow->noted = true;
        return {false, 0};
    }
    if (!slow->out) {
        // A new call on its own thread; its answer, if it comes at once, is this call's.
        slow->out = true;
        slow->finished = false;
        slow->noted = false;
        if (slow->worker.joinable()) slow->worker.join();
        SlowCall* c = slow.get();
        slow->worker = std::thread([this, c, cls, id, kind, arg] {
            Answer a{false, 0};
            std::string t = "no thread for the call";
            if (JNIEnv* e = this->env()) a = callHere(e, cls, id, kind, arg, t);
            std::lock_guard<std::mutex> done(c->m);
            c->answer = a;
            c->threw = t;
            c->finished = true;
            c->landed.notify_all();
        });
        bool prompt = slow->landed.wait_for(lock, kPromptWait, [&] { return slow->finished; });
        if (!prompt) return {false, 0};
        // Answered in time: the method is prompt again.
        slow->out = false;
        Answer a = slow->answer;
        threw = slow->threw;
        lock.unlock();
        if (!threw.empty()) logThrew(method, signature, threw);
        std::lock_guard<std::mutex> guard(slow_mutex_);
        slow_.erase(id);   // the worker is joined as the last reference goes
        slow_count_.store(slow_.size(), std::memory_order_release);
        return a;
    }
    // The earlier call has come back: its answer is this call's.
    slow->out = false;
    Answer a = slow->answer;
    threw = slow->threw;
    lock.unlock();
    if (!threw.empty()) logThrew(method, signature, threw);
    return a;
}

JniHostAccess::JniHostAccess(JavaVM* vm) : vm_(vm), home_cache_(std::make_unique<ThreadCache>()) {}

JniHostAccess::~JniHostAccess() {
    {
        std::lock_guard<std::mutex> lock(slow_mutex_);
        slow_.clear();   // waits for any call still out
        slow_count_.store(0);
    }
    clearCache();
    if (!loader_) return;
    if (JNIEnv* e = env()) e->DeleteGlobalRef(loader_);
}

// Method objects made earlier borrow the references deleted here and must not be called
// afterwards.
void JniHostAccess::clearCache() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Raised under the mutex, and lookupStatic rereads it under the same mutex, so an entry's
    // generation belongs to the maps it was filled from.
    g_generation.fetch_add(1, std::memory_order_acq_rel);
    // env() may attach the thread, so it is asked for only when there are references to delete.
    JNIEnv* e = classes_.empty() ? nullptr : env();
    for (auto& [path, cls] : classes_)
        if (cls && e) e->DeleteGlobalRef(cls);
    classes_.clear();
    methods_.clear();
}

JNIEnv* JniHostAccess::env() {
    if (!vm_) return nullptr;
    void* e = nullptr;
    jint got = vm_->GetEnv(&e, JNI_VERSION_1_6);
    if (got == JNI_OK) return static_cast<JNIEnv*>(e);
    if (got != JNI_EDETACHED) return nullptr;
    // The NDK's jni.h takes JNIEnv** here, the JDK's void**.
#ifdef __ANDROID__
    JNIEnv* attached = nullptr;
    if (vm_->AttachCurrentThread(&attached, nullptr) != JNI_OK) return nullptr;
#else
    void* attached = nullptr;
    if (vm_->AttachCurrentThread(&attached, nullptr) != JNI_OK) return nullptr;
#endif
    t_attached.vm = vm_;
    return static_cast<JNIEnv*>(attached);
}

void JniHostAccess::captureClassLoader(JNIEnv* env, const char* anchorClass) {
    if (!env || loader_) return;
    jobject loader = nullptr;
    if (jclass anchor = env->FindClass(anchorClass)) {
        jclass classClass = env->FindClass("java/lang/Class");
        jmethodID getLoader =
            env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
        if (getLoader) loader = env->CallObjectMethod(anchor, getLoader);
        clearPendingException(env);
        env->DeleteLocalRef(classClass);
        env->DeleteLocalRef(anchor);
    } else {
        // The failed FindClass left an exception pending, which has to go before the next JNI
        // lookup.
        clearPendingException(env);
        jclass threadClass = env->FindClass("java/lang/Thread");
        jmethodID current =
            env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
        jmethodID getContext =
            env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
        if (current && getContext) {
            jobject thread = env->CallStaticObjectMethod(threadClass, current);
            if (thread) {
                loader = env->CallObjectMethod(thread, getContext);
                env->DeleteLocalRef(thread);
            }
        }
        clearPendingException(env);
        env->DeleteLocalRef(threadClass);
    }
    if (!loader) return;

    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    load_class_ = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    clearPendingException(env);
    env->DeleteLocalRef(loaderClass);
    // loader_ is set only once load_class_ is known, so findClass can test loader_ alone.
    if (load_class_) loader_ = env->NewGlobalRef(loader);
    env->DeleteLocalRef(loader);
}

jclass JniHostAccess::findClass(JNIEnv* env, const char* classPath) {
    if (jclass cls = env->FindClass(classPath)) return cls;
    clearPendingException(env);
    if (!loader_) return nullptr;

    // ClassLoader.loadClass wants the binary name: dots, not slashes.
    std::string dotted = classPath;
    // For example, com/velmora/game/GameNative becomes com.velmora.game.GameNative.
    for (char& c : dotted)
        if (c == '/') c = '.';
    jstring name = env->NewStringUTF(dotted.c_str());
    if (!name) {
        clearPendingException(env);
        return nullptr;
    }
    auto cls = static_cast<jclass>(env->CallObjectMethod(loader_, load_class_, name));
    env->DeleteLocalRef(name);
    // loadClass reports a missing class by throwing, so the exception decides failure here.
    if (clearPendingException(env)) {
        if (cls) env->DeleteLocalRef(cls);
        return nullptr;
    }
    return cls;
}

inline JniHostAccess::ThreadCache& JniHostAccess::threadCache() {
    std::thread::id self = std::this_thread::get_id();
    if (home_thread_.load(std::memory_order_relaxed) == self) return *home_cache_;
    return otherThreadCache(self);
}

JniHostAccess::ThreadCache& JniHostAccess::otherThreadCache(std::thread::id self) {
    std::thread::id home = home_thread_.load(std::memory_order_relaxed);
    if (home == std::thread::id() && home_thread_.compare_exchange_strong(home, self))
        return *home_cache_;
    if (!t_cache) t_cache = std::make_unique<ThreadCache>();
    return *t_cache;
}

// The caller holds mutex_. A missing class is stored as null, so later lookups of that path skip
// the search until clearCache.
jclass JniHostAccess::cachedClass(JNIEnv* env, const std::string& classPath) {
    auto it = classes_.find(classPath);
    if (it != classes_.end()) return it->second;
    jclass global = nullptr;
    if (jclass local = findClass(env, classPath.c_str())) {
        global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    }
    classes_.emplace(classPath, global);
    return global;
}

inline JniHostAccess::Found JniHostAccess::find(JNIEnv* e, ThreadCache& cache, const char* classPath,
                                                const char* method, const char* signature) {
    uint64_t generation = g_generation.load(std::memory_order_acquire);
    for (const ThreadCache::Recent& r : cache.recent) {
        if (r.owner == this && r.generation == generation && r.at[0] == classPath &&
            r.at[1] == method && r.at[2] == signature)
            return {r.cls, r.id};
    }
    return findKept(e, cache, classPath, method, signature);
}

JniHostAccess::Found JniHostAccess::findKept(JNIEnv* e, ThreadCache& cache, const char* classPath,
                                             const char* method, const char* signature) {
    // The lookups below go into Java too (FindClass, the loader): not with
    // an exception pending, which would also be taken for the class missing.
    if (e->ExceptionCheck()) clearEarlier(e, method, signature);
    uint64_t generation;
    jclass cls = nullptr;
    jmethodID id = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        generation = g_generation.load(std::memory_order_acquire);
        std::string key = std::string(classPath) + '\n' + method + '\n' + signature;
        auto it = methods_.find(key);
        cls = cachedClass(e, classPath);
        if (it != methods_.end()) {
            id = it->second;
        } else if (cls) {
            id = e->GetStaticMethodID(cls, method, signature);
            if (!id) clearPendingException(e);
            methods_.emplace(std::move(key), id);
        }
    }
    ThreadCache::Recent& slot = cache.recent[cache.next];
    cache.next = (cache.next + 1) % ThreadCache::kRecent;
    slot = {this, generation, {classPath, method, signature}, cls, id};
    return {cls, id};
}

std::unique_ptr<engine::HostMethod> JniHostAccess::lookupStatic(const char* classPath,
                                                                const char* method,
                                                                const char* signature) {
    if (!classPath || !method || !signature) return nullptr;
    JNIEnv* e = env();
    if (!e) return nullptr;
    ThreadCache& cache = threadCache();
    Found f = find(e, cache, classPath, method, signature);
    if (!f.id) return nullptr;
    return JniStaticMethod::make(cache, {this, e, f.cls, f.id, method, signature});
}

bool JniHostAccess::callStaticFloat(const char* classPath, const char* method, const char* signature,
                                    float& value) {
    if (!classPath || !method || !signature) return false;
    JNIEnv* e = env();
    if (!e) return false;
    Found f = find(e, threadCache(), classPath, method, signature);
    if (!f.id) return false;
    Answer a = call(e, f.cls, f.id, Kind::Float, 0, method, signature);
    if (!a.answered) return false;
    value = a.value;
    return true;
}

}  // namespace platform
