/*
 * Adds a header above the text, and scrolling to the caret, to a themed text view. The header's
 * height is an addition to the scroll view's real inset: setContentInset() adds it and
 * contentInset() takes it off again, so callers see their own inset alone. setSelectedTextRange()
 * leads to the caret scrolling.
 */
#include "src/uihelpers/TextViews/F2TextView.h"

#include <cmath>
#include <string>

#include "platform/app/Device.h"
#include "platform/ui/TextLayout.h"

using platform::ui::EdgeInsets;

namespace {

// Reads the leading number, so "10.3" gives 10; a text without one gives 0, which the callers
// treat as older than 7.
int majorSystemVersion() {
    try {
        return std::stoi(platform::Device::current().systemVersion());
    } catch (const std::exception&) {
        return 0;
    }
}

EdgeInsets plus(const EdgeInsets& a, const EdgeInsets& b) {
    return {a.top + b.top, a.left + b.left, a.bottom + b.bottom, a.right + b.right};
}

EdgeInsets minus(const EdgeInsets& a, const EdgeInsets& b) {
    return {a.top - b.top, a.left - b.left, a.bottom - b.bottom, a.right - b.right};
}

}  // namespace

std::shared_ptr<F2TextView> F2TextView::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2TextView>(frame);
}

F2TextView::F2TextView(const platform::ui::Rect& frame) : F2ThemeTextView(frame) {}

F2TextView::~F2TextView() = default;

EdgeInsets F2TextView::contentInset() const { return minus(ScrollView::contentInset(), m_contentInsetAddition); }

void F2TextView::setContentInset(EdgeInsets inset) { ScrollView::setContentInset(plus(inset, m_contentInsetAddition)); }

void F2TextView::setContentInsetAddition(EdgeInsets addition) {
    // Read before the addition changes, since contentInset() subtracts the current one: a real top
    // of 60 with addition 50 gives 10, and a new addition of 30 then makes the real top 40.
    const EdgeInsets owners = contentInset();
    m_contentInsetAddition = addition;
    setContentInset(owners);
}

void F2TextView::setHeaderView(std::shared_ptr<platform::ui::View> header) {
    if (header == m_headerView) return;
    if (m_headerView) m_headerView->removeFromSuperview();
    m_headerView = std::move(header);
    if (m_headerView) insertSubview(m_headerView, 0);
    setHeaderSize(m_headerView ? m_headerView->bounds().size : platform::ui::Size{});
}

void F2TextView::setHeaderSize(platform::ui::Size size) {
    // Both values are taken before the inset changes. With no inset of the owner's, a header
    // growing from 30 to 50 at offset -30 ends at -30 + 30 - 50 = -50, still fully shown.
    const double y0 = contentOffset().y;
    const double realTop = ScrollView::contentInset().top;
    if (m_headerView) m_headerView->setFrame({m_headerView->frame().x(), -size.height, size.width, size.height});
    setContentInsetAddition({size.height, 0, 0, 0});
    setContentOffset({contentOffset().x, y0 + realTop - size.height});
}

platform::ui::Rect F2TextView::caretRect() const {
    const auto layout = makeTextLayout();
    auto rect = layout.characterRect(selectedRange().location);
    const auto origin = textOrigin();
    return rect.offsetBy(origin.x, origin.y);
}

void F2TextView::setSelectedTextRange(platform::text::Range range) {
    setSelectedRange(range);
    if (majorSystemVersion() >= 7) scrollCaretIntoView();
}

void F2TextView::scrollCaretIntoView() {
    const auto caret = caretRect();
    const double offset = contentOffset().y;
    const double height = bounds().height();
    const auto inset = contentInset();
    const double visibleBottom = offset + height - inset.bottom - inset.top;
    const double overflow = (caret.y() + caret.height()) - visibleBottom;
    double target = offset;
    if (overflow > 0) {
        target = offset + overflow + kCaretMargin;
    } else if (overflow < caret.height() - height) {
        // The caret lies above the visible part. With no insets, height 200, offset 100 and a
        // caret 20 high at y 50, overflow is -230, below -180, and the target is 50 less the
        // margin.
        target = offset - (caret.height() - height - overflow + kCaretMargin);
    } else {
        return;
    }
    // An infinite caret position would give an infinite target; NaN fails both comparisons above
    // and has already returned.
    if (!std::isfinite(target)) return;
    const double x = contentOffset().x;
    std::weak_ptr<F2TextView> weakSelf = std::static_pointer_cast<F2TextView>(shared_from_this());
    platform::ui::View::animate(0.2, [weakSelf, x, target] {
        if (auto self = weakSelf.lock()) self->setContentOffset({x, target});
    });
}

void F2TextView::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    // From version 7 on, a view with scrolling off drops the touch here instead of passing it to
    // the base class.
    if (majorSystemVersion() < 7 || isScrollEnabled()) F2ThemeTextView::touchesBegan(touches, event);
}
