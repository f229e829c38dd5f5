/*
 * Shows one of two child screens, a quote form and a chart, inside a single container view. The
 * factory builds both over the same model. Rotation and the display calls all end in
 * setCurrentViewController, which swaps the child's view, moves the stack item delegate and copies
 * the child's bar properties. The chart's landscapeOnly flag records how the chart was opened and
 * decides whether turning back to portrait returns to the quote.
 */
#include "src/quote/app/F2QuoteContainerPhone.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Screen.h"
#include "src/chart/ui/F2ChartViewControllerPhone.h"
#include "src/foundation/kxlib/DadizedIvuZodaDIVirezo.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteViewControllerPhone.h"

using platform::ui::InterfaceOrientation;

// The children are attached here and not in the constructor, because addDelegate(container) needs
// a shared_ptr that owns the container, and none exists until make_shared has returned.
std::shared_ptr<F2QuoteContainerPhone> F2QuoteContainerPhone::containerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<QuoteSecurityModel>& model) {
    auto container = std::make_shared<F2QuoteContainerPhone>(userContext, model);
    container->quote_ = F2QuoteViewControllerPhone::initWithSecurityModel(model, userContext);
    container->chart_ = F2ChartViewControllerPhone::initWithModel(model, userContext);
    container->addChildViewController(container->quote_);
    container->addChildViewController(container->chart_);
    container->quote_->stackItem()->addDelegate(container);
    container->chart_->stackItem()->addDelegate(container);
    return container;
}

F2QuoteContainerPhone::F2QuoteContainerPhone(const std::shared_ptr<F2UserContext>& userContext,
                                             const std::shared_ptr<QuoteSecurityModel>& model)
    : F2ViewController(userContext), model_(model) {
    // One name for every security's quote, so drivers and tests find it whatever the ticker.
    setAccessibilityLayerId(std::string(kScreenId));
    if (model_) setTitle(model_->securityTickerString());
}

// Delegates are removed by raw pointer, since shared_from_this no longer works during destruction.
// Either child is null when the object was constructed without the factory.
F2QuoteContainerPhone::~F2QuoteContainerPhone() {
    if (quote_) quote_->stackItem()->removeDelegate(this);
    if (chart_) chart_->stackItem()->removeDelegate(this);
}

void F2QuoteContainerPhone::displayQuoteAnimated(double duration) {
    if (platform::ui::isLandscape(platform::ui::Screen::main().interfaceOrientation()))
        DadizedIvuZodaDIVirezo::forceOrientation(platform::DeviceOrientation::Portrait);
    setCurrentViewController(quote_, duration);
}

// Clearing the flag lets this chart survive a turn to portrait. It is set before the swap, so it
// changes even if the chart is already showing and setCurrentViewController returns early.
void F2QuoteContainerPhone::displayFullChartAnimated(double duration) {
    if (chart_) chart_->setLandscapeOnly(false);
    setCurrentViewController(chart_, duration);
}

void F2QuoteContainerPhone::displayLandscapeChartAnimated(double duration) {
    if (chart_) chart_->setLandscapeOnly(true);
    setCurrentViewController(chart_, duration);
}

void F2QuoteContainerPhone::setCurrentViewController(const std::shared_ptr<F2ViewController>& child, double duration) {
    if (!child || child == current_) return;
    if (current_) {
        current_->stackItem()->removeDelegate(this);
        // Checking isViewLoaded avoids loading a view merely to remove it.
        if (current_->isViewLoaded()) current_->view()->removeFromSuperview();
    }
    // Must be set before view() is used below: viewDidLoad tests current_, and puts in the quote
    // when it finds none.
    current_ = child;
    current_->stackItem()->addDelegate(shared_from_this());
    stackItem()->duplicatePropertiesFromStackItem(*current_->stackItem());
    auto childView = current_->view();
    childView->setFrame(view()->bounds());
    // The container is sized by the bars around it after the child is in: the child follows, or
    // the bottom of the quote form stays out of reach below the container's edge.
    childView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    view()->addSubview(childView);
    // The fade runs on the container's layer, so it covers both the removal and the insertion. A
    // duration of 0, as used from viewDidLoad, swaps at once.
    if (duration > 0) {
        auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
        fade->setDuration(duration);
        view()->layer()->addAnimation(fade, "fade");
    }
}

void F2QuoteContainerPhone::setShowPIB(bool show) {
    if (quote_) quote_->setShowPIB(show);
}

void F2QuoteContainerPhone::refresh(bool force) {
    F2ViewController::refresh(force);
    if (current_) current_->refresh(force);
}

// The factory registers with both children, so the hidden one can report too; comparing addresses
// keeps its changes out of the container's bars.
void F2QuoteContainerPhone::stackItemDidUpdate(F2AppStackItem& item) {
    if (current_ && &item == current_->stackItem().get()) stackItem()->duplicatePropertiesFromStackItem(item);
}

platform::InterfaceOrientationMask F2QuoteContainerPhone::supportedInterfaceOrientations() const {
    return platform::InterfaceOrientationMask::AllButUpsideDown;
}

void F2QuoteContainerPhone::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // For the screens pushed above the quote.
    navigationItem()->setBackBarButtonItem(platform::ui::BarButtonItem::create(kBackTitle, platform::ui::BarButtonItemStyle::Bordered));
    if (!current_) {
        setCurrentViewController(quote_, 0);
    } else {
        // A child chosen before the view loaded is kept and just placed here.
        current_->view()->setFrame(view()->bounds());
        current_->view()->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                              platform::ui::AutoresizingMask::FlexibleHeight);
        view()->addSubview(current_->view());
    }
}

void F2QuoteContainerPhone::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    if (chart_) chart_->fetch(false);
}

void F2QuoteContainerPhone::willAnimateRotationToInterfaceOrientation(InterfaceOrientation orientation, double duration) {
    F2ViewController::willAnimateRotationToInterfaceOrientation(orientation, duration);
    // From the quote, landscape brings up the chart with landscapeOnly true, and portrait then
    // returns to the quote. A chart opened by displayFullChartAnimated has the flag false and
    // stays through both turns.
    if (platform::ui::isLandscape(orientation) && current_ == quote_)
        displayLandscapeChartAnimated(duration);
    else if (platform::ui::isPortrait(orientation) && current_ == chart_ && chart_->landscapeOnly())
        displayQuoteAnimated(duration);
}
