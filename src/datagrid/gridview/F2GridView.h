#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "src/datagrid/gridview/F2AccessibilityProtocol.h"
#include "src/datagrid/gridview/F2GridViewCellDelegate.h"

namespace platform::ui {
class Image;
}
class F2GridDelegateProxy;
class F2GridSection;
class F2GridViewCell;
class F2GridViewDataSource;
class F2GridViewDelegate;
class F2GridViewInternalStateDelegate;

using F2GridSectionLayout = int;
inline constexpr F2GridSectionLayout F2GridSectionLayoutVertical = 0;
inline constexpr F2GridSectionLayout F2GridSectionLayoutHorizontal = 1;

using F2GridSelectionType = int;
inline constexpr F2GridSelectionType F2GridSelectionTypeCell = 0;
inline constexpr F2GridSelectionType F2GridSelectionTypeRow = 1;
// Any value other than cell and row selects without highlighting.
inline constexpr F2GridSelectionType F2GridSelectionTypeNone = 2;

// The scrolling data grid: sections of rows by columns fed by a data source, with the first
// column pinned to the left edge, an optional grid header pinned to the top, sticky section
// headers, a cache of cells for reuse, highlights and selections reported to a delegate, and
// drags held to one axis. The layout pass rebuilds when a reload is due or the data source's
// counts changed, and otherwise only lays out what scrolled into view.
//
// Layers are ordered by z position: cells 0, pinned first-column cells 10, pinned section header
// 20, row separators 22, header masking view 30, grid header 31.
//
// The grid keeps no record of selected paths: a selected cell scrolled away and back, or replaced
// by a reload, comes back unhighlighted; owners re-select. Main thread only.
class F2GridView : public platform::ui::ScrollView, public F2GridViewCellDelegate {
public:
    static constexpr std::size_t kReuseCacheLimit = 100;
    static constexpr std::size_t kReuseCacheKeep = 75;
    static constexpr double kRowSeparatorZ = 22;
    static constexpr double kPinnedColumnZ = 10;
    static constexpr double kStickySectionHeaderZ = 20;
    static constexpr double kHeaderMaskZ = 30;
    static constexpr double kGridHeaderZ = 31;
    static constexpr double kRowResizeDuration = 0.3;

    static std::shared_ptr<F2GridView> create(const platform::ui::Rect& frame);
    explicit F2GridView(const platform::ui::Rect& frame);
    ~F2GridView() override;

