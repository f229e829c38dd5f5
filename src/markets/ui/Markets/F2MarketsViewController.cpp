/*
 * Builds the screen for one market view, the segues that lead to it and its widget data.
 * segueForMonitor chooses by the kind of monitor, and segueWithTitle then chooses between the soft
 * and the normal segue. Both create the screen when they are performed, from the captured title
 * and key and the performed segue's user. On the pad the normal segue also hands the key to the
 * markets list at the root of the stack. The two functions at the end read stored defaults and
 * fall back to fixed texts.
 */
#include "src/markets/ui/Markets/F2MarketsViewController.h"

#include "platform/app/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "src/markets/Markets/F2MarketMonitor.h"
#include "src/markets/ui/Markets/F2MarketsListViewController.h"
#include "src/markets/ui/MonSv/F2SegueMonSv.h"
#include "src/markets/ui/Widgets/F2MarketDataWidget.h"
#include "src/markets/ui/Widgets/F2MarketWidget.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"

namespace {

bool onPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

std::shared_ptr<F2Segue> normalSegue(const std::string& title, const std::string& viewKey, bool refreshMarketList) {
    auto segue = F2Segue::segueWithApp(kF2AppNameMarkets);
    segue->setRequiresDefaultApp(true);
    // Title and key are captured by value, because the segue may be performed after the caller's
    // strings are gone.
    segue->setPerform([title, viewKey, refreshMarketList](F2Segue& performed) {
        const auto& stack = performed.appStack();
        if (!stack) return;
        auto screen = F2MarketsViewController::create(title, viewKey, performed.userContext());
        // Popped without animation, so that the arrival of the new screen is the one movement
        // seen. A stack in state 0, the state in which launchSegue still pushes the list, is not
        // popped.
        if (stack->state() != 0) stack->popToRootViewControllerAnimated(false);
        stack->setOrPushDetailViewController(screen, performed.animated());
        if (!onPad()) return;
        // The cast gives null when the root is some other screen, and the list is then left out of
        // it.
        if (auto list = std::dynamic_pointer_cast<F2MarketsListViewController>(stack->rootViewControllerForContext(0))) {
            // The key is stored whether or not the selection is to move now; the list reads it in
            // refreshMarketSelectedForViewKey and clears it when it next appears on the pad.
            list->setInitialViewKey(viewKey);
            if (refreshMarketList) list->refreshMarketSelectedForViewKey();
        }
    });
    return segue;
}

std::shared_ptr<F2Segue> softSegue(const std::string& title, const std::string& viewKey) {
    auto segue = F2Segue::segueWithApp(kF2AppNameMarkets);
    segue->setPerform([title, viewKey](F2Segue& performed) {
        const auto& stack = performed.appStack();
        if (!stack) return;
        auto screen = F2MarketsViewController::create(title, viewKey, performed.userContext());
        // Set before the push, so that the screen arrives with the master view already hidden.
        if (auto item = screen->stackItem()) {
            item->setHidesMasterViewWhenNotRoot(true);
            item->setHidesMasterView(true);
        }
        // Animated whatever the performed segue asks, unlike the normal segue, which passes its
        // own flag on.
        stack->pushViewController(screen, 1, true);
    });
    return segue;
}

}  // namespace

std::shared_ptr<F2MarketsViewController> F2MarketsViewController::create(const std::string& title, const std::string& viewKey,
                                                                         const std::shared_ptr<F2UserContext>& userContext,
                                                                         std::int32_t appId) {
    auto screen = F2ViewLibViewController::initWithTitle<F2MarketsViewController>(title, viewKey, appId, userContext);
    if (auto item = screen->stackItem()) item->setHidesActionBar(false);
    return screen;
}

F2MarketsViewController::F2MarketsViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewLibViewController(userContext) {}

std::shared_ptr<F2WidgetData> F2MarketsViewController::createWidgetData() {
    if (viewKey() == "WEI")
        return F2MarketDataWidget::widgetDataWithViewKey(viewKey(), static_cast<std::uint32_t>(appId()), 0, title(), parameterValuesForStorage());
    return F2MarketWidget::widgetDataWithViewKey(viewKey(), title(), appId(), parameterValuesForStorage());
}

std::shared_ptr<F2Segue> F2MarketsViewController::segueForMonitor(const std::shared_ptr<const F2MarketMonitor>& monitor,
                                                                  bool refreshMarketList, int landingMode) {
    if (!monitor) return nullptr;
    // A legacy screen is titled with the long name on the pad and with displayName on the phone,
    // the same choice the list makes when it opens its default monitor.
    if (monitor->isLegacy())
        return segueWithTitle(onPad() ? monitor->name : monitor->displayName, *monitor->viewKey, refreshMarketList, landingMode);
    // Here the title is the long name on both devices. A monitor without a component ID passes an
    // empty string on.
    return F2SegueMonSv::monSvSegueWithTitle(monitor->name, monitor->componentID.value_or(std::string()), true);
}

std::shared_ptr<F2Segue> F2MarketsViewController::segueWithTitle(const std::string& title, const std::string& viewKey,
                                                                 bool refreshMarketList, int landingMode) {
    // refreshMarketList matters for the normal segue alone; the soft one does not touch the list.
    return landingMode == 1 ? softSegue(title, viewKey) : normalSegue(title, viewKey, refreshMarketList);
}

namespace ViewLibGridMarketsViewController {

std::string lastViewedMarketsKey() {
    const auto value = platform::UserDefaults::standard().object("lastMarketsViewKey");
    // A missing value, or one that is no string, gives "WEI".
    return value.string() ? *value.string() : std::string("WEI");
}

std::string lastViewedMarketsDescription() {
    const auto value = platform::UserDefaults::standard().object("lastMarketsDescKey");
    // The fallback belongs to the "WEI" of lastViewedMarketsKey, so with neither value stored the
    // key and the description still name the same view.
    return value.string() ? *value.string() : std::string("World Equity Indices");
}

}  // namespace ViewLibGridMarketsViewController
