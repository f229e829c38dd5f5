#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "src/portfolios/ui/ViewControllers/F2PRTViewController.h"
#include "src/shell/popover/F2PopoverControllerDelegate.h"

class F2PRTRowWrapper;
class F2SegmentedControl;

namespace platform::ui {
class Image;
class Label;
}

// The pad's portfolio: one expandable tree in the grid ("ALL SECURITIES" unfolding into every
// position, then under the first aggregation's header the total and the groups, each unfolding
// down to the positions), a title with the benchmark and the exceptions, the options, benchmarks,
// events and news items, a "Table"/"Heatmap" switch, and popovers for benchmarks, options and
// sorting. Expanded rows survive refreshes of the same parameters.
class F2PRTViewControllerPad : public F2PRTViewController, public F2PopoverControllerDelegate {
public:
    static constexpr const char* kTableTitle = "Table";
    static constexpr const char* kHeatmapTitle = "Heatmap";
    static constexpr double kGridInset = 10;
    static constexpr double kIndicatorPadding = 13;
    static constexpr double kIndicatorImagePadding = 5;

    static std::shared_ptr<F2PRTViewControllerPad> create(const std::shared_ptr<F2UserContext>& userContext, const std::string& title,
                                                          const std::string& viewKey);
    F2PRTViewControllerPad(const std::shared_ptr<F2UserContext>& userContext, const std::string& title, const std::string& viewKey);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void onBenchmarksChanged() override;
    void reloadGridWithFlash(bool flash) override;
    void showPreferences(const std::shared_ptr<platform::ui::View>& sender) override;
    void showBenchmark(const std::shared_ptr<platform::ui::View>& sender) override;
    void showSortOptions(GridSortOptions options, F2TableGridHeaderCell& cell, bool isNumeric) override;
    void sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController& screen, GridSortOptions options) override;
    void prtViewStateModelRefreshSucceeded(F2PrtViewStateModel& model, bool current, bool parametersChanged, double timestamp) override;
    std::shared_ptr<F2MarketDataGridCell> createOrCellFromGrid(F2GridView& grid, std::size_t row, std::size_t column,
                                                               std::size_t section) override;
    bool willHighlightCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    bool willSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    void didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    bool respondsToDidSelectCell() const override { return true; }
    double heightForSectionHeader(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<platform::ui::View> headerViewForSection(F2GridView& grid, std::size_t section) override;
    std::shared_ptr<F2TableGridHeaderCell> cellForHeaderColumn(F2GridView& grid, std::size_t headerColumn, std::size_t headerRow) override;
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;

    // "Table" / "Heatmap": switches only when the segment and the visible view disagree.
    void toggleFromSwitch();
    void updateTitle();
    void updateBenchmarksItemState();
    void willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    void layoutForOrientation();
    void layoutForOrientation(platform::ui::InterfaceOrientation orientation);
    // Shows the heat map when the grid is the visible view.
    void showHeatmap(const std::shared_ptr<platform::ui::View>& sender);
    bool isRowExpanded(std::int32_t rowId) const { return m_expandedRowIds.count(rowId) > 0; }
    void toggleIsExpandedRowID(std::int32_t rowId);
    const std::shared_ptr<platform::ui::Label>& aggregationHeaderLabel() const { return m_aggregationHeaderLabel; }
    const std::shared_ptr<F2ActionItem>& benchmarksItem() const { return m_benchmarksItem; }
    const std::shared_ptr<F2SegmentedControl>& toggleControl() const { return m_toggleHeatmapControl; }

private:
    void addChildRowsFrom(const std::shared_ptr<F2PRTRowWrapper>& node, F2TableGridPRTSection& section);
    void buildItems();

    std::shared_ptr<F2ActionItem> m_prefItem, m_newsItem, m_newItemWithoutTitle, m_EVTSItem, m_EVTSItemWithoutTitle, m_benchmarksItem;
    std::shared_ptr<F2SegmentedControl> m_toggleHeatmapControl;
    std::set<std::int32_t> m_expandedRowIds;
    std::shared_ptr<platform::ui::View> m_aggregationHeader;
    std::shared_ptr<platform::ui::Label> m_aggregationHeaderLabel;
    std::shared_ptr<platform::ui::Image> m_expandedImage, m_expandedImageHighlighted, m_expansionImage, m_expansionImageHighlighted;
};
