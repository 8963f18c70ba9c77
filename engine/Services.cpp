// The process-wide service slots: device language, host, observer.
#include <cctype>

#include "engine/Device.h"
#include "engine/HostAccess.h"
#include "engine/Observer.h"

namespace engine {

// ---------------------------------------------------------------- device
namespace {
// Built on first use, so code running during static initialisation can already call it.
std::string& language() {
    static std::string l = "en";
    return l;
}
}  // namespace

const std::string& deviceLanguage() { return language(); }

void setDeviceLanguage(const std::string& code) {
    // Only the first two characters count, and they are stored in lower case: "EN_us" becomes
    // "en".
    std::string c = code.substr(0, 2);
    bool ok = c.size() == 2 && std::isalpha(static_cast<unsigned char>(c[0])) &&
              std::isalpha(static_cast<unsigned char>(c[1]));
    // Input without two leading letters, such as an empty string or "e1", resets an earlier choice
    // to English.
    if (!ok) {
        language() = "en";
        return;
    }
    for (char& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    language() = c;
}

// ---------------------------------------------------------------- host
namespace {
class NoHost : public HostAccess {
public:
    std::unique_ptr<HostMethod> lookupStatic(const char*, const char*, const char*) override {
        return nullptr;
    }
};
NoHost no_host;
HostAccess* current_host = &no_host;

EngineObserver silent;
EngineObserver* current_observer = &silent;
}  // namespace

HostAccess& host() { return *current_host; }
// The pointer is borrowed, so the host must outlive its time in the slot. Null puts the do-nothing
// host back, so host() can dereference without a check.
void setHost(HostAccess* h) { current_host = h ? h : &no_host; }

// ---------------------------------------------------------------- observer
EngineObserver& observer() { return *current_observer; }
void setObserver(EngineObserver* o) { current_observer = o ? o : &silent; }

}  // namespace engine
