/*
 * Gives a home screen widget its header, its content view and its refresh timing, and makes
 * widgets through the app named in their data. Texts and header flags are kept in fields and
 * copied to the header once viewDidLoad has made it, so the setters work before and after loading.
 * setWidgetView swaps the content view below the header, with hooks for subclasses around each
 * step. A refresh runs at once on a visible widget; otherwise it is noted, and widgetDidAppear
 * carries it out.
 */
#include "src/home/ui/Widgets/F2WidgetController.h"

#include "platform/text/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/F2MetricsEvents.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/ui/Widgets/F2BannerViewController.h"
#include "src/home/ui/Widgets/F2RotatingWidget.h"
#include "src/home/ui/Widgets/F2WidgetControllerDelegate.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/home/ui/Widgets/F2WidgetView.h"
#include "src/settings/ui/KXDeniedView/KXDeniedView.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;

namespace {

std::shared_ptr<F2App> appForData(const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& context) {
    // Any gap on the way to the app, be it data, app name, context or registry, ends in null, and
    // both factories below then return null too.
    if (!data || !data->app() || !context || !context->appRegistry()) return nullptr;
    return context->appRegistry()->appWithName(*data->app());
}

}  // namespace

std::shared_ptr<F2WidgetController> F2WidgetController::create(const std::shared_ptr<F2WidgetData>& data,
                                                               const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2WidgetController>(data, userContext);
}

std::shared_ptr<F2WidgetController> F2WidgetController::widgetControllerFromData(
    const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& userContext) {
    const auto app = appForData(data, userContext);
    // The cast also gives null when the app's controller is not an F2WidgetController, so callers
    // can't tell that from an unknown app.
    return app ? std::dynamic_pointer_cast<F2WidgetController>(app->createWidgetController(data, userContext)) : nullptr;
}

std::shared_ptr<F2WidgetController> F2WidgetController::bannerWidgetControllerFromData(
    const std::shared_ptr<F2WidgetData>& data, const std::shared_ptr<F2UserContext>& userContext) {
    const auto app = appForData(data, userContext);
    return app ? std::dynamic_pointer_cast<F2WidgetController>(app->createBannerWidgetController(data, userContext))
               : nullptr;
}

// The body reads data_ because the parameter has already been moved from. Without data or a key
// the identifier is "kxat.widget.widget".
F2WidgetController::F2WidgetController(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), data_(std::move(data)) {
    // A widget is part of the home screen, not a screen of its own: its title must not name the
    // screen (the driver and the tests tell screens by "kxat.screen." identifiers).
    setAccessibilityLayerId("kxat.widget." + (data_ && data_->key() ? *data_->key() : std::string("widget")));
}

F2WidgetController::~F2WidgetController() = default;

// --- Hooks.

void F2WidgetController::widgetDidAppear() {
    if (!pendingRefresh_) return;
    const bool force = pendingForce_;
    // Both flags are cleared before refreshWidget runs, so a request noted during that call is
    // kept for the next appearance, and a second widgetDidAppear does not repeat this refresh.
    pendingRefresh_ = false;
    pendingForce_ = false;
    refreshWidget(force);
}

bool F2WidgetController::isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const {
    // Missing data on either side counts as unequal, even when both are null.
    return data && data_ && data_->isEqual(data);
}

std::shared_ptr<F2WidgetPrototype> F2WidgetController::prototype() {
    return F2WidgetPrototype::prototypeWithData(widgetData(), platform::text::capitalized(title()), subtitle_);
}

// --- Texts and header.

void F2WidgetController::setupWithPrototype(const F2WidgetPrototype& prototype) {
    // A prototype without a title or subtitle empties the widget's text rather than leaving the
    // old one.
    setTitle(prototype.title().value_or(std::string()));
    setSubtitle(prototype.subtitle().value_or(std::string()));
}

