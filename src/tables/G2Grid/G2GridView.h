/*
 * Declares the hub between a collection view and the objects that describe a grid. Calls arrive
 * through four base interfaces: the collection view asks for items and reports touches, the layout
 * asks for sizes and counts, and cells report accessory taps. The collection view speaks in item
 * paths, the owner's data source and delegate in row paths and grid index paths, so the record of
 * item paths is the state that both directions depend on. Its order must agree with the layout,
 * which takes item i as visible row i / N and column i % N.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/View.h"
#include "src/tables/G2Grid/G2GridViewCellDelegate.h"
#include "src/tables/G2Grid/G2GridViewIndexPath.h"
#include "src/tables/G2Grid/G2GridViewLayoutDelegate.h"

class G2GridViewCell;
class G2GridViewDataSource;
class G2GridViewDelegate;
class G2GridViewLayout;

// The view of the collection grid: sections holding a tree of rows (rows may have sub-rows to any
// depth) by a fixed number of columns N, over a collection view with the grid layout. Each
// section is a flat list of items for the collection view: every visible row gives N items,
// column 0 first, in depth-first order; the item record maps items to grid index paths and
// changes in place when a row expands or collapses. Selection and highlight act on whole rows.
class G2GridView : public platform::ui::View,
                   public platform::ui::CollectionViewDataSource,
                   public platform::ui::CollectionViewDelegate,
                   public G2GridViewLayoutDelegate,
                   public G2GridViewCellDelegate {
public:
    using IndexPath = platform::ui::IndexPath;
    using CellFactory = platform::ui::CollectionView::CellFactory;
    using SupplementaryFactory = platform::ui::CollectionView::SupplementaryFactory;

    // The text starts with F2Grid although the class is named G2Grid. Use the constant when
    // registering or dequeuing, as an identifier retyped with one letter changed is a different
    // identifier.
    static constexpr const char* kSectionHeaderContainerIdentifier = "F2GridCollectionSectionHeaderViewIdentifier";
    static constexpr const char* kColumnHeaderContainerIdentifier = "F2GridCollectionColumnHeaderViewIdentifier";

    // Cells hold their delegate through a weak pointer, which needs a shared owner to come from,
    // so a grid view that serves as cell delegate has to be held by a shared pointer.
    static std::shared_ptr<G2GridView> create(const platform::ui::Rect& frame);
    explicit G2GridView(const platform::ui::Rect& frame);
    ~G2GridView() override;

    const std::shared_ptr<G2GridViewDelegate>& delegate() const { return delegate_; }
    // Ownership is shared: a delegate that itself holds the grid view by a shared pointer keeps
    // both alive until one side lets go.
    void setDelegate(std::shared_ptr<G2GridViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<G2GridViewDataSource>& dataSource() const { return dataSource_; }
    // Only swaps the pointer. The column count and the item record keep describing the former
    // source until they are built again.
    void setDataSource(std::shared_ptr<G2GridViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
    const std::shared_ptr<platform::ui::CollectionView>& collectionView() const { return collectionView_; }
    const std::shared_ptr<G2GridViewLayout>& collectionViewLayout() const { return collectionViewLayout_; }
    std::uint32_t numberOfColumns() const { return numberOfColumns_; }
    // The outer index is the section, the inner one the item. With N = 3, item 7 of a section is
    // column 1 of its third visible row. The reference is to the live record, so iterators into it
    // do not outlive an expand, a collapse or a reload.
    const std::vector<std::vector<G2GridViewIndexPath>>& cellsIndexPathsMapping() const { return cellsIndexPathsMapping_; }
    // (item = header cell, section = header row), in the order the layout enumerates them.
    const std::vector<IndexPath>& headersIndexPathsMapping() const { return headersIndexPathsMapping_; }

    void reloadData();
    void updateLayout();
    // The row path {2} is the third top-level row and {2, 0} its first sub-row. Sub-rows go
    // directly behind their parent: with N = 3, expanding {1} into two sub-rows puts six items at
    // positions 6 to 11, and row {2} moves from 6..8 to 12..14.
    void expandRow(const IndexPath& row, std::uint32_t section);
    // In depth-first order the visible descendants of a row, however deep, follow it in one
    // unbroken run, which ends at the next row whose path does not descend from it.
    void collapseRow(const IndexPath& row, std::uint32_t section);
    void selectRow(const IndexPath& row, std::uint32_t section);
    void deselectRow(const IndexPath& row, std::uint32_t section);

    double xOffset() const;
    double yOffset() const;
    platform::ui::Size contentSize() const;
    std::size_t numberOfSections() const;
    std::size_t numberOfItemsInSection(std::size_t section) const;
    std::vector<std::shared_ptr<platform::ui::CollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    std::vector<IndexPath> indexPathsForSelectedItems() const;
    std::optional<IndexPath> indexPathForItemAtPoint(platform::ui::Point point) const;
    void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);
    void insertSections(const std::vector<std::size_t>& sections);
    void deleteSections(const std::vector<std::size_t>& sections);
    void reloadSections(const std::vector<std::size_t>& sections);
    void moveSection(std::size_t from, std::size_t to);
    // These four take item paths, not row paths. The layout derives row and column from the item's
    // position alone, so a change by a number of items that is not a multiple of N shifts the
    // later items of the section into other columns.
    void insertItemsAtIndexPaths(const std::vector<IndexPath>& paths);
    void deleteItemsAtIndexPaths(const std::vector<IndexPath>& paths);
    void reloadItemsAtIndexPaths(const std::vector<IndexPath>& paths);
    void moveItemAtIndexPath(const IndexPath& from, const IndexPath& to);
    // The default completion is an empty function, which throws when called, so it has to be
    // tested before use.
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});

    std::shared_ptr<platform::ui::CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(const G2GridViewIndexPath& p);
    std::shared_ptr<G2GridViewCell> cellForItemAtIndexPath(const G2GridViewIndexPath& p);
    std::shared_ptr<platform::ui::CollectionViewCell> dequeueReusableCellWithReuseIdentifier(const std::string& identifier,
                                                                                             const G2GridViewIndexPath& p);
    std::shared_ptr<platform::ui::CollectionReusableView> dequeueReusableSupplementaryViewOfKind(
        const std::string& kind, const std::string& identifier, const G2GridViewIndexPath& p);
    // The cell index counts header cells within one header row, not grid columns: behind a first
    // cell that spans two columns, cell 1 stands over column 2.
    std::shared_ptr<platform::ui::CollectionReusableView> dequeueReusableColumnHeaderCellWithReuseIdentifier(
        const std::string& identifier, std::uint32_t cellIndex, std::uint32_t headerRow);
    std::shared_ptr<platform::ui::CollectionReusableView> dequeueReusableSectionHeaderWithReuseIdentifier(
        const std::string& identifier, std::uint32_t section);
    void registerClass(CellFactory factory, const std::string& identifier);
    void registerClassForColumnHeaderCell(SupplementaryFactory factory, const std::string& identifier);
    void registerClassForSectionHeader(SupplementaryFactory factory, const std::string& identifier);
    void registerClassForSupplementaryViewOfKind(SupplementaryFactory factory, const std::string& kind,
                                                 const std::string& identifier);

    double heightForRow(const IndexPath& row, std::uint32_t section);
    double widthForColumn(std::uint32_t column);
    // The layout asks this for each section of a full pass before it asks for that section's
    // header size. On false, no size is asked and no space is set aside.
    bool displaySectionHeaders() override;
    IndexPath rowForIndexPath(const IndexPath& itemIndexPath) const;

    // Conversions between item index paths and grid index paths.
    std::optional<G2GridViewIndexPath> gridViewIndexPathWith(const IndexPath& itemIndexPath) const;
    // Not found: the item is the platform's not-found value.
    IndexPath collectionViewIndexPathWith(const G2GridViewIndexPath& p) const;
    static std::optional<std::size_t> searchGridViewIndexPath(const G2GridViewIndexPath& p,
                                                              const std::vector<G2GridViewIndexPath>& array);
    IndexPath headerIndexPathForCellIndex(std::uint32_t cellIndex, std::uint32_t headerRow) const;

    // Collection view data source.
    std::size_t numberOfSections(platform::ui::CollectionView& collectionView) override;
    // Should be a multiple of N, since the layout cuts the items into rows of N; a remainder would
    // make a short last row.
    std::size_t numberOfItems(platform::ui::CollectionView& collectionView, std::size_t section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView& collectionView,
                                                                  const IndexPath& indexPath) override;
    // The layout uses two kinds with different paths: a section header has the path {section, 0},
    // while column headers all lie in section 0 and are numbered through across the header rows.
    std::shared_ptr<platform::ui::CollectionReusableView> viewForSupplementaryElement(platform::ui::CollectionView& collectionView,
                                                                                      const std::string& kind,
                                                                                      const IndexPath& indexPath) override;
    // Collection view delegate.
    bool shouldHighlight(platform::ui::CollectionView& collectionView, const IndexPath& indexPath) override;
    void didHighlight(platform::ui::CollectionView& collectionView, const IndexPath& indexPath) override;
    void didUnhighlight(platform::ui::CollectionView& collectionView, const IndexPath& indexPath) override;
    bool shouldSelect(platform::ui::CollectionView& collectionView, const IndexPath& indexPath) override;
    void didSelect(platform::ui::CollectionView& collectionView, const IndexPath& indexPath) override;
    bool shouldDeselect(platform::ui::CollectionView& collectionView, const IndexPath& indexPath) override;
    void didDeselect(platform::ui::CollectionView& collectionView, const IndexPath& indexPath) override;
    bool shouldShowMenu(platform::ui::CollectionView& collectionView, const IndexPath& indexPath) override;
    bool canPerformAction(platform::ui::CollectionView& collectionView, const std::string& action,
                          const IndexPath& indexPath) override;
    void performAction(platform::ui::CollectionView& collectionView, const std::string& action,
                       const IndexPath& indexPath) override;
    // Layout delegate.
    double widthForColumn(platform::ui::CollectionView&, G2GridViewLayout&, std::uint32_t column) override;
    // Called by the layout, `row` holds one index: the position among the section's visible rows,
    // not the place in the tree. With {0} expanded into two sub-rows, the top-level row {1}
    // arrives as {3}.
    double heightForRow(platform::ui::CollectionView&, G2GridViewLayout&, const IndexPath& row, std::uint32_t section) override;
    std::uint32_t numberOfColumnsForLayout(platform::ui::CollectionView&) override;
    // The layout asks this and the three header questions below on every pass, scrolling included,
    // because it rebuilds the header frames for each new offset. The answers should therefore be
    // cheap.
    std::uint32_t numberOfGridHeaderRowsForLayout(platform::ui::CollectionView&) override;
    std::uint32_t numberOfColumnsInHeaderRow(platform::ui::CollectionView&, G2GridViewLayout&, std::uint32_t headerRow) override;
    double heightOfGridHeaderRow(platform::ui::CollectionView&, G2GridViewLayout&, std::uint32_t headerRow) override;
    std::uint32_t spansNumberOfColumnsForCellIndex(platform::ui::CollectionView&, G2GridViewLayout&, std::uint32_t cellIndex,
                                                   std::uint32_t headerRow) override;
    // Columns with an index below this count are pinned, so pinned columns are the leading ones.
    std::uint32_t numberOfStickyColumnsForLayout(platform::ui::CollectionView&) override;
    bool sectionHeadersStickyForLayout(platform::ui::CollectionView&) override;
    bool columnHeadersStickyForLayout(platform::ui::CollectionView&) override;
    std::optional<platform::ui::Size> sizeForSectionHeaderInSection(platform::ui::CollectionView&, G2GridViewLayout&,
                                                                    std::uint32_t section) override;
    // Cell delegate.
    void accessoryViewTappedForCell(G2GridViewCell& cell) override;

private:
    void setUp();
    // Used as a divisor, the raw count would be undefined behaviour while it is still 0; with 1,
    // each item counts as a row of its own.
    std::uint32_t columnCount() const { return numberOfColumns_ == 0 ? 1 : numberOfColumns_; }
    // The pointer refers to a vector inside the outer record, so do not keep it across a change to
    // the number of sections.
    std::vector<G2GridViewIndexPath>* sectionRecord(std::uint32_t section);
    // Positions (in the section's record) of the items of the row, or none when it is not shown.
    std::optional<std::size_t> rowPosition(const IndexPath& row, std::uint32_t section) const;
    // The collection view reports single items while highlight and selection cover rows: with N =
    // 3, item 4 shares its row with items 3 and 5.
    void forOtherItemsOfRow(const IndexPath& indexPath, const std::function<void(const IndexPath&)>& act) const;

    std::shared_ptr<G2GridViewDelegate> delegate_;
    std::shared_ptr<G2GridViewDataSource> dataSource_;
    std::shared_ptr<platform::ui::CollectionView> collectionView_;
    std::shared_ptr<G2GridViewLayout> collectionViewLayout_;
    // Stays 0 until a count has been taken over; arithmetic on items goes through `columnCount`
    // instead.
    std::uint32_t numberOfColumns_ = 0;
    std::vector<std::vector<G2GridViewIndexPath>> cellsIndexPathsMapping_;
    // Entry g belongs to the header that the layout files under {0, g}. With two cells in header
    // row 0, entry 3 is cell 1 of header row 1.
    std::vector<IndexPath> headersIndexPathsMapping_;
    std::map<IndexPath, std::size_t> headerPositions_;
};
