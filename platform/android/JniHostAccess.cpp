/*
 * Turns a class path, method name and signature into a callable object for a static Java method. A
 * lookup gets the calling thread's JNI environment, tries that thread's recent entries without a
 * lock, then goes to the shared maps under the mutex and records the result, found or missing. A
 * process-wide generation number ties the recent entries to the maps: clearing the maps raises it,
 * so older entries stop matching. Method objects borrow the environment and the class reference,
 * so they belong to the thread that looked them up.
 */
#include "platform/android/JniHostAccess.h"

#include <atomic>
#include <cstring>
#include <new>
#include <string>
#include <utility>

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
    JniStaticMethod(JNIEnv* env, jclass cls, jmethodID id, ThreadCache* home)
        : env_(env), cls_(cls), id_(id), home_(home) {}

    static std::unique_ptr<engine::HostMethod> make(ThreadCache& home, JNIEnv* env, jclass cls,
                                                    jmethodID id);
    void operator delete(JniStaticMethod* p, std::destroying_delete_t);

    void callVoid() override {
        env_->CallStaticVoidMethod(cls_, id_);
        // An exception left pending would upset the next JNI call on this thread, so it is cleared
        // and the caller is not told.
        clearPendingException(env_);
    }

    float callFloat() override {
        jfloat v = env_->CallStaticFloatMethod(cls_, id_);
        // A host that threw has told us nothing: "not known yet".
        if (clearPendingException(env_)) return 1.0f;
        return v;
    }

    void callVoidLong(int64_t v) override {
        env_->CallStaticVoidMethod(cls_, id_, static_cast<jlong>(v));
        clearPendingException(env_);
    }

private:
    JNIEnv* env_;
    jclass cls_;
    jmethodID id_;
    ThreadCache* home_;
};

thread_local std::unique_ptr<ThreadCache> t_cache;

std::unique_ptr<engine::HostMethod> JniStaticMethod::make(ThreadCache& home, JNIEnv* env,
                                                          jclass cls, jmethodID id) {
    // Taking the spare empties the slot, so a second method made while the first is alive gets
    // storage of its own. When both are dropped, the first one back refills the slot and the other
    // is freed.
    void* storage = home.spare ? std::exchange(home.spare, nullptr)
                               : ::operator new(sizeof(JniStaticMethod));
    return std::unique_ptr<engine::HostMethod>(new (storage) JniStaticMethod(env, cls, id, &home));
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

}  // namespace

bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

JniHostAccess::JniHostAccess(JavaVM* vm) : vm_(vm), home_cache_(std::make_unique<ThreadCache>()) {}

JniHostAccess::~JniHostAccess() {
    // Raising the generation here also keeps a later access built at the same address from
    // matching entries left by this one.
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

JniHostAccess::ThreadCache& JniHostAccess::threadCache() {
    std::thread::id self = std::this_thread::get_id();
    std::thread::id home = home_thread_.load(std::memory_order_relaxed);
    if (home == self) return *home_cache_;
    // An empty id means the home cache is unclaimed. If two threads race, one exchange succeeds
    // and the loser goes on to its thread-local cache.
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

std::unique_ptr<engine::HostMethod> JniHostAccess::lookupStatic(const char* classPath,
                                                                const char* method,
                                                                const char* signature) {
    if (!classPath || !method || !signature) return nullptr;
    JNIEnv* e = env();
    if (!e) return nullptr;

    ThreadCache& cache = threadCache();
    uint64_t generation = g_generation.load(std::memory_order_acquire);
    for (const ThreadCache::Recent& r : cache.recent) {
        if (r.owner == this && r.generation == generation && r.at[0] == classPath &&
            r.at[1] == method && r.at[2] == signature) {
            // A match with a null id is a remembered failure, answered without taking the lock.
            if (!r.id) return nullptr;
            return JniStaticMethod::make(cache, e, r.cls, r.id);
        }
    }

    jclass cls = nullptr;
    jmethodID id = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        generation = g_generation.load(std::memory_order_acquire);
        std::string key = std::string(classPath) + '\n' + method + '\n' + signature;
        auto it = methods_.find(key);
        // The class is needed even when the id is already known, because the call takes both. With
        // the class missing no method entry is added: the null class entry already records the
        // failure.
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

    if (!id) return nullptr;
    return JniStaticMethod::make(cache, e, cls, id);
}

}  // namespace platform
