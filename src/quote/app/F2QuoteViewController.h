#pragma once

#include <functional>

#include <memory>
#include <string>

#include "src/quote/Model/QuoteSecurityModelObserver.h"
#include "src/quote/app/F2PIBLaunchDelegate.h"
#include "src/home/hints/F2EducationAnchorProvider.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class Label;
class ScrollView;
class View;
}  // namespace platform::ui
class F2ModalLoadingView;
class F2QuoteLineViewController;
class F2QuoteReportFlow;
class F2Segue;
class QuoteSecurityModel;

// The common base of the quote screens: owns the screen's quote model and observes it while
// shown, settles once which quote line the top area shows (the new quote line, or the form's own
// summary when the line is switched off or delivered no valid data before the choice), shows
// "Loading..." and "Quote data is currently not available" meanwhile, and records the security in
// the recent securities and as the last viewed security after the first complete answer. The class
// operations are the factory and the segues that open a quote. The forms give the scroll view
// before the view loads and fill the hooks. Main thread only.
class F2QuoteViewController : public F2ViewController,
                              public QuoteSecurityModelObserver,
                              public F2EducationAnchorProvider,
                              public F2PIBLaunchDelegate {
public:
    // The hints of the chart screen: the context pushed while the quote is in view, the action
    // fired when its data has come.
    static constexpr const char* kHintContext = "ChartView";
    static constexpr const char* kHintLoadComplete = "loadComplete";
    static constexpr const char* kNotAvailableText = "Quote data is currently not available";
    static constexpr const char* kLoadingText = "Loading...";
    static constexpr double kPlaceholderHeight = 100;
    static constexpr const char* kNewQuoteLineDisabledKey = "NewQuoteLineIsDisabled";

    // The screen for the device, over a new model of the ticker: the pad column, or the phone
    // container.
    static std::shared_ptr<F2ViewController> controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                       const std::string& ticker);
    // Segues of the "Security" app. segueWithTicker from the launcher makes the quote the whole
    // stack; from anywhere else it pushes the quote onto the detail context.
    static std::shared_ptr<F2Segue> segueWithTicker(const std::string& ticker);
    static std::shared_ptr<F2Segue> PIBSegueWithTicker(const std::string& ticker);
    static std::shared_ptr<F2Segue> hardLandingSegueWithTicker(const std::string& ticker);
    // The last viewed security's quote, only on a stack that is not set up yet.
    static std::shared_ptr<F2Segue> launchSegue();

    // Asked each time a quote screen is about to appear, with the quote's ticker: the analyst
    // recommendations ask again which securities they cover (the answer is read later by the
    // forms). Filled by the recommendations feature; empty, nothing is asked.
    using AppearanceSlot = std::function<void(const std::shared_ptr<F2UserContext>&, const std::string& ticker)>;
    static void setRecommendationsRefreshSlot(AppearanceSlot slot);

    F2QuoteViewController(const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext);
    ~F2QuoteViewController() override;

    const std::shared_ptr<QuoteSecurityModel>& model() const { return model_; }
    const std::shared_ptr<F2QuoteLineViewController>& quoteLineViewController() const { return quoteLineViewController_; }
    void setQuoteLineViewController(std::shared_ptr<F2QuoteLineViewController> line) { quoteLineViewController_ = std::move(line); }
    std::shared_ptr<platform::ui::ScrollView> scrollView() const { return scrollView_.lock(); }
    void setScrollView(const std::shared_ptr<platform::ui::ScrollView>& scrollView) { scrollView_ = scrollView; }
    const std::shared_ptr<platform::ui::View>& placeholderView() const { return placeholderView_; }
    void setPlaceholderView(std::shared_ptr<platform::ui::View> view) { placeholderView_ = std::move(view); }
    const std::shared_ptr<platform::ui::Label>& quoteLineInfoLabel() const { return quoteLineInfoLabel_; }
    void setQuoteLineInfoLabel(std::shared_ptr<platform::ui::Label> label) { quoteLineInfoLabel_ = std::move(label); }
    // The overlay "Loading..." of the placeholder while the first answers are awaited.
    const std::shared_ptr<F2ModalLoadingView>& loadingView() const { return loadingView_; }
    void setLoadingView(std::shared_ptr<F2ModalLoadingView> view) { loadingView_ = std::move(view); }
    bool invalidSecurityLoaded() const { return invalidSecurityLoaded_; }
    void setInvalidSecurityLoaded(bool v) { invalidSecurityLoaded_ = v; }
    bool recentAutoCompleteUpdated() const { return recentAutoCompleteUpdated_; }
    void setRecentAutoCompleteUpdated(bool v) { recentAutoCompleteUpdated_ = v; }
    bool isUsingNewQuoteLine() const { return isUsingNewQuoteLine_; }
    void setIsUsingNewQuoteLine(bool v) { isUsingNewQuoteLine_ = v; }
    bool displayModeSettled() const { return displayModeSettled_; }
    bool showPIB() const { return showPIB_; }
    // The invisible, non-interactive view a form puts over its chart area, where a chart hint can
    // anchor; a new one takes the place of (and removes) the earlier one.
    const std::shared_ptr<platform::ui::View>& tooltipView() const { return tooltipView_; }
    void setTooltipView(std::shared_ptr<platform::ui::View> view);
    void setShowPIB(bool show) override { showPIB_ = show; }

    bool isNewQuoteLineEnabled() const;
    void showLoading();
    virtual void checkDisplayMode();
    void updateQuoteLineViewPosition();
    void updateRecentAutoCompleteModel();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // A screen sent setShowPIB(true) opens the security report as it appears.
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // Hints anchor on "tooltipView".
    std::optional<std::shared_ptr<platform::Object>> educationAnchorValue(const std::string& name) override;
    // The security report of an equity: toolbar item, report screen, alerts (made at view load).
    const std::shared_ptr<F2QuoteReportFlow>& reportFlow() const { return reportFlow_; }

    void observedObjectDidChange(QuoteSecurityModel& model) override;
    void modelDataLoadCompleted(bool complete, double timestamp) override;
    void modelDataLoadFailedWithFailType(int type) override;
    void quoteLineDataLoadCompleted(bool hasDate, double timestamp) override;
    void quoteLineDataLoadFailedWithFailType(int type) override;

protected:
    // Makes the quote line a child of the screen; the forms' factories call it once the screen is
    // held.
    void adoptQuoteLine();
    // Hooks of the forms.
    virtual void positionViews() {}
    virtual void addOldQuoteLineView() {}
    virtual void removeOldQuoteLineView() {}

private:
    void handQuoteLineData();

    std::shared_ptr<QuoteSecurityModel> model_;
    std::shared_ptr<F2QuoteLineViewController> quoteLineViewController_;
    std::weak_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::View> placeholderView_;
    std::shared_ptr<platform::ui::Label> quoteLineInfoLabel_;
    std::shared_ptr<platform::ui::View> tooltipView_;
    std::shared_ptr<F2ModalLoadingView> loadingView_;
    bool hintContextPushed_ = false;
    bool invalidSecurityLoaded_ = false;
    bool recentAutoCompleteUpdated_ = false;
    bool seenQuoteData_ = false;
    bool seenQuoteLineData_ = false;
    bool displayModeSettled_ = false;
    bool isUsingNewQuoteLine_ = false;
    bool showPIB_ = false;
    std::shared_ptr<F2QuoteReportFlow> reportFlow_;
};
