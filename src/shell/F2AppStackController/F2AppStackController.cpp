/*
 * Holds the shared part of an app stack: two observed item slots, modal presentation, and calls to
 * the owner, which is reached through a weak delegate and skipped when gone. Calls without a
 * context go to the overload that takes one, with the master context; those overloads are empty
 * here, so navigation happens only in subclasses. The stack must be owned by a shared_ptr, since
 * item delegation and delayed presentation take shared or weak references to it.
 */
#include "src/shell/F2AppStackController/F2AppStackController.h"

#include "platform/app/Device.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackControllerDelegate.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/Interfaces/F2HomeInterface.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"

F2AppStackController::F2AppStackController(const std::shared_ptr<F2App>& app,
                                           const std::shared_ptr<F2UserContext>& userContext)
    : m_userContext(userContext), m_app(app) {}

F2AppStackController::~F2AppStackController() = default;

std::shared_ptr<F2AppStackController> F2AppStackController::selfStack() {
    return std::static_pointer_cast<F2AppStackController>(shared_from_this());
}

// Uninitialized (0) wins even when the owner already shows this stack. After that the answer is 2
// when the owner's current stack is this very object, and 1 otherwise, also when there is no owner
// or it reports no current stack.
std::uint32_t F2AppStackController::state() const {
    if (!m_hasInitialized) return F2AppStackStateUninitialized;
    const auto owner = delegate();
    const auto current = owner ? owner->currentAppStack() : nullptr;
    return current.get() == this ? F2AppStackStateActive : F2AppStackStateInactive;
}

void F2AppStackController::initializeAppStack() {
    if (!m_app) return;
    if (auto segue = m_app->launchSegue()) performSegue(segue, false);
}

// Swaps an observed item: the old one is unsubscribed before the new one is subscribed, so a
// replaced item does not go on reporting through this slot. Null empties the slot.
void F2AppStackController::replaceItem(std::shared_ptr<F2AppStackItem>& slot, const std::shared_ptr<F2AppStackItem>& item) {
    // An unchanged item keeps its subscription; the presenting callers still notify the owner
    // afterwards.
    if (item == slot) return;
    if (slot) slot->removeDelegate(this);
    slot = item;
    if (slot) slot->addDelegate(shared_from_this());
}

void F2AppStackController::presentMasterStackItem(const std::shared_ptr<F2AppStackItem>& item, bool animated) {
    replaceItem(m_masterStackItem, item);
    if (auto owner = delegate()) owner->appStackWillPresentMasterItem(*this, masterStackItem(), detailStackItem(), animated);
}

// The owner has one callback for both slots and gets the pair each time, so a detail change also
// passes the current master item.
void F2AppStackController::presentDetailStackItem(const std::shared_ptr<F2AppStackItem>& item, bool animated) {
    replaceItem(m_detailStackItem, item);
    if (auto owner = delegate()) owner->appStackWillPresentMasterItem(*this, masterStackItem(), detailStackItem(), animated);
}

// The argument count picks the overload: pushViewController(c, F2AppStackContextDetail) compiles
// as this two-argument form with animated true, and pushes to the master. Naming a context takes
// all three arguments.
void F2AppStackController::pushViewController(const std::shared_ptr<platform::ui::ViewController>& controller, bool animated) {
    pushViewController(controller, F2AppStackContextMaster, animated);
}

void F2AppStackController::pushViewController(const std::shared_ptr<platform::ui::ViewController>&, int, bool) {}

void F2AppStackController::setViewControllers(const ViewControllers& controllers, bool animated) {
    setViewControllers(controllers, F2AppStackContextMaster, animated);
}

void F2AppStackController::setViewControllers(const ViewControllers&, int, bool) {}

void F2AppStackController::setViewController(const std::shared_ptr<platform::ui::ViewController>& controller, bool animated) {
    setViewController(controller, F2AppStackContextMaster, animated);
}

void F2AppStackController::setViewController(const std::shared_ptr<platform::ui::ViewController>&, int, bool) {}

void F2AppStackController::setOrPushDetailViewController(const std::shared_ptr<platform::ui::ViewController>&, bool) {}

// Here the flag comes before the context, the reverse of the push and set calls. Swapped arguments
// still compile, as int and bool convert to each other: (F2AppStackContextMaster, true) would mean
// no animation in context 1, the detail.
void F2AppStackController::popToRootViewControllerAnimated(bool animated) {
    popToRootViewControllerAnimated(animated, F2AppStackContextMaster);
}

void F2AppStackController::popToRootViewControllerAnimated(bool, int) {}

void F2AppStackController::popViewControllerAnimated(bool animated) {
    popViewControllerAnimated(animated, F2AppStackContextMaster);
}

void F2AppStackController::popViewControllerAnimated(bool, int) {}

void F2AppStackController::popToViewController(const std::shared_ptr<platform::ui::ViewController>& controller, bool animated) {
    popToViewController(controller, F2AppStackContextMaster, animated);
}

void F2AppStackController::popToViewController(const std::shared_ptr<platform::ui::ViewController>&, int, bool) {}

F2AppStackController::ViewControllers F2AppStackController::viewControllersForContext(int) const { return {}; }

std::shared_ptr<platform::ui::ViewController> F2AppStackController::topViewController() const {
    return topViewControllerForContext(F2AppStackContextMaster);
}

// Lists run from root to top: for {A, B, C} the top is C and the root is A. An empty list, which
// is all the base class gives, yields null.
std::shared_ptr<platform::ui::ViewController> F2AppStackController::topViewControllerForContext(int context) const {
    const auto controllers = viewControllersForContext(context);
    return controllers.empty() ? nullptr : controllers.back();
}

