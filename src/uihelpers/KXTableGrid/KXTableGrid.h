#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

class KXTableGridCell;
class KXTableGridProtocol;
class KXTableGridRow;
class KXTableGridScrollView;

// The older scrolling grid: a band of heading rows at the top that never scrolls vertically, a
// band of fixed leading columns that never scrolls sideways, and the other cells scrolling both
// ways, the heading band following the body's horizontal scroll. Only the rows that intersect
// the visible body have views; rows that scroll away go to a pool the data source takes from.
// A flashing reload lets changed cells flash for `flashSeconds`. Made with `create`.
// Main thread only.
class KXTableGrid : public platform::ui::View, public platform::ui::ScrollViewDelegate {
public:
    static std::shared_ptr<KXTableGrid> create(const platform::ui::Rect& frame);
    explicit KXTableGrid(const platform::ui::Rect& frame);
    ~KXTableGrid() override;

    std::shared_ptr<KXTableGridProtocol> delegate() const { return m_delegate.lock(); }
    // Stores the delegate (not retained); a delegate schedules the first full reload for the next
    // turn of the main run loop.
    void setDelegate(std::weak_ptr<KXTableGridProtocol> delegate);
    void refreshDelegate();

    double cellHeight() const { return m_cellHeight; }
    void setCellHeight(double height) { m_cellHeight = height; }
    double headingCellHeight() const { return m_headingCellHeight; }
    void setHeadingCellHeight(double height) { m_headingCellHeight = height; }
    double flashSeconds() const { return m_flashSeconds; }
    void setFlashSeconds(double seconds) { m_flashSeconds = seconds; }
    double cellSpacing() const { return m_cellSpacing; }
    void setCellSpacing(double spacing) { m_cellSpacing = spacing; }
    double cellPadding() const { return m_cellPadding; }
    void setCellPadding(double padding) { m_cellPadding = padding; }
    double leftGutter() const { return m_leftGutter; }
    void setLeftGutter(double gutter) { m_leftGutter = gutter; }
    bool suppressHorizontalScrolling() const { return m_suppressHorizontalScrolling; }
    void setSuppressHorizontalScrolling(bool suppress) { m_suppressHorizontalScrolling = suppress; }

    void reloadView(bool flash);
    void reloadData(bool flash);
    void processVisibleRows();
    std::shared_ptr<KXTableGridRow> dequeueReusableRow();
    std::shared_ptr<KXTableGridRow> createNewRow();
    std::shared_ptr<KXTableGridCell> cellAtIndex(int column, int row) const;
    void cellSelectedAtRow(int row, int column, bool isHeading);
    void deselectSelectedRow(bool animated);
    void removeHighlights();
    bool shouldFlash() const { return m_flashing; }
    void removeFlash();
    void scrollToTop(bool animated);

    // x of the horizontal body offset, y of the vertical one.
    platform::ui::Point contentOffset() const;
    void setContentOffset(platform::ui::Point offset);
    void setContentOffset(platform::ui::Point offset, bool animated);
    void setFrame(const platform::ui::Rect& frame) override;

    int selectedRow() const { return m_selectedRow; }
    // The three scroll views: the vertical body, the horizontal body inside it, the heading band.
    const std::shared_ptr<KXTableGridScrollView>& mainScroll() const { return m_mainScroll; }
    const std::shared_ptr<KXTableGridScrollView>& innerScroll() const { return m_innerScroll; }
    const std::shared_ptr<KXTableGridScrollView>& topScroll() const { return m_topScroll; }
    const std::map<int, std::shared_ptr<KXTableGridRow>>& visibleRows() const { return m_visibleRows; }
    std::size_t reusableRowCount() const { return m_reusableRows.size(); }

    void didScroll(platform::ui::ScrollView& scrollView) override;
    void willBeginDecelerating(platform::ui::ScrollView& scrollView) override;
    void didEndDecelerating(platform::ui::ScrollView& scrollView) override;
    bool shouldScrollToTop(platform::ui::ScrollView& scrollView) override;

private:
    void setUp();
    void placeRowCells(KXTableGridRow& row, double y, double height, platform::ui::View& fixedParent,
                       platform::ui::View& scrollParent);
    const void* flashTarget() const { return &m_flashing; }

    std::shared_ptr<KXTableGridScrollView> m_innerScroll;
    std::shared_ptr<KXTableGridScrollView> m_mainScroll;
    std::shared_ptr<KXTableGridScrollView> m_topScroll;
    std::vector<double> m_columnWidths;
    int m_rowCount = 0;
    int m_columnCount = 0;
    int m_headingRowCount = 0;
    int m_fixedColumnCount = 0;
    double m_cellHeight = 30.0;
    double m_headingCellHeight = 30.0;
    std::weak_ptr<KXTableGridProtocol> m_delegate;
    std::vector<std::shared_ptr<KXTableGridRow>> m_reusableRows;
    std::map<int, std::shared_ptr<KXTableGridRow>> m_visibleRows;
    int m_selectedRow = -1;
    double m_flashSeconds = 2.0;
    bool m_flashing = false;
    bool m_suppressHorizontalScrolling = false;
    double m_cellSpacing = 1.0;
    double m_cellPadding = 3.0;
    double m_leftGutter = 0;
};
