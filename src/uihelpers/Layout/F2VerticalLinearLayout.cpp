/*
 * Places the visible subviews in a column and lays them out again when one is hidden or shown.
 * Each view added gets an observation of its "hidden" value, which does no more than ask for
 * layout; layoutSubviews then places the views, animated if that was requested.
 */
#include "src/uihelpers/Layout/F2VerticalLinearLayout.h"

#include <algorithm>

using namespace platform::ui;

std::shared_ptr<F2VerticalLinearLayout> F2VerticalLinearLayout::create(const Rect& frame) {
    return std::make_shared<F2VerticalLinearLayout>(frame);
}

F2VerticalLinearLayout::F2VerticalLinearLayout(const Rect& frame) : View(frame) {}

void F2VerticalLinearLayout::addSubview(const std::shared_ptr<View>& view) {
    View::addSubview(view);
    // The layout stores the observation itself, so a strong capture would form a cycle and keep it
    // alive.
    std::weak_ptr<F2VerticalLinearLayout> weakSelf = sharedAs<F2VerticalLinearLayout>();
    m_hiddenObservations[view.get()] = view->keyValueObservable().observe("hidden", [weakSelf](const platform::KeyValueChange&) {
        if (auto self = weakSelf.lock()) self->setNeedsLayout();
    });
}

void F2VerticalLinearLayout::willRemoveSubview(View* subview) {
    // The key is a plain address, so the entry must go before the view does.
    m_hiddenObservations.erase(subview);  // the observation ends with its token
    View::willRemoveSubview(subview);
}

void F2VerticalLinearLayout::setAllowSubviewResizing(bool allow) {
    m_allowSubviewResizing = allow;
    setNeedsLayout();
}

void F2VerticalLinearLayout::setNeedsLayoutAnimated() {
    m_animateNextLayout = true;
    setNeedsLayout();
}

Size F2VerticalLinearLayout::sizeThatFits(Size size) const {
    Size total{0, 0};
    for (const auto& child : subviews()) {
        if (child->isHidden()) continue;
        const Size own = child->sizeThatFits(size);
        // The widest child sets the width and the heights add up: 100x20 and 80x30 give 100x50.
        total.width = std::max(total.width, own.width);
        total.height += own.height;
    }
    return total;
}

bool F2VerticalLinearLayout::pointInside(Point point, const Event* event) const {
    for (const auto& child : subviews()) {
        // Each child tests the point in its own coordinates, hence the conversion.
        if (child->pointInside(child->convertPointFrom(point, this), event)) return true;
    }
    return false;
}

void F2VerticalLinearLayout::placeSubviews() {
    double y = 0;
    for (const auto& child : subviews()) {
        if (child->isHidden()) continue;
        const double height = m_allowSubviewResizing ? child->sizeThatFits(bounds().size).height : child->frame().height();
        // With heights 20, 40 (hidden) and 30, the visible views land at y 0 and 20.
        child->setFrame(Rect(0, y, child->frame().width(), height));
        y += height;
    }
}

void F2VerticalLinearLayout::layoutSubviews() {
    View::layoutSubviews();
    if (!m_animateNextLayout) {
        placeSubviews();
        return;
    }
    // Cleared first, so that one request animates one layout pass.
    m_animateNextLayout = false;
    auto self = sharedAs<F2VerticalLinearLayout>();
    View::animate(0.3, 0, ViewAnimationOptions::CurveEaseIn, [self] { self->placeSubviews(); });
}
