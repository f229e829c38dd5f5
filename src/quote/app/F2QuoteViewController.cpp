/*
 * Creates the quote screen for a ticker, provides the segues that place it on a stack, and runs
 * the part of the screen that pad and phone share. A security model is built first and handed to
 * the pad or phone screen, which observes it while visible. Results of the two loads, quote and
 * quote line, are recorded as flags, and each result asks checkDisplayMode whether enough is known
 * to replace the placeholder with the new or the old quote line. The recent list, the report and
 * the education hints hang on the same lifecycle callbacks.
 */
#include "src/quote/app/F2QuoteViewController.h"

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteContainerPhone.h"
#include "src/quote/app/F2QuoteReportFlow.h"
#include "src/quote/app/F2QuoteSearchViewController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/quote/app/F2SecurityApp.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/Privileges/F2TunableUtil.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/launcher/F2LaunchViewController.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Rect;

namespace {

bool stackIsSecurityApp(const F2AppStackController& stack) {
    return stack.app() && stack.app()->name() == kF2AppNameSecurity;
}

bool quoteOnPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// The application's own wording of the missing-data state; the key is the English text.
std::string notAvailableText() { return platform::Bundle::main().localizedString(F2QuoteViewController::kNotAvailableText); }

// The quote as the whole stack: on the pad the only screen of the detail context; on the phone
// above a new security search, so that going back finds another security.
void landQuote(F2AppStackController& stack, const std::shared_ptr<F2ViewController>& quote, bool animated) {
    // Either branch replaces the screens of the detail context, so whatever was there before is no
    // longer reachable by going back.
    if (quoteOnPad()) {
        stack.setViewControllers({quote}, F2AppStackContextDetail, animated);
        return;
    }
    auto search = F2QuoteSearchViewController::create(quote->userContext());
    stack.setViewControllers({search, quote}, F2AppStackContextDetail, animated);
}

// Ticker and report flag are captured by value because the block runs later, when the segue is
// performed. It ends quietly if there is no stack or no quote could be made.
std::shared_ptr<F2Segue> quoteSegue(const std::string& ticker, bool pib) {
    auto segue = F2Segue::segueWithApp(kF2AppNameSecurity);
    segue->setPerform([ticker, pib](F2Segue& performed) {
        auto stack = performed.appStack();
        if (!stack) return;
        auto quote = F2QuoteViewController::controllerWithUserContext(performed.userContext(), ticker);
        if (!quote) return;
        // Set before the screen appears (a push without animation shows it at once).
        if (auto launch = pib ? std::dynamic_pointer_cast<F2PIBLaunchDelegate>(quote) : nullptr) launch->setShowPIB(true);
        // Both conditions must hold: the stack belongs to the security app and the segue starts
        // from the launcher. A launcher segue on another app's stack, or a link from another
        // screen, pushes the quote and keeps the screens below it.
        const bool fromLauncher =
            stackIsSecurityApp(*stack) && std::dynamic_pointer_cast<F2LaunchViewController>(performed.source()) != nullptr;
        if (fromLauncher)
            landQuote(*stack, quote, performed.animated());
        else
            // The report opens over the quote as it appears: on the phone the push is not animated.
            stack->pushViewController(quote, F2AppStackContextDetail, performed.animated() && (!pib || quoteOnPad()));
    });
    return segue;
}

}  // namespace

// Each call makes a new model, so two screens for the same ticker do not share one. Without a user
// context the services stay at their defaults and the screen is still created.
std::shared_ptr<F2ViewController> F2QuoteViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::string& ticker) {
    QuoteSecurityModel::Services services;
    if (userContext) services = QuoteSecurityModel::servicesFor(userContext->transport(), userContext->tarvoManager());
    auto model = QuoteSecurityModel::create(ticker, std::move(services));
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        return F2QuoteViewControllerPad::initWithSecurityModel(model, userContext);
    return F2QuoteContainerPhone::containerWithUserContext(userContext, model);
}

std::shared_ptr<F2Segue> F2QuoteViewController::segueWithTicker(const std::string& ticker) { return quoteSegue(ticker, false); }

std::shared_ptr<F2Segue> F2QuoteViewController::PIBSegueWithTicker(const std::string& ticker) { return quoteSegue(ticker, true); }

