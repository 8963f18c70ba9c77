// The host activity's stand-in on the desktop and in headless runs.
//
// Mode Full finds every static method the phone's activity has, each with
// exactly its signature, on the activity's class path; anything else is not
// found. Mode None finds nothing. Calls do nothing but are remembered, so a
// run or a test can tell what the game asked the host for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <deque>
#include <vector>

#include "engine/HostAccess.h"

namespace platform {

class DesktopHost : public engine::HostAccess {
public:
    enum class Mode { Full, None };

    struct Call {
        std::string method;
        std::string signature;
        int64_t arg = 0;                         // the long of a "(J)V" call, else 0
    };
    // Told about every lookup, found or not (the runner's trace).
    using LookupFn = std::function<void(const char* method, const char* signature, bool found)>;

    static constexpr const char* kClassPath = "com/velmora/game/AppActivity";
    static constexpr size_t kKeptCalls = 256;

    // `clock` gives the virtual time in seconds; "getScaleLevel" answers 1.0
    // until `banner_after` seconds have passed, then `banner_scale`.
    DesktopHost(Mode mode, std::function<double()> clock, float banner_scale = 1.0f,
                double banner_after = 0.0);

    std::unique_ptr<engine::HostMethod> lookupStatic(const char* classPath, const char* method,
                                                     const char* signature) override;

    void setLookupObserver(LookupFn fn) { on_lookup_ = std::move(fn); }
    // Told about every call of a found method (the desktop window's notes).
    void setCallObserver(std::function<void(const std::string& method)> fn) { on_call_ = std::move(fn); }
    const std::deque<Call>& calls() const { return calls_; }   // the last kKeptCalls, oldest first
    size_t callCount(const std::string& method) const;   // every call of one method name
    size_t totalCalls() const { return total_; }
    void clearCalls();
    float scaleNow() const;                               // what "getScaleLevel" answers now

    // The activity's static methods: name and JNI signature.
    struct Method {
        const char* name;
        const char* signature;
    };
    static const std::vector<Method>& methods();

private:
    class FoundMethod;

    Mode mode_;
    std::function<double()> clock_;
    float banner_scale_;
    double banner_after_;
    LookupFn on_lookup_;
    std::function<void(const std::string& method)> on_call_;
    void record(size_t method, int64_t arg);

    std::deque<Call> calls_;
    std::vector<size_t> counts_;                          // by index in methods()
    size_t total_ = 0;
};

}  // namespace platform
