/*
 * Draws a line with highlighted edges using two views: this view's background supplies the edges,
 * and an inner view on top supplies the separator colour. The setters store values and ask for
 * layout, and layoutSubviews then applies them all together.
 */
#include "src/theme/Components/F2Separator.h"

#include <stdexcept>
#include <string>

#include "src/theme/GlobalUI/UIColorF2Theme.h"

std::shared_ptr<F2Separator> F2Separator::create(const platform::ui::Rect& frame) { return std::make_shared<F2Separator>(frame); }

F2Separator::F2Separator(const platform::ui::Rect& frame) : View(frame) { m_highLightColor = UIColorF2Theme::F2gray4(); }

void F2Separator::setSeparatorColor(platform::ui::Color color) {
    m_separatorColor = std::move(color);
    setNeedsLayout();
}

void F2Separator::setHighLightColor(std::optional<platform::ui::Color> color) {
    m_highLightColor = std::move(color);
    setNeedsLayout();
}

void F2Separator::setHighLightWidth(double width) {
    double across = m_orientation == 0 ? frame().height() : frame().width();
    m_highLightWidth = 2 * width > across ? across : width;
    setNeedsLayout();
}

void F2Separator::setOrientation(std::uint32_t orientation) {
    // Checked before anything is stored, so a rejected value leaves the separator unchanged.
    if (orientation > 1) throw std::invalid_argument("Invalid orientation: Expected 0 or 1 but got " + std::to_string(orientation));
    m_orientation = orientation;
    setNeedsLayout();
}

std::shared_ptr<F2Separator> F2Separator::copy() const {
    auto separator = create(frame());
    separator->setOrientation(m_orientation);
    separator->setSeparatorColor(m_separatorColor);
    separator->setHighLightColor(m_highLightColor);
    // Written straight to the field so the copy gets the exact stored width, without the setter's
    // limit being applied again. The inner view is not shared; the copy makes its own at layout.
    separator->m_highLightWidth = m_highLightWidth;
    return separator;
}

void F2Separator::layoutSubviews() {
    View::layoutSubviews();
    if (!m_highLightColor) {
        // Without a highlight the inner view goes, and the background alone shows the separator
        // colour. Clearing the pointer lets a later highlight colour create a new one.
        if (m_middle) m_middle->removeFromSuperview();
        m_middle.reset();
        setBackgroundColor(m_separatorColor);
        return;
    }
    setBackgroundColor(*m_highLightColor);
    double width = frame().width(), height = frame().height();
    platform::ui::Rect inner = m_orientation == 0 ? platform::ui::Rect{m_highLightWidth, 0, width - 2 * m_highLightWidth, height}
                                                  : platform::ui::Rect{0, m_highLightWidth, width, height - 2 * m_highLightWidth};
    // One inner view, kept across layout passes (adding a view asks for another pass).
    if (!m_middle) {
        m_middle = platform::ui::View::create(inner);
        addSubview(m_middle);
    }
    m_middle->setFrame(inner);
    m_middle->setBackgroundColor(m_separatorColor);
}
