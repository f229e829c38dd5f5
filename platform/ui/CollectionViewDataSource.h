#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"

namespace platform::ui {

class CollectionReusableView;
class CollectionView;
class CollectionViewCell;

// Where a collection view gets its items. Counts of items and the cells are required; one
// section by default, no supplementary views, nothing movable.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;

    virtual std::size_t numberOfSections(CollectionView& collectionView) {
        (void)collectionView;
        return 1;
    }
    virtual std::size_t numberOfItems(CollectionView& collectionView, std::size_t section) = 0;
    // Must not be null (the collection view throws std::logic_error); usually dequeued.
    virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& collectionView, const IndexPath& indexPath) = 0;
    // A supplementary view the layout placed (null: none shown).
    virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElement(CollectionView& collectionView,
                                                                                const std::string& kind,
                                                                                const IndexPath& indexPath) {
        (void)collectionView;
        (void)kind;
        (void)indexPath;
        return nullptr;
    }
    virtual bool canMoveItem(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
        return false;
    }
    virtual void moveItem(CollectionView& collectionView, const IndexPath& from, const IndexPath& to) {
        (void)collectionView;
        (void)from;
        (void)to;
    }
};

}  // namespace platform::ui
