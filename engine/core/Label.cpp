/*
 * Shows text as one textured rectangle. Text and style are kept, and a setter that really changes
 * one of them calls render, which replaces the texture and updates the content size; draw then
 * only submits a quad. The label owns its texture and destroys it when it is replaced or when the
 * label goes away.
 */
#include "engine/core/Label.h"

#include "engine/core/DrawContext.h"
#include "engine/services/Log.h"
#include "engine/services/Platform.h"

namespace eng {

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& fontPath,
                                     float fontSize, Size box, HAlign hAlign, VAlign vAlign) {
    TextStyle style;
    style.fontPath = fontPath;
    style.fontSize = fontSize;
    style.box = box;
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    return std::make_unique<Label>(text, style);
}

Label::Label(const std::string& text, TextStyle style) : text_(text), style_(std::move(style)) {
    setAnchorPoint({0.5f, 0.5f});
    // Rendered at once, so the content size is valid as soon as the label exists.
    render();
}

Label::~Label() {
    if (texture_ != kNoTexture) {
        // The renderer may already be gone when the label is destroyed.
        if (Renderer* r = platform().renderer.get()) {
            r->destroyTexture(texture_);
        }
    }
}

void Label::setString(const std::string& text) {
    // Rendering text is costly, so setting an equal value, as a per-frame update may do, leaves
    // the texture alone.
    if (text != text_) {
        text_ = text;
        render();
    }
}

void Label::setFontSize(float size) {
    if (size != style_.fontSize) {
        style_.fontSize = size;
        render();
    }
}

void Label::setFontPath(const std::string& path) {
    if (path != style_.fontPath) {
        style_.fontPath = path;
        render();
    }
}

void Label::setBox(Size box) {
    if (!(box == style_.box)) {
        style_.box = box;
        render();
    }
}

void Label::setAlignment(HAlign h, VAlign v) {
    if (h != style_.hAlign || v != style_.vAlign) {
        style_.hAlign = h;
        style_.vAlign = v;
        render();
    }
}

void Label::render() {
    Renderer* r = platform().renderer.get();
    if (r == nullptr) {
        textSize_ = {};
        setContentSize(style_.box.width > 0 ? style_.box : Size{});
        return;
    }
    if (texture_ != kNoTexture) {
        r->destroyTexture(texture_);
        // Reset at once, because empty text creates no new texture and the old handle must not be
        // drawn or destroyed again.
        texture_ = kNoTexture;
    }
    textSize_ = {};
    if (!text_.empty()) {
        texture_ = r->renderText(text_, style_, textSize_);
        log::asset(log::AssetKind::Font, style_.fontPath, texture_ != kNoTexture);
    }
    // The box counts only when both sides are positive: a box 200 wide and 0 high takes the size
    // of the rendered text.
    if (style_.box.width > 0 && style_.box.height > 0) {
        setContentSize(style_.box);
    } else {
        setContentSize(textSize_);
    }
}

void Label::draw(DrawContext& ctx, const DrawState& self) {
    // Covers empty text and a failed rendering as well as full transparency.
    if (texture_ == kNoTexture || self.opacity == 0) {
        return;
    }
    // The renderer lays the text out inside the box itself; the texture covers the
    // content rectangle.
    const Size s = contentSize();
    const Color4B c = vertexColor(self.color, self.opacity);
    // Corners follow the order that quad expects. The texture's v runs downwards, so the bottom
    // corners get 1 and the top ones 0.
    const Vertex v[4] = {{self.world.apply({0, 0}), 0, 1, c},
                         {self.world.apply({s.width, 0}), 1, 1, c},
                         {self.world.apply({s.width, s.height}), 1, 0, c},
                         {self.world.apply({0, s.height}), 0, 0, c}};
    ctx.quad(texture_, BlendMode::Alpha, v);
}

} // namespace eng
