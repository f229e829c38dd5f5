#pragma once

#include <memory>
#include <optional>

#include "src/news/ui/UI/F2CollectionViewGridLayout.h"

// The grid widget's layout: a finished swipe comes to rest with a column start at the left edge
// (the next one to the right of the current offset, or the previous one to its left), and after a
// change of cell widths the column the last swipe rested on is scrolled back into view.
class F2CollectionViewPagingGridLayout : public F2CollectionViewGridLayout {
public:
    static std::shared_ptr<F2CollectionViewPagingGridLayout> create();

    platform::ui::Point targetContentOffset(platform::ui::Point proposed, platform::ui::Point velocity) override;
    using F2CollectionViewGridLayout::targetContentOffset;
    void restoreContentOffsetAfterCellWidthChange();
    void finalizeAnimatedBoundsChange() override;

    const std::optional<platform::ui::IndexPath>& indexPathOfFirstRowOfFocusedPage() const { return focused_; }
    void setIndexPathOfFirstRowOfFocusedPage(std::optional<platform::ui::IndexPath> indexPath) { focused_ = std::move(indexPath); }

private:
    std::optional<platform::ui::IndexPath> focused_;
};
