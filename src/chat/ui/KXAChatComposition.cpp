#include "src/chat/ui/KXAChatComposition.h"

#include "src/chat/app/F2SettingsBasedChatSortOrderProvider.h"
#include "src/chat/app/F2ZQSilentNotifier.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/factories/F2ZQFactory.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/chat/ui/F2ZQStatus.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "src/shell/User/F2UserContextZQStuff.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

void installChatComposition(F2UserContextHooks& hooks) {
    hooks.makeZQStatus = [](F2UserContext& context) { context.setZqStatus(F2ZQStatus::create()); };
    hooks.setupZQ = [](F2UserContext& context) -> std::shared_ptr<F2App> {
        if (!context.zqStatus()) context.setZqStatus(F2ZQStatus::create());
        // Pushes need a notifier to be taken in at all.
        if (!context.zqStuff()->zqNotifier()) context.zqStuff()->setZqNotifier(std::make_shared<F2ZQSilentNotifier>());
        auto factory = context.zqStuff()->zqFactory();
        if (!factory) {
            factory = context.transactionManager()
                          ? F2ZQFactory::create(context.transactionManager(), nullptr, context.zqStuff()->zqNotifier())
                          : F2ZQFactory::create(nullptr, context.zqStuff()->zqNotifier());
            context.zqStuff()->setZqFactory(factory);
        }
        auto manager = factory->resolveZQConnectionManager();
        if (!manager) return nullptr;
        // The chat app brings its settings store when it lands; until then the orders are the defaults.
        auto model = F2ZQSessionModel::create(std::move(manager), std::make_shared<F2SettingsBasedChatSortOrderProvider>(nullptr));
        auto self = std::static_pointer_cast<F2UserContext>(context.shared_from_this());
        auto tracker = F2ZQSignInTracker::create(model, context.zqStatus(),
                                                 std::make_shared<F2MenuScreenDisplayer>(std::weak_ptr<F2UserContext>(self)));
        if (const auto& transport = context.transport()) transport->addStateObserver(tracker);
        context.setZqSignInTracker(tracker);
        // The chat app itself (its launcher icon, badge and screens) joins here when it lands.
        return nullptr;
    };
    hooks.tearDownZQ = [](F2UserContext& context) {
        const auto tracker = context.zqSignInTracker();
        if (!tracker) return;
        if (const auto& transport = context.transport()) transport->removeStateObserver(tracker);
        tracker->tearDown();
    };
}
