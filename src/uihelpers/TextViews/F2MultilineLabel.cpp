/*
 * Hosts a drawing layer inside a view and keeps that layer's size in step with the view's frame.
 */
#include "src/uihelpers/TextViews/F2MultilineLabel.h"

#include "src/uihelpers/TextViews/F2MultilineLabelContentLayer.h"

std::shared_ptr<F2MultilineLabel> F2MultilineLabel::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2MultilineLabel>(frame);
}

F2MultilineLabel::F2MultilineLabel(const platform::ui::Rect& frame) : View(frame) {
    m_textLayer = F2MultilineLabelContentLayer::create();
    m_textLayer->setFrame({0, 0, frame.width(), frame.height()});
    // Line breaks depend on the width, so a resize has to redraw the text.
    m_textLayer->setNeedsDisplayOnBoundsChange(true);
    layer()->addSublayer(m_textLayer);
}

void F2MultilineLabel::setFrame(const platform::ui::Rect& frame) {
    View::setFrame(frame);
    if (!m_textLayer) return;
    const auto origin = m_textLayer->frame().origin;
    // With the origin at 0,0 a size of 100.5 by 40.2 becomes 101 by 41.
    m_textLayer->setFrame(platform::ui::Rect(origin, frame.size).integral());
}
