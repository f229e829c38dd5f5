#include "src/uihelpers/TextViews/F2MultilineLabelContentLayer.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"

std::shared_ptr<F2MultilineLabelContentLayer> F2MultilineLabelContentLayer::create() {
    return std::make_shared<F2MultilineLabelContentLayer>();
}

F2MultilineLabelContentLayer::F2MultilineLabelContentLayer() { setContentsScale(platform::ui::Screen::main().scale()); }

void F2MultilineLabelContentLayer::setFont(platform::ui::Font font) {
    m_font = std::move(font);
    setNeedsDisplay();
}

void F2MultilineLabelContentLayer::setTextColor(platform::ui::Color color) {
    m_textColor = color;
    setNeedsDisplay();
}

void F2MultilineLabelContentLayer::setText(std::string text) {
    m_text = std::move(text);
    setNeedsDisplay();
}

void F2MultilineLabelContentLayer::drawInContext(platform::ui::GraphicsContext& context) {
    context.save();
    const auto size = bounds().size;
    const platform::ui::Rect area(0, 0, size.width, size.height);
    // The layer draws into the window's own context: clearing would punch a hole through whatever
    // lies beneath, so the text goes over the background as it is.
    context.setFillColor(m_textColor);
    if (!m_text.empty()) {
        const auto box = area.integral();
        platform::ui::TextLayout layout(m_text, m_font, m_textColor);
        layout.setAlignment(platform::ui::TextAlignment::Left);
        // Wrapped by words over as many lines as the box holds; the last one is cut at its tail.
        layout.setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
        layout.setMaxWidth(box.width());
        layout.setMaxHeight(box.height());
        context.drawText(layout, box.origin);
    }
    context.restore();
}
