/*
 * Settles a swipe on a column edge and remembers the item found there, so that a later change of
 * cell widths can scroll back to it. Both steps work from the base grid's attributes and content
 * width, and `focused_` is what links them: the swipe writes it and the restore reads it.
 */
#include "src/news/ui/UI/F2CollectionViewPagingGridLayout.h"

#include <algorithm>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"

using platform::ui::Point;
using platform::ui::Rect;

std::shared_ptr<F2CollectionViewPagingGridLayout> F2CollectionViewPagingGridLayout::create() {
    return std::make_shared<F2CollectionViewPagingGridLayout>();
}

Point F2CollectionViewPagingGridLayout::targetContentOffset(Point proposed, Point velocity) {
    auto view = collectionView();
    if (!view) return proposed;
    const Rect bounds = view->bounds();
    const double width = bounds.width();
    // Candidates come from the page at the proposed offset but are compared with the current one,
    // so a long flick can pass several columns. With the offset at 200 and left edges at 150, 305
    // and 410, a rightward swipe picks 305.
    const auto elements = layoutAttributesForElementsInRect(Rect(proposed.x, 0, width, bounds.height()));
    const double x0 = view->contentOffset().x;
    const double contentWidth = collectionViewContentSize().width;
    std::shared_ptr<platform::ui::CollectionViewLayoutAttributes> chosen;
    double target = 0;
    if (velocity.x > 0) {
        // The leftmost column start right of the current offset; the first of equal ones.
        target = contentWidth;
        for (const auto& element : elements) {
            const double left = element->frame().x();
            if (left > x0 && left < target) {
                target = left;
                chosen = element;
            }
        }
    } else {
        // The rightmost column start left of the current offset; the last of equal ones.
        for (const auto& element : elements) {
            const double left = element->frame().x();
            if (left < x0 && left >= target) {
                target = left;
                chosen = element;
            }
        }
    }
    // Content 1000 wide in a view 300 wide stops at 700, even for a column at 800, which still
    // becomes the focused one. A rightward swipe that finds no column also ends here.
    if (target > contentWidth - width)
        target = contentWidth - width;
    else if (target < 0)
        target = 0;
    focused_ = chosen ? std::optional<platform::ui::IndexPath>(chosen->indexPath()) : std::nullopt;
    return {target, proposed.y};
}

void F2CollectionViewPagingGridLayout::restoreContentOffsetAfterCellWidthChange() {
    auto view = collectionView();
    if (!view || !focused_ || focused_->length() < 2) return;
    // The data may have shrunk since the swipe. The section is checked first because the item
    // count is asked of that section.
    if (focused_->section() >= view->numberOfSections() || focused_->item() >= view->numberOfItems(focused_->section())) return;
    auto attributes = view->layoutAttributesForItem(*focused_);
    if (!attributes) return;
    const double x = std::min(attributes->frame().x(), collectionViewContentSize().width - view->bounds().width());
    view->setContentOffset({x, 0}, false);
}

void F2CollectionViewPagingGridLayout::finalizeAnimatedBoundsChange() {
    restoreContentOffsetAfterCellWidthChange();
    F2CollectionViewGridLayout::finalizeAnimatedBoundsChange();
}
