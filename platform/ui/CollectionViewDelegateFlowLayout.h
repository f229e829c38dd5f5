/*
 * Lets a delegate vary flow layout metrics per item or per section. CollectionViewFlowLayout finds
 * it by a dynamic cast of the collection view's delegate and asks during prepareLayout, so a
 * changed answer shows up after the layout is next prepared.
 */
#pragma once

#include <cstddef>
#include <optional>

#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class CollectionViewLayout;

// What a flow layout asks the collection view's delegate, when it is one of these; a null
// answer takes the layout's own setting.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    // Asked once for each item in every prepare, visible or not, so 1000 items mean 1000 calls;
    // keep it cheap.
    virtual std::optional<Size> sizeForItem(CollectionView& collectionView, CollectionViewLayout& layout,
                                            const IndexPath& indexPath) {
        (void)collectionView;
        (void)layout;
        (void)indexPath;
        return std::nullopt;
    }
    virtual std::optional<EdgeInsets> insetForSection(CollectionView& collectionView, CollectionViewLayout& layout,
                                                      std::size_t section) {
        (void)collectionView;
        (void)layout;
        (void)section;
        return std::nullopt;
    }
    // Added between lines, not before the first or after the last.
    virtual std::optional<double> minimumLineSpacing(CollectionView& collectionView, CollectionViewLayout& layout,
                                                     std::size_t section) {
        (void)collectionView;
        (void)layout;
        (void)section;
        return std::nullopt;
    }
    // A lower bound used to decide how many items fit on a line; the final gaps are usually wider.
    virtual std::optional<double> minimumInteritemSpacing(CollectionView& collectionView, CollectionViewLayout& layout,
                                                          std::size_t section) {
        (void)collectionView;
        (void)layout;
        (void)section;
        return std::nullopt;
    }
    // Just the length along the scroll direction counts. A zero length is an answer and gives no
    // header, unlike nullopt, which falls back to the layout's setting.
    virtual std::optional<Size> referenceSizeForHeader(CollectionView& collectionView, CollectionViewLayout& layout,
                                                       std::size_t section) {
        (void)collectionView;
        (void)layout;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForFooter(CollectionView& collectionView, CollectionViewLayout& layout,
                                                       std::size_t section) {
        (void)collectionView;
        (void)layout;
        (void)section;
        return std::nullopt;
    }
};

}  // namespace platform::ui
