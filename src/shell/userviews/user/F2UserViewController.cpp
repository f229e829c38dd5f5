/*
 * Hosts one app stack at a time above a toolbar and passes segues, stack items, version messages
 * and application events between it and the rest of the shell. A segue goes to the current stack;
 * if that stack or the launcher cannot perform it, the segue's default app is looked up, its
 * cached or new stack runs the segue, and that stack is then brought in. The current stack hands
 * back its master and detail items, which get the toolbar and this controller as delegate. Stacks
 * outlive the views: unloading drops the views and items but keeps the current stack and the
 * cache.
 */
#include "src/shell/userviews/user/F2UserViewController.h"

#include <cstdlib>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ModalPresentation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Transition.h"
#include "platform/ui/View.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/diagnostics/crash/F2AppCrashed.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/metrics/F2MetricsEvents.h"
#include "src/foundation/kxlib/DadizedIvuZodaDIVirezo.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/settings/Authentication/F2FunctionLockManager.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/settings/Authentication/F2PasswordEntryScreen.h"
#include "src/settings/Version/KXAVersionManager.h"
#include "src/settings/screens/Version/F2NewVersionViewController.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/shell/userviews/launcher/F2LaunchViewController.h"
#include "src/shell/userviews/statusbar/F2StatusBar.h"
#include "src/shell/userviews/toolbars/F2Toolbar.h"
#include "src/shell/userviews/user/F2UserViewControllerPad.h"
#include "src/shell/userviews/user/F2UserViewControllerPhone.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/transport/TarvoNotify/TarvoNotify.h"

// These are posted with the user view controller as the sender. The app stack change carries the
// app's name under the key below; the two menu notifications carry it only when there is a current
// stack whose app has a name, so their observers must accept empty user info.
const char* const F2UserViewControllerDidChangeAppStackNotification = "F2UserViewControllerDidChangeAppStackNotification";
const char* const F2UserViewControllerWillShowMenuNotification = "F2UserViewControllerWillShowMenuNotification";
const char* const F2UserViewControllerWillDismissMenuNotification = "F2UserViewControllerWillDismissMenuNotification";
const char* const F2UserViewControllerAppStackNameUserInfoKey = "F2UserViewControllerAppStackNameUserInfoKey";

using platform::ui::AutoresizingMask;
using platform::ui::View;
using platform::ui::ViewController;

namespace {

constexpr auto userViewFlexibleSize = AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight;

// Returned by reference so that `setProcessExit` can replace the one shared handler. As a
// function-local static it is built on first use, whatever the order in which other statics are
// set up.
std::function<void(int)>& userViewProcessExit() {
    static std::function<void(int)> exit = [](int status) { std::exit(status); };
    return exit;
}

std::int64_t versionFreshness(const platform::Value& info) { return info[KXAVersionFreshness].intValue(0); }

// Text that is absent or not a string becomes an empty message, so the alerts below can be built
// without a test of their own.
std::string versionShortMessage(const platform::Value& info) {
    const auto* text = info[KXAVersionShortMessage].string();
    return text ? *text : std::string();
}

}  // namespace

std::shared_ptr<F2UserViewController> F2UserViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    std::shared_ptr<F2UserViewController> controller;
    // The pad idiom gets the pad class; any other idiom falls through to the phone one.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        controller = std::make_shared<F2UserViewControllerPad>(userContext);
    else
        controller = std::make_shared<F2UserViewControllerPhone>(userContext);
    // Setup is a second step because it takes a shared pointer to the controller itself, which
    // exists only once `make_shared` has returned. The constructor could not do this work.
    controller->initWithUserContext();
    return controller;
}

void F2UserViewController::setProcessExit(std::function<void(int)> exit) {
    // An empty function puts the ordinary `std::exit` back, so the stored handler is never empty
    // when the Exit button calls it.
    userViewProcessExit() = exit ? std::move(exit) : [](int status) { std::exit(status); };
}

F2UserViewController::F2UserViewController(const std::shared_ptr<F2UserContext>& userContext)
    : m_userContext(userContext) {}

// Needs an owning shared pointer, so it must not be called from the constructor or the destructor.
// The static cast only restores the class that `shared_from_this` has lost.
std::shared_ptr<F2UserViewController> F2UserViewController::selfController() {
    return std::static_pointer_cast<F2UserViewController>(shared_from_this());
}

