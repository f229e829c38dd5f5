#include "src/news/ui/KXANewsModule.h"

#include <exception>

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/news/App/URL/F2NewsURLHandler.h"
#include "src/news/Model/Story/F2NewsStoryImagesURLProtocol.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/App/F2NewsSegueLauncher.h"
#include "src/news/ui/HeadlineList/Browse/F2NewsNodeViewController.h"
#include "src/news/ui/Settings/F2NewsSettingsFactory.h"
#include "src/news/ui/Slots/F2NewsQuoteSegues.h"
#include "src/news/ui/Widgets/Quote/F2NewsQuoteSectionPreview.h"
#include "src/foundation/URLHandling/F2CompositeURLHandler.h"
#include "src/quote/app/F2SecurityApp.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/core/KXAUserSignIn.h"
#include "src/transport/appframe/TransactionManager.h"

namespace {

// The process's transaction manager, or none when the gateway transport has none yet (the older
// news transactions then stay idle this session).
TransactionManager* newsTransactionManager() {
    try {
        return TransactionManager::getInstance();
    } catch (const std::exception& e) {
        KXLOG_WARN(KXConsoleCategory::NEWS, "News model without transactions: %s", e.what());
    }
    return nullptr;
}

}  // namespace

void registerNewsModule(KXAModuleRegistry& modules) {
    // Before any sign-in: the migration of an older installation turns its news commands into
    // article list ids before the apps are set up.
    F2News2App::installArticleListGrammar();
    F2NewsNodeViewController::installBrowseScreens();
    F2NewsSettingsFactory::registerSettingsClasses();
    F2NewsQuoteSectionPreview::installQuoteSlots();
    // A company header opens the security app's quote; on the pad it replaces the stack.
    F2NewsQuoteSegues::setMaker([](const std::string& parsekey, bool hardLanding) {
        return hardLanding ? F2SecurityApp::hardLandingSegueWithParsekey(parsekey) : F2SecurityApp::segueWithParsekey(parsekey);
    });
    modules.addAppClass(F2News2App::kClassName, {.shouldRegister = {}, .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                     return std::make_shared<F2News2App>(context.sharedContext());
                                                 }});
    modules.addUserService("news model", [](const KXAUserSignIn& signIn, const KXAUserServiceRegistry& earlier) {
        std::shared_ptr<F2NewsModel> model;
        try {
            const auto owner = earlier.find<KXAObjectUserService<KXATarvoManager>>();
            const auto keyValueStore = earlier.find<KXAObjectUserService<F2KeyValueStore>>();
            const auto documents = earlier.find<KXAObjectUserService<KXAResearchManager>>();
            model = F2NewsModel::create(signIn.userUuid, signIn.transport, owner ? owner->object() : nullptr,
                                        newsTransactionManager(), keyValueStore ? keyValueStore->object() : nullptr,
                                        documents ? documents->object() : nullptr);
        } catch (const std::exception& e) {
            KXLOG_ERROR(KXConsoleCategory::NEWS, "User service news model has nothing to run: %s", e.what());
        }
        return KXAObjectUserService<F2NewsModel>::create(
            "news model", model,
            // Story pictures answer through the gateway while the user is signed in (the
            // registration is counted, so the next user's start keeps it).
            {.start = [](F2NewsModel& m) {
                 m.start();
                 F2NewsStoryImagesURLProtocol::registerProtocol();
             },
             .stop = [](F2NewsModel& m) {
                 F2NewsStoryImagesURLProtocol::unregisterProtocol();
                 m.stop();
             },
             .wipe = [](F2NewsModel* m) {
                // The user's database is closed first, so no connection writes behind the wipe.
                if (m) m->closeStore();
                F2NewsModel::wipeAllFiles();
            }});
    });
}

void installNewsComposition(F2UserContextHooks& hooks) {
    auto laterHandlers = std::move(hooks.makeURLHandlers);
    hooks.makeURLHandlers = [laterHandlers](F2UserContext& context) {
        auto launcher = std::make_shared<F2NewsSegueLauncher>();
        launcher->setCommandManager(context.commandSystem());
        context.setNewsLauncher(launcher);
        if (const auto& handler = context.urlHandler()) {
            handler->addURLHandler(F2NewsURLHandler::initWithNewsLauncher(launcher));
            handler->addURLHandler(F2NewsURLFileHandler::initWithNewsLauncher(launcher));
        }
        if (laterHandlers) laterHandlers(context);
    };
    auto laterPerformer = std::move(hooks.setURLSeguePerformer);
    hooks.setURLSeguePerformer = [laterPerformer](F2UserContext& context, const std::shared_ptr<F2SeguePerformer>& performer) {
        if (const auto& launcher = context.newsLauncher()) launcher->setSeguePerformer(performer);
        if (laterPerformer) laterPerformer(context, performer);
    };
}
