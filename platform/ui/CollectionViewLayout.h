#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/CollectionViewUpdateItem.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace platform::ui {

class CollectionReusableView;
class CollectionView;

// Where the elements of a collection view go. The collection view owns its layout; the layout
// knows its collection view weakly (counts, bounds, content offset).
//
// Cycle: when the layout is invalid (at first, after invalidateLayout, reloadData, a batch
// update, or a bounds change it asked to be invalidated for), the collection view's next layout
// pass calls prepareLayout, then collectionViewContentSize, then asks for the attributes of the
// elements in its visible rectangle. Batch updates: invalidation and prepareLayout (new data),
// then prepareForCollectionViewUpdates with the changes, the initial and final attributes of
// the appearing and disappearing elements, and finalizeCollectionViewUpdates. Decoration views
// are registered on the layout by kind. Main thread only.
class CollectionViewLayout : public Object {
public:
    using DecorationFactory = std::function<std::shared_ptr<CollectionReusableView>(const std::string& kind)>;

    ~CollectionViewLayout() override;

    std::shared_ptr<CollectionView> collectionView() const { return collectionView_.lock(); }

    virtual void prepareLayout() {}
    virtual Size collectionViewContentSize() const = 0;
    virtual std::vector<std::shared_ptr<CollectionViewLayoutAttributes>> layoutAttributesForElementsInRect(
        const Rect& rect) const = 0;
    virtual std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& indexPath) const = 0;
    virtual std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryView(
        const std::string& kind, const IndexPath& indexPath) const;
    virtual std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForDecorationView(
        const std::string& kind, const IndexPath& indexPath) const;

    // Asked at every change of the collection view's bounds (scrolling included); yes
    // invalidates the layout. The default says no.
    virtual bool shouldInvalidateLayoutForBoundsChange(const Rect& newBounds);
    // Marks the layout for a new prepareLayout at the collection view's next layout pass.
    virtual void invalidateLayout();
    bool isLayoutValid() const { return valid_; }

    // Where a drag that would end at `proposed` comes to rest (velocity in points per
    // millisecond); the default keeps it.
    virtual Point targetContentOffset(Point proposed, Point velocity);
    // Where to scroll after a change of layout; the default keeps the proposal.
    virtual Point targetContentOffset(Point proposed);

    virtual void prepareForCollectionViewUpdates(const std::vector<CollectionViewUpdateItem>& updateItems);
    virtual void finalizeCollectionViewUpdates() {}
    // Start and end looks of elements that appear or disappear in an update (null: no
    // animation of their own).
    virtual std::shared_ptr<CollectionViewLayoutAttributes> initialLayoutAttributesForAppearingItem(const IndexPath& indexPath);
    virtual std::shared_ptr<CollectionViewLayoutAttributes> finalLayoutAttributesForDisappearingItem(const IndexPath& indexPath);
    virtual std::shared_ptr<CollectionViewLayoutAttributes> initialLayoutAttributesForAppearingSupplementaryElement(
        const std::string& kind, const IndexPath& indexPath);
    virtual std::shared_ptr<CollectionViewLayoutAttributes> finalLayoutAttributesForDisappearingSupplementaryElement(
        const std::string& kind, const IndexPath& indexPath);
    // Around a preparation for a new size of the collection view (a rotation): before it, with
    // the bounds the layout was prepared for, and after it (the new content size set).
    virtual void prepareForAnimatedBoundsChange(const Rect& oldBounds) { (void)oldBounds; }
    virtual void finalizeAnimatedBoundsChange() {}

    // Decoration views of `kind` are made by `factory` when the layout places one.
    void registerDecorationView(const std::string& kind, DecorationFactory factory);
    std::shared_ptr<CollectionReusableView> makeDecorationView(const std::string& kind) const;

protected:
    CollectionViewLayout();

private:
    friend class CollectionView;

    std::weak_ptr<CollectionView> collectionView_;
    bool valid_ = false;
    std::map<std::string, DecorationFactory, std::less<>> decorations_;
};

}  // namespace platform::ui
