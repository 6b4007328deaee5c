#pragma once

#include "engine/core/Node.h"

#include <functional>

namespace eng {

// A button made of pictures: the normal one, and optionally a selected (pressed) and a
// disabled one. The pictures are children with their lower-left corner at the item's
// origin; the item's content size is the normal picture's.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem* sender)>;

    static std::unique_ptr<MenuItem> create(std::unique_ptr<Node> normal,
                                            std::unique_ptr<Node> selected = nullptr,
                                            std::unique_ptr<Node> disabled = nullptr,
                                            Callback callback = {});
    static std::unique_ptr<MenuItem> create(std::unique_ptr<Node> normal, Callback callback);

    MenuItem();
    const char* typeName() const override { return "MenuItem"; }

    void setNormalImage(std::unique_ptr<Node> image);
    void setSelectedImage(std::unique_ptr<Node> image);
    void setDisabledImage(std::unique_ptr<Node> image);
    Node* normalImage() const { return normal_; }
    Node* selectedImage() const { return selected_; }
    Node* disabledImage() const { return disabled_; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return isSelected_; }

    // Finger on / off the item.
    virtual void selected();
    virtual void unselected();
    // Release inside: runs the callback when enabled.
    virtual void activate();

    // The content rectangle in the item's own space contains the point (world).
    bool containsWorldPoint(Vec2 world) const;

protected:
    void runCallback();
    virtual void updateImages();

private:
    Node* replaceImage(Node* old, std::unique_ptr<Node> image);

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool isSelected_ = false;
};

} // namespace eng
