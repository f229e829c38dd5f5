/*
 * Builds the base reusable view and keeps a copy of the layout attributes applied last, so later
 * changes to the caller's object do not reach the stored one.
 */
#include "platform/ui/CollectionReusableView.h"

#include "platform/ui/CollectionViewLayoutAttributes.h"

namespace platform::ui {

std::shared_ptr<CollectionReusableView> CollectionReusableView::create(const Rect& frame) {
    return std::make_shared<CollectionReusableView>(frame);
}

CollectionReusableView::CollectionReusableView(const Rect& frame) : View(frame) {}
CollectionReusableView::~CollectionReusableView() = default;

void CollectionReusableView::applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes) {
    layoutAttributes_ = attributes.copy();
}

}  // namespace platform::ui
