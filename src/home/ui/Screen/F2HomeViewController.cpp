/*
 * Builds the home screen from two child controllers, the widget list and the banner, which share
 * one widget configuration, and computes their frames by hand. The children are made in setUp, so
 * initWithUserContext is the way to get a usable screen. Appearance, rotation and the customise
 * popover all lead to layoutForInterfaceOrientation, the first with implicit animations off and
 * the other two inside an animation. During a rotation a snapshot of the old banner slides out
 * while the real banner takes its new shape.
 */
#include "src/home/ui/Screen/F2HomeViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/home/ui/App/F2HomeApp.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Customize/F2HomeCustomizeViewController.h"
#include "src/home/ui/Screen/F2BannerRelocator.h"
#include "src/home/ui/Screen/F2WidgetListViewController.h"
#include "src/home/ui/Widgets/F2BannerViewController.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/settings/Version/KXAVersionManager.h"
#include "src/shell/popover/F2PopoverController.h"

using platform::ui::AutoresizingMask;
using platform::ui::InterfaceOrientation;
using platform::ui::Rect;
using platform::ui::View;

std::shared_ptr<F2Segue> F2HomeViewController::launchSegue() {
    auto segue = F2Segue::segueWithApp(kF2AppNameHome);
    segue->setRequiresDefaultApp(true);
    // Stack, user context and animation flag come from the segue being performed, so a segue made
    // early still acts on the state of the moment.
    segue->setPerform([](F2Segue& performing) {
        const auto stack = performing.appStack();
        if (!stack) return;
        switch (stack->state()) {
            case 0:
                stack->pushViewController(initWithUserContext(performing.userContext()), F2AppStackContextDetail,
                                          performing.animated());
                break;
            case 2: stack->popToRootViewControllerAnimated(performing.animated(), F2AppStackContextDetail); break;
            // Any other state leaves the stack untouched.
            default: break;
        }
    });
    return segue;
}

// setUp falls back on this when the configuration has no banner of its own.
std::shared_ptr<F2WidgetData> F2HomeViewController::defaultBannerWidgetData() {
    return F2WidgetData::dataWithApp(kF2AppNameMessage, "MessageList", 1,
                                     platform::Value::dictionary(
                                         {{"messageManager", "default"}, {"folderId", "<INBOX>"}, {"filter", 0}}));
}

// Two steps, because setUp calls shared_from_this(), which works only once a shared_ptr owns the
// object. A screen that is merely constructed has null child controllers, which viewDidLoad would
// dereference.
std::shared_ptr<F2HomeViewController> F2HomeViewController::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2HomeViewController>(userContext);
    screen->setUp();
    return screen;
}

F2HomeViewController::F2HomeViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {}

F2HomeViewController::~F2HomeViewController() {
    if (m_widgetConfiguration) m_widgetConfiguration->removeObserver(this);
}

void F2HomeViewController::setUp() {
    setTitle("Home");
    stackItem()->setHidesMasterView(true);
    const auto context = userContext();
    // The configuration is sought in three places: the registered home app, then the user context,
    // then a newly created one. The code below relies on having one and uses it without a check.
    if (context && context->appRegistry()) {
        if (auto app = std::dynamic_pointer_cast<F2HomeApp>(context->appRegistry()->appWithName(kF2AppNameHome))) {
            m_widgetConfiguration = app->widgetConfiguration();
        }
    }
    if (!m_widgetConfiguration) m_widgetConfiguration = context ? context->widgetConfiguration() : nullptr;
    if (!m_widgetConfiguration) m_widgetConfiguration = F2WidgetConfiguration::create();
    m_widgetConfiguration->addObserver(std::static_pointer_cast<F2HomeViewController>(shared_from_this()));

    // Made before any banner is set, since setBannerWidget below can call back into
    // didChangeBannerWidget, which passes the widget on to this controller.
    m_bannerViewController = F2BannerViewController::create(context);
    // A stored banner wins over the default. If no controller can be made from the default data,
    // the banner controller simply stays without a widget.
    if (const auto& banner = m_widgetConfiguration->bannerWidget()) {
        m_bannerViewController->setWidget(banner);
    } else if (auto made = F2WidgetController::bannerWidgetControllerFromData(defaultBannerWidgetData(), context)) {
        // The configuration tells this screen of the new banner, which the container then shows.
        m_widgetConfiguration->setBannerWidget(made);
        m_bannerViewController->setWidget(made);
    }
    addChildViewController(m_bannerViewController);

    m_widgetListViewController = F2WidgetListViewController::initWithUserContext(context);
    // The list starts observing the configuration here, but its positionViews returns early until
    // its view is loaded.
    m_widgetListViewController->setWidgetConfiguration(m_widgetConfiguration);
    addChildViewController(m_widgetListViewController);

    _bannerRelocator = F2BannerRelocator::initWithUserContext(context);
}

// Reads through to the configuration, so there is no second copy of the flag to fall out of step.
bool F2HomeViewController::bannerEnabled() const { return m_widgetConfiguration && m_widgetConfiguration->bannerEnabled(); }