// Unlike the plain ticker segue, this one replaces the detail screens wherever it starts from. On
// the pad it is animated even when the segue is not; on the phone it follows the segue.
std::shared_ptr<F2Segue> F2QuoteViewController::hardLandingSegueWithTicker(const std::string& ticker) {
    auto segue = F2Segue::segueWithApp(kF2AppNameSecurity);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([ticker](F2Segue& performed) {
        auto stack = performed.appStack();
        if (!stack) return;
        if (auto quote = controllerWithUserContext(performed.userContext(), ticker)) landQuote(*stack, quote, quoteOnPad() || performed.animated());
    });
    return segue;
}

// Reopens the last viewed security. The stack is left as it is when its state is not 0, when there
// is no user context or when no ticker has been recorded.
std::shared_ptr<F2Segue> F2QuoteViewController::launchSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameSecurity);
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& performed) {
        auto stack = performed.appStack();
        if (!stack || stack->state() != 0) return;
        const auto context = performed.userContext();
        const auto& lastViewed = context ? context->lastViewedSecurity() : nullptr;
        if (!lastViewed || lastViewed->ticker().empty()) return;
        if (auto quote = controllerWithUserContext(context, lastViewed->ticker())) landQuote(*stack, quote, performed.animated());
    });
    return segue;
}

// The quote line is created here but not attached. A shared pointer to this object cannot be
// obtained inside a constructor, so attaching is left to adoptQuoteLine.
F2QuoteViewController::F2QuoteViewController(const std::shared_ptr<QuoteSecurityModel>& model,
                                             const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), model_(model) {
    quoteLineViewController_ = F2QuoteLineViewController::create(userContext);
}

// Repeated calls are harmless: a line that already has a parent is left alone, and so is one that
// checkDisplayMode has dropped.
void F2QuoteViewController::adoptQuoteLine() {
    if (quoteLineViewController_ && !quoteLineViewController_->parentViewController())
        addChildViewController(quoteLineViewController_);
}

// The scroll view may outlive this screen, so its delegate is cleared first. The observer is
// removed by raw pointer because shared_from_this no longer works during destruction.
F2QuoteViewController::~F2QuoteViewController() {
    if (auto scroll = scrollView_.lock()) scroll->setDelegate({});
    if (model_) model_->removeObserver(static_cast<const platform::Object*>(this));
    if (quoteLineViewController_) quoteLineViewController_->removeFromParentViewController();
}

// The stored setting is negative with a default of false, so a user without the setting gets the
// new line, and a value of true brings back the old one.
bool F2QuoteViewController::isNewQuoteLineEnabled() const {
    return !F2TunableUtil::boolValueForDomain(F2TunableUtil::kDomainQuote, kNewQuoteLineDisabledKey, false, userContext());
}

void F2QuoteViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto scroll = scrollView();
    const double width = scroll ? scroll->bounds().size.width : view()->bounds().size.width;
    placeholderView_ = platform::ui::View::create(Rect{0, 0, width, kPlaceholderHeight});
    placeholderView_->setBackgroundColor(UIColorF2Theme::F2gray1());
    placeholderView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                          platform::ui::AutoresizingMask::FlexibleBottomMargin);
    // The placeholder starts at 0,0, so its frame also fits as the label's frame inside it. The
    // label is not added here; showLoading or checkDisplayMode does that when there is something
    // to say.
    quoteLineInfoLabel_ = platform::ui::Label::create(placeholderView_->frame());
    quoteLineInfoLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    quoteLineInfoLabel_->setTextColor(UIColorF2Theme::F2gray3());
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) quoteLineInfoLabel_->setFont(*font);
    quoteLineInfoLabel_->setText(notAvailableText());
    quoteLineInfoLabel_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    if (scroll) scroll->addSubview(placeholderView_);
    loadingView_ = F2ModalLoadingView::modalLoadingViewFromNib();
    reportFlow_ = F2QuoteReportFlow::create(sharedAs<F2ViewController>(), model_);
    reportFlow_->configureToolbar();
    // Results that came in before the view was loaded only set their flags, since checkDisplayMode
    // refuses to work without a view. This call catches up with them.
    checkDisplayMode();
}

namespace {

std::shared_ptr<F2EducationPopoverManager> quoteHints(const std::shared_ptr<F2UserContext>& context) {
    return context ? context->educationPopoverManager() : nullptr;
}

}  // namespace

void F2QuoteViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    // The request is consumed before it is acted on, so returning from the report to the quote
    // does not open it again. If the report is disabled, the request is dropped and the hints take
    // their turn.
    const bool show = showPIB_;
    showPIB_ = false;
    if (show && reportFlow_ && reportFlow_->isPIBEnabled()) {
        reportFlow_->launchPIB(animated);
    } else if (auto hints = quoteHints(userContext())) {
        hints->pushContext(F2EducationPopoverContext::create(kHintContext, shared_from_this()));
        hintContextPushed_ = true;
    }
}

