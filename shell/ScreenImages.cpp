/*
 * Keeps one process-wide table of image lists: screens fill it through the setters, and the
 * prefetch calls read it back, merging lists so that a file is asked for once. A setter replaces
 * the earlier list whole. A prefetch takes what is registered at that moment, so registration has
 * to come first.
 */
#include "shell/ScreenImages.h"

#include <algorithm>
#include <array>

#include "engine/Texture.h"
#include "shell/Navigation.h"

namespace screen_images {

namespace {

struct Registry {
    List menus;
    List panel;
    std::array<List, kLevelCount + 1> levels;   // [1..kLevelCount]; [0] stays empty
};

Registry& registry() {
    static Registry r;
    return r;
}

// Adds what `to` does not have yet, in order.
void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
    // Each push is seen by the next search, so repeats inside `from` go too: {a} with {b, a, b}
    // gives {a, b}.
    for (const std::string& f : from)
        if (std::find(to.begin(), to.end(), f) == to.end()) to.push_back(f);
}

}  // namespace

std::vector<std::string> List::all() const {
    std::vector<std::string> files;
    append(files, opening);
    append(files, later);
    return files;
}

std::vector<std::string> numbered(const std::string& pattern, int from, int to) {
    std::vector<std::string> out;
    const size_t at = pattern.find("%d");
    for (int n = from; n <= to; ++n) {
        std::string name = pattern;
        // Only the first %d is filled in; a pattern without one gives the same name for each n.
        if (at != std::string::npos) name.replace(at, 2, std::to_string(n));
        out.push_back(std::move(name));
    }
    return out;
}

List join(std::initializer_list<List> lists) {
    List out;
    for (const List& l : lists) {
        append(out.opening, l.opening);
        append(out.later, l.later);
    }
    return out;
}

void setMenus(List list) { registry().menus = std::move(list); }
void setPanel(List list) { registry().panel = std::move(list); }
void setLevel(int i, List list) {
    if (i >= 1 && i <= kLevelCount) registry().levels[static_cast<size_t>(i)] = std::move(list);
}

const List& menus() { return registry().menus; }
const List& panel() { return registry().panel; }
// Slot 0 can stand for a bad number because setLevel refuses to write it.
const List& level(int i) { return registry().levels[i >= 1 && i <= kLevelCount ? static_cast<size_t>(i) : 0]; }

std::vector<std::string> forLevel(int i) {
    std::vector<std::string> files;
    append(files, level(i).opening);
    append(files, panel().all());
    return files;
}

void prefetchMenus() { engine::TextureCache::instance().prefetch(menus().all()); }

void prefetchLevelCard(int i) {
    std::vector<std::string> files = forLevel(i);
    // The last card has no next one, so it takes the one before.
    append(files, level(i < kLevelCount ? i + 1 : i - 1).opening);
    engine::TextureCache::instance().prefetch(files);
}

}  // namespace screen_images
