/*
 * Answers the engine's host lookups in a browser, using the same method table as the desktop host.
 * A lookup that matches gives a WebMethod, which tries the browser's share sheet for the three
 * share methods and otherwise logs the call. What a void call could not show is passed on to the
 * observer, which the host and its methods hold jointly.
 */
#include "platform/web/WebHost.h"

#include <emscripten/emscripten.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "platform/host/DesktopHost.h"

namespace {

// 1 when the share sheet was asked for; the answer comes later and is only logged.
EM_JS(int, js_share, (), {
    if (!navigator.share) return 0;
    navigator.share({ title: document.title, url: location.href.split("?")[0] })
        .catch(function(e) { console.log("web host: share: " + e.name); });
    return 1;
});

using CallFn = std::function<void(const std::string&)>;

// The observer sits behind a shared pointer, so one set after a lookup still reaches methods
// handed out earlier, and a method may outlive its host.
class WebMethod : public engine::HostMethod {
public:
    WebMethod(const char* name, std::shared_ptr<CallFn> on_call) : name_(name), on_call_(std::move(on_call)) {}
    void callVoid() override {
        if (name_ == "shareApp" || name_ == "shareTwitter" || name_ == "shareFb") {
            // True once the sheet has been asked for. A share cancelled later is only logged by
            // the script, and the observer is not told.
            if (js_share()) return;   // the browser's own sheet shows
            engine::log("web host: %s: this browser has no share sheet", name_.c_str());
        } else {
            engine::log("web host: %s: nothing to do in a browser", name_.c_str());
        }
        // The function may be empty when no observer was set, and calling an empty one would
        // throw.
        if (*on_call_) (*on_call_)(name_);
    }
    float callFloat() override { return 1.0f; }    // "getScaleLevel": no banner
    void callVoidLong(int64_t v) override {
        engine::log("web host: %s(%lld): nothing to do in a browser", name_.c_str(), static_cast<long long>(v));
    }

private:
    std::string name_;
    std::shared_ptr<CallFn> on_call_;
};

}  // namespace

namespace platform {

std::unique_ptr<engine::HostMethod> WebHost::lookupStatic(const char* classPath, const char* method,
                                                          const char* signature) {
    // Nulls are refused before strcmp, which cannot take them.
    if (!classPath || !method || !signature || std::strcmp(classPath, DesktopHost::kClassPath) != 0)
        return nullptr;
    // Name and signature must both match: "Submit_Score" is found with "(J)V" but not with "()V".
    for (const DesktopHost::Method& m : DesktopHost::methods())
        if (std::strcmp(m.name, method) == 0 && std::strcmp(m.signature, signature) == 0)
            return std::make_unique<WebMethod>(m.name, on_call_);
    return nullptr;
}

}  // namespace platform