void F2QuoteViewController::viewWillDisappear(bool animated) {
    F2ViewController::viewWillDisappear(animated);
    // The flag keeps push and pop in pairs: an appearance that launched the report pushed no hint
    // context, so nothing may be popped for it.
    if (!hintContextPushed_) return;
    hintContextPushed_ = false;
    if (auto hints = quoteHints(userContext())) hints->popContext(kHintContext);
}

// An unknown name gives nullopt. The known name gives a value even when no tooltip view is set,
// and that value then holds a null pointer.
std::optional<std::shared_ptr<platform::Object>> F2QuoteViewController::educationAnchorValue(const std::string& name) {
    if (name == "tooltipView") return std::shared_ptr<platform::Object>(tooltipView_);
    return std::nullopt;
}

void F2QuoteViewController::setTooltipView(std::shared_ptr<platform::ui::View> view) {
    // Without this test, setting the same view again would take it off the screen. The new view is
    // only stored here, not added to a parent.
    if (view == tooltipView_) return;
    if (tooltipView_) tooltipView_->removeFromSuperview();
    tooltipView_ = std::move(view);
}

namespace {

// One slot serves all quote screens. As a function static it is built on first use, so setting it
// early in startup does not depend on initialization order between source files.
F2QuoteViewController::AppearanceSlot& recommendationsRefreshSlot() {
    static F2QuoteViewController::AppearanceSlot slot;
    return slot;
}

}  // namespace

void F2QuoteViewController::setRecommendationsRefreshSlot(AppearanceSlot slot) { recommendationsRefreshSlot() = std::move(slot); }

void F2QuoteViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Observing lasts from here to viewDidDisappear, so a hidden screen gets no model callbacks.
    // The refresh slot runs on every appearance, not only the first.
    if (model_) model_->addObserver(shared_from_this());
    if (model_ && recommendationsRefreshSlot()) recommendationsRefreshSlot()(userContext(), model_->securityTickerString());
}

void F2QuoteViewController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    if (model_) model_->removeObserver(static_cast<const platform::Object*>(this));
}

void F2QuoteViewController::showLoading() {
    // Once checkDisplayMode has taken the placeholder down there is nowhere to show loading, so a
    // later reload leaves the visible quote line undisturbed.
    if (!placeholderView_ || !placeholderView_->superview() || !quoteLineInfoLabel_) return;
    if (!loadingView_) {
        // Without the overlay's layout the label says it.
        quoteLineInfoLabel_->setText(kLoadingText);
        if (!quoteLineInfoLabel_->superview()) placeholderView_->addSubview(quoteLineInfoLabel_);
        return;
    }
    quoteLineInfoLabel_->removeFromSuperview();
    loadingView_->showLoadingInView(placeholderView_, kLoadingText, 0.5, true, [] {});
}

// Chooses between the new and the old quote line, and can be called after any result. The old line
// needs only the quote result; the new one waits for both, in either order. With the new line
// enabled, a quote result alone changes nothing, and the quote line result that follows moves on
// to the choice.
void F2QuoteViewController::checkDisplayMode() {
    if (!isViewLoaded() || displayModeSettled_ || !seenQuoteData_) return;
    const bool newLine = isNewQuoteLineEnabled();
    if (newLine && !seenQuoteLineData_) return;
    // The waiting is over: what stays in the placeholder now says the data is missing.
    if (loadingView_) loadingView_->hideLoadingAnimated(true);
    if (quoteLineInfoLabel_ && placeholderView_) {
        quoteLineInfoLabel_->setText(notAvailableText());
        if (!quoteLineInfoLabel_->superview()) placeholderView_->addSubview(quoteLineInfoLabel_);
    }
    // Both loads have answered but the model cannot yet say whether line data exists. The
    // missing-data text stays up and the mode stays open, so a later result tries again.
    if (newLine && !model_->isQuoteLineDataStatusKnown()) return;
    if (placeholderView_) placeholderView_->removeFromSuperview();
    auto scroll = scrollView();
    // An enabled new line without data falls through to the old one, the same as when the setting
    // disables it.
    if (newLine && model_->isQuoteLineDataAvailable() && quoteLineViewController_) {
        removeOldQuoteLineView();
        auto line = quoteLineViewController_->view();
        auto frame = line->frame();
        if (scroll) frame.size.width = scroll->bounds().size.width;
        line->setFrame(frame);
        if (scroll) scroll->addSubview(line);
        isUsingNewQuoteLine_ = true;
    } else {
        addOldQuoteLineView();
        // The loaded test avoids creating a view just to remove it. After the reset,
        // handQuoteLineData and updateQuoteLineViewPosition find no controller and return.
        if (quoteLineViewController_) {
            if (quoteLineViewController_->isViewLoaded()) quoteLineViewController_->view()->removeFromSuperview();
            quoteLineViewController_->removeFromParentViewController();
            quoteLineViewController_.reset();
        }
        isUsingNewQuoteLine_ = false;
    }
    // While this is set, further results return at the top, so the line does not switch under the
    // user.
    displayModeSettled_ = true;
    positionViews();
}

