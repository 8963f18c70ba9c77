// Image buttons and the menu that owns their touches.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Layer.h"

namespace engine {

class Sprite;
class TouchListener;

class MenuItemImage : public Node {
public:
    using Callback = std::function<void(Node* sender)>;
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 Callback cb = nullptr);
    bool init(const std::string& normal, const std::string& selected, Callback cb);
    bool init() override { return init({}, {}, nullptr); }
    const char* className() const override { return "MenuItemImage"; }

    void setCallback(Callback cb) { callback_ = std::move(cb); }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    void setSelected(bool on);
    bool isSelected() const { return selected_; }
    void activate();                                     // runs the callback
    void setNormalImage(const std::string& file);
    void setSelectedImage(const std::string& file);
    // The image on show now.
    const std::string& image() const;

private:
    Sprite* normal_ = nullptr;     // children
    Sprite* selected_img_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A full-screen container of items. It claims and swallows a touch that
// begins on a visible, enabled item, and presses that item when the touch
// ends over it.
class Menu : public Layer {
public:
    static Menu* create(std::initializer_list<MenuItemImage*> items);
    static Menu* create() { return create({}); }
    bool init() override;
    const char* className() const override { return "Menu"; }
    void addItem(MenuItemImage* item) { addChild(item); }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    void onEnter() override;

private:
    MenuItemImage* itemAt(const Vec2& world) const;
    TouchListener* listener_ = nullptr;
    MenuItemImage* active_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
