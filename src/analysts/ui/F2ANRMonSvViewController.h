#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "src/datagrid/datagrid/F2DataGridDataHeaderSelectionDelegate.h"
#include "src/datagrid/datasources/F2GridSortViewControllerDelegate.h"
#include "src/datagrid/datasources/GridSortOptions.h"
#include "src/home/hints/F2EducationPopoverActionDelegate.h"
#include "src/markets/ui/MonSv/F2MonSvGridViewController.h"

class F2ANRDateRange;
class F2ANRMarketViewData;
class F2EducationPopoverContainerView;
class F2GridSortViewController;
namespace platform {
class Timer;
}

// The common screen of the analyst grids (the analyst list, coverage, the pad summary, the
// recommendation history): a monitor-service grid screen whose grids are wrapped in the analyst
// grid model, sorted in bands and drawn by the analyst provider. A header tap opens the sort screen
// for its column (a few return columns sort not at all), the untitled header shows the ratings
// tooltip for 5 s after the last tap; a row follows its grid link to the screen a subclass names
// (`gridLinkViewControllerWithLayout`); the panel above the grid slides away as the grid scrolls
// up and back as it is pulled down. The base's own controls are never added. Main thread only.
class F2ANRMonSvViewController : public F2MonSvGridViewController,
                                 public F2GridSortViewControllerDelegate,
                                 public F2DataGridDataHeaderSelectionDelegate,
                                 public F2EducationPopoverActionDelegate {
public:
    static constexpr const char* kTooltipKey = "ANR.Recommendations.Tooltip";
    static constexpr const char* kTooltipText =
        "Kestrolan Ratings Equivalent\n5 = Buy\n4 = Weak Buy\n3 = Hold\n2 = Weak Sell\n1 = Sell";
    static constexpr double kTooltipSeconds = 5.0;

    using F2MonSvGridViewController::F2MonSvGridViewController;
    ~F2ANRMonSvViewController() override;

    void setupWithUserContext(const std::string& title, const std::string& componentID,
                              const std::optional<std::string>& security) override;
    void setupControls() override {}
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) override;

    std::shared_ptr<F2GridViewData> gridDataProxyWithData(const std::shared_ptr<F2MarketViewData>& gridData) override;
    // The model of one grid; subclasses give their own kind.
    virtual std::shared_ptr<F2ANRMarketViewData> makeSortedData(const std::shared_ptr<F2MarketViewData>& gridData);
    void loadGrid(const std::shared_ptr<F2MarketViewData>& gridData, const std::string& gridID,
                  const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options) override;
    const std::shared_ptr<F2ANRMarketViewData>& sortedData() const { return m_sortedData; }

    // Sorting.
    void didSelectHeaderCell(F2GridView& grid, F2TableGridHeaderCell& cell) override;
    void showSortOptions(GridSortOptions options, const std::shared_ptr<platform::ui::View>& fromCell, bool isNumeric);
    void sortOptionsViewControllerDidApplySortOptions(F2GridSortViewController& screen, GridSortOptions options) override;
    void sortOptionsViewControllerDidCancel(F2GridSortViewController& screen) override;
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;
    bool hasCachedSortTypeForColumn(int column) const { return m_columnSortTypeCache.count(column) != 0; }
    // 2 when none is cached.
    std::int32_t cachedSortTypeForColumn(int column) const;
    void setCachedSortType(std::int32_t type, int column) { m_columnSortTypeCache[column] = type; }
    GridSortOptions sortOptions() const { return m_sortOptions; }
    const std::shared_ptr<F2GridSortViewController>& sortViewController() const { return m_sortViewController; }
    // Header names (upper-cased) that open no sort screen.
    static bool isNonSortableColumn(const std::string& headerText);

    // The ratings tooltip.
    void showRecommendationsPopover(const std::shared_ptr<platform::ui::View>& hotspot);
    void hideRecommendationsPopover();
    void popoverActionClose(const std::shared_ptr<F2EducationPopover>& popover) override;
    void popoverActionCloseForEver() override {}
    const std::shared_ptr<F2EducationPopoverContainerView>& tooltipView() const { return m_tooltipView; }
    const std::shared_ptr<platform::Timer>& tooltipTimer() const { return m_tooltipTimer; }

    // The as-of range the layout allows.
    std::optional<platform::Date> maxAsOfDate() const;
    std::optional<platform::Date> minAsOfDate() const;

    // Row commands: the list form ("ANR", layout, grid, cell text) and the one-string form.
    void performControllerCommand(const std::string& command) override;
    void performControllerCommandArgs(const std::vector<std::string>& commandAndArgs) override;
    void performControllerCommand(const std::string& command, const std::vector<std::string>& args) override;
    // The screen a grid link opens; none here.
    virtual std::shared_ptr<platform::ui::ViewController> gridLinkViewControllerWithLayout(const std::string& layoutID,
                                                                                          const std::string& gridID);
    // The one-string form cut at commas, apostrophes and brackets, trimmed, empty pieces dropped.
    static std::vector<std::string> commandPieces(const std::string& command);

    // The sliding panel.
    double topPositionForGrid() const;
    void addGridContentOffsetObserver();
    void removeGridContentOffsetObserver();
    bool observesGridContentOffset() const { return m_addedAsContentOffsetObserver; }
    void tuneGridOffsetAndLocation();
    double accessorySlide() const override;
    bool hidesAccessoryViewOnScroll() const { return m_hidesAccessoryViewOnScroll; }
    void setHidesAccessoryViewOnScroll(bool hides) { m_hidesAccessoryViewOnScroll = hides; }
    const std::shared_ptr<platform::ui::View>& accessoryContainer() const { return m_accessoryViewContainer; }
    const std::shared_ptr<platform::ui::View>& gridContainer() const { return m_gridContainer; }

protected:
    void openGridLink(const std::string& layoutID, const std::string& gridID);
    void dismissSortScreen();

    std::shared_ptr<F2GridSortViewController> m_sortViewController;
    std::shared_ptr<F2PopoverController> m_sortPopover;
    GridSortOptions m_sortOptions{};
    std::shared_ptr<F2ANRMarketViewData> m_sortedData;
    std::shared_ptr<F2EducationPopoverContainerView> m_tooltipView;
    bool m_addedAsContentOffsetObserver = false;
    platform::KeyValueObservation m_contentOffsetObservation;
    std::shared_ptr<F2ANRDateRange> m_dateRange;
    std::map<int, std::int32_t> m_columnSortTypeCache;
    double m_rememberedYOffset = 0;
    bool m_restoreOffsetAfterRotation = false;
    double m_accessorySlide = 0;  // how far the panel has slid up
    bool m_hidesAccessoryViewOnScroll = true;
    std::shared_ptr<platform::Timer> m_tooltipTimer;
};
