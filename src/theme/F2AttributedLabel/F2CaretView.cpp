/*
 * Draws one end of a text selection as a thin bar with a knob image. A new character rectangle is
 * first turned into a bar frame in the label's y-up space, then flipped into the superview's
 * y-down space. Layout then places the knob relative to the bar's own bounds.
 */
#include "src/theme/F2AttributedLabel/F2CaretView.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

using platform::ui::Rect;

std::shared_ptr<F2CaretView> F2CaretView::leftCaretView() { return create(F2CaretViewTypeLeft); }
std::shared_ptr<F2CaretView> F2CaretView::rightCaretView() { return create(F2CaretViewTypeRight); }

std::shared_ptr<F2CaretView> F2CaretView::create(int32_t type) {
    auto caret = std::make_shared<F2CaretView>(type);
    caret->addSubview(caret->m_iconView);
    return caret;
}

F2CaretView::F2CaretView(int32_t type) : View(Rect{0, 0, 2, 10}), m_type(type) {
    setBackgroundColor(platform::ui::Color{0.259, 0.42, 0.949, 1});
    // The knob lies mostly outside the bar's narrow bounds, so clipping would cut it off.
    setClipsToBounds(false);
    const auto bundle = R2Ezo::bundle();
    m_iconView = platform::ui::ImageView::create(bundle ? bundle->imageNamed("drag-dot.png") : nullptr);
    if (const auto& image = m_iconView->image()) m_iconView->setFrame({{0, 0}, image->size()});
}

void F2CaretView::setCharacterFrame(const Rect& r) {
    m_characterFrame = r;
    const double w = m_labelFrame.width();
    // For a character from x 40 to 50 and a width of 2, the left caret covers 38 to 40 and the
    // right one 50 to 52. Any type other than left takes the right-hand side.
    m_labelFrame = m_type == F2CaretViewTypeLeft ? Rect{r.minX() - w, r.y(), w, r.height()}
                                                 : Rect{r.maxX(), r.y(), w, r.height()};
    placeInSuperview();
}

void F2CaretView::placeInSuperview() {
    const auto host = superview();
    if (!host) {
        // There is no height to flip over yet, so the label-space frame stands in until
        // didMoveToSuperview places the caret again.
        setFrame(m_labelFrame);
        return;
    }
    const double height = host->bounds().height();
    // In a host 100 high, a label frame at y 30 with height 20 has maxY 50, so the view's y is 50.
    setFrame({m_labelFrame.x(), height - m_labelFrame.maxY(), m_labelFrame.width(), m_labelFrame.height()});
}

void F2CaretView::didMoveToSuperview() { placeInSuperview(); }

void F2CaretView::layoutSubviews() {
    const Rect knob = m_iconView->frame();
    const Rect b = bounds();
    const double x = (b.width() - knob.width()) * 0.5;
    // The upper knob ends 4 points inside the bar; the lower one starts exactly at its bottom
    // edge.
    const double y = m_type == F2CaretViewTypeLeft ? 4 - knob.height() : b.height();
    m_iconView->setFrame({x, y, knob.width(), knob.height()});
}
