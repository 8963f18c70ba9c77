/*
 * Implements image buttons and the touch handling that presses them. Menu::init installs one
 * swallowing listener whose callbacks share active_, the item now held down: a touch beginning
 * sets it, moving shifts it, ending or cancelling clears it. The first three find their item
 * through itemAt, and a callback runs only when the touch ends over the active item.
 */
#include "engine/Menu.h"

#include "engine/EventDispatcher.h"
#include "engine/Events.h"
#include "engine/Sprite.h"

namespace engine {

// ---------------------------------------------------------------- items

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback cb) {
    return makeRef<MenuItemImage>(normal, selected, std::move(cb));
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, Callback cb) {
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(cb);
    normal_ = Sprite::create(normal);
    selected_img_ = Sprite::create(selected);
    for (Sprite* s : {normal_, selected_img_}) {
        // Both images put their bottom-left corner on the item's origin, so they cover the same
        // spot when swapped.
        s->setAnchorPoint({0, 0});
        addChild(s);
    }
    selected_img_->setVisible(false);
    setContentSize(normal_->contentSize());
    return true;
}

void MenuItemImage::setSelected(bool on) {
    selected_ = on;
    // If the selected image has no texture the normal one stays up, so an item with a single image
    // does not vanish while pressed.
    bool has_selected = selected_img_->texture() != nullptr;
    normal_->setVisible(!on || !has_selected);
    selected_img_->setVisible(on && has_selected);
}

void MenuItemImage::activate() {
    if (enabled_ && callback_) callback_(this);
}

void MenuItemImage::setNormalImage(const std::string& file) {
    normal_->setImage(file);
    // The item's size, and with it the area itemAt tests, follows the normal image.
    setContentSize(normal_->contentSize());
}

void MenuItemImage::setSelectedImage(const std::string& file) {
    selected_img_->setImage(file);
    // The new file may have a texture where the old had none, or the reverse, so the choice of
    // visible sprite is made again.
    setSelected(selected_);
}

const std::string& MenuItemImage::image() const {
    return selected_img_->isVisible() ? selected_img_->image() : normal_->image();
}

// ---------------------------------------------------------------- menu

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) {
    Menu* m = makeRef<Menu>();
    for (MenuItemImage* i : items) m->addItem(i);
    return m;
}

bool Menu::init() {
    Layer::init();
    listener_ = TouchListener::create();
    listener_->swallow = true;
    listener_->onBegan = [this](const Touch& t) {
        if (!enabled_ || !isVisibleInTree()) return false;
        active_ = itemAt(t.location);
        if (!active_) return false;
        active_->setSelected(true);
        return true;
    };
    listener_->onMoved = [this](const Touch& t) {
        // Sliding off an item leaves active_ null, and sliding onto any item selects that one, so
        // the release counts for the last item under the touch, not the first.
        MenuItemImage* now = itemAt(t.location);
        if (now == active_) return;
        if (active_) active_->setSelected(false);
        active_ = now;
        if (active_) active_->setSelected(true);
    };
    listener_->onEnded = [this](const Touch& t) {
        MenuItemImage* item = active_;
        // Cleared before the callback runs, so code called from it finds no item still held.
        active_ = nullptr;
        if (!item) return;
        item->setSelected(false);
        if (itemAt(t.location) == item) {
            retain();   // the callback may replace the scene or remove us
            item->activate();
            release();
        }
    };
    listener_->onCancelled = [this](const Touch&) {
        if (active_) active_->setSelected(false);
        active_ = nullptr;
    };
    addTouchListener(listener_);
    return true;
}

void Menu::onEnter() { Layer::onEnter(); }

MenuItemImage* Menu::itemAt(const Vec2& world) const {
    if (!enabled_ || !isVisibleInTree()) return nullptr;
    // An item's boundingBox is in its parent's space, which is the menu's, so the point is brought
    // there once for all items.
    Vec2 local = convertToNodeSpace(world);
    // Backwards through the drawing order, so the item drawn on top wins where two overlap.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->boundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

}  // namespace engine
