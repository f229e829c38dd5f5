#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "src/analysts/ui/AsOf/F2ANRDatePickerDelegates.h"
#include "src/analysts/ui/AsOf/F2ANRSummaryBarDelegate.h"
#include "src/analysts/ui/F2ANRChartProtocol.h"
#include "src/home/hints/F2EducationAnchorProvider.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/popover/F2PopoverControllerDelegate.h"

class F2ANRChartViewController;
class F2ANRDataChartModel;
class F2ANRSummaryBar;
class F2PopoverController;
class F2SegmentedControl;
namespace platform::ui {
class Button;
class Label;
class View;
}  // namespace platform::ui

// The consensus chart of one security over the whole screen, with the price spread and the
// recommendation values in the legend: the security and the as-of date in a bar whose calendar
// button picks another as-of date (between `minDate` and `maxDate`), the period line, a shrink
// button back to the quote and the time-window control "6 Months" … "Max". A failed update puts
// the control back on the window last shown. The "ANRConsensus" hint points at an anchor in the
// chart while the screen is on screen. Phone and pad lay it out in their subclasses. Main thread.
class F2ANRFullscreenChartViewController : public F2ViewController,
                                           public F2ANRSummaryBarDelegate,
                                           public F2PopoverControllerDelegate,
                                           public F2ANRDatePickerTableViewControllerDelegate,
                                           public F2ANRDatePickViewControllerDelegate,
                                           public F2ANRChartProtocol,
                                           public F2EducationAnchorProvider {
public:
    static constexpr const char* kEducationContextId = "ANRConsensus";
    static constexpr const char* kEducationAnchorName = "educationPopoverAnchor";
    static constexpr std::int32_t kMarketDataLockedFailCode = 3;
    static constexpr int kSegments = 5;
    static constexpr const char* kSegmentTitles[kSegments] = {"6 Months", "1 Year", "2 Year", "5 Year", "Max"};
    static constexpr const char* kSegmentMetrics[kSegments] = {"ANR_Chart_Six_Months", "ANR_Chart_One_Year", "ANR_Chart_Two_Years",
                                                               "ANR_Chart_Five_Years", "ANR_Chart_Max"};

    using F2ViewController::F2ViewController;
    ~F2ANRFullscreenChartViewController() override;

    bool usesMarketData() const override { return true; }
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    // Only places the hint's anchor and pushes its context: no auto-refresh, no observers.
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Parts the subclasses place.
    std::shared_ptr<F2ANRSummaryBar> summaryBarWithFrame(const platform::ui::Rect& frame);
    std::shared_ptr<platform::ui::Button> shrinkButton();
    std::shared_ptr<F2SegmentedControl> toggleGridControlWithFrame(const platform::ui::Rect& frame);
    std::shared_ptr<platform::ui::Label> makePeriodLabel(const platform::ui::Rect& frame, const platform::ui::Font& font);

    // The time window.
    void toggleGrid();
    void changeSelectedChartTimeWindow(bool performRequest);
    int getChartTimeWindowToggleIndex() const;
    static std::int32_t windowForSegment(long segment);
    static int segmentForWindow(std::int32_t window);

    void showDatePicker(const std::shared_ptr<platform::ui::View>& fromView);
    void shrinkButtonPressed();
    // "from - to  Period: period" of the chart.
    std::string periodText() const;

    // F2ANRSummaryBarDelegate.
    void onDateButtonSelected(const std::shared_ptr<platform::Object>& sender) override;
    // F2PopoverControllerDelegate.
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;
    // Both pickers' "Done".
    void onDateChanged(std::optional<platform::Date> date) override;
    // F2ANRChartProtocol.
    void chartDidUpdate(bool firstTime) override;
    void chartDidNotUpdate(std::int32_t failCode, bool firstTime) override;
    // F2EducationAnchorProvider.
    std::optional<std::shared_ptr<platform::Object>> educationAnchorValue(const std::string& name) override;

    const std::shared_ptr<F2ANRChartViewController>& chart() const { return m_chart; }
    const std::string& security() const { return m_security; }
    const std::shared_ptr<F2SegmentedControl>& toggleGridControl() const { return m_toggleGridControl; }
    const std::shared_ptr<platform::ui::Label>& periodLabel() const { return m_periodLabel; }
    const std::shared_ptr<F2ANRSummaryBar>& summaryBar() const { return m_summaryBar; }
    const std::shared_ptr<F2PopoverController>& datePopover() const { return m_datePopover; }
    int selectedToggleGridIndex() const { return m_selectedToggleGridIndex; }
    int lastAppearedToggleGridIndex() const { return m_lastAppearedToggleGridIndex; }
    const std::shared_ptr<platform::ui::View>& educationPopoverAnchor() const { return m_educationPopoverAnchor; }
    void setEducationPopoverAnchor(std::shared_ptr<platform::ui::View> anchor);
    std::optional<platform::Date> maxDate() const { return m_maxDate; }
    void setMaxDate(std::optional<platform::Date> date) { m_maxDate = date; }
    std::optional<platform::Date> minDate() const { return m_minDate; }
    void setMinDate(std::optional<platform::Date> date) { m_minDate = date; }
    bool educationContextPushed() const { return m_educationContextPushed; }

protected:
    // The common creation steps; `useTapGestureRecognizer` gives the chart its own tap recogniser.
    void initWithSecurity(const std::string& security, std::shared_ptr<F2ANRDataChartModel> chartData, platform::Date toDate,
                          bool useTapGestureRecognizer);
    // The anchor's top for the chart's frame.
    virtual double educationAnchorTop(const platform::ui::Rect& chartFrame) const = 0;
    // Puts the control back on the window last shown, without a request (queued by the subclasses).
    void restoreLastAppearedWindow();
    bool marketDataLocked() const;
    void dismissDatePopover();
    void placeChartAsChild(const platform::ui::Rect& frame);

    std::string m_security;
    std::shared_ptr<F2ANRChartViewController> m_chart;
    std::shared_ptr<F2SegmentedControl> m_toggleGridControl;
    std::shared_ptr<platform::ui::Label> m_periodLabel;
    int m_selectedToggleGridIndex = 0;
    int m_lastAppearedToggleGridIndex = 0;
    std::shared_ptr<F2ANRSummaryBar> m_summaryBar;
    std::shared_ptr<F2PopoverController> m_datePopover;
    std::shared_ptr<platform::ui::View> m_educationPopoverAnchor;
    std::optional<platform::Date> m_maxDate;
    std::optional<platform::Date> m_minDate;
    bool m_educationContextPushed = false;
};