void F2UserViewController::initWithUserContext() {
    notificationsSubscribe();
    const auto self = selfController();
    const auto context = userContext();
    if (context) {
        if (const auto& locks = context->marketDataLockManager()) locks->setReclaimPresenter(self);
        if (const auto& locks = context->functionLockManager()) locks->setReclaimPresenter(self);
        // The last run app is stored under this same context, so this setting covers that entry as
        // well.
        if (const auto& store = context->keyValueStore()) store->setContextToBeServerSynced(kContext, false);
    }
    // The menu is created once, here, and not each time it is shown. As its delegate, this
    // controller receives the segues the launcher cannot perform itself.
    m_menuViewController = F2LaunchViewController::launchViewControllerWithUserContext(context);
    if (m_menuViewController) m_menuViewController->setDelegate(self);
    if (context) context->setURLSeguePerformer(self);
}

F2UserViewController::~F2UserViewController() {
    // The shared version manager may already report to a newer user view (the next sign-in's):
    // only this view's own place is given up.
    const auto versions = KXAVersionManager::instance();
    if (versions && versions->delegate().get() == static_cast<KXAVersionManagerDelegate*>(this)) versions->setDelegate({});
    notificationsUnsubscribe();
    // The lock managers hold their presenter weakly, so this view's place is empty now that it
    // goes; they are not told, because they outlive the session's user views and a newer view may
    // already present for them.
}

// --- View.

void F2UserViewController::loadView() { setView(View::create(platform::ui::Screen::main().bounds())); }

void F2UserViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    const auto self = selfController();
    // The toolbar items are members of this controller and hold these handlers. A strong capture
    // would close a ring of ownership from controller to item to handler and back, and neither
    // would be released.
    const std::weak_ptr<F2UserViewController> weak = self;
    const std::weak_ptr<const void> target = self;
    m_itemRefresh = F2ActionItemF2Toolbar::refreshItemTarget(target, [weak](auto&&...) {
        if (auto me = weak.lock()) me->refreshVisibleViewControllers();
    });
    m_itemSettings = F2ActionItemF2Toolbar::settingsItemTarget(target, [weak](auto&&...) {
        if (auto me = weak.lock()) me->genericSettingsButtonPressed();
    });
    m_itemAddWidget = F2ActionItemF2Toolbar::addToHomeItemTarget(target, [weak](auto&&...) {
        // The item is read through `me` when it is pressed: at this point the member is not
        // assigned yet, and a captured copy would make the item own itself.
        if (auto me = weak.lock()) me->pressedAddWidgetButton(me->m_itemAddWidget);
    });

    const auto root = view();
    if (const auto theme = KXTheme::theme()) root->setBackgroundColor(theme->generalBackgroundColor());
    const auto bounds = root->bounds();

    m_contentView = View::create(bounds);
    m_contentView->setAutoresizingMask(userViewFlexibleSize);
    root->addSubview(m_contentView);

    m_toolbar = F2Toolbar::toolbar();
    // Flexible width with a flexible top margin keeps the bar across the full width and against
    // the bottom edge when the content view is resized.
    m_toolbar->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
    auto toolbarFrame = m_toolbar->frame();
    toolbarFrame.size.width = bounds.size.width;
    // The bar's own height decides the split. In bounds 768 wide and 1024 high, a bar 44 high sits
    // at y 980, and the app view below gets the 980 points above it.
    toolbarFrame.origin.y = bounds.size.height - toolbarFrame.size.height;
    m_toolbar->setFrame(toolbarFrame);
    m_toolbar->setDelegate(self);

    m_statusBar = F2StatusBar::statusBarWithUserContext(userContext(), m_currentAppStack);

    m_appView = View::create({0, 0, bounds.size.width, toolbarFrame.origin.y});
    m_appView->setAutoresizingMask(userViewFlexibleSize);
    m_appView->setBackgroundColor(platform::ui::Color::white(0.2, 0));
    // A stack can be made current before the view is loaded. `setCurrentAppStack` then finds no
    // app view and skips the placing of the stack's view, so it is done here with the same frame
    // and resizing rule.
    if (m_currentAppStack) {
        const auto stackView = m_currentAppStack->view();
        stackView->setFrame(m_appView->bounds());
        stackView->setAutoresizingMask(userViewFlexibleSize);
        m_appView->addSubview(stackView);
    }
    // The order matters for stacking: the toolbar is added last and so lies over the app view
    // wherever the two overlap.
    m_contentView->addSubview(m_appView);
    m_contentView->addSubview(m_toolbar);

    // The counterpart is in `viewDidUnload`, which gives the place up again.
    if (const auto versions = KXAVersionManager::instance()) versions->setDelegate(self);
}

void F2UserViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    const auto context = userContext();
    // The push is matched by a pop with the same identifier in `viewWillDisappear`; changing one
    // identifier alone would leave the context behind.
    if (const auto hints = context ? context->educationPopoverManager() : nullptr)
        hints->pushContext(F2EducationPopoverContext::create(kEducationContextId, shared_from_this()));
}

