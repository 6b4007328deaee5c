#pragma once

#include "engine/core/Node.h"
#include "engine/services/Renderer.h"

#include <string>

namespace eng {

// Text from a TTF font, rendered by the platform renderer into a texture of its own.
// The content size is the rendered size (the box, when one is given). The text is
// rendered again only when the text or the style changes.
class Label : public Node {
public:
    static std::unique_ptr<Label> create(const std::string& text,
                                         const std::string& fontPath = "fonts/Arial.ttf",
                                         float fontSize = 20, Size box = {},
                                         HAlign hAlign = HAlign::Center,
                                         VAlign vAlign = VAlign::Center);
    Label(const std::string& text, TextStyle style);
    ~Label() override;
    const char* typeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    void setFontSize(float size);
    float fontSize() const { return style_.fontSize; }
    void setFontPath(const std::string& path);
    void setBox(Size box);
    void setAlignment(HAlign h, VAlign v);
    const TextStyle& style() const { return style_; }

    void draw(DrawContext& ctx, const DrawState& self) override;

private:
    void render();

    std::string text_;
    TextStyle style_;
    TextureId texture_ = kNoTexture;
    Size textSize_;
};

} // namespace eng
