/*
 * Declares the phone screen as a set of overrides on F2PRTViewController plus its own navigation
 * between levels. The user's place is held in the root node, the current node and the holdings
 * flag, and the drill, back-button and layout methods are declared around that state. Views, bar
 * items and nodes are held by shared_ptr and handed out through const accessors, so callers can
 * use them but not replace them.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"
#include "src/portfolios/ui/ViewControllers/F2PRTViewController.h"

// Used here only as shared_ptr targets, so forward declarations are enough; code that creates or
// dereferences one has to include its full header.
class F2BarButtonItemBack;
class F2PRTRowWrapper;
class F2SegmentedControl;

namespace platform::ui {
class BarButtonItem;
class Label;
}

// The phone's portfolio: one level at a time (the aggregate row of the current node on top, its
// children below); a group drills in, "Back" drills out. "All Securities" / "By Grouping" switch
// between every position and the levels, each keeping its own sort and scroll position. The
// benchmark and the exceptions stand above the switch; the toolbar carries the options, benchmark
// and grid/heat-map items; "View" offers the news and events. Landscape hides the bars.
class F2PRTViewControllerPhone : public F2PRTViewController {
public:
    // Both titles are plain char pointers, so == against another char pointer compares addresses;
    // go through std::string to compare the text.
    static constexpr const char* kAllSecuritiesTitle = "All Securities";
    static constexpr const char* kByGroupingTitle = "By Grouping";
    static constexpr double kLabelHeight = 20;
    static constexpr double kExceptionsWidth = 100;
    static constexpr double kControlHeight = 35;
    static constexpr double kRelatedOptionsHeight = 88;

    static std::shared_ptr<F2PRTViewControllerPhone> create(const std::shared_ptr<F2UserContext>& userContext, const std::string& title,
                                                            const std::string& viewKey);
    F2PRTViewControllerPhone(const std::shared_ptr<F2UserContext>& userContext, const std::string& title, const std::string& viewKey);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void onBenchmarksChanged() override;
    void reloadGridWithFlash(bool flash) override;
    void showPreferences(const std::shared_ptr<platform::ui::View>& sender) override;
    void showBenchmark(const std::shared_ptr<platform::ui::View>& sender) override;
    void updateToolbarItems() override;
    void updateDisplayedPieNode() override;
    void toggleContent() override;
    std::shared_ptr<F2MarketDataGridCell> createOrCellFromGrid(F2GridView& grid, std::size_t row, std::size_t column,
                                                               std::size_t section) override;
    void didSelectCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
    // The answer is a constant and depends on no state, so it holds for the holdings and the
    // levels alike.
    bool respondsToDidSelectCell() const override { return true; }
    // nodeId is optional, so an absent node is distinct from one whose id is an empty string.
    void ovenViewWillDisplayNodeId(F2OvenView& view, const std::optional<std::string>& nodeId, bool animated) override;

    std::string benchmarkLabelText() const;
    void dialogDone();
    void showRelatedOptions();
    void setShowingHoldings(bool showing);
    bool isShowingHoldings() const { return m_isShowingHoldings; }
    void showHideFakeBackButton();
    void showHideHoldingsButton();
    // A tap takes the same path as a drill-out from code, with animation fixed on; callers that
    // want no animation call drillOutAnimated(false).
    void didTapBack() { drillOutAnimated(true); }
    void drillIn(const std::shared_ptr<F2PRTRowWrapper>& node, bool animated);
    void drillOutAnimated(bool animated);
    void layoutForOrientation();
    bool isTopLevel() const;

    // These accessors return references to the members, not copies. A caller that has to remember
    // the present node across a drill copies the shared_ptr, since the reference shows whatever is
    // assigned next.
    const std::shared_ptr<F2PRTRowWrapper>& rootNode() const { return m_rootNode; }
    const std::shared_ptr<F2PRTRowWrapper>& currentNode() const { return m_currentNode; }
    const std::shared_ptr<F2SegmentedControl>& segmentedControl() const { return m_segmentedControl; }
    const std::shared_ptr<platform::ui::Label>& benchmarksLabel() const { return m_benchmarksLabel; }
    const std::shared_ptr<platform::ui::Label>& exceptionsLabel() const { return m_exceptionsLabel; }
    const std::shared_ptr<platform::ui::View>& gridContainerView() const { return m_gridContainerView; }
    const std::shared_ptr<F2ActionItem>& benchmarksItem() const { return m_benchmarksItem; }

private:
    void buildItems();
    void present(const std::shared_ptr<platform::ui::ViewController>& screen);
    void pushTransition(bool fromRight);

    // Default-constructed shared_ptrs are null, so rootNode() and currentNode() can yield null
    // until a node is assigned.
    std::shared_ptr<F2PRTRowWrapper> m_rootNode, m_currentNode;
    std::shared_ptr<F2ActionItem> m_prefItem, m_benchmarksItem;
    std::shared_ptr<F2BarButtonItemBack> m_fakeBackButton;
    std::shared_ptr<platform::ui::BarButtonItem> m_btnRelated;
    std::shared_ptr<F2SegmentedControl> m_segmentedControl;
    std::shared_ptr<platform::ui::Label> m_benchmarksLabel, m_exceptionsLabel;
    std::shared_ptr<platform::ui::View> m_gridContainerView;
    bool m_isShowingHoldings = false;
    GridSortOptions m_sortOptionsHoldings, m_sortOptionsIndustries;
    platform::ui::Point m_contentOffsetHoldings, m_contentOffsetIndustries;
};