void F2UserViewController::viewWillDisappear(bool animated) {
    const auto context = userContext();
    if (const auto hints = context ? context->educationPopoverManager() : nullptr) hints->popContext(kEducationContextId);
    ViewController::viewWillDisappear(animated);
}

void F2UserViewController::viewDidUnload() {
    ViewController::viewDidUnload();
    const auto versions = KXAVersionManager::instance();
    // The cast selects the delegate base of this object, whose address can differ from `this` when
    // a class has several bases.
    if (versions && versions->delegate().get() == static_cast<KXAVersionManagerDelegate*>(this)) versions->setDelegate({});
    m_statusBar.reset();
    // With the items cleared, the next one the stack presents counts as a change even if it is the
    // same object, so it goes through `takeItem` and is given the new toolbar. The current stack
    // is kept, and `viewDidLoad` places its view again.
    m_currentMasterStackItem.reset();
    m_displayedMasterStackItem.reset();
    m_currentDetailStackItem.reset();
    m_displayedDetailStackItem.reset();
    m_toolbar.reset();
    m_appView.reset();
    m_contentView.reset();
}

void F2UserViewController::didReceiveMemoryWarning() {
    ViewController::didReceiveMemoryWarning();
    // Only this one model trims the cache on a memory warning; on others each stack stays cached.
    if (DadizedIvuZodaDIVirezo::productVersion() != "iPad1,1") return;
    for (auto it = m_appStackCache.begin(); it != m_appStackCache.end();) {
        // The current stack stays because it is in use. `erase` returns the next valid iterator,
        // which is why the increment is only in the other branch. A dropped stack is requested
        // from its app again when next needed.
        if (it->second != m_currentAppStack)
            it = m_appStackCache.erase(it);
        else
            ++it;
    }
}

// The current stack decides about rotation, here and in `supportedInterfaceOrientations`; the base
// class answers only while there is no stack. A change of stack can therefore change the allowed
// orientations.
bool F2UserViewController::shouldAutorotate() const {
    return m_currentAppStack ? m_currentAppStack->shouldAutorotate() : ViewController::shouldAutorotate();
}

platform::InterfaceOrientationMask F2UserViewController::supportedInterfaceOrientations() const {
    return m_currentAppStack ? m_currentAppStack->supportedInterfaceOrientations()
                             : ViewController::supportedInterfaceOrientations();
}

// --- App stacks.

std::shared_ptr<F2AppStackController> F2UserViewController::dequeOrCreateAppStack(const std::shared_ptr<F2App>& app) {
    if (!app) return nullptr;
    const auto name = app->name();
    // The cache is keyed by the app's name, so there is one stack per name. A stack found here is
    // returned as it was left: one that has been replaced as current has no delegate until
    // `setCurrentAppStack` sets it again.
    if (const auto found = m_appStackCache.find(name); found != m_appStackCache.end()) return found->second;
    auto stack = app->appStack();
    // A missing stack is not cached, so the next request asks the app again.
    if (!stack) return nullptr;
    stack->setDelegate(selfController());
    m_appStackCache[name] = stack;
    return stack;
}

void F2UserViewController::setCurrentAppStack(const std::shared_ptr<F2AppStackController>& stack, bool animated) {
    // Null is ignored, so this method cannot clear the current stack. Passing the current stack
    // again does nothing: no fade, no stored name and no notification.
    if (!stack || stack == m_currentAppStack) return;
    const auto self = selfController();
    // This keeps the old stack alive through the steps below, after the member has been
    // overwritten. It may no longer be in the cache.
    const auto old = m_currentAppStack;
    if (old) old->setDelegate(nullptr);
    m_currentAppStack = stack;
    stack->setDelegate(self);

    // The order follows the rules for child controllers: the old stack is told it is leaving
    // before its view goes, and the new one is told it has arrived only after its view is in
    // place. Leaving the parent comes last.
    if (old) old->willMoveToParentViewController(nullptr);
    addChildViewController(stack);
    if (m_appView) {
        const auto stackView = stack->view();
        stackView->setFrame(m_appView->bounds());
        stackView->setAutoresizingMask(userViewFlexibleSize);
        m_appView->addSubview(stackView);
    }
    // Asking for `view()` would load a view merely to remove it, hence the test. The new view is
    // already in, so the app view is not left empty in between.
    if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
    stack->didMoveToParentViewController(self);
    if (old) old->removeFromParentViewController();

    // This posts the change notification, so it comes after the member and the child controllers
    // are updated: an observer that asks for the current stack gets the new one.
    setLastRunApp(stack->app());
    if (animated && m_appView) {
        // The subviews are already exchanged. A transition on the containing layer fades from its
        // previous contents to the new ones, so the old view need not be kept for the animation.
        auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
        fade->setDuration(kFadeDuration);
        fade->setTimingFunction(platform::ui::TimingFunction::easeIn());
        m_appView->layer()->addAnimation(fade, "fade");
    }
    if (m_statusBar) m_statusBar->setAppStack(stack);
}

