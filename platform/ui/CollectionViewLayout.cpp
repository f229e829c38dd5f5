/*
 * Supplies the defaults a concrete layout inherits, plus the two pieces of state kept here: the
 * validity flag and the table of decoration factories. The defaults place no supplementary or
 * decoration views, ignore bounds changes, keep proposed offsets and give appearing or
 * disappearing elements no attributes. A subclass therefore overrides just what it needs beyond
 * the pure virtual methods.
 */
#include "platform/ui/CollectionViewLayout.h"

#include "platform/ui/CollectionReusableView.h"
#include "platform/ui/CollectionView.h"

namespace platform::ui {

CollectionViewLayout::CollectionViewLayout() = default;
CollectionViewLayout::~CollectionViewLayout() = default;

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForSupplementaryView(
    const std::string&, const IndexPath&) const {
    return nullptr;
}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForDecorationView(
    const std::string&, const IndexPath&) const {
    return nullptr;
}

bool CollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const Rect&) { return false; }

// Computes nothing itself: it clears the flag, then asks the view for a layout pass. With no live
// collection view the cleared flag is the whole effect.
void CollectionViewLayout::invalidateLayout() {
    valid_ = false;
    if (auto view = collectionView()) view->setNeedsLayout();
}

Point CollectionViewLayout::targetContentOffset(Point proposed, Point) { return proposed; }
Point CollectionViewLayout::targetContentOffset(Point proposed) { return proposed; }

void CollectionViewLayout::prepareForCollectionViewUpdates(const std::vector<CollectionViewUpdateItem>&) {}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayout::initialLayoutAttributesForAppearingItem(const IndexPath&) {
    return nullptr;
}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayout::finalLayoutAttributesForDisappearingItem(const IndexPath&) {
    return nullptr;
}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayout::initialLayoutAttributesForAppearingSupplementaryElement(
    const std::string&, const IndexPath&) {
    return nullptr;
}

std::shared_ptr<CollectionViewLayoutAttributes> CollectionViewLayout::finalLayoutAttributesForDisappearingSupplementaryElement(
    const std::string&, const IndexPath&) {
    return nullptr;
}

// Registering a kind again replaces its factory.
void CollectionViewLayout::registerDecorationView(const std::string& kind, DecorationFactory factory) {
    decorations_[kind] = std::move(factory);
}

std::shared_ptr<CollectionReusableView> CollectionViewLayout::makeDecorationView(const std::string& kind) const {
    auto it = decorations_.find(kind);
    // An unregistered kind and an empty factory both give null; calling an empty std::function
    // would throw.
    if (it == decorations_.end() || !it->second) return nullptr;
    return it->second(kind);
}

}  // namespace platform::ui
