#pragma once

#include <cstddef>

#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

class F2CollectionViewGridLayout;

// What the grid layout asks the collection view's delegate: each item's size and, optionally, a
// section header's height (0: no header).
class F2CollectionViewGridLayoutDelegate : public platform::ui::CollectionViewDelegate {
public:
    virtual platform::ui::Size sizeOfCellAtIndexPath(platform::ui::CollectionView& collectionView, F2CollectionViewGridLayout& layout,
                                                     const platform::ui::IndexPath& indexPath) = 0;
    virtual bool respondsToHeightForSectionHeader() const { return false; }
    virtual double heightForSectionHeaderAtIndex(platform::ui::CollectionView& collectionView, F2CollectionViewGridLayout& layout,
                                                 std::size_t section) {
        (void)collectionView, (void)layout, (void)section;
        return 0;
    }
};
