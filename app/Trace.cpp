/*
 * Writes what the game does as one JSON object a line and passes the calls on to the real audio,
 * store and host. The wrappers and the observer build the fields of an event, and Trace::event
 * adds the time and the event name. The wrappers and the observer hold plain references, so the
 * Trace and the wrapped objects must outlive them. With no output open, events are dropped but
 * calls still go through, so the game behaves the same with or without a trace.
 */
#include "app/Trace.h"

#include <cmath>

namespace app {

// Standard output is flushed but left open, because only a file opened by open() is owned.
Trace::~Trace() {
    if (out_) std::fflush(out_);
    if (owned_ && out_) std::fclose(out_);
}

bool Trace::open(const std::string& path) {
    if (path == "-") {
        out_ = stdout;
        return true;
    }
    // Mode "w" empties an existing file. If opening fails, out_ stays null and later events are
    // dropped silently.
    out_ = std::fopen(path.c_str(), "w");
    owned_ = out_ != nullptr;
    return out_ != nullptr;
}

void Trace::event(const char* ev, const Json& j) {
    if (!out_) return;
    std::string body = j.str();   // "{...}"
    std::string line = "{\"t\":" + Json::num(clock_(), 4) + ",\"ev\":" + Json::quoted(ev);
    // Drops the outer braces of the body so its fields join the same object: {"op":"pause"} adds
    // ,"op":"pause" after the event name. A body of two characters is the empty object and adds
    // nothing, which avoids a trailing comma.
    if (body.size() > 2) line += "," + body.substr(1, body.size() - 2);
    line += "}\n";
    std::fputs(line.c_str(), out_);
}

// ---------------------------------------------------------------- audio

void TracingAudio::playMusic(const std::string& file, bool loop) {
    // The event is written before the call is passed on, so anything the inner call traces itself
    // comes after it. Calls whose result belongs in the event run the inner call first.
    t_.event("music", Json().field("op", "play").field("file", file).field("loop", loop));
    in_.playMusic(file, loop);
}
void TracingAudio::pauseMusic() {
    t_.event("music", Json().field("op", "pause"));
    in_.pauseMusic();
}
void TracingAudio::resumeMusic() {
    t_.event("music", Json().field("op", "resume"));
    in_.resumeMusic();
}
void TracingAudio::setMusicVolume(float v) {
    t_.event("music", Json().field("op", "volume").field("value", static_cast<double>(v), 3));
    in_.setMusicVolume(v);
}
unsigned TracingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The id goes with the play, so that a later stop can be paired with it.
    unsigned id = in_.playEffect(file, loop, pitch, pan, gain);
    t_.event("sound", Json()
                          .field("op", "play")
                          .field("file", file)
                          .field("loop", loop)
                          .field("id", static_cast<unsigned long>(id)));
    return id;
}
void TracingAudio::stopEffect(unsigned id) {
    // The id is under "value" here but under "id" in the play event, so pairing a stop with its
    // play means matching those two keys.
    t_.event("sound", Json().field("op", "stop").field("value", static_cast<unsigned long>(id)));
    in_.stopEffect(id);
}
void TracingAudio::setEffectsVolume(float v) {
    t_.event("sound", Json().field("op", "volume").field("value", static_cast<double>(v), 3));
    in_.setEffectsVolume(v);
}
void TracingAudio::stopAllEffects() {
    t_.event("sound", Json().field("op", "stop_all"));
    in_.stopAllEffects();
}
void TracingAudio::pauseAllEffects() {
    t_.event("sound", Json().field("op", "pause_all"));
    in_.pauseAllEffects();
}
void TracingAudio::resumeAllEffects() {
    t_.event("sound", Json().field("op", "resume_all"));
    in_.resumeAllEffects();
}

// ---------------------------------------------------------------- store

int TracingStore::getInteger(const std::string& key) {
    // The read comes first because its result is part of the event.
    int v = in_.getInteger(key);
    t_.event("store", Json().field("op", "get").field("key", key).field("value", v));
    return v;
}
void TracingStore::setInteger(const std::string& key, int value) {
    t_.event("store", Json().field("op", "set").field("key", key).field("value", value));
    in_.setInteger(key, value);
}
void TracingStore::flush() {
    t_.event("store", Json().field("op", "flush"));
    in_.flush();
}

// ---------------------------------------------------------------- host

std::unique_ptr<engine::HostMethod> TracingHost::lookupStatic(const char* cls, const char* method,
                                                              const char* sig) {
    // A failed lookup is traced with found false and the null is returned as it is. The event
    // leaves out `cls`, so equal methods of two classes look alike in the trace. The method is
    // handed back unwrapped, so this class records the lookup and not later calls through it.
    auto m = in_.lookupStatic(cls, method, sig);
    t_.event("host", Json().field("method", method).field("sig", sig).field("found", m != nullptr));
    return m;
}

// ---------------------------------------------------------------- engine

void TracingObserver::sceneRequested(const std::string& screen, const char* transition) {
    t_.event("scene", Json().field("name", screen).field("transition", transition));
    // Runs even when no trace is open, so the listener does not depend on tracing. The test is
    // needed because calling an empty std::function throws.
    if (on_scene) on_scene(screen);
}
void TracingObserver::inputSwitched(bool enabled) {
    t_.event("input", Json().field("enabled", enabled));
}
void TracingObserver::particleCreated(const std::string& file, float x, float y, bool created) {
    t_.event("particle", Json()
                             .field("file", file)
                             .field("x", static_cast<double>(x), 2)
                             .field("y", static_cast<double>(y), 2)
                             .field("created", created));
}
void TracingObserver::imageAskedFor(const std::string& file, bool decoded_now, bool found) {
    // Image events are off unless `images` is set.
    if (!images) return;
    t_.event("image", Json().field("file", file).field("decoded", decoded_now).field("found", found));
}

void TracingObserver::gameEvent(const std::string& ev, const std::vector<engine::EventField>& fields) {
    // Whole numbers as integers, others with up to three decimals.
    auto number = [](double v) {
        // The 1e15 bound keeps the value well inside long long, where the cast is defined. 3.0 is
        // written as 3.
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
        std::string s = Json::num(v, 3);
        // Trims trailing zeros, then a bare point: "2.500" becomes "2.5", and "0.000" shrinks to
        // "0." and then "0". Requiring a '.' protects the zeros of a whole number such as "100".
        while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
            bool dot = s.back() == '.';
            s.pop_back();
            if (dot) break;
        }
        return s;
    };
    Json j;
    // Fields keep the order they were given in, and a value that is none of these three types is
    // skipped.
    for (const engine::EventField& f : fields) {
        if (const auto* text = std::get_if<std::string>(&f.value)) {
            j.field(f.key.c_str(), *text);
        } else if (const auto* v = std::get_if<double>(&f.value)) {
            // The number is already JSON text, so it goes in raw; passed as a string field it
            // would be written as text.
            j.raw(f.key.c_str(), number(*v));
        } else if (const auto* list = std::get_if<std::vector<int>>(&f.value)) {
            std::string a = "[";
            // The comma goes before every element but the first, so {1,2} gives [1,2] and an empty
            // list gives [].
            for (size_t i = 0; i < list->size(); ++i) a += (i ? "," : "") + std::to_string((*list)[i]);
            j.raw(f.key.c_str(), a + "]");
        }
    }
    t_.event(ev.c_str(), j);
}

}  // namespace app
