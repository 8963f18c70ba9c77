/*
 * Turns a host call into a short message drawn over the game. hostCalled looks the method up in a
 * fixed table, show renders the text into a texture once, and draw puts that texture on the screen
 * until its time is up. The times passed to these must come from the same clock, since showing
 * compares them with shown_at_.
 */
#include "platform/host/HostNote.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/PixelFont.h"
#include "engine/Renderer.h"

namespace platform {

namespace {

struct Note {
    const char* method;
    const char* text;
};
constexpr Note kNotes[] = {
    {"shareApp", "On a phone this opens the share sheet"},
    {"shareFb", "On a phone this opens the share sheet"},
    {"shareTwitter", "On a phone this opens the share sheet"},
    {"rateUs", "On a phone this opens the store's rating page"},
    {"MORE_GAME_BUTTON", "On a phone this opens the page of more games"},
    {"extiDialog", "On a phone this asks whether to leave the game"},
};

constexpr int kPad = 14;                         // texels round the text
constexpr uint8_t kInk[4] = {250, 248, 240, 255};
constexpr uint8_t kBox[4] = {30, 34, 44, 225};

}  // namespace

// Null for a method with no entry; hostCalled then leaves a note already on screen as it is.
const char* HostNote::textFor(const std::string& method) {
    for (const Note& n : kNotes)
        if (method == n.method) return n.text;
    return nullptr;
}

void HostNote::hostCalled(const std::string& method, double now) {
    if (const char* t = textFor(method)) show(t, now);
}

void HostNote::show(const std::string& text, double now) {
    // Set before the early return, so asking for the same text again restarts its time but keeps
    // the texture.
    shown_at_ = now;
    if (text == text_ && texture_) return;
    text_ = text;
    // One texel a design unit: the text, on a box with its corners cut.
    const int s = static_cast<int>(kTextScale);
    engine::Image img;
    img.width = engine::textWidth(text, s) + 2 * kPad;
    img.height = engine::kGlyphHeight * s + 2 * kPad;
    // Starts fully transparent, which is what the cut corners keep. The cast makes the size a
    // size_t product rather than an int one.
    img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // Distances to the nearest side edge and to the nearest top or bottom edge, so one
            // test cuts all four corners. In row 0 the first 6 texels stay clear, in row 5 only
            // the first.
            int dx = std::min(x, img.width - 1 - x), dy = std::min(y, img.height - 1 - y);
            if (dx + dy < 6) continue;          // the cut corners stay clear
            std::memcpy(&img.rgba[(static_cast<size_t>(y) * img.width + x) * 4], kBox, 4);
        }
    }
    // Drawn after the box, which would otherwise cover it.
    engine::drawText(img, kPad, kPad, text, s, kInk);
    auto* tex = new engine::Texture("(host note)", img.width, img.height, std::move(img.rgba));
    texture_ = tex;
    tex->release();   // the RefPtr holds it now
}

void HostNote::draw(engine::Renderer& r, engine::Size design, double now) {
    if (!showing(now)) return;
    double left = shown_at_ + kSeconds - now;
    // Full until half a second is left, then falling evenly: with 0.25 seconds left, 0.5 * 255
    // gives 127. The clamp keeps the value within a byte.
    auto alpha = static_cast<uint8_t>(std::clamp(left / 0.5, 0.0, 1.0) * 255);
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    float x0 = (design.width - w) / 2, y0 = 40, x1 = x0 + w, y1 = y0 + h;
    // The y axis points up while the image's first row is its top, so the lower corners take v = 1
    // and the upper ones v = 0.
    engine::Vertex v[4] = {{x0, y0, 0, 1, 255, 255, 255, alpha},
                           {x1, y0, 1, 1, 255, 255, 255, alpha},
                           {x0, y1, 0, 0, 255, 255, 255, alpha},
                           {x1, y1, 1, 0, 255, 255, 255, alpha}};
    r.drawQuads(texture_.get(), engine::Blend::Alpha, v, 1);
    // The quad is only gathered by drawQuads; ending the frame here sends it to GL after the
    // game's own picture.
    r.endFrame();
}

}  // namespace platform