std::shared_ptr<F2App> F2UserViewController::lastRunApp() const {
    const auto context = userContext();
    if (!context || !context->keyValueStore() || !context->appRegistry()) return nullptr;
    const auto name = context->keyValueStore()->objectForKey(kLastRunAppKey, kContext);
    const auto* text = name.string();
    // Nothing stored, a value that is not a string and an empty name all mean that there is no
    // last app; the caller must be ready for null.
    if (!text || text->empty()) return nullptr;
    return context->appRegistry()->appWithName(*text);
}

void F2UserViewController::setLastRunApp(const std::shared_ptr<F2App>& app) {
    if (!app) return;
    const auto name = app->name();
    // A crash record names the app the person was in.
    F2AppCrashed::sharedInstance().setLastRunApp(name);
    // Every launch shows the app last run again: storing the same name would only write and sync
    // the store's file once more while the user view comes up.
    if (const auto context = userContext(); context && context->keyValueStore()) {
        const auto& store = context->keyValueStore();
        const auto stored = store->objectForKey(kLastRunAppKey, kContext);
        if (const auto* text = stored.string(); !text || *text != name)
            store->setObject(platform::Value(name), kLastRunAppKey, kContext);
    }
    // Posted even when the stored name was already right, because it announces the change of stack
    // and not the write to the store.
    platform::NotificationCenter::defaultCenter().post(
        F2UserViewControllerDidChangeAppStackNotification, shared_from_this(),
        platform::Value::dictionary({{F2UserViewControllerAppStackNameUserInfoKey, platform::Value(name)}}));
}

// --- Stack items.

void F2UserViewController::takeItem(std::shared_ptr<F2AppStackItem>& slot, const std::shared_ptr<F2AppStackItem>& item) {
    // The slot is a reference to the master or the detail member, so one routine serves both
    // sides. The outgoing item lets go of the delegate and the toolbar before the slot is
    // overwritten, while it can still be reached.
    if (slot) {
        slot->removeDelegate(this);
        slot->setToolbar(nullptr);
    }
    slot = item;
    if (item) {
        item->setToolbar(m_toolbar);
        item->addDelegate(shared_from_this());
    }
}

void F2UserViewController::setCurrentMasterStackItem(const std::shared_ptr<F2AppStackItem>& item) {
    // The other side is passed on as it stands, so the call below has an effect only if this side
    // differs.
    setCurrentMasterStackItem(item, m_currentDetailStackItem, true);
}

void F2UserViewController::setCurrentDetailStackItem(const std::shared_ptr<F2AppStackItem>& item) {
    setCurrentMasterStackItem(m_currentMasterStackItem, item, true);
}

void F2UserViewController::setCurrentMasterStackItem(const std::shared_ptr<F2AppStackItem>& master,
                                                     const std::shared_ptr<F2AppStackItem>& detail, bool animated) {
    // An unchanged pair is not displayed again. New content within the same item arrives through
    // `stackItemDidUpdate`, which displays without this test.
    if (master == m_currentMasterStackItem && detail == m_currentDetailStackItem) return;
    if (master != m_currentMasterStackItem) takeItem(m_currentMasterStackItem, master);
    if (detail != m_currentDetailStackItem) takeItem(m_currentDetailStackItem, detail);
    // While the menu is being hidden the display is animated even if the caller asked for none.
    displayMasterAppStackItem(m_currentMasterStackItem, m_currentDetailStackItem, animated || m_menuTransitionHide);
}

void F2UserViewController::appStackWillPresentMasterItem(F2AppStackController& stack,
                                                         const std::shared_ptr<F2AppStackItem>& masterItem,
                                                         const std::shared_ptr<F2AppStackItem>& detailItem, bool animated) {
    // Cached stacks can present items while they are out of sight, for instance when a segue runs
    // in one before it is brought in. Those must not replace the items on display.
    if (&stack != m_currentAppStack.get()) return;
    // Items are also ignored while the menu is up, unless it is already on its way out.
    if (showingMenu() && !m_menuTransitionHide) return;
    auto master = masterItem;
    auto detail = detailItem;
    // On the pad, a phone-style stack has its item shown in the detail place with no master.
    // Presented as master M and detail D, the pair becomes no master and detail M; D is not used.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad &&
        stack.isKindOf("F2AppStackControllerPhone")) {
        detail = master;
        master = nullptr;
    }
    setCurrentMasterStackItem(master, detail, animated);
}

