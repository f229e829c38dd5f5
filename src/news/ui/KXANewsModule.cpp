#include "src/news/ui/KXANewsModule.h"

#include <exception>

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/foundation/UserService/KXAObjectUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/news/Model/Story/F2NewsStoryImagesURLProtocol.h"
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
