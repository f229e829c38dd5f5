#pragma once

#include <memory>

#include "src/chart/ui/F2ChartPhoneHost.h"
#include "src/quote/app/F2PIBLaunchDelegate.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2ChartViewControllerPhone;
class F2QuoteViewControllerPhone;
class QuoteSecurityModel;

// The phone's quote on the app stack: the quote form and the full chart over one model, one shown
// at a time with a fade. A tap on the summary chart shows the chart for any orientation; turning to
// landscape shows it restricted to landscape, turning back shows the quote; the chart's Done shows
// the quote again. The container's stack item follows the shown child's. Main thread only.
class F2QuoteContainerPhone : public F2ViewController,
                              public F2ChartPhoneHost,
                              public F2AppStackItemDelegate,
                              public F2PIBLaunchDelegate {
public:
    static constexpr double kFadeDuration = 0.3;
    static constexpr const char* kBackTitle = "Securities";
    static constexpr const char* kScreenId = "kxat.screen.Quote";

    static std::shared_ptr<F2QuoteContainerPhone> containerWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                           const std::shared_ptr<QuoteSecurityModel>& model);
    F2QuoteContainerPhone(const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<QuoteSecurityModel>& model);
    ~F2QuoteContainerPhone() override;

    void displayQuoteAnimated(double duration) override;
    void displayFullChartAnimated(double duration);
    void displayLandscapeChartAnimated(double duration);
    void setCurrentViewController(const std::shared_ptr<F2ViewController>& child, double duration);
    // Handed to the quote form.
    void setShowPIB(bool show) override;

    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }
    void stackItemDidUpdate(F2AppStackItem& item) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;

    const std::shared_ptr<F2QuoteViewControllerPhone>& quoteViewController() const { return quote_; }
    const std::shared_ptr<F2ChartViewControllerPhone>& chartViewController() const { return chart_; }
    const std::shared_ptr<F2ViewController>& currentViewController() const { return current_; }

private:
    std::shared_ptr<QuoteSecurityModel> model_;
    std::shared_ptr<F2QuoteViewControllerPhone> quote_;
    std::shared_ptr<F2ChartViewControllerPhone> chart_;
    std::shared_ptr<F2ViewController> current_;
};