void F2UserViewController::stackItemDidUpdate(F2AppStackItem& item) {
    // Items are compared by address, as the caller passes a reference. Both sides are displayed
    // again even if only one changed, since each side's toolbar can include items from the other.
    if (&item == m_currentMasterStackItem.get() || &item == m_currentDetailStackItem.get())
        displayMasterAppStackItem(m_currentMasterStackItem, m_currentDetailStackItem, true);
}

void F2UserViewController::appStackShowMenu(F2AppStackController& stack, bool animated) {
    if (&stack == m_currentAppStack.get()) showMenuAnimated(animated);
}

// Unlike the other stack callbacks, this one does not ask whether the stack is current, so a
// message from a stack out of sight is shown too. Without a status bar the message is dropped.
void F2UserViewController::appStackDisplayTransientMessage(F2AppStackController&, const std::string& message,
                                                           const platform::ui::Color& color,
                                                           const std::shared_ptr<platform::ui::Image>& image, double duration) {
    if (m_statusBar) m_statusBar->displayTransientMessage(message, color, image, duration);
}

void F2UserViewController::refreshVisibleViewControllers() {
    if (m_currentAppStack) m_currentAppStack->refreshVisibleViewControllers();
}

void F2UserViewController::pressedAddWidgetButton(const std::shared_ptr<platform::Object>& sender) {
    if (m_currentAppStack) m_currentAppStack->addWidget(sender);
}

void F2UserViewController::genericSettingsButtonPressed() {
    // The detail side is asked first, and the master only if the detail has no settings to show.
    // With settings on both sides, the button opens those of the detail.
    const auto detail = m_currentDetailStackItem ? m_currentDetailStackItem->viewController() : nullptr;
    if (didHandleSettingsForViewController(detail)) return;
    const auto master = m_currentMasterStackItem ? m_currentMasterStackItem->viewController() : nullptr;
    didHandleSettingsForViewController(master);
}

bool F2UserViewController::didHandleSettingsForViewController(const std::shared_ptr<ViewController>& controller) {
    const auto screen = std::dynamic_pointer_cast<F2ViewController>(controller);
    // The cast gives null both for a missing controller and for one of another class, so neither
    // counts as handled. An empty settings name means the screen has no settings, the same test
    // that decides whether the button is offered.
    if (!screen || screen->settingsAppName().empty()) return false;
    screen->genericSettingsButtonPressed();
    return true;
}

bool F2UserViewController::stackItemSupportsRefreshButton(const std::shared_ptr<F2AppStackItem>& item) {
    if (!item) return false;
    const auto screen = std::dynamic_pointer_cast<F2ViewController>(item->viewController());
    // Both conditions are needed: a screen that overrides refresh can still hide the button.
    return screen && !screen->hidesRefreshButton() && screen->overridesRefresh();
}

bool F2UserViewController::stackItemSupportsSettingsButton(const std::shared_ptr<F2AppStackItem>& item) {
    if (!item) return false;
    const auto screen = std::dynamic_pointer_cast<F2ViewController>(item->viewController());
    return screen && !screen->settingsAppName().empty();
}

bool F2UserViewController::stackItemSupportsAddWidgetButton(const std::shared_ptr<F2AppStackItem>& item) {
    // The item's wish to hide the button outranks any widget data it has; otherwise either kind of
    // widget is enough.
    if (!item || item->alwaysHidesAddWidgetButton()) return false;
    return item->widgetData() != nullptr || item->bannerWidgetData() != nullptr;
}

F2UserViewController::ToolbarItems F2UserViewController::toolbarItemsForStackItem(
    const std::shared_ptr<F2AppStackItem>& item, const std::shared_ptr<F2AppStackItem>& other) const {
    ToolbarItems items;
    if (item) {
        // Bar items without a custom view are left out, because the result is a list of views.
        for (const auto& barItem : item->toolbarItems())
            if (barItem && barItem->customView()) items.push_back(barItem->customView());
    }
    if (other) {
        for (const auto& barItem : other->toolbarItems()) {
            // From the other side come only action items that ask to appear in a shared toolbar.
            // The cast drops other kinds of view.
            const auto action = barItem ? std::dynamic_pointer_cast<F2ActionItem>(barItem->customView()) : nullptr;
            if (action && action->itemAppearsInCompositeToolbar()) items.push_back(action);
        }
    }
    // Both inserts go to the front, so the later one ends up first. With A from this side and B
    // from the other, the full result is refresh, settings, A, B, add widget. Settings depends on
    // this side alone, refresh on either.
    if (stackItemSupportsSettingsButton(item) && m_itemSettings) items.insert(items.begin(), m_itemSettings);
    if ((stackItemSupportsRefreshButton(item) || stackItemSupportsRefreshButton(other)) && m_itemRefresh)
        items.insert(items.begin(), m_itemRefresh);
    // A side without an item of its own still offers the other side's widget.
    if (showsAddWidgetButton() && !(item && item->alwaysHidesAddWidgetButton()) && m_itemAddWidget &&
        (stackItemSupportsAddWidgetButton(item) || stackItemSupportsAddWidgetButton(other)))
        items.push_back(m_itemAddWidget);
    return items;
}

