// Static methods of the host activity, looked up by class path, name and
// signature. On the phone this is JNI; elsewhere a desktop stand-in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A found static method; destroying it releases what the lookup held (the
// local reference to the class).
class HostMethod {
public:
    virtual ~HostMethod() = default;
    virtual void callVoid() = 0;                 // "()V"
    virtual float callFloat() = 0;               // "()F"
    virtual void callVoidLong(int64_t v) = 0;    // "(J)V"
    // After a call: false when the host gave no answer to it (the method
    // threw, or it is still busy with an earlier call that blocks): the
    // caller then goes on as if the method were not there.
    virtual bool answered() const { return true; }
};

class HostAccess {
public:
    virtual ~HostAccess() = default;
    // Null when the class, the method or its signature is not there.
    virtual std::unique_ptr<HostMethod> lookupStatic(const char* classPath, const char* method,
                                                     const char* signature) = 0;
    // A "()F" method looked up and called once, the way a screen polls it
    // every frame: false when it is not there or gave no answer, else its
    // value is in `value`. The same as lookupStatic, callFloat and answered()
    // (what this one does); a host may answer it without a method object.
    virtual bool callStaticFloat(const char* classPath, const char* method, const char* signature,
                                 float& value) {
        auto m = lookupStatic(classPath, method, signature);
        if (!m) return false;
        float v = m->callFloat();
        if (!m->answered()) return false;
        value = v;
        return true;
    }
};

// The process's host; one that finds nothing until the platform installs one.
HostAccess& host();
void setHost(HostAccess* h);                     // not owned; null restores the default

}  // namespace engine
