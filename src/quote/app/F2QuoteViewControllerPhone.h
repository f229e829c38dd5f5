#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Screen.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/foundation/Date.h"
#include "src/quote/app/F2QuoteViewController.h"

namespace platform::ui {
class Label;
class ScrollView;
class View;
}  // namespace platform::ui
class F2ChartViewControllerSummary;
class F2QuoteNewsSectionController;
class F2TableView;
class F2QuoteSummaryViewPhone;

// The phone quote form: one vertical scroll view with the quote line (or the summary) at the top
// and the summary chart below it; a tap on the chart asks the container for the full chart.
// Refreshes on the shell's timer while shown. Main thread only.
class F2QuoteViewControllerPhone : public F2QuoteViewController, public platform::ui::ScrollViewDelegate {
public:
    // The summary's height as made, before the first layout for the orientation.
    static constexpr double kSummaryHeightLoaded = 100;
    static constexpr double kSummaryHeightPortrait = 107;
    static constexpr double kSummaryHeightLandscape = 77;
    static constexpr double kMinimumChartHeight = 170;
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 416;
    static constexpr const char* kFailedTitle = "Failed to load security";
    static constexpr const char* kFailedMessage = "Unable to load security";

    static std::shared_ptr<F2QuoteViewControllerPhone> initWithSecurityModel(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                             const std::shared_ptr<F2UserContext>& userContext);
    F2QuoteViewControllerPhone(const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext);
    ~F2QuoteViewControllerPhone() override;

    bool shouldAutoRefresh() const override { return true; }
    bool usesMarketData() const override { return true; }
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }
    // As its container: portrait and both landscapes.
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    void loadView() override;
    void viewDidLoad() override;
    // Also places the chart hint's anchor over the summary chart.
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Flashes the scroll indicators when the content is taller than the page, at most once in 5
    // seconds unless forced.
    void flashScrollIndicators(bool force);
    // The sections' relative times brought up to date (the application became active again).
    void updateNewsTimestamps();

    void modelDataLoadCompleted(bool complete, double timestamp) override;
    void quoteLineDataLoadCompleted(bool hasDate, double timestamp) override;
    // The sections under the chart (news, events, ..., security details) and their table.
    const std::shared_ptr<F2QuoteNewsSectionController>& newsSectionController() const { return sections_; }
    const std::shared_ptr<F2TableView>& newsTableView() const { return sectionsTable_; }
    void modelDataLoadFailedWithFailType(int type) override;
    // The quote line stays at the top of the scrolled form and condenses as the form scrolls.
    void didScroll(platform::ui::ScrollView& scrollView) override;

    void update();
    void didTapChart();
    // Summary 77 points high in landscape, 107 otherwise; the chart at its preferred height for the
    // orientation, never under 170; the toolbar hidden in landscape.
    void layoutForOrientation(platform::ui::InterfaceOrientation orientation, double duration);

    const std::shared_ptr<F2ChartViewControllerSummary>& summaryChart() const { return summaryChart_; }
    const std::shared_ptr<platform::ui::View>& chartContainerView() const { return chartContainerView_; }
    const std::shared_ptr<platform::ui::View>& summaryContainerView() const { return summaryContainerView_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }

protected:
    void positionViews() override;
    void addOldQuoteLineView() override;
    void removeOldQuoteLineView() override;

private:
    std::shared_ptr<F2ChartViewControllerSummary> summaryChart_;
    std::shared_ptr<platform::ui::ScrollView> scroll_;
    std::shared_ptr<platform::ui::View> summaryContainerView_;
    std::shared_ptr<F2QuoteSummaryViewPhone> summaryView_;
    std::shared_ptr<platform::ui::View> chartContainerView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<F2TableView> sectionsTable_;
    std::shared_ptr<F2QuoteNewsSectionController> sections_;
    std::optional<platform::Date> lastFlash_;  // none: never flashed
};
