// The host activity's stand-in in a browser. It has every static method the
// phone's activity has (same class path and signatures), but there is no
// activity behind it: adverts, rating, more games, the exit dialog and the
// rest are no-ops that log "web host: NAME: nothing to do in a browser";
// sharing opens the browser's share sheet where there is one (and logs that it
// cannot where there is not); "getScaleLevel" answers 1.0, as no banner is shown.
#pragma once

#include "engine/HostAccess.h"

namespace platform {

class WebHost : public engine::HostAccess {
public:
    std::unique_ptr<engine::HostMethod> lookupStatic(const char* classPath, const char* method,
                                                     const char* signature) override;
};

}  // namespace platform
