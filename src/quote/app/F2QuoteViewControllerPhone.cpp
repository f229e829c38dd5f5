/*
 * Runs the phone's quote screen: one vertical scroll view that stacks a quote header, a summary
 * chart and a table of sections. The model's load callbacks drive it: `refresh` asks for data, and
 * the completion and failure methods pass the outcome to the sections, the title state and an
 * alert. Whatever changes a height ends in `positionViews`, which recomputes the tops from the
 * header down and then the scrollable height. The invalid-security flag is shared by `refresh`,
 * `didTapChart` and the load callbacks, and only a complete load clears it here. The views exist
 * only after `loadView` and `viewDidLoad`, so methods that can run earlier test their pointers
 * first.
 */
#include "src/quote/app/F2QuoteViewControllerPhone.h"

#include <cctype>

#include "platform/app/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "src/chart/settings/F2ChartSettings.h"
#include "src/chart/ui/F2ChartViewControllerSummary.h"
#include "src/foundation/kxlib/DadizedIvuZodaDIVirezo.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteContainerPhone.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewController.h"
#include "src/quote/ui/Views/F2QuoteSummaryViewPhone.h"
#include "src/shell/LastViewed/F2LastViewedSecurity.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Rect;

// Construction takes two steps because a constructor has no shared owner yet: `shared_from_this`
// works only once `make_shared` has returned. Create the screen through this function, since the
// constructor alone leaves it without its summary chart.
std::shared_ptr<F2QuoteViewControllerPhone> F2QuoteViewControllerPhone::initWithSecurityModel(
    const std::shared_ptr<QuoteSecurityModel>& model, const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2QuoteViewControllerPhone>(model, userContext);
    screen->adoptQuoteLine();
    screen->summaryChart_ = F2ChartViewControllerSummary::initWithModel(model, userContext);
    screen->addChildViewController(screen->summaryChart_);
    return screen;
}

// A null model is accepted and gives an empty title. Nothing here touches the scroll view or the
// chart, which come later.
F2QuoteViewControllerPhone::F2QuoteViewControllerPhone(const std::shared_ptr<QuoteSecurityModel>& model,
                                                       const std::shared_ptr<F2UserContext>& userContext)
    : F2QuoteViewController(model, userContext) {
    // The navigation title: the ticker in upper case, white with a soft shadow.
    titleLabel_ = platform::ui::Label::create();
    titleLabel_->setBackgroundColor(platform::ui::Color::clear());
    titleLabel_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    if (auto font = UIFontF2Theme::F2avenirHeavyStd(18)) titleLabel_->setFont(*font);
    titleLabel_->setTextColor(platform::ui::Color::whiteColor());
    titleLabel_->setShadowColor(platform::ui::Color{0, 0, 0, 0.4});
    titleLabel_->setShadowOffset({0, 1});
    titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    std::string title = model ? model->securityTickerString() : std::string();
    // `std::toupper` is undefined for negative values, and a plain `char` above 127 can be
    // negative, hence the cast to unsigned. The loop goes byte by byte, so "ibm us" becomes "IBM
    // US".
    for (auto& ch : title) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    titleLabel_->setText(title);
    // The label takes its text's size before the title view copies its frame; in the other order
    // the wrapper would get the size of an empty label.
    titleLabel_->sizeToFit();
    auto titleView = platform::ui::View::create(titleLabel_->frame());
    titleView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    titleView->addSubview(titleLabel_);
    navigationItem()->setTitleView(titleView);
    setNeedsLiveData();
}

// The chart is shared, so it can outlive the screen; detaching it keeps it from staying registered
// as the child of a destroyed parent.
F2QuoteViewControllerPhone::~F2QuoteViewControllerPhone() {
    if (summaryChart_) summaryChart_->removeFromParentViewController();
}

// Builds the fixed skeleton only. The chart container and the table get provisional frames that
// `positionViews` replaces, and the header is added separately.
void F2QuoteViewControllerPhone::loadView() {
    auto root = platform::ui::View::create(Rect{0, 0, kWidth, kHeight});
    root->setBackgroundColor(UIColorF2Theme::F2gray1());
    scroll_ = platform::ui::ScrollView::create(root->bounds());
    scroll_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    scroll_->setBackgroundColor(root->backgroundColor());
    scroll_->setAlwaysBounceVertical(true);
    scroll_->setIndicatorStyle(platform::ui::ScrollViewIndicatorStyle::White);
    root->addSubview(scroll_);
    setScrollView(scroll_);
    chartContainerView_ = platform::ui::View::create(Rect{0, 0, kWidth, kMinimumChartHeight});
    chartContainerView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    scroll_->addSubview(chartContainerView_);
    sectionsTable_ = F2TableView::create(Rect{0, kMinimumChartHeight, kWidth, 0}, platform::ui::TableViewStyle::Plain);
    // The table lies inside the outer scroll view, which does all the scrolling. It therefore has
    // to be as tall as its rows, and its height counts towards the content size.
    sectionsTable_->setScrollEnabled(false);
    sectionsTable_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    scroll_->addSubview(sectionsTable_);
    setView(root);
}

