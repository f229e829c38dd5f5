#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewLayout.h"
#include "src/news/ui/UI/F2GridLayoutModelSection.h"

class F2CollectionViewGridLayoutDelegate;

// The layout of the headline grids: the items of a section stand top to bottom in columns as tall
// as the collection view (a new column starts to the right when the next item would pass the
// bottom), sections stand side by side, and a section's header spans its columns. Only the width
// scrolls. Sizes and header heights come from the collection view's delegate
// (F2CollectionViewGridLayoutDelegate). Each pass builds the model once; rectangle queries skip
// whole sections and columns that miss the rectangle. Main thread.
class F2CollectionViewGridLayout : public platform::ui::CollectionViewLayout {
public:
    static std::shared_ptr<F2CollectionViewGridLayout> create();
    F2CollectionViewGridLayout();

    std::shared_ptr<F2CollectionViewGridLayoutDelegate> delegate() const;
    double headerHeightForSectionAtIndex(std::size_t section);

    void prepareLayout() override;
    platform::ui::Size collectionViewContentSize() const override;
    std::vector<std::shared_ptr<platform::ui::CollectionViewLayoutAttributes>> layoutAttributesForElementsInRect(
        const platform::ui::Rect& rect) const override;
    std::shared_ptr<platform::ui::CollectionViewLayoutAttributes> layoutAttributesForItem(
        const platform::ui::IndexPath& indexPath) const override;
    std::shared_ptr<platform::ui::CollectionViewLayoutAttributes> layoutAttributesForSupplementaryView(
        const std::string& kind, const platform::ui::IndexPath& indexPath) const override;
    // Only a change of width lays the grid out again.
    bool shouldInvalidateLayoutForBoundsChange(const platform::ui::Rect& newBounds) override;
    // Whether the item is the bottom item of its column.
    bool itemAtIndexPathIsInLastRow(const platform::ui::IndexPath& indexPath) const;

    const platform::ui::EdgeInsets& contentInset() const { return contentInset_; }
    void setContentInset(platform::ui::EdgeInsets inset) { contentInset_ = inset; }
    double sectionSpacing() const { return sectionSpacing_; }
    void setSectionSpacing(double spacing) { sectionSpacing_ = spacing; }
    double columnSpacing() const { return columnSpacing_; }
    void setColumnSpacing(double spacing) { columnSpacing_ = spacing; }
    double rowSpacing() const { return rowSpacing_; }
    void setRowSpacing(double spacing) { rowSpacing_ = spacing; }
    const std::vector<F2GridLayoutModelSection>& gridModel() const { return gridModel_; }
    void setGridModel(std::vector<F2GridLayoutModelSection> model) { gridModel_ = std::move(model); }

protected:
    void setup();
    double boundsHeight() const;

private:
    platform::ui::EdgeInsets contentInset_;
    double sectionSpacing_ = 5;
    double columnSpacing_ = 5;
    double rowSpacing_ = 0;
    std::vector<F2GridLayoutModelSection> gridModel_;
};