// Changes the configuration without laying this screen out again; customizePressed runs the layout
// itself after calling this.
void F2HomeViewController::setBannerEnabled(bool enabled) {
    if (m_widgetConfiguration) m_widgetConfiguration->setBannerEnabled(enabled);
}

void F2HomeViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    view()->setMultipleTouchEnabled(false);
    // Weak, because the screen owns the button and the button holds the handler; a strong capture
    // would keep both alive for ever.
    std::weak_ptr<F2HomeViewController> weak = std::static_pointer_cast<F2HomeViewController>(shared_from_this());
    m_customizeButton = platform::ui::BarButtonItem::create(
        platform::Bundle::main().localizedString("Customize"), platform::ui::BarButtonItemStyle::Plain,
        [weak](platform::ui::BarButtonItem&) {
            if (auto self = weak.lock()) self->customizePressed();
        });
    navigationItem()->setRightBarButtonItem(m_customizeButton);
    // Starts hidden. prepareLayoutForAnimationToInterfaceOrientation fills and shows it, and the
    // next unanimated layout clears and hides it.
    m_bannerViewTmp = platform::ui::ImageView::create(Rect(0, 0, kListWidthBesideBanner, kBannerWidth));
    m_bannerViewTmp->setBackgroundColor(platform::ui::Color(0, 0, 0, 1));
    m_bannerViewTmp->setHidden(true);
    // The order of adding sets the stacking: list at the bottom, banner above it, snapshot on top,
    // where it covers the banner while that changes shape.
    view()->addSubview(m_widgetListViewController->view());
    view()->addSubview(m_bannerViewController->view());
    view()->addSubview(m_bannerViewTmp);
    // Both frames are computed by hand, and autoresizing would shift them whenever the parent's
    // bounds change.
    m_widgetListViewController->view()->setAutoresizingMask(AutoresizingMask::None);
    m_bannerViewController->view()->setAutoresizingMask(AutoresizingMask::None);
}

void F2HomeViewController::viewDidUnload() {
    F2ViewController::viewDidUnload();
    // The layout methods test this pointer for null, as they can be called after an unload.
    m_bannerViewTmp.reset();
}

void F2HomeViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Repeated in viewDidAppear, so bounds that change between the two calls are still picked up.
    layoutViewsWithoutAffectingAnimations();
}

void F2HomeViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    layoutViewsWithoutAffectingAnimations();
    const auto versions = KXAVersionManager::instance();
    // Stored so that viewWillDisappear pops the same name that was pushed here, even if the
    // new-user answer changes meanwhile. Without a version manager the user counts as an existing
    // one.
    _customizeButtonPopoverContext = versions && versions->userIsNewUser() ? kNewUserHintContext : kExistingUserHintContext;
    const auto context = userContext();
    if (const auto hints = context ? context->educationPopoverManager() : nullptr)
        hints->pushContext(F2EducationPopoverContext::create(_customizeButtonPopoverContext, shared_from_this()));
}

void F2HomeViewController::viewWillDisappear(bool animated) {
    const auto context = userContext();
    const auto hints = context ? context->educationPopoverManager() : nullptr;
    // The name is empty until the screen has first appeared, and then there is nothing to pop.
    if (hints && !_customizeButtonPopoverContext.empty()) hints->popContext(_customizeButtonPopoverContext);
    F2ViewController::viewWillDisappear(animated);
}

// Switches implicit layer animations off for one transaction, so the frames jump into place. As
// animated is false, a leftover rotation snapshot is cleared as well.
void F2HomeViewController::layoutViewsWithoutAffectingAnimations() {
    platform::ui::Transaction::begin();
    platform::ui::Transaction::setDisableActions(true);
    layoutForInterfaceOrientation(interfaceOrientation(), false);
    platform::ui::Transaction::commit();
}

// Expects the view's bounds to match the orientation passed in. A 1024 by 768 landscape view with
// the banner on puts the banner at x = 1024 - 256 = 768 and gives the list the 768 points to its
// left. At 768 by 1024 in portrait the list starts at y = 140 and is 884 high. A banner that is
// off is not removed but parked just outside, at x = vw or y = -140.
void F2HomeViewController::layoutForInterfaceOrientation(InterfaceOrientation orientation, bool animated) {
    if (!isViewLoaded()) return;
    const Rect bounds = view()->bounds();
    const double vw = bounds.width();
    const double vh = bounds.height();
    const bool on = bannerEnabled();
    // With the banner on, the list is 768 wide in either orientation, so its panels keep their
    // width through a rotation.
    const double w = on ? kListWidthBesideBanner : vw;
    const auto& list = m_widgetListViewController->view();
    if (platform::ui::isLandscape(orientation)) {
        m_bannerViewController->setWidgetLayout(0, Rect(vw - (on ? kBannerWidth : 0), 0, kBannerWidth, vh));
        list->setFrame(Rect(0, 0, w, vh));
        // The snapshot leaves on the side where the banner used to be: over the top edge when
        // turning to landscape, and to x = 768, the right edge of a 768-point view, when turning
        // to portrait.
        if (m_bannerViewTmp) m_bannerViewTmp->setFrame(Rect(0, -kBannerHeight, kListWidthBesideBanner, kBannerHeight));
    } else {
        m_bannerViewController->setWidgetLayout(1, Rect(0, on ? 0 : -kBannerHeight, vw, kBannerHeight));
        list->setFrame(Rect(0, on ? kBannerHeight : 0, w, vh - (on ? kBannerHeight : 0)));
        if (m_bannerViewTmp) m_bannerViewTmp->setFrame(Rect(kListWidthBesideBanner, kBannerHeight, kBannerWidth, list->frame().height()));
    }
    // An animated pass must leave the snapshot showing, as it is still sliding out; the unanimated
    // pass that follows takes it away.
    if (!animated && m_bannerViewTmp) {
        m_bannerViewTmp->setImage(nullptr);
        m_bannerViewTmp->setHidden(true);
    }
    // Must come after the list's frame is set, since the panels take their width from it.
    m_widgetListViewController->positionViews();
}