void F2QuoteViewControllerPhone::viewDidLoad() {
    F2QuoteViewController::viewDidLoad();
    // The overlay sits in the 100-point placeholder: a smaller text and spinner.
    if (const auto& loading = loadingView()) {
        if (auto label = loading->loadingLabel())
            if (auto font = UIFontF2Theme::F2avenirHeavy(11)) label->setFont(*font);
        loading->setSpinnerScale(0.7);
    }
    scroll_->setDelegate(std::static_pointer_cast<platform::ui::ScrollViewDelegate>(sharedAs<F2QuoteViewControllerPhone>()));
    const double width = scroll_->bounds().size.width;
    // The summary is built here but not attached; `addOldQuoteLineView` puts the container into
    // the scroll view.
    summaryContainerView_ = platform::ui::View::create(Rect{0, 0, width, kSummaryHeightLoaded});
    summaryContainerView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    summaryView_ = F2QuoteSummaryViewPhone::create(summaryContainerView_->bounds());
    summaryView_->setModel(model());
    summaryView_->setBackgroundColor(UIColorF2Theme::F2gray1());
    summaryView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    summaryContainerView_->addSubview(summaryView_);

    if (summaryChart_) {
        auto chartView = summaryChart_->view();
        chartView->setFrame(chartContainerView_->bounds());
        chartView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
        chartContainerView_->addSubview(chartView);
    }
    // The closures below are kept by objects this screen owns, so they hold it weakly. A strong
    // pointer would form a cycle and the screen would never be freed.
    std::weak_ptr<F2QuoteViewControllerPhone> weak = sharedAs<F2QuoteViewControllerPhone>();
    chartContainerView_->addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer& tap) {
        if (tap.state() != platform::ui::GestureState::Ended) return;
        if (auto self = weak.lock()) self->didTapChart();
    }));
    // First layout, run while `sections_` is still null: it uses the table's provisional height.
    // The height callback set below restacks the screen once the sections know their real size.
    layoutForOrientation(platform::ui::Screen::main().interfaceOrientation(), 0);
    sections_ = F2QuoteNewsSectionController::create(sharedAs<F2ViewController>(), sectionsTable_);
    sections_->setHeightChanged([weak] {
        if (auto self = weak.lock()) self->positionViews();
    });
}

void F2QuoteViewControllerPhone::viewWillAppear(bool animated) {
    F2QuoteViewController::viewWillAppear(animated);
    // The quote form is laid out for portrait; landscape belongs to the chart.
    if (platform::ui::isLandscape(platform::ui::Screen::main().interfaceOrientation()))
        DadizedIvuZodaDIVirezo::forceOrientation(platform::DeviceOrientation::Portrait);
    auto scroll = scrollView();
    if (!scroll || !summaryChart_ || !summaryChart_->isViewLoaded()) return;
    auto chart = summaryChart_->view();
    // The chart's frame is relative to its container, so it is converted to the scroll view's
    // coordinates before use. With the container at y 100 and the chart at 0 inside it, the result
    // is 100, and the shift below makes it 160.
    auto frame = chart->superview() ? chart->superview()->convertRect(chart->frame(), scroll.get()) : chart->frame();
    frame.origin.y += 60;
    auto anchor = platform::ui::View::create(frame);
    // The anchor only marks a place for the tooltip: it is transparent and lets touches through to
    // the chart underneath.
    anchor->setUserInteractionEnabled(false);
    anchor->setAlpha(0);
    scroll->addSubview(anchor);
    setTooltipView(anchor);
}

void F2QuoteViewControllerPhone::viewDidAppear(bool animated) {
    F2QuoteViewController::viewDidAppear(animated);
    flashScrollIndicators(false);
    if (summaryChart_) {
        // The full chart may have changed the security's chart settings meanwhile: read them
        // again, or this chart's fetch would store its old ones over them.
        auto& settings = *summaryChart_->chartSettings();
        if (const auto& store = summaryChart_->services().keyValueStore) settings.loadFromKeyValueStore(*store);
        // Set after the stored settings are read, because loading could turn them back on, and
        // before the fetch, so that the chart is requested without annotations and legends.
        settings.showAnnotations = false;
        settings.showLegends = false;
        summaryChart_->fetch(false);
    }
    if (sections_) sections_->setModel(model());
    update();
    layoutForOrientation(platform::ui::Screen::main().interfaceOrientation(), 0);
    // Shown again: this is the last viewed security once more.
    if (recentAutoCompleteUpdated() && model()) {
        const auto context = userContext();
        if (const auto& lastViewed = context ? context->lastViewedSecurity() : nullptr)
            lastViewed->setTicker(model()->securityTickerString());
    }
    std::weak_ptr<F2QuoteViewControllerPhone> weak = sharedAs<F2QuoteViewControllerPhone>();
    // Registered on appearance and removed in `viewDidDisappear`, so the news times are redrawn on
    // activation only while the screen is showing.
    platform::NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), platform::Application::kDidBecomeActiveNotification, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->updateNewsTimestamps();
        });
    refresh(true);
}

