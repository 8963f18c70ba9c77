#include "platform/web/WebStore.h"

#include <emscripten/emscripten.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"

namespace {

// 1: storage usable. Reading it may throw where the browser forbids it.
EM_JS(int, js_storage_ok, (), {
    try {
        var s = window.localStorage;
        var probe = "velmora:?probe";
        s.setItem(probe, "1");
        s.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});
// The item's text, malloc'ed, or null when it is not there; *failed is set
// to 1 when reading threw (storage forbidden, or gone bad mid-session).
EM_JS(char*, js_storage_get, (const char* name, int* failed), {
    try {
        var v = window.localStorage.getItem(UTF8ToString(name));
        if (v === null) return 0;
        var n = lengthBytesUTF8(v) + 1;
        var p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        HEAP32[failed >> 2] = 1;
        return 0;
    }
});
// 1 when written.
EM_JS(int, js_storage_set, (const char* name, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

namespace platform {

WebStore::WebStore() {
    if (!js_storage_ok()) lose("cannot be used");
}

// Example: "best score" becomes "velmora:best%20score". '%' is encoded too, or the keys "a b" and
// "a%20b" would share one item.
std::string WebStore::itemName(const std::string& key) {
    std::string out = "velmora:";
    for (unsigned char c : key) {
        if (c > 0x20 && c < 0x7f && c != '%') {
            out += static_cast<char>(c);
        } else {
            // Room for '%', two hex digits and the closing zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

void WebStore::lose(const char* what) {
    // Makes the warning appear only for the first loss.
    if (!persistent_) return;
    persistent_ = false;
    engine::logWarning("key-value store: the browser's local storage %s; keeping the keys in memory", what);
}

int WebStore::getInteger(const std::string& key) {
    auto it = memory_.find(key);
    if (it != memory_.end() || !persistent_) return it == memory_.end() ? 0 : it->second;
    int value = 0;
    int failed = 0;
    char* text = js_storage_get(itemName(key).c_str(), &failed);
    if (failed) {
        // Read as missing, and from now on the keys live here.
        lose("refused a read");
        memory_[key] = 0;
        return 0;
    }
    if (text) {
        // Anything but a whole decimal integer in range (another page's item,
        // a hand edit) reads as missing.
        char* end = nullptr;
        errno = 0;
        long v = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && errno != ERANGE && v >= INT_MIN && v <= INT_MAX)
            value = static_cast<int>(v);
        else
            engine::logWarning("key-value store: item %s is not a number; reading 0", itemName(key).c_str());
        std::free(text);
    }
    memory_[key] = value;
    return value;
}

void WebStore::setInteger(const std::string& key, int value) {
    // Memory comes first, so the value survives a refused write.
    memory_[key] = value;
    if (persistent_ && !js_storage_set(itemName(key).c_str(), std::to_string(value).c_str()))
        lose("refused a write (full?)");
}

}  // namespace platform
