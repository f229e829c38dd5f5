/*
 * Turns changes of visibility into new frames: addSubview starts watching the child's hidden flag,
 * a change asks for layout, and the layout pass places the visible children in subview order. The
 * observations are keyed by the child's address and dropped when it leaves.
 */
#include "src/theme/Components/F2HorizontalLinearLayout.h"

#include <algorithm>

std::shared_ptr<F2HorizontalLinearLayout> F2HorizontalLinearLayout::create(const platform::ui::Rect& frame) {
    return std::make_shared<F2HorizontalLinearLayout>(frame);
}

F2HorizontalLinearLayout::F2HorizontalLinearLayout(const platform::ui::Rect& frame) : View(frame) {}

void F2HorizontalLinearLayout::addSubview(const std::shared_ptr<platform::ui::View>& view) {
    View::addSubview(view);
    // Weak, since the observation is stored in this very view.
    std::weak_ptr<F2HorizontalLinearLayout> weakSelf = std::static_pointer_cast<F2HorizontalLinearLayout>(shared_from_this());
    m_hiddenObservations[view.get()] = view->keyValueObservable().observe("hidden", [weakSelf](const platform::KeyValueChange&) {
        if (auto self = weakSelf.lock()) self->setNeedsLayout();
    });
}

void F2HorizontalLinearLayout::willRemoveSubview(platform::ui::View* subview) {
    m_hiddenObservations.erase(subview);  // the observation ends with its token
    View::willRemoveSubview(subview);
}

void F2HorizontalLinearLayout::clearAllSubviews() {
    // A copy, because each removal changes the list being walked.
    auto children = subviews();
    for (const auto& child : children) child->removeFromSuperview();
    m_hiddenObservations.clear();
}

void F2HorizontalLinearLayout::setNeedsLayoutAnimated() {
    m_animateNextLayout = true;
    setNeedsLayout();
}

double F2HorizontalLinearLayout::naturalWidth(const platform::ui::View& view, platform::ui::Size within) const {
    // With resizing off, the width the child has now is the width it gets, space permitting.
    return m_allowSubviewResizing ? view.sizeThatFits(within).width : view.frame().width();
}

platform::ui::Size F2HorizontalLinearLayout::sizeThatFits(platform::ui::Size size) const {
    platform::ui::Size total{0, 0};
    for (const auto& child : subviews()) {
        if (child->isHidden()) continue;
        platform::ui::Size own = m_allowSubviewResizing ? child->sizeThatFits(size) : child->frame().size;
        total.width += own.width;
        total.height = std::max(total.height, own.height);
    }
    return total;
}

bool F2HorizontalLinearLayout::pointInside(platform::ui::Point point, const platform::ui::Event* event) const {
    for (const auto& child : subviews()) {
        // Children test points in their own coordinates: x 70 here is x 5 in a child starting at
        // 65.
        platform::ui::Point local{point.x - child->frame().x(), point.y - child->frame().y()};
        if (child->pointInside(local, event)) return true;
    }
    return false;
}

void F2HorizontalLinearLayout::placeSubviews() {
    double x = 0;
    double width = bounds().width();
    for (const auto& child : subviews()) {
        if (child->isHidden()) continue;
        // With 100 points, padding 5 and children wanting 60 and 50, the first gets 60 and the
        // second 100 - 65 = 35. A third would start at 105, so its negative remainder is raised to
        // 0.
        double used = std::max(0.0, std::min(naturalWidth(*child, bounds().size), width - x));
        child->setFrame({x, 0, used, child->frame().height()});
        x += used + m_padding;
    }
}

void F2HorizontalLinearLayout::layoutSubviews() {
    View::layoutSubviews();
    if (!m_animateNextLayout) {
        placeSubviews();
        return;
    }
    // Cleared before animating, so one request animates one pass and later passes place the
    // children at once.
    m_animateNextLayout = false;
    auto self = std::static_pointer_cast<F2HorizontalLinearLayout>(shared_from_this());
    platform::ui::View::animate(0.3, 0, platform::ui::ViewAnimationOptions::CurveEaseIn, [self] { self->placeSubviews(); });
}
