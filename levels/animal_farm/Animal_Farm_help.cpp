// How the animal farm helps a child: what assist mode carries and rubs for
// a child who taps, and the next step the hint hand shows. The yard's rules
// are in Animal_Farm_Cleaning.cpp, the fruit and the horse in
// Animal_Farm_Horse_and_Fruit.cpp.
#include <string>
#include <utility>
#include <vector>

#include "engine/Sprite.h"
#include "levels/animal_farm/Animal_Farm_Cleaning.h"

void Animal_Farm_Cleaning::helpATapper() {
    // For a child who taps: the rubbish goes into the bin, the three
    // objects onto their outlines and the fruit into the box; the tools rub
    // with the finger where their tips meet the dirt. The scoop's short
    // "rub" is a touch on a dropping (it is taken on) and then one on the
    // bin's mouth (it goes in).
    std::vector<Carried> carried;
    carried.push_back({"nest", {"dustbin_mouth"}, [this] { return !inBin(nest); }});
    for (int i = 1; i <= kGrassCount; ++i)
        carried.push_back({"grass_" + std::to_string(i), {"dustbin_mouth"}, [this, i] { return !inBin(grass[i]); }});
    carried.push_back({"bucket", {"bucket_shadow"}, [this] { return bucket_ready == 1; }});
    carried.push_back({"water_pipe", {"water_pipe_shadow"}, [this] { return water_pipe_ready == 1; }});
    carried.push_back({"fruit_box", {"fruit_box_shadow"}, [this] { return fruit_box_ready == 1; }});
    fruitAssist(carried);
    assistWith(std::move(carried), {{"poo_tool", {"poo_1", "poo_2", "dustbin_mouth"}, {0, 100}, 2},
                                    {"cobweb_tool", {"cobweb_1", "cobweb_2", "cobweb_3", "cobweb_4"}, {0, -100}},
                                    {"water_tool", {"puddle_1", "puddle_2"}, {0, 100}},
                                    {"broom", {"dust_4"}, {0, 100}},
                                    {"green_tool", {"dust_1"}, {0, 50}},
                                    {"dust_tool", {"dust_2", "dust_3"}, {0, 100}}});
}

// The yard's tasks in their order, then the water and the fruit.
PlayScreen::Step Animal_Farm_Cleaning::nextStep() const {
    if (!inBin(nest)) return {Step::Carry, nest, dustbin_mouth};
    for (int i = 1; i <= kGrassCount; ++i)
        if (!inBin(grass[i])) return {Step::Carry, grass[i], dustbin_mouth};
    if (poo_tool_ready == 1) {
        for (int i = 1; i <= kPooCount; ++i)
            if (poo[i]->tag() != kInBin && poo[i]->localZOrder() == kCarriedZ) return {Step::Rub, poo_tool, dustbin_mouth};
        for (int i = 1; i <= kPooCount; ++i)
            if (poo[i]->tag() != kInBin) return {Step::Rub, poo_tool, poo[i]};
    }
    auto left = [](std::initializer_list<engine::Sprite*> dirts) -> const engine::Node* {
        for (engine::Sprite* d : dirts)
            if (d->opacity() != 0) return d;
        return nullptr;
    };
    struct ToolTask {
        int ready;
        const engine::Sprite* tool;
        const engine::Node* dirt;
    };
    for (ToolTask t : {ToolTask{cobweb_tool_ready, cobweb_tool, left({cobweb[1], cobweb[2], cobweb[3], cobweb[4]})},
                       ToolTask{water_tool_ready, water_tool, left({puddle_1, puddle_2})},
                       ToolTask{broom_ready, broom, left({dust[4]})},
                       ToolTask{green_tool_ready, green_tool, left({dust[1]})},
                       ToolTask{dust_tool_ready, dust_tool, left({dust[2], dust[3]})}})
        if (t.ready == 1 && t.dirt) return {Step::Rub, t.tool, t.dirt};
    if (bucket_ready == 1) return {Step::Carry, bucket, bucket_shadow};
    if (water_pipe_ready == 1) return {Step::Carry, water_pipe, water_pipe_shadow};
    if (fruit_box_ready == 1) return {Step::Carry, fruit_box, fruit_box_shadow};
    if (pipe_tap_state == 1) return {Step::Tap, nullptr, water_pipe};
    return fruitStep();
}