// --- Menu.

bool F2UserViewController::showingMenu() const {
    // No separate flag is kept: the menu counts as showing exactly while it is a child of this
    // controller, so adding or removing the child is what changes the answer.
    return m_menuViewController && m_menuViewController->parentViewController().get() == this;
}

platform::Value F2UserViewController::menuNotificationUserInfo() const {
    if (!m_currentAppStack || !m_currentAppStack->app()) return {};
    const auto name = m_currentAppStack->app()->name();
    if (name.empty()) return {};
    return platform::Value::dictionary({{F2UserViewControllerAppStackNameUserInfoKey, platform::Value(name)}});
}

void F2UserViewController::showMenuAnimated(bool) {
    // This method only announces the menu; it does not put it on screen itself, and the animation
    // argument has no effect here.
    platform::NotificationCenter::defaultCenter().post(F2UserViewControllerWillShowMenuNotification, shared_from_this(),
                                                       menuNotificationUserInfo());
}

void F2UserViewController::dismissMenuAnimated(bool) {
    platform::NotificationCenter::defaultCenter().post(F2UserViewControllerWillDismissMenuNotification,
                                                       shared_from_this(), menuNotificationUserInfo());
}

void F2UserViewController::toolbarPressedMenuButton(F2Toolbar&) {
    // The button is a toggle. The check for updates goes with opening the menu and is skipped when
    // the press closes it.
    if (showingMenu()) {
        dismissMenuAnimated(true);
        return;
    }
    showMenuAnimated(true);
    if (const auto versions = KXAVersionManager::instance()) versions->checkForUpdates(false);
}

void F2UserViewController::toolbarPressedHomeButton(F2Toolbar&) {}

// --- Segues.

void F2UserViewController::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    if (!segue) return;
    // Set before the segue is asked anything, so the context is there both when it chooses where
    // to run and when it runs.
    segue->setUserContext(userContext());
    // Null stands for no stack: a segue that agrees to it performs itself and needs neither the
    // menu nor a current stack.
    if (segue->shouldPerformInAppStack(nullptr)) {
        segue->setAnimated(animated);
        segue->doPerform();
        return;
    }
    if (showingMenu()) {
        // With the menu up, the segue is treated as one the launcher passed on, so the same route
        // picks the app and closes the menu or brings in the right stack.
        launchViewControllerCannotPerformSegue(*m_menuViewController, segue, animated);
        return;
    }
    if (m_currentAppStack) m_currentAppStack->performSegue(segue, animated);
}

void F2UserViewController::appStackCannotPerformSegue(F2AppStackController& stack, const std::shared_ptr<F2Segue>& segue,
                                                      bool animated) {
    // A refusal from a stack that is not current, such as one newly made for the segue below,
    // stops here and does not start another search.
    if (!segue || &stack != m_currentAppStack.get()) return;
    const auto context = userContext();
    const auto app = context && context->appRegistry() ? context->appRegistry()->appWithName(segue->defaultApp()) : nullptr;
    if (!app) return;
    const auto target = dequeOrCreateAppStack(app);
    if (!target) return;
    // The segue runs without animation while the target is still out of sight, so the stack
    // appears with its destination already in place.
    target->performSegue(segue, false);
    const std::weak_ptr<F2UserViewController> weak = selfController();
    // The exchange waits for the next turn of the main queue because the current stack is still
    // inside its own call to this method. The block owns the target, which therefore survives a
    // trimmed cache, but holds this controller weakly.
    platform::dispatch::Queue::main()->async([weak, target, animated] {
        if (auto me = weak.lock()) me->setCurrentAppStack(target, animated);
    });
}

