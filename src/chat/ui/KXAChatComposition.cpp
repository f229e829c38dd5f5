#include "src/chat/ui/KXAChatComposition.h"

#include "src/chat/app/F2SettingsBasedChatSortOrderProvider.h"
#include "src/chat/app/F2ZQNotifier.h"
#include "src/chat/app/F2ZQNotifierChannels.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/factories/F2ZQFactory.h"
#include "src/chat/ui/F2ZQApp.h"
#include "src/chat/ui/F2ZQCommandParser.h"
#include "src/chat/ui/F2ZQSegueFactory.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/chat/ui/F2ZQStatus.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "src/shell/User/F2UserContextZQStuff.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

void installChatComposition(F2UserContextHooks& hooks) {
    hooks.makeZQStatus = [](F2UserContext& context) { context.setZqStatus(F2ZQStatus::create()); };
    hooks.setupZQ = [](F2UserContext& context) -> std::shared_ptr<F2App> {
        auto self = std::static_pointer_cast<F2UserContext>(context.shared_from_this());
        if (!context.zqStatus()) context.setZqStatus(F2ZQStatus::create());
        auto app = F2ZQApp::initWithUserContext(self);
        app->setStatus(context.zqStatus());
        auto notifier = std::make_shared<F2ZQNotifier>();
        context.zqStuff()->setZqNotifier(notifier);
        auto factory = context.transactionManager()
                           ? F2ZQFactory::create(context.transactionManager(), app->settingsStore(), notifier)
                           : F2ZQFactory::create(app->settingsStore(), notifier);
        context.zqStuff()->setZqFactory(factory);
        auto manager = factory->resolveZQConnectionManager();
        if (!manager) return app;
        auto model = F2ZQSessionModel::create(std::move(manager),
                                              std::make_shared<F2SettingsBasedChatSortOrderProvider>(app->settingsStore()));
        auto tracker = F2ZQSignInTracker::create(model, context.zqStatus(),
                                                 std::make_shared<F2MenuScreenDisplayer>(std::weak_ptr<F2UserContext>(self)));
        if (const auto& transport = context.transport()) transport->addStateObserver(tracker);
        context.setZqSignInTracker(tracker);
        auto segues = F2ZQSegueFactory::initWithZQSignInTracker(tracker, notifier, self);
        context.setZqSegueFactory(segues);
        const auto settings = factory->resolveZQSettingsProvider();
        // The notification settings bring the chosen sounds when they land; until then none is loaded.
        notifier->addSpecificNotifiers({std::make_shared<F2ZQAudioNotifier>(settings, nullptr),
                                        std::make_shared<F2ZQVibrateNotifier>(settings)});
        if (const auto& commands = context.commandSystem())
            commands->registerParser(F2ZQCommandParser::initWithSegueFactory(segues, tracker, self));
        return app;
    };
    hooks.tearDownZQ = [](F2UserContext& context) {
        if (const auto& segues = context.zqSegueFactory()) segues->resetNotifier();
        const auto tracker = context.zqSignInTracker();
        if (!tracker) return;
        if (const auto& transport = context.transport()) transport->removeStateObserver(tracker);
        tracker->tearDown();
    };
}
