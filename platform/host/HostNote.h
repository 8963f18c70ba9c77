// What a parent sees on our own platforms when the game asks the host for
// something only a phone's activity does (rate, share, more games, the exit
// dialog): a small note over the game for a few seconds, drawn by the
// platform after the game's frame, never by the game's screens. The desktop
// window and the web page show it; headless runs keep the log line only.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace engine {
class Renderer;
}

namespace platform {

class HostNote {
public:
    static constexpr double kSeconds = 3.0;      // shown this long, the last half second fading
    static constexpr float kTextScale = 3;       // design units a dot of the pixel font

    // The note for a host method, or null for one a parent need not hear
    // about (adverts, the banner scale, ...).
    static const char* textFor(const std::string& method);

    // Shows the note of `method` (if it has one) from `now` on, in seconds
    // of any clock that only goes forward; a newer note replaces an older one.
    void hostCalled(const std::string& method, double now);
    void show(const std::string& text, double now);
    bool showing(double now) const { return texture_ && now < shown_at_ + kSeconds; }
    const std::string& text() const { return text_; }

    // Draws the note, if one is showing, over the frame just drawn (call
    // after the director's draw, before the swap), near the bottom of the
    // design space and centred.
    void draw(engine::Renderer& r, engine::Size design, double now);

private:
    std::string text_;
    double shown_at_ = 0;
    engine::RefPtr<engine::Texture> texture_;
};

}  // namespace platform
