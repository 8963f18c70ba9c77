// How the bedroom helps a child: what assist mode carries and rubs for a
// child who taps, and the next step the hint hand shows. The room's rules
// are in Bedroom_cleaning.cpp.
#include "engine/Sprite.h"
#include "levels/bedroom/Bedroom_cleaning.h"

void Bedroom_cleaning::helpATapper() {
    // For a child who taps: the books, the cloth and the four items are
    // carried onto their outlines; each tool rubs with the finger where its
    // hit area meets the dirt (the vacuum is held as vacuum_hand).
    // A thing is placed once its outline reads filled (an item's held
    // state does not say: picking another item clears it).
    auto notPlaced = [](const int& ready, engine::Sprite* const& outline) {
        return [&ready, &outline] { return ready == 1 && outline->opacity() > kOutlineFilled; };
    };
    assistWith({{"book1", {"book1_shadow"}, notPlaced(book1_ready, book1_shadow)},
                {"book2", {"book2_shadow"}, notPlaced(book2_ready, book2_shadow)},
                {"cloth", {"cloth_shadow"}, [this] { return cloth_held != 2 && (cloth_ready == 1 || cloth_held == 1); }},
                {"item1", {"item1_shadow"}, notPlaced(item1_ready, item1_shadow)},
                {"item2", {"item2_shadow"}, notPlaced(item2_ready, item2_shadow)},
                {"item3", {"item3_shadow"}, notPlaced(item3_ready, item3_shadow)},
                {"item4", {"item4_shadow"}, notPlaced(item4_ready, item4_shadow)}},
               {{"vacuum", {"floor_dust"}, {-80, 230}, 170, false, "vacuum_hand"},
                {"cloth_tool", {"water_dust1", "water_dust2"}, {0, 55}},
                {"cleaner_tool", {"bed_dust"}, {0, 40}},
                {"brush_tool", {"big_side_dust", "wall_dust"}, {0, 40}},
                {"brush2_tool", {"big_top_dust"}, {0, 50}}});
}

// Tidying in its strict order, the five tools, the repairs, then the bed linen.
PlayScreen::Step Bedroom_cleaning::nextStep() const {
    if (small_door_state == 1) return {Step::Tap, nullptr, small_door_closed};
    if (book1_ready == 1 && book1_shadow->opacity() > kOutlineFilled) return {Step::Carry, book1, book1_shadow};
    if (book2_ready == 1 && book2_shadow->opacity() > kOutlineFilled) return {Step::Carry, book2, book2_shadow};
    if (small_door_state == 3) return {Step::Tap, nullptr, small_door_open};
    if (big_door_state == 1) return {Step::Tap, nullptr, big_door_closed};
    if (cloth_held != 2 && (cloth_ready == 1 || cloth_held == 1)) return {Step::Carry, cloth, cloth_shadow};
    if (big_door_state == 3) return {Step::Tap, nullptr, big_door_open};
    const engine::Sprite* items[4] = {item1, item2, item3, item4};
    const engine::Sprite* shadows[4] = {item1_shadow, item2_shadow, item3_shadow, item4_shadow};
    const int ready[4] = {item1_ready, item2_ready, item3_ready, item4_ready};
    for (int k = 0; k < 4; ++k)
        if (ready[k] == 1 && shadows[k]->opacity() > kOutlineFilled) return {Step::Carry, items[k], shadows[k]};
    auto left = [](std::initializer_list<const engine::Sprite*> dirts) -> const engine::Node* {
        for (const engine::Sprite* d : dirts)
            if (d->opacity() > kDirtDone) return d;
        return nullptr;
    };
    struct ToolTask {
        bool on;
        const engine::Sprite* tool;
        const engine::Node* dirt;
    };
    for (ToolTask t : {ToolTask{vacuum_ready == 1 || vacuum_held == 1, vacuum, left({floor_dust})},
                       ToolTask{cloth_tool_ready == 1 || cloth_tool_held == 1, cloth_tool, left({water_dust1, water_dust2})},
                       ToolTask{cleaner_ready == 1 || cleaner_held == 1, cleaner_tool, left({bed_dust})},
                       ToolTask{brush_ready == 1 || brush_held == 1, brush_tool, left({big_side_dust, wall_dust})},
                       ToolTask{brush2_ready == 1 || brush2_held == 1, brush2_tool, left({big_top_dust})}})
        if (t.on && t.dirt) return {Step::Rub, t.tool, t.dirt};
    if (mirror_ready == 1) return {Step::Tap, nullptr, mirror_crack};
    if (glass_ready == 1) return {Step::Tap, nullptr, glass};
    if (carpet_ready == 1 && new_carpet->tag() != kCarpetNew) return {Step::Tap, nullptr, old_carpet};
    if (new_carpet->tag() == kCarpetNew && sheet_index == 0) return {Step::Tap, nullptr, sheet_button};
    if (new_carpet->tag() == kCarpetNew && pillow_index == 0) return {Step::Tap, nullptr, pillow_button};
    if (new_carpet->tag() == kCarpetNew) return {Step::Done};
    return {};
}