// Keeps the line at the top of the visible area by moving it with the scroll offset. At offset 30
// it sits at y 30; when the content is pulled down to -20 it stays at 0 and moves with the
// content.
void F2QuoteViewController::updateQuoteLineViewPosition() {
    auto scroll = scrollView();
    if (!quoteLineViewController_ || !scroll) return;
    auto line = quoteLineViewController_->view();
    const double offset = scroll->contentOffset().y;
    auto frame = line->frame();
    frame.origin = {0, offset > 0 ? offset : 0};
    line->setFrame(frame);
    if (!scroll->isScrollEnabled()) return;
    // The distance is what condensing saves. With heights 100 and 40 it is 60; in a 500 high view
    // the content must be at least 560, so that an offset of 60 can be reached at all, and the
    // line condenses from offset 60 on.
    const double d = quoteLineViewController_->fullHeight() - quoteLineViewController_->condensedHeight();
    const bool condensed = scroll->contentSize().height >= d + scroll->bounds().size.height && offset >= d;
    quoteLineViewController_->setInCondensedMode(condensed);
}

// Records the security once per screen. The flag is set only at the end, so a call made before the
// ticker or the user context is there leaves the work for a later call. The short name stands in
// when the full name is missing or empty.
void F2QuoteViewController::updateRecentAutoCompleteModel() {
    if (recentAutoCompleteUpdated_ || !model_ || model_->securityTickerString().empty()) return;
    const auto& ticker = model_->securityTickerString();
    std::string description = model_->securityName().value_or("");
    if (description.empty()) description = model_->securityShortName().value_or("");
    const auto context = userContext();
    if (!context) return;
    if (auto app = std::dynamic_pointer_cast<F2SecurityApp>(context->appWithName(kF2AppNameSecurity)))
        app->addSecurityToRecentModel(ticker, description);
    if (const auto& lastViewed = context->lastViewedSecurity()) lastViewed->setTicker(ticker);
    recentAutoCompleteUpdated_ = true;
}

// Call this after checkDisplayMode, which may drop the quote line controller; there is then
// nothing left to fill.
void F2QuoteViewController::handQuoteLineData() {
    if (!model_->isQuoteLineDataAvailable() || !quoteLineViewController_) return;
    quoteLineViewController_->loadDataModel(model_->quoteLineDataModel());
    positionViews();
}

void F2QuoteViewController::observedObjectDidChange(QuoteSecurityModel&) {}

void F2QuoteViewController::modelDataLoadCompleted(bool, double) {
    seenQuoteData_ = true;
    checkDisplayMode();
    handQuoteLineData();
    if (auto hints = quoteHints(userContext())) hints->triggerAction(kHintLoadComplete);
}

void F2QuoteViewController::modelDataLoadFailedWithFailType(int type) {
    // A failure also counts as an answer. Otherwise the screen would wait in its loading state for
    // data that is not coming.
    seenQuoteData_ = true;
    checkDisplayMode();
    // Market data locked: the chart hint has nothing to point at.
    if (type == 0) {
        if (auto hints = quoteHints(userContext())) hints->cancelAction(kHintLoadComplete);
    }
}

void F2QuoteViewController::quoteLineDataLoadCompleted(bool, double) {
    seenQuoteLineData_ = true;
    checkDisplayMode();
    handQuoteLineData();
}

// No data is handed over here. If the quote result is already in and the model reports the line as
// unavailable, this call is what brings up the old line.
void F2QuoteViewController::quoteLineDataLoadFailedWithFailType(int) {
    seenQuoteLineData_ = true;
    checkDisplayMode();
}
