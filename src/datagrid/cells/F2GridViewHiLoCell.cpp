/*
 * Draws a value as a bar along the cell's bottom edge. Setters store the value, colour or left
 * padding, and `layoutSubviews` turns value and content frame into the bar's frame. The padding is
 * kept as a member because each `setFrame` lets the base place the content view anew.
 */
#include "src/datagrid/cells/F2GridViewHiLoCell.h"

#include <cmath>
#include <limits>

#include "platform/ui/Screen.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

void F2GridViewHiLoCell::setUp() {
    F2GridViewCell::setUp();
    _lineColor = UIColorF2Theme::F2green();
    m_hiView = platform::ui::View::create({0, 0, bounds().width(), kBarHeight});
    m_hiView->setBackgroundColor(_lineColor);
    contentView()->addSubview(m_hiView);
    // Hides the bar at the first layout until a value is set.
    m_pcValue = std::numeric_limits<float>::quiet_NaN();
}

void F2GridViewHiLoCell::setPcValue(float value) {
    // NaN differs from everything, itself included.
    if (value == m_pcValue) return;
    m_pcValue = value;
    setNeedsLayout();
}

void F2GridViewHiLoCell::setLineColor(const Color& color) {
    // Stored as well as shown, so that `setHighlighted` can bring it back when the highlight ends.
    _lineColor = color;
    if (m_hiView) m_hiView->setBackgroundColor(color);
}

void F2GridViewHiLoCell::setPaddingHorizontalLeft(float padding) {
    _paddingHorizontalLeft = padding;
    auto frame = contentView()->frame();
    frame.origin.x = padding;
    contentView()->setFrame(frame);
}

void F2GridViewHiLoCell::setFrame(const platform::ui::Rect& frame) {
    F2GridViewCell::setFrame(frame);
    // Without a padding the content view keeps the base's inset by the border.
    if (_paddingHorizontalLeft != 0 && contentView()) setPaddingHorizontalLeft(_paddingHorizontalLeft);
}

void F2GridViewHiLoCell::setHighlighted(bool highlighted, bool animated) {
    F2GridViewCell::setHighlighted(highlighted, animated);
    if (m_hiView) m_hiView->setBackgroundColor(highlighted ? Color::black() : _lineColor);
}

void F2GridViewHiLoCell::prepareForReuse() {
    F2GridViewCell::prepareForReuse();
    setPcValue(std::numeric_limits<float>::quiet_NaN());
}

void F2GridViewHiLoCell::layoutSubviews() {
    F2GridViewCell::layoutSubviews();
    if (!m_hiView) return;
    // Leaves before the arithmetic, so that no NaN gets into a frame.
    if (std::isnan(m_pcValue)) {
        m_hiView->setHidden(true);
        return;
    }
    const auto content = contentView()->frame();
    const double scale = platform::ui::Screen::main().scale();
    // The sign only picks the side, so the length uses the absolute value, rounded to device
    // pixels. At scale 2 and a content width of 100, -0.333 gives 33.3 points, 67 pixels, so 33.5
    // points; with the content at x 0 the bar starts at 66.5.
    const double width = std::round(content.width() * std::fabs(m_pcValue) * scale) / scale;
    // The content view's frame edges, applied inside the content view (so a left padding
    // shifts the bar as well as the content view).
    const double x = m_pcValue > 0 ? content.x() : content.x() + content.width() - width;
    m_hiView->setFrame({x, content.height() - kBarHeight, width, kBarHeight});
    m_hiView->setHidden(false);
}
