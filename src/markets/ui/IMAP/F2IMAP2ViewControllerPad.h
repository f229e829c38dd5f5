#pragma once

#include <map>
#include <memory>
#include <string>

#include "src/markets/ui/IMAP/F2IMAP2ViewController.h"

class F2SegmentedControl;
namespace platform::ui {
class Image;
}

// The pad's index market map: the grid is an expandable tree from the root (a sector or group
// row expands or collapses; a member opens its quote) beside a "Securities" / "Heatmap" switch.
// Expanded rows are kept by id across replies and sorting; the sort screen opens in a popover
// from the header cell.
class F2IMAP2ViewControllerPad : public F2IMAP2ViewController {
public:
    static constexpr double kImageLeftPadding = 13;
    static constexpr double kImageRightPadding = 5;

    static std::shared_ptr<F2IMAP2ViewControllerPad> initWithSecurityModel(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                          const std::shared_ptr<F2UserContext>& userContext);
    using F2IMAP2ViewController::F2IMAP2ViewController;

    void viewDidLoad() override;
    void toggleContent() override;
    std::shared_ptr<F2GridViewCell> cellForRow(F2GridView& grid, std::size_t row, std::size_t column, std::size_t section) override;
    std::shared_ptr<F2TableGridHeaderCell> cellForHeaderColumn(F2GridView& grid, std::size_t headerColumn,
                                                               std::size_t headerRow) override;
    bool isRowExpanded(const std::string& nodeId) const;
    void reloadDataWithNode(const std::shared_ptr<F2IMAPNode>& node, bool flash) override;
    bool willHighlightCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    bool willSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    void didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    bool respondsToDidSelectCell() const override { return true; }
    void showSortOptions(GridSortOptions options, F2TableGridHeaderCell& cell, bool isNumeric) override;
    void sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController& screen, GridSortOptions options) override;
    void sortOptionsViewControllerDidCancel(F2GridSortViewController& screen) override;

    const std::shared_ptr<F2SegmentedControl>& toggleControl() const { return m_toggleHeatmapControl; }
    // The segment chosen: 0 the grid, 1 the heat map.
    void selectSegment(std::uint32_t segment);

protected:
    void addRowsForNode(const std::shared_ptr<F2IMAPNode>& node, F2TableGridSection& section) override;

private:
    std::shared_ptr<F2IMAPNode> nodeAt(const platform::ui::IndexPath& path) const;
    void dismissSortPopover();

    std::map<std::string, std::shared_ptr<F2IMAPNode>> m_expandedNodes;
    std::shared_ptr<F2SegmentedControl> m_toggleHeatmapControl;
    std::uint32_t m_selectedSegment = 0;
    std::shared_ptr<platform::ui::Image> m_expandedImage;
    std::shared_ptr<platform::ui::Image> m_expandedImageHighlighted;
    std::shared_ptr<platform::ui::Image> m_expansionImage;
    std::shared_ptr<platform::ui::Image> m_expansionImageHighlighted;
    std::shared_ptr<class F2PopoverController> m_sortPopover;
};