void F2QuoteViewControllerPhone::viewDidDisappear(bool animated) {
    F2QuoteViewController::viewDidDisappear(animated);
    platform::NotificationCenter::defaultCenter().removeObserver(this, platform::Application::kDidBecomeActiveNotification);
}

// Unforced calls are held to one flash in more than five seconds: after a flash at 100 s, a call
// at 105 s is dropped and one at 105.1 s passes. Content that fits the screen returns before the
// time is stored, so it doesn't delay the next flash.
void F2QuoteViewControllerPhone::flashScrollIndicators(bool force) {
    const auto now = platform::Clock::now();
    if (!force && lastFlash_ && now.secondsSince1970 - lastFlash_->secondsSince1970 <= 5) return;
    auto scroll = scrollView();
    if (!scroll || scroll->contentSize().height <= scroll->bounds().size.height) return;
    scroll->flashScrollIndicators();
    lastFlash_ = now;
}

// Reloads the rows from what is already held, so that times are drawn afresh; no news is
// requested.
void F2QuoteViewControllerPhone::updateNewsTimestamps() {
    if (sections_ && sections_->tableView()) sections_->tableView()->reloadData();
}

// Calls the `F2ViewController` version directly, passing over the immediate base class. Once a
// security has been marked invalid nothing is requested, even by the forced refresh on appearance.
void F2QuoteViewControllerPhone::refresh(bool force) {
    F2ViewController::refresh(force);
    if (invalidSecurityLoaded() || !model()) return;
    if (force) setNeedsLiveData();
    showLoading();
    model()->requestData(force);
    // Only a known "not available" skips the quote line request. While the status is unknown the
    // line is still asked for, since that answer is what settles it. The chart is fetched on both
    // paths.
    if (model()->isQuoteLineDataStatusKnown() && !model()->isQuoteLineDataAvailable()) {
        if (summaryChart_) summaryChart_->fetch(force);
        return;
    }
    if (isNewQuoteLineEnabled()) model()->requestQuoteLineData();
    if (summaryChart_) summaryChart_->fetch(force);
}

void F2QuoteViewControllerPhone::update() { updateRecentAutoCompleteModel(); }

// Sets the heights that depend on orientation, then restacks. The duration is ignored, so changes
// apply at once. The summary container may already be gone, as `removeOldQuoteLineView` drops it.
void F2QuoteViewControllerPhone::layoutForOrientation(platform::ui::InterfaceOrientation orientation, double) {
    if (!isViewLoaded()) return;
    const bool landscape = platform::ui::isLandscape(orientation);
    if (summaryView_) summaryView_->setOrientation(static_cast<int>(orientation));
    if (summaryContainerView_) {
        auto frame = summaryContainerView_->frame();
        frame.size.height = landscape ? kSummaryHeightLandscape : kSummaryHeightPortrait;
        summaryContainerView_->setFrame(frame);
    }
    auto chartFrame = chartContainerView_->frame();
    const double preferred = summaryChart_ ? summaryChart_->prefferedHeightForOrientation(static_cast<int>(orientation)) : 0;
    // Without a chart the preferred height is 0, so the minimum applies and the container never
    // collapses.
    chartFrame.size.height = std::max(kMinimumChartHeight, preferred);
    chartContainerView_->setFrame(chartFrame);
    stackItem()->setHidesToolbar(landscape);
    // Must follow the height changes above, because the stacking reads the frames they set.
    positionViews();
    auto titleFrame = titleLabel_->frame();
    titleFrame.origin.y = platform::ui::isPortrait(orientation) ? 0 : -3;
    titleLabel_->setFrame(titleFrame);
}

// The full chart belongs to the container screen; under any other parent the cast gives null and
// the tap does nothing.
void F2QuoteViewControllerPhone::didTapChart() {
    if (invalidSecurityLoaded()) return;
    if (auto container = std::dynamic_pointer_cast<F2QuoteContainerPhone>(parentViewController()))
        container->displayFullChartAnimated(F2QuoteContainerPhone::kFadeDuration);
}