    std::shared_ptr<F2GridViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<F2GridViewDataSource> dataSource);
    std::shared_ptr<F2GridViewDelegate> delegate() const { return delegate_.lock(); }
    // Also the receiver of every scroll view message, through the direction-lock proxy.
    void setDelegate(std::weak_ptr<F2GridViewDelegate> delegate);
    const std::shared_ptr<F2GridDelegateProxy>& delegateProxy() const { return proxy_; }

    // A view, usually also an F2GridViewInternalStateDelegate; replaces the old one and rebuilds.
    const std::shared_ptr<platform::ui::View>& gridHeaderView() const { return gridHeaderView_; }
    void setGridHeaderView(std::shared_ptr<platform::ui::View> header);
    const std::shared_ptr<platform::ui::View>& headerMaskingView() const { return headerMask_; }

    bool stickyColumn() const { return stickyColumn_; }
    void setStickyColumn(bool sticky) { stickyColumn_ = sticky; }
    bool stickyHeader() const { return stickyHeader_; }
    void setStickyHeader(bool sticky) { stickyHeader_ = sticky; }
    bool stickySectionHeader() const { return stickySectionHeader_; }
    void setStickySectionHeader(bool sticky) { stickySectionHeader_ = sticky; }
    F2GridSelectionType selectionType() const { return selectionType_; }
    void setSelectionType(F2GridSelectionType type) { selectionType_ = type; }
    // Drawn under every row but the last of each section; null shows none.
    const std::shared_ptr<platform::ui::Image>& rowSeparator() const { return rowSeparator_; }
    void setRowSeparator(std::shared_ptr<platform::ui::Image> image) { rowSeparator_ = std::move(image); }
    F2GridSectionLayout sectionLayout() const { return sectionLayout_; }
    void setSectionLayout(F2GridSectionLayout layout) { sectionLayout_ = layout; }
    // Vertical layout with both the column and the header sticky; the setter is ignored in the
    // horizontal layout.
    bool staticFirstColumnAndRow() const;
    void setStaticFirstColumnAndRow(bool value);
    bool hardDirectionLock() const;
    void setHardDirectionLock(bool lock);
    std::size_t rowCount() const;
    std::size_t columnCount() const;

    // Also colours the header masking view.
    void setBackgroundColor(std::optional<platform::ui::Color> color) override;

    // Rebuilds now, without implicit animations.
    void reloadData();
    // Refreshes the cells on screen at the paths in place (the data source's updateCell).
    void reloadDataForCells(const std::vector<platform::ui::IndexPath>& paths);
    void layoutSubviews() override;
    // Asks the data source for the rows' new heights and moves the rows and cells below them.
    // Paths outside the sections or rows are skipped.
    void resizeRowsAtIndices(const std::vector<platform::ui::IndexPath>& paths, bool animated);
    // 0 for indexes that do not exist.
    double widthForColumn(std::size_t column) const;
    double heightForRow(std::size_t row, double section) const;

    // The oldest cached cell with the identifier, prepared for reuse; null when there is none.
    std::shared_ptr<F2GridViewCell> dequeCellWithIdentifier(const std::string& identifier);
    void queueGridCellForReuse(const std::shared_ptr<F2GridViewCell>& cell);
    // More than 100 cached cells: the newest 75 remain. During a layout pass the cache is pruned
    // once at its end, after the cells coming into view took what they could reuse.
    void pruneGridCellCache();
    void enqueueVisibleCellsForReuse();
    // Oldest first.
    const std::vector<std::shared_ptr<F2GridViewCell>>& reuseCache() const { return reuseCache_; }

    std::shared_ptr<F2GridViewCell> visibleCellAtIndexPath(const platform::ui::IndexPath& path) const;
    // Sorted.
    std::vector<platform::ui::IndexPath> indexPathsForVisibleCells() const;
    std::vector<std::shared_ptr<F2GridSection>> visibleSections() const;
    const std::vector<std::shared_ptr<F2GridSection>>& sections() const { return sections_; }
    platform::ui::Rect gridHeaderFrame() const;
    // The bounds less the part under the grid header.
    platform::ui::Rect visibleCellBounds() const;

    // Highlights (or not) the cell on screen at the path; nothing when it is not on screen.
    void setSelected(bool selected, const platform::ui::IndexPath& path, bool animated);
    // Asks the delegate, then highlights the cell or its row as the selection type says.
    void setCell(F2GridViewCell* cell, bool hightlighted, bool animated);
    // The grid index path of a laid-out cell.
    static platform::ui::IndexPath indexPathForCell(const F2GridViewCell& cell);

    using platform::ui::ScrollView::touchesBegan;
    using platform::ui::ScrollView::touchesCancelled;
    using platform::ui::ScrollView::touchesEnded;
    using platform::ui::ScrollView::touchesMoved;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event,
                      F2GridViewCell& cell) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event* event,
                      F2GridViewCell& cell) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event,
                      F2GridViewCell& cell) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event* event,
                          F2GridViewCell& cell) override;

    // Assistive reading: the grid header (first, when set), then the sections. The grid groups
    // its children under the identifier "DataGrid" unless another is set.
    std::size_t accessibilityElementCount() const;
    F2AccessibilityItem accessibilityElementAtIndex(std::size_t index);
    std::optional<std::size_t> indexOfAccessibilityElement(const F2AccessibilityItem& element) const;
    // What the platform's reader walks: that tree laid out flat in reading order, each section and
    // row a grouping element named by its identifier and followed by what it holds.
    std::vector<platform::ui::AccessibilityElement> accessibilityElements() const override;

    // The rebuilds done so far (reloads and content changes).
    std::size_t rebuildCount() const { return rebuildCount_; }

protected:
    // Second half of creation (the proxy, the masking view, the defaults); `create` calls it, and
    // so must the maker of a subclass, right after make_shared.
    void setUp();

private:
    void reloadDataIfNeeded();
    bool haveContentChanged();
    void placeSectionHeaders(const std::vector<std::shared_ptr<F2GridSection>>& visible);
    F2GridViewInternalStateDelegate* headerStateDelegate() const;
    std::size_t sectionCountFromDataSource();

    std::weak_ptr<F2GridViewDataSource> dataSource_;
    std::weak_ptr<F2GridViewDelegate> delegate_;
    std::shared_ptr<F2GridDelegateProxy> proxy_;
    std::shared_ptr<platform::ui::View> gridHeaderView_;
    std::shared_ptr<platform::ui::View> headerMask_;
    std::shared_ptr<platform::ui::Image> rowSeparator_;
    std::vector<std::shared_ptr<F2GridSection>> sections_;
    std::vector<std::shared_ptr<F2GridViewCell>> reuseCache_;
    // Set during a layout pass: the cells leaving the screen wait in the cache for the ones
    // coming in, and the cache is pruned once at the end of the pass.
    bool deferCachePrune_ = false;
    bool needsReload_ = true;
    bool stickyColumn_ = true;
    bool stickyHeader_ = true;
    bool stickySectionHeader_ = true;
    F2GridSelectionType selectionType_ = F2GridSelectionTypeCell;
    F2GridSectionLayout sectionLayout_ = F2GridSectionLayoutVertical;
    std::size_t rebuildCount_ = 0;
    bool setUpDone_ = false;
};