std::shared_ptr<platform::ui::ViewController> F2AppStackController::rootViewController() const {
    return rootViewControllerForContext(F2AppStackContextMaster);
}

std::shared_ptr<platform::ui::ViewController> F2AppStackController::rootViewControllerForContext(int context) const {
    const auto controllers = viewControllersForContext(context);
    return controllers.empty() ? nullptr : controllers.front();
}

void F2AppStackController::performSegue(const std::shared_ptr<F2Segue>&, bool) {}

// Defaults to a navigation controller, animation 1 and a zero size. It calls the sized form
// directly, so a subclass that overrides only the four-argument form is not reached from here.
void F2AppStackController::presentModalViewController(const std::shared_ptr<platform::ui::ViewController>& controller,
                                                      int style) {
    presentModalViewController(controller, style, true, 1, platform::ui::Size{});
}

void F2AppStackController::presentModalViewController(const std::shared_ptr<platform::ui::ViewController>& controller,
                                                      int style, bool navigationController, int animation) {
    presentModalViewController(controller, style, navigationController, animation, platform::ui::Size{});
}

void F2AppStackController::presentModalViewController(const std::shared_ptr<platform::ui::ViewController>&, int, bool,
                                                      int, platform::ui::Size) {}

void F2AppStackController::presentModalViewController(const std::shared_ptr<platform::ui::ViewController>&, int, bool,
                                                      int, platform::ui::Size, platform::ui::Size) {}

// The pad leaves the whole decision to the subclass hook, while other devices dismiss only when a
// screen is actually presented.
void F2AppStackController::dismissModalViewController() {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        dismissModalViewControllerWithAnimation(1);
    } else if (presentedViewController()) {
        dismissViewController(true);
    }
}

// With a screen already up, this takes two steps: dismiss it, always animated, then present the
// new one from the dismissal's completion. The caller's flag and completion belong to the new
// screen alone. The second step calls the platform's method directly, so the check for a presented
// screen is not repeated.
void F2AppStackController::presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                                                 std::function<void()> completion) {
    if (presentedViewController()) {
        // A weak reference, so a pending dismissal does not keep the stack alive; if the stack is
        // gone by then, the new screen is not shown and the caller's completion is not handed on.
        std::weak_ptr<F2AppStackController> weak = selfStack();
        dismissViewController(true, [weak, controller, animated, completion]() mutable {
            if (auto stack = weak.lock())
                stack->platform::ui::ViewController::presentViewController(std::move(controller), animated, std::move(completion));
        });
        return;
    }
    platform::ui::ViewController::presentViewController(std::move(controller), animated, std::move(completion));
}

void F2AppStackController::presentModalViewControllerAnimated(
    const std::shared_ptr<platform::ui::ViewController>& controller, bool animated) {
    presentViewController(controller, animated, [] {});
}

void F2AppStackController::showMenuAnimated(bool animated) {
    if (auto owner = delegate()) owner->appStackShowMenu(*this, animated);
}

void F2AppStackController::displayTransientMessage(const std::string& message, const platform::ui::Color& color,
                                                   const std::shared_ptr<platform::ui::Image>& image, double duration) {
    if (auto owner = delegate()) owner->appStackDisplayTransientMessage(*this, message, color, image, duration);
}

namespace {

// Installed once by the home screens' module before any stack is shown; main thread only.
F2AppStackController::AddWidgetPresenter& addWidgetPresenter() {
    static F2AppStackController::AddWidgetPresenter presenter;
    return presenter;
}

}  // namespace

void F2AppStackController::setAddWidgetPresenter(AddWidgetPresenter presenter) { addWidgetPresenter() = std::move(presenter); }

bool F2AppStackController::hasAddWidgetPresenter() { return static_cast<bool>(addWidgetPresenter()); }

void F2AppStackController::addWidget(const std::shared_ptr<platform::Object>& sender) {
    const auto detail = detailStackItem();
    const auto master = masterStackItem();
    const auto has = [](const std::shared_ptr<F2AppStackItem>& item) {
        return item && (item->widgetData() || item->bannerWidgetData());
    };
    // The data may sit on either item, but the block must be the detail's. A detail with a block
    // and data only on the master runs the block; a master with data and no detail goes to the
    // presenter.
    if (detail && detail->addWidgetBlock() && (has(detail) || has(master))) {
        // The block may replace the items: it runs on its own copy.
        const auto block = detail->addWidgetBlock();
        block(sender);
        return;
    }
    if (const auto& presenter = addWidgetPresenter()) presenter(*this, sender);
}

void F2AppStackController::viewWidgetController(const std::shared_ptr<F2WidgetController>& widgetController,
                                                bool duzInAnimation) {
    const auto context = userContext();
    const auto& interfaces = context ? context->interfaceManager() : nullptr;
    const auto home = interfaces ? interfaces->providerForInterface<F2HomeInterface>() : nullptr;
    if (!home) return;
    // The segue starts from this stack even though it comes from the home app; performSegue in the
    // subclass decides whether to run it or pass it to the owner.
    if (auto segue = home->viewWidgetController(widgetController, duzInAnimation)) performSegue(segue, true);
}

// Presents the items again on every appearance, so the owner is told of them anew after the stack
// has been off screen.
void F2AppStackController::viewWillAppear(bool animated) {
    platform::ui::ViewController::viewWillAppear(animated);
    presentStackItems();
}
