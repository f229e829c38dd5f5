#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/CollectionViewLayout.h"
#include "src/tables/G2Grid/G2GridViewColumn.h"
#include "src/tables/G2Grid/G2GridViewSection.h"

class G2GridViewLayoutAttributes;
class G2GridViewLayoutDelegate;

// Supplementary element kinds of the grid (values are their own names).
extern const char* const G2GridViewSectionHeaderViewKind;
extern const char* const G2GridViewColumnHeaderViewKind;

// The collection-view layout of the grid: columns side by side, rows per section (items are the
// visible rows flattened row by row, item i at row i / n, column i % n), optional section
// headers, column-header rows on top whose cells may span columns, and pinning of sticky leading
// columns, sticky header rows and sticky section headers while scrolling.
//
// A full pass (first layout, reload, explicit invalidation, batch update) recomputes everything;
// a pass after a bounds change (every scroll step) only recomputes the header cells and the
// pinned frames, from each element's `initialPosition`.
class G2GridViewLayout : public platform::ui::CollectionViewLayout {
public:
    using Attributes = std::shared_ptr<G2GridViewLayoutAttributes>;
    using BaseAttributes = std::shared_ptr<platform::ui::CollectionViewLayoutAttributes>;

    static std::shared_ptr<G2GridViewLayout> create();
    G2GridViewLayout();
    ~G2GridViewLayout() override;

    std::shared_ptr<G2GridViewLayoutDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<G2GridViewLayoutDelegate> delegate) { delegate_ = std::move(delegate); }

    void prepareLayout() override;
    platform::ui::Size collectionViewContentSize() const override { return {contentWidth_, contentHeight_}; }
    std::vector<BaseAttributes> layoutAttributesForElementsInRect(const platform::ui::Rect& rect) const override;
    BaseAttributes layoutAttributesForItem(const platform::ui::IndexPath& indexPath) const override;
    BaseAttributes layoutAttributesForSupplementaryView(const std::string& kind,
                                                        const platform::ui::IndexPath& indexPath) const override;
    bool shouldInvalidateLayoutForBoundsChange(const platform::ui::Rect& newBounds) override;
    // An explicit invalidation always asks for a full pass.
    void invalidateLayout() override;

    void prepareForCollectionViewUpdates(const std::vector<platform::ui::CollectionViewUpdateItem>& updateItems) override;
    void finalizeCollectionViewUpdates() override;
    BaseAttributes initialLayoutAttributesForAppearingItem(const platform::ui::IndexPath& indexPath) override;
    BaseAttributes finalLayoutAttributesForDisappearingItem(const platform::ui::IndexPath& indexPath) override;
    BaseAttributes initialLayoutAttributesForAppearingSupplementaryElement(const std::string& kind,
                                                                           const platform::ui::IndexPath& indexPath) override;
    BaseAttributes finalLayoutAttributesForDisappearingSupplementaryElement(const std::string& kind,
                                                                            const platform::ui::IndexPath& indexPath) override;

    // The steps of a pass.
    void calculateColumnsPositions();
    void calculateHeadersPositions();
    void calculateSectionsPositions();
    void updateStickySectionHeadersPositions();
    void updateStickyCellsPositions();

    double contentWidth() const { return contentWidth_; }
    double contentHeight() const { return contentHeight_; }
    std::uint32_t numberOfColumns() const { return numberOfColumns_; }
    std::uint32_t numberOfStickyColumns() const { return numberOfStickyColumns_; }
    const std::vector<G2GridViewColumn>& columns() const { return columns_; }
    double totalHeightOfGridHeaders() const { return totalHeightOfGridHeaders_; }
    bool stickyColumnHeaders() const { return stickyColumnHeaders_; }
    bool displaySectionHeaders() const { return displaySectionHeaders_; }
    bool stickySectionHeaders() const { return stickySectionHeaders_; }
    const std::vector<std::vector<Attributes>>& headersAttributes() const { return headersAttributes_; }
    // Header element index path (item = running number, section 0) → (item = cell, section = header row).
    const std::map<platform::ui::IndexPath, platform::ui::IndexPath>& headersIndexPathsMapping() const {
        return headersIndexPathsMapping_;
    }
    // Null where a section has no header.
    const std::vector<Attributes>& sectionHeadersAttributes() const { return sectionHeadersAttributes_; }
    const std::vector<Attributes>& stickyCellsAttributes() const { return stickyCellsAttributes_; }
    const std::vector<G2GridViewSection>& indexedCellsAttributes() const { return indexedCellsAttributes_; }
    bool invalidatedBecauseOfBoundsChange() const { return invalidatedBecauseOfBoundsChange_; }

private:
    platform::ui::Point contentOffset() const;
    bool isStickyColumn(std::size_t column) const;
    static std::string rectKey(const platform::ui::Rect& rect);

    std::weak_ptr<G2GridViewLayoutDelegate> delegate_;
    double contentWidth_ = 0;
    double contentHeight_ = 0;
    std::uint32_t numberOfColumns_ = 0;
    std::uint32_t numberOfStickyColumns_ = 0;
    std::vector<G2GridViewColumn> columns_;
    double totalHeightOfGridHeaders_ = 0;
    bool stickyColumnHeaders_ = false;
    bool displaySectionHeaders_ = false;
    bool stickySectionHeaders_ = false;
    std::vector<std::vector<Attributes>> headersAttributes_;
    std::map<platform::ui::IndexPath, platform::ui::IndexPath> headersIndexPathsMapping_;
    std::vector<Attributes> sectionHeadersAttributes_;
    std::vector<Attributes> previousSectionHeadersAttributes_;
    std::vector<Attributes> stickyCellsAttributes_;
    mutable std::unordered_map<std::string, std::vector<Attributes>> sectionContentAttributesForRect_;
    mutable std::unordered_map<std::string, std::vector<Attributes>> sectionHeadersAttributesForRect_;
    std::vector<G2GridViewSection> indexedCellsAttributes_;
    std::vector<G2GridViewSection> previousIndexedCellsAttributes_;
    bool invalidatedBecauseOfBoundsChange_ = false;
    std::unique_ptr<std::map<platform::ui::IndexPath, Attributes>> indexPathsToBeInserted_;
    std::unique_ptr<std::map<platform::ui::IndexPath, Attributes>> indexPathsToBeDeleted_;
};
