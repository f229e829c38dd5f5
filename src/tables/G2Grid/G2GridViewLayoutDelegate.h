/*
 * Declares the questions through which the grid layout learns the grid's shape: column widths, row
 * heights, header rows with their cells, and what sticks while scrolling. An implementer has to
 * answer them all except the section header size, which has a default. The layout keeps only a
 * weak pointer to its delegate, so the implementer must be owned elsewhere.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace platform::ui {
class CollectionView;
}
class G2GridViewLayout;

// What the grid layout asks of the grid (the grid view implements it). Rows are given as a
// one-index path holding the row's place among the section's visible rows.
class G2GridViewLayoutDelegate {
public:
    virtual ~G2GridViewLayoutDelegate() = default;

    virtual double widthForColumn(platform::ui::CollectionView& collectionView, G2GridViewLayout& layout,
                                  std::uint32_t column) = 0;
    // The section is an argument of its own because `row` carries no section index.
    virtual double heightForRow(platform::ui::CollectionView& collectionView, G2GridViewLayout& layout,
                                const platform::ui::IndexPath& row, std::uint32_t section) = 0;
    virtual std::uint32_t numberOfColumnsForLayout(platform::ui::CollectionView& collectionView) = 0;
    virtual std::uint32_t numberOfGridHeaderRowsForLayout(platform::ui::CollectionView& collectionView) = 0;
    virtual std::uint32_t numberOfColumnsInHeaderRow(platform::ui::CollectionView& collectionView, G2GridViewLayout& layout,
                                                     std::uint32_t headerRow) = 0;
    virtual double heightOfGridHeaderRow(platform::ui::CollectionView& collectionView, G2GridViewLayout& layout,
                                         std::uint32_t headerRow) = 0;
    // `cellIndex` counts header cells, not columns: with spans of 2, 1 and 3, cell 2 starts at
    // column 3.
    virtual std::uint32_t spansNumberOfColumnsForCellIndex(platform::ui::CollectionView& collectionView,
                                                           G2GridViewLayout& layout, std::uint32_t cellIndex,
                                                           std::uint32_t headerRow) = 0;
    virtual bool displaySectionHeaders() = 0;
    virtual std::uint32_t numberOfStickyColumnsForLayout(platform::ui::CollectionView& collectionView) = 0;
    virtual bool sectionHeadersStickyForLayout(platform::ui::CollectionView& collectionView) = 0;
    virtual bool columnHeadersStickyForLayout(platform::ui::CollectionView& collectionView) = 0;
    // Optional: nothing means "not implemented" (no section headers are laid out).
    virtual std::optional<platform::ui::Size> sizeForSectionHeaderInSection(platform::ui::CollectionView& collectionView,
                                                                            G2GridViewLayout& layout, std::uint32_t section) {
        (void)collectionView;
        (void)layout;
        (void)section;
        // An empty optional, unlike a zero size, lets the caller tell a missing answer from a real
        // one.
        return std::nullopt;
    }
};