void F2UserViewController::launchViewControllerCannotPerformSegue(F2LaunchViewController& launcher,
                                                                  const std::shared_ptr<F2Segue>& segue, bool animated) {
    if (!segue || &launcher != m_menuViewController.get()) return;
    const auto context = userContext();
    const auto app = context && context->appRegistry() ? context->appRegistry()->appWithName(segue->defaultApp()) : nullptr;
    if (!app) return;
    // If the current stack can take the segue, no stack is exchanged and no launch is logged: the
    // segue runs behind the menu, which is then closed from the main queue once this call has
    // returned.
    if (m_currentAppStack && segue->shouldPerformInAppStack(m_currentAppStack)) {
        m_currentAppStack->performSegue(segue, false);
        const std::weak_ptr<F2UserViewController> weak = selfController();
        platform::dispatch::Queue::main()->async([weak, animated] {
            if (auto me = weak.lock()) me->dismissMenuAnimated(animated);
        });
        return;
    }
    const auto target = dequeOrCreateAppStack(app);
    if (!target) return;
    // The command is read before the segue runs: a performed segue lets go of what it carried.
    const auto command = segue->command();
    std::optional<std::string> text;
    if (command) text = command->text();
    target->performSegue(segue, false);
    // The context needs no test here: the app came from its registry, so a null context has
    // already led to a return. For an app named "Notes" the event name ends in "_Notes", and
    // without a command the text is logged as absent.
    if (const auto& metrics = context->metrics())
        metrics->logEventWithString(std::string(kF2MetricsEventAppLaunched) + "_" + app->name(), text);
    launchAppStack(target, animated);
}

void F2UserViewController::toastPresenterCannotPerformSegue(F2ToastPresenterProtocol&, const std::shared_ptr<F2Segue>& segue,
                                                            bool animated) {
    performSegue(segue, animated);
}

void F2UserViewController::dismissAnyVisibleModalScreensAnimated(bool animated, std::function<void()> completion) {
    if (m_currentAppStack) {
        // A controller presented over the stack and the stack's own modal screens are dismissed
        // separately, since both can be there at once.
        if (m_currentAppStack->presentedViewController()) m_currentAppStack->dismissViewController(animated);
        if (m_currentAppStack->canPresentAppStackModalViewControllers())
            m_currentAppStack->dismissModalViewControllerWithAnimation(animated ? 2 : 0);
    }
    // Called at once, with or without a current stack; it does not wait for an animated dismissal
    // to end. Work that needs the screens gone should ask for no animation.
    if (completion) completion();
}

void F2UserViewController::performRemoteNotification() {
    const auto context = userContext();
    if (!context || !context->tarvoNotify()) return;
    const auto raw = context->tarvoNotify()->popLaunchCommand();
    // This is the usual outcome: the method runs at each activation once the view is loaded,
    // mostly with no command waiting.
    if (!raw) return;
    std::shared_ptr<F2Command> command;
    std::shared_ptr<F2Segue> segue;
    if (const auto& commands = context->commandSystem()) {
        command = commands->commandWithNotificationString(*raw);
        if (command) segue = commands->segueForCommand(command);
    }
    const std::string selector = "performRemoteNotification";
    // Logged before the test for a segue, so a command that could not be understood still leaves a
    // trace.
    KXLOG_INFO(KXConsoleCategory::TARVONOTIFY, "%@ %@ %@ command:%@ segue:%@", description(), selector, *raw, command,
               segue);
    if (!segue) return;
    // The menu and any modal screens go first, without animation, so they do not cover the
    // destination. The segue is then given straight to the current stack, which keeps its route
    // independent of whether the menu still counts as showing.
    dismissMenuAnimated(false);
    dismissAnyVisibleModalScreensAnimated(false, {});
    if (m_currentAppStack) m_currentAppStack->performSegue(segue, false);
}

// --- Locks and versions.

void F2UserViewController::showReclaimMarketDataViewController(const std::shared_ptr<F2PasswordEntryScreen>& viewController) {
    // The password screen is known here only by its own interface. The cast finds the view
    // controller behind it, and a null or unrelated object is not presented.
    if (auto screen = std::dynamic_pointer_cast<ViewController>(viewController)) presentViewController(screen, true);
}

void F2UserViewController::showFunctionReclaimViewController(const std::shared_ptr<F2PasswordEntryScreen>& viewController) {
    if (auto screen = std::dynamic_pointer_cast<ViewController>(viewController)) presentViewController(screen, true);
}

void F2UserViewController::reportUserInterfaceLaunched() {
    m_userInterfaceLaunched = true;
    // A reporter that has been set takes the place of the version manager; only one of the two is
    // told.
    if (m_reportUserStatus) {
        m_reportUserStatus(KXAVersionUserStatusUILaunched);
        return;
    }
    if (const auto versions = KXAVersionManager::instance()) versions->onUserStatusChanged(KXAVersionUserStatusUILaunched);
}

void F2UserViewController::presentVersionPage(const std::shared_ptr<ViewController>& page) {
    // Without a current stack there is nothing to present from, and the page is dropped, not kept
    // for later.
    if (!page || !m_currentAppStack) return;
    auto navigation = platform::ui::NavigationController::create(page);
    navigation->setTitle(page->title());
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
    m_currentAppStack->presentViewController(navigation, true);
}

