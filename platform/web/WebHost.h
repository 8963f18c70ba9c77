// The host activity's stand-in in a browser. It has every static method the
// phone's activity has (same class path and signatures), but there is no
// activity behind it: adverts, rating, more games, the exit dialog and the
// rest are no-ops that log "web host: NAME: nothing to do in a browser";
// sharing opens the browser's share sheet where there is one (and logs that it
// cannot where there is not); "getScaleLevel" answers 1.0, as no banner is shown.
// Each call that shows nothing is told to the call observer, so that the page
// can say what a phone would have done (rate, share, more games, exit).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/HostAccess.h"

namespace platform {

class WebHost : public engine::HostAccess {
public:
    std::unique_ptr<engine::HostMethod> lookupStatic(const char* classPath, const char* method,
                                                     const char* signature) override;
    // Told about every call the browser could do nothing visible for (the
    // page's note of it: HostNote).
    void setCallObserver(std::function<void(const std::string& method)> fn) {
        *on_call_ = std::move(fn);
    }

private:
    std::shared_ptr<std::function<void(const std::string&)>> on_call_ =
        std::make_shared<std::function<void(const std::string&)>>();
};

}  // namespace platform