void F2WidgetController::setTitle(std::string title) {
    F2ViewController::setTitle(std::move(title));
    // Only the label is in capitals: the title "Markets" shows as "MARKETS", while title() keeps
    // its case for prototype().
    if (header_) header_->title()->setText(platform::text::toUpper(this->title()));
}

void F2WidgetController::setSubtitle(std::string subtitle) {
    subtitle_ = std::move(subtitle);
    if (header_) header_->subtitle()->setText(subtitle_);
}

void F2WidgetController::setInfo(std::string info) {
    info_ = std::move(info);
    if (header_) header_->info()->setText(info_);
}

void F2WidgetController::setHideHeader(bool hide) {
    hideHeader_ = hide;
    applyHeaderFlags();
}

void F2WidgetController::setHideSeeMore(bool hide) {
    hideSeeMore_ = hide;
    applyHeaderFlags();
}

void F2WidgetController::applyHeaderTexts() {
    // Uses header_ unchecked, so it may run only after viewDidLoad has made the header.
    header_->title()->setText(platform::text::toUpper(title()));
    header_->subtitle()->setText(subtitle_);
    header_->info()->setText(info_);
}

void F2WidgetController::applyHeaderFlags() {
    if (!header_) return;
    auto frame = header_->frame();
    // Hiding alone would not free the space: headerHeight and headerBottom read this frame, and
    // the content view is placed from them.
    frame.size.height = hideHeader_ ? 0 : kHeaderHeight;
    header_->setFrame(frame);
    header_->setHidden(hideHeader_);
    header_->seeMoreButton()->setHidden(hideSeeMore_);
}

double F2WidgetController::headerHeight() const {
    if (header_) return header_->frame().height();
    // Before the header exists this foretells the height applyHeaderFlags will give it.
    return hideHeader_ ? 0 : kHeaderHeight;
}

double F2WidgetController::headerBottom() const { return header_ ? header_->frame().maxY() : headerHeight(); }

// --- Size and layout.

void F2WidgetController::setPreferredHeight(double height) {
    if (height == preferredHeight_) return;
    const double old = preferredHeight_;
    preferredHeight_ = height;
    // The delegate is called after the new height is stored, so recomendedWidgetHeight already
    // reflects it, and the old value travels as the argument. Setting the same height again calls
    // nobody.
    if (const auto delegate = delegate_.lock()) delegate->widgetControllerDidChangePreferredHeightFrom(*this, old);
}

// With a header 30 high and a preferred height of 200 this gives 236; with the header hidden, 206.
double F2WidgetController::recomendedWidgetHeight() const { return headerHeight() + preferredHeight_ + 6; }

void F2WidgetController::setWidgetLayout(std::int32_t layout, platform::ui::Size size) {
    // Stored first, because widgetLayoutDidChange reads widgetLayout(). A widget that is not an
    // F2RotatingWidget only records the value.
    widgetLayout_ = layout;
    if (auto* rotating = dynamic_cast<F2RotatingWidget*>(this)) rotating->widgetLayoutDidChange(size);
}

// --- Content view.

void F2WidgetController::detachWidgetView() {
    // Needs a content view, which both callers check. The hook comes first, while the view is
    // still linked to this controller and in place, so subclasses can disconnect from it.
    widgetViewWillRemove();
    widgetView_->setWidgetController(nullptr);
    widgetView_->removeFromSuperview();
}