void F2HomeViewController::prepareLayoutForAnimationToInterfaceOrientation(InterfaceOrientation orientation) {
    if (!isViewLoaded() || !m_bannerViewTmp) return;
    const auto& banner = m_bannerViewController->view();
    // Frame and image are taken before setWidgetLayout below; afterwards they would show the
    // banner's new shape instead of the old one.
    m_bannerViewTmp->setFrame(banner->frame());
    m_bannerViewTmp->setImage(m_bannerViewController->image());
    m_bannerViewTmp->setHidden(false);
    const double vw = view()->bounds().width();
    if (platform::ui::isLandscape(orientation)) {
        // Starting positions for the animation: in landscape the banner already stands at the
        // right edge under the moving snapshot, while in portrait it waits above the top edge and
        // slides down 140 points.
        m_bannerViewController->setWidgetLayout(0, Rect(vw - kBannerWidth, 0, kBannerWidth, kListWidthBesideBanner));
    } else {
        m_bannerViewController->setWidgetLayout(1, Rect(0, -kBannerHeight, vw, kBannerHeight));
    }
}

void F2HomeViewController::willAnimateRotationToInterfaceOrientation(InterfaceOrientation orientation, double duration) {
    F2ViewController::willAnimateRotationToInterfaceOrientation(orientation, duration);
    const std::int32_t target = platform::ui::isLandscape(orientation) ? 0 : 1;
    // A visible banner already in the target layout needs no work, as when turning from one
    // landscape side to the other. With the banner off this test never returns early, so the list
    // still gets its new size.
    if (bannerEnabled() && m_bannerViewController->widgetLayout() == target) return;
    platform::ui::Transaction::begin();
    platform::ui::Transaction::setDisableActions(true);
    prepareLayoutForAnimationToInterfaceOrientation(orientation);
    platform::ui::Transaction::commit();
    std::weak_ptr<F2HomeViewController> weak = std::static_pointer_cast<F2HomeViewController>(shared_from_this());
    // Both passes aim at the same frames with the captured orientation. The first moves the views;
    // the second runs whether or not the animation finished and clears the snapshot.
    View::animate(
        duration, 0, platform::ui::ViewAnimationOptions::CurveLinear,
        [weak, orientation] {
            if (auto self = weak.lock()) self->layoutForInterfaceOrientation(orientation, true);
        },
        [weak, orientation](bool) {
            if (auto self = weak.lock()) self->layoutForInterfaceOrientation(orientation, false);
        });
}

void F2HomeViewController::customizePressed() {
    // While a popover is showing, a press only dismisses it, so the button works as a toggle.
    if (auto visible = F2PopoverController::visiblePopover()) {
        visible->dismissPopoverAnimated(true);
        return;
    }
    auto customize = F2HomeCustomizeViewController::initWithUserContext(userContext(),
                                                                        m_widgetListViewController->widgetConfiguration());
    std::weak_ptr<F2HomeViewController> weak = std::static_pointer_cast<F2HomeViewController>(shared_from_this());
    customize->setBannerEnabledBlock([weak](bool enabled) {
        const auto self = weak.lock();
        if (!self) return;
        // The flag has to change before the layout, which reads bannerEnabled() to place the
        // banner and size the list.
        self->setBannerEnabled(enabled);
        View::animate(0.3, [self] { self->layoutForInterfaceOrientation(self->interfaceOrientation(), true); });
    });
    auto navigation = platform::ui::NavigationController::create(customize);
    navigation->view()->setAutoresizingMask(AutoresizingMask::FlexibleHeight);
    F2PopoverController::presentViewController(navigation, m_customizeButton);
}

void F2HomeViewController::didChangeBannerWidget(F2WidgetConfiguration&, const Widget& banner) {
    // The check covers the stretch of setUp in which this screen already observes the
    // configuration but has no banner controller yet.
    if (m_bannerViewController) m_bannerViewController->setWidget(banner);
}

void F2HomeViewController::refresh(bool force) {
    F2ViewController::refresh(force);
    m_widgetListViewController->refresh(force);
    m_bannerViewController->refresh(force);
}