// An incomplete load counts as cached data: it reports its time but neither clears the invalid
// flag nor hands the model to the sections.
void F2QuoteViewControllerPhone::modelDataLoadCompleted(bool complete, double timestamp) {
    F2QuoteViewController::modelDataLoadCompleted(complete, timestamp);
    if (complete) {
        setInvalidSecurityLoaded(false);
        refreshCompleted(platform::Date{timestamp});
        update();
        if (model()) setHasLiveData(model()->securityTickerString());
        if (sections_ && isViewLoaded()) sections_->setModel(model());
    } else {
        refreshedFromCache(platform::Date{timestamp});
    }
}

void F2QuoteViewControllerPhone::quoteLineDataLoadCompleted(bool hasDate, double timestamp) {
    if (hasDate && sections_ && model()) {
        std::string companyId;
        if (const auto& line = model()->quoteLineDataModel(); line && line->securityIdentity() && line->securityIdentity()->isDictionary()) {
            // An id that isn't a string is passed as its description. A missing one leaves
            // `companyId` empty, and the sections are still told, so they must accept an empty id.
            if (const auto* id = line->securityIdentity()->find("kxidCompany")) companyId = id->isString() ? id->stringValue() : id->description();
        }
        sections_->quoteLineDataLoadCompleted(companyId);
    }
    F2QuoteViewController::quoteLineDataLoadCompleted(hasDate, timestamp);
}

// Every failure ends the refresh, but only type 2 marks the security invalid and shows the alert.
// The flag is set before the alert, so repeated failures stay silent.
void F2QuoteViewControllerPhone::modelDataLoadFailedWithFailType(int type) {
    F2QuoteViewController::modelDataLoadFailedWithFailType(type);
    refreshFailed();
    // A security the server cannot load: said once; refreshes and chart taps stop until a
    // complete answer.
    if (type != 2 || invalidSecurityLoaded()) return;
    setInvalidSecurityLoaded(true);
    const std::string ticker = model() ? model()->securityTickerString() : std::string();
    F2AlertView::showTitle(kFailedTitle, std::string(kFailedMessage) + "\n\"" + ticker + "\"", "OK", {});
}

// The delegate can be called for other scroll views; only the outer one moves the quote line.
void F2QuoteViewControllerPhone::didScroll(platform::ui::ScrollView& scrollView) {
    if (&scrollView == scroll_.get()) updateQuoteLineViewPosition();
}

platform::InterfaceOrientationMask F2QuoteViewControllerPhone::supportedInterfaceOrientations() const {
    return platform::InterfaceOrientationMask::AllButUpsideDown;
}

// The first header that applies decides the chart's top: the attached placeholder, then the quote
// line when its data is available, then the summary. With none the chart starts at 0. For example,
// a placeholder 100 high puts the chart at 102; a chart 150 high ends at 252, and a table 300 high
// from there makes the content 552 high.
void F2QuoteViewControllerPhone::positionViews() {
    if (!scroll_ || !chartContainerView_) return;
    double chartTop = 0;
    const auto& placeholder = placeholderView();
    const auto& line = quoteLineViewController();
    if (placeholder && placeholder->superview()) {
        auto frame = placeholder->frame();
        frame.origin.y = 0;
        placeholder->setFrame(frame);
        chartTop = frame.size.height + 2;
    } else if (model() && model()->isQuoteLineDataStatusKnown() && model()->isQuoteLineDataAvailable() && line) {
        // Room is kept for the line's full height, whatever its frame is at the moment; the line
        // itself is placed by `updateQuoteLineViewPosition`, which also runs on every scroll.
        chartTop = line->fullHeight() + 1;
        updateQuoteLineViewPosition();
    } else if (summaryContainerView_) {
        auto frame = summaryContainerView_->frame();
        frame.origin.y = 0;
        summaryContainerView_->setFrame(frame);
        chartTop = frame.size.height + 2;
    }
    auto chartFrame = chartContainerView_->frame();
    chartFrame.origin.y = chartTop;
    chartContainerView_->setFrame(chartFrame);
    double bottom = chartFrame.origin.y + chartFrame.size.height;
    if (sectionsTable_) {
        F2Utils::setTop(&*sectionsTable_, bottom);
        bottom = F2Utils::bottom(&*sectionsTable_);
    }
    // The width equals the visible width, so the column scrolls only vertically.
    scroll_->setContentSize({scroll_->bounds().size.width, bottom});
}

void F2QuoteViewControllerPhone::addOldQuoteLineView() {
    if (summaryContainerView_ && scroll_) scroll_->addSubview(summaryContainerView_);
}

// Dropping the pointers as well as the views makes later layouts skip the summary.
// `addOldQuoteLineView` then does nothing until `viewDidLoad` builds a new one.
void F2QuoteViewControllerPhone::removeOldQuoteLineView() {
    if (summaryView_) summaryView_->removeFromSuperview();
    if (summaryContainerView_) summaryContainerView_->removeFromSuperview();
    summaryView_.reset();
    summaryContainerView_.reset();
}
