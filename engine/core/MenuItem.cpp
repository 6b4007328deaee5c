/*
 * Builds a button from up to three child pictures and shows one of them at a time. Each state
 * change ends in `updateImages`, which picks the picture from the enabled and selected flags. The
 * picture pointers do not own anything; the child list does, and `replaceImage` keeps the two in
 * step.
 */
#include "engine/core/MenuItem.h"

namespace eng {

std::unique_ptr<MenuItem> MenuItem::create(std::unique_ptr<Node> normal,
                                           std::unique_ptr<Node> selected,
                                           std::unique_ptr<Node> disabled, Callback callback) {
    auto item = std::make_unique<MenuItem>();
    item->setNormalImage(std::move(normal));
    item->setSelectedImage(std::move(selected));
    item->setDisabledImage(std::move(disabled));
    item->setCallback(std::move(callback));
    return item;
}

std::unique_ptr<MenuItem> MenuItem::create(std::unique_ptr<Node> normal, Callback callback) {
    return create(std::move(normal), nullptr, nullptr, std::move(callback));
}

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

// Returns the new value for the caller's picture pointer: the added child, or null when the
// picture is only being taken away. The caller must store it, since the old pointer is no longer a
// child.
Node* MenuItem::replaceImage(Node* old, std::unique_ptr<Node> image) {
    if (old != nullptr) {
        removeChild(old);
    }
    if (!image) {
        return nullptr;
    }
    image->setAnchorPoint({0, 0});
    image->setPosition({0, 0});
    return addChild(std::move(image));
}

void MenuItem::setNormalImage(std::unique_ptr<Node> image) {
    normal_ = replaceImage(normal_, std::move(image));
    // Only the normal picture sets the size, so a larger selected picture does not widen the touch
    // area. Without a normal picture the size is zero.
    setContentSize(normal_ != nullptr ? normal_->contentSize() : Size{});
    updateImages();
}

void MenuItem::setSelectedImage(std::unique_ptr<Node> image) {
    selected_ = replaceImage(selected_, std::move(image));
    updateImages();
}

void MenuItem::setDisabledImage(std::unique_ptr<Node> image) {
    disabled_ = replaceImage(disabled_, std::move(image));
    updateImages();
}

void MenuItem::setEnabled(bool on) {
    enabled_ = on;
    if (!on) {
        // Drops the press, so enabling the item again shows the normal picture.
        isSelected_ = false;
    }
    updateImages();
}

void MenuItem::selected() {
    isSelected_ = true;
    updateImages();
}

void MenuItem::unselected() {
    isSelected_ = false;
    updateImages();
}

void MenuItem::activate() {
    runCallback();
}

void MenuItem::runCallback() {
    if (enabled_ && callback_) {
        // Copy: the callback may replace itself or remove the item.
        Callback cb = callback_;
        cb(this);
    }
}

// Disabled wins over selected, and a state without a picture of its own falls back to the normal
// one.
void MenuItem::updateImages() {
    Node* shown = normal_;
    if (!enabled_ && disabled_ != nullptr) {
        shown = disabled_;
    } else if (isSelected_ && selected_ != nullptr) {
        shown = selected_;
    }
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image != nullptr) {
            image->setVisible(image == shown);
        }
    }
}

// Testing in the item's own space keeps the hit area right when the item or an ancestor is rotated
// or scaled.
bool MenuItem::containsWorldPoint(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const Size s = contentSize();
    return Rect{0, 0, s.width, s.height}.contains(local);
}

} // namespace eng
