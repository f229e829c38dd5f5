#pragma once

#include <memory>
#include <vector>

#include "platform/ui/CollectionViewLayout.h"

namespace platform::ui {

enum class CollectionViewScrollDirection { Vertical = 0, Horizontal = 1 };

// Items flow in lines across the collection view (rows when scrolling vertically, columns when
// scrolling horizontally), section after section, each section between its header and footer.
// Within a section's insets a line takes items while they fit with the minimum inter-item
// spacing; a line of several items spreads them to both edges, a line of one item centres it;
// items are centred across their line; lines are minimumLineSpacing apart. Headers and footers
// span the collection view across the lines (their reference size gives their length along the
// scroll axis; none when it is 0). Sizes, insets and spacings come from the collection view's
// delegate when it is a CollectionViewDelegateFlowLayout and answers, else from the layout.
class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    static std::shared_ptr<CollectionViewFlowLayout> create();
    CollectionViewFlowLayout();
    ~CollectionViewFlowLayout() override;

    Size itemSize() const { return itemSize_; }
    void setItemSize(Size size);
    double minimumLineSpacing() const { return minimumLineSpacing_; }
    void setMinimumLineSpacing(double spacing);
    double minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
    void setMinimumInteritemSpacing(double spacing);
    EdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(EdgeInsets insets);
    Size headerReferenceSize() const { return headerReferenceSize_; }
    void setHeaderReferenceSize(Size size);
    Size footerReferenceSize() const { return footerReferenceSize_; }
    void setFooterReferenceSize(Size size);
    CollectionViewScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(CollectionViewScrollDirection direction);
    // Recorded; items are laid out at their given sizes.
    Size estimatedItemSize() const { return estimatedItemSize_; }
    void setEstimatedItemSize(Size size) { estimatedItemSize_ = size; }

    void prepareLayout() override;
    Size collectionViewContentSize() const override;
    std::vector<std::shared_ptr<CollectionViewLayoutAttributes>> layoutAttributesForElementsInRect(const Rect& rect) const override;
    std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& indexPath) const override;
    std::shared_ptr<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryView(const std::string& kind,
                                                                                        const IndexPath& indexPath) const override;
    // Yes when the size across the scroll axis changed.
    bool shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) override;

private:
    struct Section {
        Rect frame;
        std::shared_ptr<CollectionViewLayoutAttributes> header;
        std::shared_ptr<CollectionViewLayoutAttributes> footer;
        std::vector<std::shared_ptr<CollectionViewLayoutAttributes>> items;
    };

    Size itemSize_{50, 50};
    double minimumLineSpacing_ = 10;
    double minimumInteritemSpacing_ = 10;
    EdgeInsets sectionInset_;
    Size headerReferenceSize_;
    Size footerReferenceSize_;
    CollectionViewScrollDirection scrollDirection_ = CollectionViewScrollDirection::Vertical;
    Size estimatedItemSize_;
    std::vector<Section> sections_;
    Size contentSize_;
    double preparedCrossSize_ = -1;
};

}  // namespace platform::ui
