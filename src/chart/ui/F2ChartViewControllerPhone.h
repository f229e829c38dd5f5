/*
 * Declares the phone's chart screen, which serves as its own delegate for the toolbar, the gesture
 * decorator and the range picker. Layout happens in two steps: layoutForOrientation sets heights
 * for an orientation, and viewDidLayoutSubviews then fits the frames to the space there is. The
 * view members are null until viewDidLoad has run, and the settings factory exists only while the
 * settings table is in use. Two flags, one for showing the toolbar on appearance and one for
 * landscape-only use, carry state between those calls.
 */
#pragma once

#include "src/chart/ui/ChartToolbarView.h"
#include "src/chart/ui/F2ChartRangeDelegate.h"
#include "src/chart/ui/F2ChartViewController.h"
#include "src/chart/ui/F2InteractiveChartDecorator.h"
#include "platform/ui/Screen.h"

// Forward declarations suffice for the pointers and references below; callers that use these types
// need their headers.
class F2ChartSettingFactory;
class F2QuoteSummaryView;

namespace platform::ui {
class ScrollView;
}

// The phone's full-screen chart of one security: the quote summary strip, the chart in a vertical
// scroller and a self-hiding overlay toolbar (ticker, Done, Options, ranges). A tap shows or hides
// the toolbar; gestures go to the interactive decorator. Refreshes itself every 30 s while shown.
// Main thread only.
class F2ChartViewControllerPhone : public F2ChartViewController,
                                   public ChartToolbarViewDelegate,
                                   public F2InteractiveChartDecoratorDelegate,
                                   public F2ChartRangeDelegate {
public:
    // Seconds between a single tap and the toolbar's appearance, the time in which a double tap
    // can still cancel it.
    static constexpr double kShowToolbarDelay = 0.2;
    // Seconds the toolbar stays after a button press, so the new selection can be seen.
    static constexpr double kHideAfterChoiceDelay = 0.3;
    static constexpr double kStatusBarHeight = 20;

    static std::shared_ptr<F2ChartViewControllerPhone> initWithModel(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                     const std::shared_ptr<F2UserContext>& userContext);
    static std::shared_ptr<F2ChartViewControllerPhone> initWithModel(const std::shared_ptr<QuoteSecurityModel>& model,
                                                                     const std::shared_ptr<F2UserContext>& userContext,
                                                                     F2ChartScreenServices services);
    F2ChartViewControllerPhone(const std::shared_ptr<QuoteSecurityModel>& model,
                               const std::shared_ptr<F2UserContext>& userContext, F2ChartScreenServices services);
    ~F2ChartViewControllerPhone() override;

    bool shouldAutoRefresh() const override { return true; }
    bool usesMarketData() const override { return true; }
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    void refresh(bool force) override;
    // States that refresh is overridden above; keep the two in step.
    bool overridesRefresh() const override { return true; }
    // Narrows the locked-data overlay to the content view, which leaves the toolbar uncovered.
    std::shared_ptr<platform::ui::View> deniedParentView() override;
    void showOrHideDeniedView(bool animated) override;

    void modelDataLoadCompleted(bool complete, double timestamp) override;
    void modelDataLoadFailedWithFailType(int type) override;

    bool landscapeOnly() const { return landscapeOnly_; }
    // Hides Done on an existing toolbar at once; the flag is also honoured when the toolbar is
    // made and at each layoutForOrientation.
    void setLandscapeOnly(bool landscapeOnly);
    const std::shared_ptr<F2InteractiveChartDecorator>& chartDecorator() const { return chartDecorator_; }
    const std::shared_ptr<ChartToolbarView>& chartToolbar() const { return chartToolbar_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<F2QuoteSummaryView>& summaryView() const { return summaryView_; }
    const std::shared_ptr<F2ChartSettingFactory>& settingsFactory() const { return settingsFactory_; }
    bool showToolbarOnAppear() const { return showToolbarOnAppear_; }

    // Depends on the orientation, the screen size and the volume and study settings, so ask again
    // after one of them changes.
    double prefferedHeightForOrientation(platform::ui::InterfaceOrientation orientation) const;
    // A duration above 0 fades the change in; before the view is loaded the call has no effect.
    void layoutForOrientation(platform::ui::InterfaceOrientation orientation, double duration);
    void toggleButtons();
    void displayCustomRange();
    void displaySettings();
    // Takes effect once for each displaySettings, since it releases the factory it reads from.
    void didApplySettings();
    void done();

    void toolbarView(ChartToolbarView& toolbar, platform::ui::Button& button) override;
    bool didTap(platform::ui::GestureRecognizer& recognizer) override;
    bool didDoubleTap(platform::ui::GestureRecognizer& recognizer) override;
    bool answersShouldReceiveTouch() const override { return true; }
    bool shouldReceiveTouch(platform::ui::GestureRecognizer& recognizer, platform::ui::Touch& touch) override;
    void chartRangeControllerDidApply(F2ChartRangeViewController& picker) override;
    // Just closes the picker: it worked on a copy, so there is nothing to restore.
    void chartRangeControllerDidCancel(F2ChartRangeViewController& picker) override;
    // Called before the chart is drawn again, to drop a leftover zoom while keeping one that the
    // controller reports.
    void chartControllerWillUpdate(F2MultiChartController& controller) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;

private:
    bool marketDataLocked() const;
    void cancelDelayedShow();
    platform::ui::InterfaceOrientation currentOrientation() const;

    // Holds the strip and the scroller but not the toolbar, which lies beside it in the root view.
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<F2QuoteSummaryView> summaryView_;
    // The line along the strip's lower edge; it is a subview of the strip and moves with it.
    std::shared_ptr<platform::ui::View> summaryLine_;
    std::shared_ptr<ChartToolbarView> chartToolbar_;
    std::shared_ptr<F2ChartSettingFactory> settingsFactory_;
    std::shared_ptr<F2InteractiveChartDecorator> chartDecorator_;
    // The pending show of the toolbar, if there is one; a double tap, another tap or destruction
    // cancels it.
    std::shared_ptr<platform::Timer> showTimer_;
    // False only between applying settings and the next time the screen disappears, so the toolbar
    // doesn't cover the newly drawn chart.
    bool showToolbarOnAppear_ = true;
    // Stays in force through turns: while true, Done is hidden upright as well as sideways.
    bool landscapeOnly_ = false;
    // The orientation the screen was last laid out for (a turn compares with it).
    platform::ui::InterfaceOrientation laidOutOrientation_{};
};
