#include "platform/android/JniHostAccess.h"

#include <string>

namespace platform {

namespace {

// Detaches a thread that we attached, when that thread ends.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

// One looked-up static method. It holds a local reference to its class, so
// it belongs to the thread that looked it up and lives only as long as a call.
class JniStaticMethod : public engine::HostMethod {
public:
    JniStaticMethod(JNIEnv* env, jclass cls, jmethodID id) : env_(env), cls_(cls), id_(id) {}
    ~JniStaticMethod() override { env_->DeleteLocalRef(cls_); }
    JniStaticMethod(const JniStaticMethod&) = delete;
    JniStaticMethod& operator=(const JniStaticMethod&) = delete;

    void callVoid() override {
        env_->CallStaticVoidMethod(cls_, id_);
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
};

}  // namespace

bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

JniHostAccess::JniHostAccess(JavaVM* vm) : vm_(vm) {}

JniHostAccess::~JniHostAccess() {
    if (!loader_) return;
    if (JNIEnv* e = env()) e->DeleteGlobalRef(loader_);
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
    if (load_class_) loader_ = env->NewGlobalRef(loader);
    env->DeleteLocalRef(loader);
}

jclass JniHostAccess::findClass(JNIEnv* env, const char* classPath) {
    if (jclass cls = env->FindClass(classPath)) return cls;
    clearPendingException(env);
    if (!loader_) return nullptr;

    // ClassLoader.loadClass wants the binary name: dots, not slashes.
    std::string dotted = classPath;
    for (char& c : dotted)
        if (c == '/') c = '.';
    jstring name = env->NewStringUTF(dotted.c_str());
    if (!name) {
        clearPendingException(env);
        return nullptr;
    }
    auto cls = static_cast<jclass>(env->CallObjectMethod(loader_, load_class_, name));
    env->DeleteLocalRef(name);
    if (clearPendingException(env)) {
        if (cls) env->DeleteLocalRef(cls);
        return nullptr;
    }
    return cls;
}

std::unique_ptr<engine::HostMethod> JniHostAccess::lookupStatic(const char* classPath,
                                                                const char* method,
                                                                const char* signature) {
    if (!classPath || !method || !signature) return nullptr;
    JNIEnv* e = env();
    if (!e) return nullptr;
    jclass cls = findClass(e, classPath);
    if (!cls) return nullptr;
    jmethodID id = e->GetStaticMethodID(cls, method, signature);
    if (!id) {
        clearPendingException(e);
        e->DeleteLocalRef(cls);
        return nullptr;
    }
    return std::make_unique<JniStaticMethod>(e, cls, id);
}

}  // namespace platform
