#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/analysts/ui/Coverage/F2ANRAnalystBioViewPeriodButtonDelegate.h"
#include "src/analysts/ui/F2ANRMonSvViewController.h"

class F2ANRAnalystDetailViewController;
class F2MonSvOptionDef;
namespace platform::ui {
class BarButtonItem;
}

// What one analyst covers ("COVERAGE|<id>"), grouped by sector, over an analysis period
// ("num_months") and optionally with inactive recommendations ("show_inactive"), both chosen in
// the inline settings (phone: the head's "Coverage" drop-down; pad: "Analysis Period" in the bar).
// The head (bio card and summary) slides away with the scrolling and is hidden in phone
// landscape. A row opens the analyst's rating history of that security. Main thread only.
class F2AnrCoverageViewController : public F2ANRMonSvViewController, public F2ANRAnalystBioViewPeriodButtonDelegate {
public:
    static constexpr const char* kPeriodOptionId = "num_months";
    static constexpr const char* kShowInactiveOptionId = "show_inactive";
    static constexpr const char* kShowInactiveText = "Show Inactive";
    static constexpr const char* kPeriodTitle = "Analysis Period";
    static constexpr const char* kHistoryMetric = "ANR_Analyst_Recommend_History";
    static constexpr const char* kPeriodMetric = "ANR_Change_Analysis_Period";

    static std::shared_ptr<F2AnrCoverageViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                           const std::string& layoutID, const std::string& gridID,
                                                                           const std::string& analystName,
                                                                           const std::string& analystCompany,
                                                                           const std::string& security);
    using F2ANRMonSvViewController::F2ANRMonSvViewController;
    ~F2AnrCoverageViewController() override;

    // The second "|" field of the grid id read as leading decimal digits (saturating), else 0.
    static std::int32_t analystIdFromGridId(const std::string& gridID);

    void setupControls() override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    bool shouldShowAccessoryViewForInterfaceOrientation(platform::ui::InterfaceOrientation orientation) override;
    std::shared_ptr<F2ANRMarketViewData> makeSortedData(const std::shared_ptr<F2MarketViewData>& gridData) override;
    std::shared_ptr<platform::ui::ViewController> gridLinkViewControllerWithLayout(const std::string& layoutID,
                                                                                  const std::string& gridID) override;
    void performControllerCommand(const std::string& command, const std::vector<std::string>& args) override;
    using F2ANRMonSvViewController::performControllerCommand;
    void reloadWithOptions(const std::vector<F2MonSvOption>& options) override;
    void updateLabelsWithOptions(const std::vector<F2MonSvOption>& options) override;
    // The title is the analyst's name, whatever the layout is called.
    bool titleFollowsLayoutName() const override { return false; }
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;

    std::optional<F2MonSvOptionDef> periodOptionDef() const;
    std::optional<F2MonSvOptionDef> showInactiveOptionDef() const;
    static std::optional<F2MonSvOption> numMonthsOptionValue(const std::vector<F2MonSvOption>& options);
    // F2ANRAnalystBioViewPeriodButtonDelegate (phone), and the pad's bar button.
    void selectPeriod(const std::shared_ptr<platform::Object>& sender) override;
    // The period's title for a loaded grid's options.
    std::string periodTitleForOptions(const std::vector<F2MonSvOption>& options) const;

    const std::shared_ptr<F2ANRAnalystDetailViewController>& analystViewController() const { return m_analystViewController; }
    const std::shared_ptr<platform::ui::BarButtonItem>& selectPeriodBarButton() const { return m_selectPeriodBarButton; }
    const std::shared_ptr<F2PopoverController>& periodPopover() const { return m_periodPopover; }
    const std::string& analystName() const { return m_analystName; }
    const std::string& analystFirm() const { return m_analystFirm; }

private:
    std::shared_ptr<F2ANRAnalystDetailViewController> m_analystViewController;
    std::shared_ptr<platform::ui::BarButtonItem> m_selectPeriodBarButton;
    std::string m_analystName;
    std::string m_analystFirm;
    std::shared_ptr<F2PopoverController> m_periodPopover;
};