void F2UserViewController::versionAvailable(const platform::Value& info) {
    // An expired version gets an alert whose single button starts the update. Any other version
    // gets a page, which needs a current stack, while the alert does not.
    if (versionFreshness(info) == KXAVersionFreshnessExpired) {
        auto alert = F2AlertView::alertViewWithTitle("Please Update Now", versionShortMessage(info));
        // The manager is looked up when the button is pressed, so the handler captures nothing and
        // does not depend on this controller still being there.
        alert->addButtonWithTitle("Update", [] {
            if (const auto versions = KXAVersionManager::instance()) versions->launchUpdate();
        });
        alert->show();
        return;
    }
    presentVersionPage(F2NewVersionViewController::initWithUserContext(userContext(), info));
}

void F2UserViewController::versionUpToDate(const platform::Value&) {}

void F2UserViewController::versionWhatsNew(const platform::Value& info) {
    presentVersionPage(F2NewVersionViewController::initWithWhatsNewInfo(userContext(), info));
}

void F2UserViewController::versionUnsupportedDevice(const platform::Value& info) {
    auto alert = F2AlertView::alertViewWithTitle("Unsupported Device", versionShortMessage(info));
    // The user can go on only while the version has not expired: "Continue" closes the alert
    // without further action, and otherwise "Exit" is the single choice.
    if (versionFreshness(info) == KXAVersionFreshnessExpired) {
        // The application ends the ordinary way first, so its will-terminate handlers flush the
        // stores, and only then does the process end.
        alert->addButtonWithTitle("Exit", [] {
            platform::Application::shared().terminate();
            userViewProcessExit()(0);
        });
    } else {
        alert->addButtonWithTitle("Continue", {});
    }
    alert->show();
}

void F2UserViewController::versionNonProductionAvailable(const platform::Value& info) {
    auto alert = F2AlertView::alertViewWithTitle("Internal Release Available", versionShortMessage(info));
    alert->addButtonWithTitle("Later", {});
    alert->addButtonWithTitle("Install", [] {
        if (const auto versions = KXAVersionManager::instance()) versions->launchUpdate();
    });
    alert->show();
}

// --- Application notifications.

void F2UserViewController::notificationsSubscribe() {
    // Clearing first makes a repeated call harmless; without it each handler would run twice per
    // notification.
    notificationsUnsubscribe();
    auto& center = platform::NotificationCenter::defaultCenter();
    // The notification center keeps these handlers. A strong capture would keep the controller
    // alive, and the destructor, which ends the subscriptions, would never run.
    const std::weak_ptr<platform::Object> weak = weak_from_this();
    // Wraps a member function as an observer, so the four subscriptions share one check that the
    // controller still exists. The notification itself is not passed on.
    auto bind = [weak](void (F2UserViewController::*handler)()) {
        return [weak, handler](const platform::Notification&) {
            if (auto self = std::static_pointer_cast<F2UserViewController>(weak.lock())) ((*self).*handler)();
        };
    };
    using platform::Application;
    m_applicationObservations.push_back(
        center.addObserver(Application::kDidBecomeActiveNotification, bind(&F2UserViewController::applicationDidBecomeActive)));
    m_applicationObservations.push_back(center.addObserver(Application::kDidEnterBackgroundNotification,
                                                           bind(&F2UserViewController::applicationDidEnterBackground)));
    m_applicationObservations.push_back(
        center.addObserver(Application::kWillTerminateNotification, bind(&F2UserViewController::applicationWillTerminate)));
    m_applicationObservations.push_back(center.addObserver(Application::kWillEnterForegroundNotification,
                                                           bind(&F2UserViewController::applicationWillEnterForeground)));
}

void F2UserViewController::notificationsUnsubscribe() { m_applicationObservations.clear(); }

void F2UserViewController::applicationDidBecomeActive() {
    // Before the view is loaded the command is not popped at all, so it is left for a later
    // activation.
    if (isViewLoaded()) performRemoteNotification();
}

void F2UserViewController::applicationWillEnterForeground() {
    const auto context = userContext();
    // A resume is logged only with an app to name; coming back with no current stack records
    // nothing.
    if (!context || !context->metrics() || !m_currentAppStack || !m_currentAppStack->app()) return;
    const auto name = m_currentAppStack->app()->name();
    if (!name.empty()) context->metrics()->logEventWithString(kF2MetricsEventAppResumed, name);
}

void F2UserViewController::runTransition(bool animated, double duration, const std::function<void()>& changes,
                                         const std::function<void(bool)>& completion) {
    // Both paths run the changes and report through the same completion, so a caller needs one
    // version of its code. Without animation the completion has already run, with true, when this
    // returns. Both functions must be set, because calling an empty `std::function` throws.
    if (animated) {
        platform::ui::View::animate(duration, 0, platform::ui::ViewAnimationOptions::CurveEaseOut, changes, completion);
        return;
    }
    changes();
    completion(true);
}
