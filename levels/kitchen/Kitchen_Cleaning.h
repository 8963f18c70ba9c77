// Level 4, the kitchen: mend the sink pipe in the close-up under the sink,
// then clean the room tool by tool. Foam on the ten spots (tool 1), foam off
// (tool 2), the half-clean spots clean (tool 3), the water and foam on the
// floor (the mop, tool 4) and the two floor stains (the spinning scrubber,
// tool 5), which opens the settings panel.
#pragma once

#include "shell/PlayScreen.h"

namespace engine {
class LayerColor;
}  // namespace engine

class Kitchen_Cleaning : public Screen<Kitchen_Cleaning, PlayScreen> {
public:
    Kitchen_Cleaning() : Screen("Kitchen_Cleaning") {}
    static screen_images::List images();

    static constexpr int kSpotCount = 10;

    // ------------------------------------------------------------ the room, drawing order
    engine::Sprite* bg = nullptr;
    engine::Sprite* floor_dust1 = nullptr;       // floor stains: the scrubber's
    engine::Sprite* floor_dust2 = nullptr;
    engine::Sprite* wall_dust1 = nullptr;        // spot 5
    engine::Sprite* wall_dust2 = nullptr;        // spot 6
    engine::Sprite* wall_bubble1 = nullptr;      // foam of spot 5
    engine::Sprite* wall_bubble2 = nullptr;      // foam of spot 6
    engine::Sprite* box_dust1 = nullptr;         // spots 1 to 4
    engine::Sprite* box_dust2 = nullptr;         // the same splash as spot 1
    engine::Sprite* box_dust3 = nullptr;
    engine::Sprite* box_dust4 = nullptr;
    engine::Sprite* box_bubble1 = nullptr;
    engine::Sprite* box_bubble2 = nullptr;
    engine::Sprite* box_bubble3 = nullptr;
    engine::Sprite* box_bubble4 = nullptr;
    engine::Sprite* down_box_dust1 = nullptr;    // spots 9 and 10
    engine::Sprite* down_box_dust2 = nullptr;
    engine::Sprite* down_box_bubble1 = nullptr;
    engine::Sprite* down_box_bubble2 = nullptr;
    engine::Sprite* up_box_dust1 = nullptr;      // spots 7 and 8
    engine::Sprite* up_box_dust2 = nullptr;
    engine::Sprite* up_box_bubble1 = nullptr;
    engine::Sprite* up_box_bubble2 = nullptr;
    engine::Sprite* water_dust1 = nullptr;       // the mop's patches
    engine::Sprite* water_dust2 = nullptr;
    engine::Sprite* foam_dust1 = nullptr;
    engine::Sprite* foam_dust2 = nullptr;
    engine::Sprite* sink_hotspot = nullptr;      // hidden tap area over the sink
    engine::Sprite* hint_pointer = nullptr;
    engine::Sprite* dust_pointer[kSpotCount + 1] = {};   // [1..10], one over each spot
    engine::Sprite* side_panel = nullptr;
    engine::Sprite* tool1 = nullptr;             // foam on
    engine::Sprite* tool2 = nullptr;             // foam off
    engine::Sprite* tool3 = nullptr;             // the spots clean
    engine::Sprite* tool4_tip = nullptr;         // hidden, 200 below the mop
    engine::Sprite* tool4 = nullptr;             // the mop
    engine::Sprite* tool5_tip = nullptr;         // hidden, at the scrubber's head
    engine::Sprite* tool5_down = nullptr;        // the scrubber's head, spins
    engine::Sprite* tool5_up = nullptr;          // its handle, the part that is held
    engine::LayerColor* popup_layer = nullptr;   // the sink close-up, z 3, scale 0 while closed

    // ------------------------------------------------------------ the close-up, inside popup_layer
    engine::Sprite* sink_bg = nullptr;
    engine::Sprite* sink_wall = nullptr;
    engine::Sprite* sink_pipe = nullptr;
    engine::Sprite* pipe_crack = nullptr;        // where the new pipe goes
    engine::Sprite* valve = nullptr;
    engine::Sprite* water_drop = nullptr;
    engine::Sprite* pipe_button = nullptr;       // the card the new pipe arrives on
    engine::Sprite* new_pipe = nullptr;
    engine::Sprite* sink_water = nullptr;

    // ------------------------------------------------------------ state: 0, 1, 2
    int view_mode = 0;                           // 1 the room, 2 the close-up
    int sink_ready = 0;
    int valve_ready = 0;
    int pipe_ready = 0;
    int pipe_held = 0;
    int valve_reopen_ready = 0;
    int tool1_ready = 0;
    int tool1_held = 0;
    int tool2_ready = 0;
    int tool2_held = 0;
    int tool3_ready = 0;
    int tool3_held = 0;
    int tool4_ready = 0;
    int tool4_held = 0;
    int tool5_ready = 0;
    int tool5_held = 0;
    int brush_sound_state = 0;                   // 1: the scrubbing loop may start; 2: it has

    // Spot i's foam and dust (1..10).
    engine::Sprite* foam(int i) const { return spot_foam_[i]; }
    engine::Sprite* dust(int i) const { return spot_dust_[i]; }

    // Opens the close-up (0.5 s after the sink tap); arms the valve (3 s later).
    void sink_popup(float dt);
    void water_stop_popup(float dt);

protected:
    bool initScreen() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    Step nextStep() const override;

private:
    engine::Sprite* spot_foam_[kSpotCount + 1] = {};
    engine::Sprite* spot_dust_[kSpotCount + 1] = {};
    bool tool5_spinning_ = false;

    void closeUpTouchBegan();
    void roomTouchBegan();
    // The pointer over the valve: down to it and up again.
    void valveHint();
    // Each node slides to its design place over 0.5 s.
    struct Place {
        engine::Node* node;
        engine::Vec2 at;
    };
    void slideAll(std::initializer_list<Place> places);
    // The tray and tools 1 to 3 in, tool 3 at `tool3`.
    void showFirstTools(engine::Vec2 tool3);
    // The tool that finished its task goes back to the park, faded.
    void retire(engine::Sprite* tool, engine::Sprite* tip = nullptr);
    // The pointer runs once over each target in turn, 50 above it.
    void pointOver(std::initializer_list<const engine::Node*> targets);
};
