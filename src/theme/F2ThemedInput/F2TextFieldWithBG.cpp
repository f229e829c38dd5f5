/*
 * Insets the text area of a themed field and measures and draws its placeholder. The three
 * rectangle methods share one inset calculation, and `drawPlaceholder` gets its position from
 * `placeholderDrawingRect` before drawing with the same font and truncation.
 */
#include "src/theme/F2ThemedInput/F2TextFieldWithBG.h"

#include <cmath>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"

std::shared_ptr<F2TextFieldWithBG> F2TextFieldWithBG::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2TextFieldWithBG>(frame);
}

F2TextFieldWithBG::F2TextFieldWithBG(const platform::ui::Rect& frame) : F2ThemeTextField(frame) { setup(); }

// Restores the defaults, dropping any insets or placeholder font set earlier. It runs in this
// constructor and may be called again by a subclass, which must set its own insets afterwards.
void F2TextFieldWithBG::setup() {
    setBorderStyle(platform::ui::TextBorderStyle::None);
    m_placeholderFont.reset();
    m_textEdgeInsets = {};
    m_placeholderColor = platform::ui::Color::white(0.7);
}

// With a left inset of 5, a base rectangle {0, 0, 200, 30} becomes {5, 0, 195, 30}.
platform::ui::Rect F2TextFieldWithBG::textRect(const platform::ui::Rect& bounds) const {
    platform::ui::Rect rect = F2ThemeTextField::textRect(bounds);
    const auto& insets = m_textEdgeInsets;
    return {rect.x() + insets.left, rect.y() + insets.top, rect.width() - (insets.left + insets.right),
            rect.height() - (insets.top + insets.bottom)};
}

// Editing and placeholder areas equal the text area, so text keeps its place when editing begins.
platform::ui::Rect F2TextFieldWithBG::editingRect(const platform::ui::Rect& bounds) const { return textRect(bounds); }
platform::ui::Rect F2TextFieldWithBG::placeholderRect(const platform::ui::Rect& bounds) const { return textRect(bounds); }

platform::ui::Rect F2TextFieldWithBG::placeholderDrawingRect(const platform::ui::Rect& rect) const {
    if (placeholder().empty()) return {rect.x(), 0, 0, 0};
    platform::ui::TextLayout layout(placeholder(), m_placeholderFont.value_or(font()));
    layout.setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
    layout.setMaxLines(1);
    layout.setMaxWidth(rect.width());
    platform::ui::Size size = layout.size();
    double scale = platform::ui::Screen::main().scale();
    // Rounding is done in device pixels and then turned back into points. A height of 30 with
    // 17-point text leaves 6.5: at scale 2 that is 13 pixels and stays 6.5, at scale 3 it is 19.5,
    // rounded to 20, or about 6.67.
    double y = std::round((rect.height() - size.height) / 2 * scale) / scale;
    return {rect.x(), y, size.width, size.height};
}

void F2TextFieldWithBG::drawPlaceholder(platform::ui::GraphicsContext& context, const platform::ui::Rect& rect) {
    if (placeholder().empty() || rect.width() <= 0) return;
    platform::ui::Rect at = placeholderDrawingRect(rect);
    if (at.width() <= 0) return;
    // Drawn in a box as wide as the measured text, at the rect's left: the field's alignment
    // applies within that box only, so the placeholder starts at the rect's x whatever the
    // alignment of the typed text.
    platform::ui::TextLayout layout(placeholder(), m_placeholderFont.value_or(font()), m_placeholderColor);
    // Line mode, line count and font must match those in `placeholderDrawingRect`, or the text may
    // not fit the width measured there.
    layout.setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
    layout.setMaxLines(1);
    layout.setMaxWidth(at.width());
    layout.setAlignment(textAlignment());
    layout.draw(context, at.origin);
}
