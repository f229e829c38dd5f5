#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/analysts/ui/AsOf/F2ANRDatePickerDelegates.h"
#include "src/analysts/ui/AsOf/F2ANRSummaryBarDelegate.h"
#include "src/analysts/ui/F2ANRMonSvViewController.h"

class F2ANRDatePickerDelegate;
class F2ANRSummaryBar;

// The list of the analysts who recommend one security ("LANDING"), as of a date: the overview
// panels open it with the date they show and are told of every date picked here. The as-of bar
// stays above the grid; its calendar button opens the as-of picker limited to the layout's range.
// The grid is asked for with the as-of date alone and "in_house", YES when that date is the
// latest day the layout allows. A row opens the analyst's coverage. Main thread only.
class F2ANRLandingViewController : public F2ANRMonSvViewController,
                                   public F2ANRSummaryBarDelegate,
                                   public F2ANRDatePickerTableViewControllerDelegate,
                                   public F2ANRDatePickViewControllerDelegate {
public:
    static constexpr const char* kTitle = "Analyst Recommendations";
    static constexpr const char* kAsOfDateOptionId = "as_of_date";
    static constexpr const char* kInHouseOptionId = "in_house";
    static constexpr const char* kChangeDateMetric = "ANR_Analyst_List_Change_Date";
    static constexpr const char* kCoverageMetric = "ANR_Analyst_Coverage";
    static constexpr const char* kHistoryLayout = "ANALYST_RECOMMENDATIONS";

    static std::shared_ptr<F2ANRLandingViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                          const std::string& security);
    using F2ANRMonSvViewController::F2ANRMonSvViewController;
    ~F2ANRLandingViewController() override;

    void setupWithUserContext(const std::string& title, const std::string& componentID,
                              const std::optional<std::string>& security) override;
    void viewDidLoad() override;
    void setupControls() override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) override;

    std::shared_ptr<F2ANRMarketViewData> makeSortedData(const std::shared_ptr<F2MarketViewData>& gridData) override;
    std::shared_ptr<platform::ui::ViewController> gridLinkViewControllerWithLayout(const std::string& layoutID,
                                                                                  const std::string& gridID) override;
    void performControllerCommand(const std::string& command, const std::vector<std::string>& args) override;
    using F2ANRMonSvViewController::performControllerCommand;
    std::vector<F2MonSvOption> gridOptions() const override;
    void updateLabelsWithOptions(const std::vector<F2MonSvOption>& options) override;
    bool shouldLoadReceivedLayoutDetails(const std::shared_ptr<F2MarketViewData>& gridData, const std::optional<std::string>& gridID,
                                         const std::optional<std::string>& gridName, const std::vector<F2MonSvOption>& options,
                                         platform::Date requestDate) override;

    // Before the view loads: the list's first request is as of the date (none: the layout's).
    void setInitialAsOfDateOption(std::optional<platform::Date> date);
    void setAsOfDateOption(platform::Date date);
    void setAsOfDateText(platform::Date date);
    void showDatePicker(const std::shared_ptr<platform::ui::View>& fromView);

    // F2ANRSummaryBarDelegate.
    void onDateButtonSelected(const std::shared_ptr<platform::Object>& sender) override;
    // Both pickers' "Done".
    void onDateChanged(std::optional<platform::Date> date) override;
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;

    void setDatePickerDelegate(std::weak_ptr<F2ANRDatePickerDelegate> delegate) { m_datePickerDelegate = std::move(delegate); }
    const std::shared_ptr<F2ANRSummaryBar>& summaryBar() const { return m_bar; }
    const std::shared_ptr<F2PopoverController>& datePopover() const { return m_datePopover; }

    // Whether two dates fall on the same day of the device's calendar; NO when either is missing.
    static bool isSameDay(std::optional<platform::Date> a, std::optional<platform::Date> b);
    // The first "as_of_date" option's first value when it is a date.
    static std::optional<platform::Date> firstAsOfDate(const std::vector<F2MonSvOption>& options);

private:
    void dismissDatePopover();

    std::shared_ptr<F2ANRSummaryBar> m_bar;
    std::shared_ptr<F2PopoverController> m_datePopover;
    std::weak_ptr<F2ANRDatePickerDelegate> m_datePickerDelegate;
    std::optional<platform::Date> m_pendingAsOfText;
};