// Null takes the content view away, and does nothing when there is none. Any other view, even the
// current one, goes through the full removal and adding again, hooks included.
void F2WidgetController::setWidgetView(const std::shared_ptr<F2WidgetView>& view) {
    if (!view) {
        if (!widgetView_) return;
        detachWidgetView();
        widgetView_.reset();
        removeDeniedView();
        return;
    }
    if (widgetView_) {
        detachWidgetView();
        removeDeniedView();
    }
    widgetView_ = view;
    view->setWidgetController(sharedAs<F2WidgetController>());
    const auto container = this->view();
    const double top = headerBottom() + kContentInset;
    const auto bounds = container->bounds();
    // For bounds of 200 by 150, a header ending at 30 and an inset of 5, the frame is (5, 35, 190,
    // 110), which leaves 5 points free on each side and below the header.
    view->setFrame(Rect(kContentInset, top, bounds.width() - 2 * kContentInset,
                        bounds.height() - headerBottom() - 2 * kContentInset));
    view->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    view->setClipsToBounds(true);
    view->layer()->setCornerRadius(3);
    widgetViewWillBeAdded();
    container->addSubview(view);
    // Comes after widgetView_ is set, since deniedParentView returns that view.
    createDeniedView();
    showOrHideDeniedView(true);
    // Runs last, when the view is in the hierarchy and the denied view has been dealt with; table
    // widgets connect their table here.
    widgetViewWasAdded();
}

std::shared_ptr<platform::ui::View> F2WidgetController::deniedParentView() { return widgetView_; }

// --- Visibility and refresh.

void F2WidgetController::refresh(bool force) {
    if (isWidgetVisible_) {
        refreshWidget(force);
        return;
    }
    pendingRefresh_ = true;
    // A forced request is not weakened by a later plain one: refresh(true) and then refresh(false)
    // on a hidden widget end in one forced refresh.
    if (!pendingForce_) pendingForce_ = force;
}

bool F2WidgetController::isInBanner() const {
    // Without a parent the cast is made on a null pointer and gives null, so the answer is false.
    return dynamic_cast<F2BannerViewController*>(parentViewController().get()) != nullptr;
}

// --- See more.

void F2WidgetController::didTapSeeMore(const std::shared_ptr<platform::Object>& sender) {
    seeMore(sender);
    logSeeMoreMetric();
}

void F2WidgetController::logSeeMoreMetric() {
    const auto context = userContext();
    const auto metrics = context ? context->metrics() : nullptr;
    if (!metrics) return;
    const auto data = widgetData();
    platform::Value::Dictionary eventData;
    // Widgets made from stored data always name both; a widget made without them logs what it has.
    if (data && data->app()) eventData["app"] = platform::Value(*data->app());
    if (data && data->key()) eventData["key"] = platform::Value(*data->key());
    // A widget without data logs version 0.
    eventData["version"] = platform::Value(std::int64_t{data ? data->version() : 0});
    metrics->logEvent(kF2MetricsEventWidgetSelected, platform::Value(std::move(eventData)));
}

// --- The screen's.

void F2WidgetController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const auto container = view();
    header_ = F2WidgetHeader::create(Rect(0, 0, container->bounds().width(), kHeaderHeight));
    header_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    // The button belongs to the header this widget holds, so a strong reference in its action
    // would form a cycle and keep the widget alive.
    std::weak_ptr<F2WidgetController> weak = sharedAs<F2WidgetController>();
    header_->seeMoreButton()->addAction(platform::ui::ControlEvents::TouchUpInside,
                                        [weak](platform::ui::Control& sender, const platform::ui::Event*) {
                                            if (auto self = weak.lock()) self->didTapSeeMore(sender.shared_from_this());
                                        });
    // Brings in whatever the setters stored before the header existed.
    applyHeaderTexts();
    applyHeaderFlags();
    container->setBackgroundColor(UIColorF2Theme::F2widgetBorderColor());
    container->addSubview(header_);
    removeDeniedView();
}

void F2WidgetController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    // A widget not yet marked visible gets no hook here, and its pending refresh stays noted.
    // During the hook calledViewDidAppear_ still has its earlier value, as it does in
    // viewDidDisappear.
    if (isWidgetVisible_) widgetDidAppear();
    calledViewDidAppear_ = true;
}

void F2WidgetController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    if (isWidgetVisible_) widgetDidDisappear();
    calledViewDidAppear_ = false;
}
