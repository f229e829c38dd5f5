#include "src/mail/ui/KXAMailModule.h"

#include <json/json.h>

#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/Message/API/F2MessageAccountObserver.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/lists/F2MessageListsFactories.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/mail/ui/reader/F2MessageContentDisplayControllerDataSource.h"
#include "src/mail/ui/reader/F2MessageDisplayController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

void registerMailModule(KXAModuleRegistry&) {
    // Each account's folder list (and with it the folder counts) comes from the mail lists.
    F2MessageListFactories::setShared(std::make_shared<F2MessageListsFactories>());
    KXAMessageManager::setErrorPresenter([](const std::string& message) {
        auto alert = F2AlertView::create("Error", message);
        alert->addButtonWithTitle("Close", [] {});
        alert->show();
    });
    // A message tapped in a list opens in the reader, which follows the list's selection.
    F2MessageListHooks::shared().readerSegue = [](const F2MessageListHooks::Screen& from, const F2MessageHeader::Ptr& header,
                                                  const std::shared_ptr<F2VirtualList>& list) {
        const auto screen = std::dynamic_pointer_cast<F2ViewController>(from);
        const auto context = screen ? screen->userContext() : nullptr;
        if (!context || !header) return;
        auto dataSource = F2MessageContentDisplayControllerDataSource::initWithMessageService(context->messageService(), header);
        dataSource->setList(list);
        F2MessageListHooks::push(from, F2MessageDisplayController::initWithUserContext(context, dataSource), true);
    };
}

void installMailComposition(F2UserContextHooks& hooks) {
    hooks.startMail = [](F2UserContext& context) {
        auto shared = KXASharedMessageManager::initWithMainUser(context.uuid(), context.tarvoManager());
        auto own = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForMainUser(context.uuid()),
                                                           context.tarvoManager(), context.tarvoPrefManager());
        auto desk = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForPrimarySmsgMaster(shared),
                                                            context.tarvoManager(), context.tarvoPrefManager());
        shared->addObserver(desk);
        if (const auto& service = context.messageService()) {
            service->accountObserver()->startObservingSharedMessageManager(shared);
            // Drafts the engine changes reach the lists as message updates of the store.
            std::weak_ptr<F2MessageNotifications> hub = service->notifications();
            const auto sink = [hub](MSG::UUID owner, const std::string& itemId, const Json::Value& before,
                                    const Json::Value& after) {
                if (const auto notifications = hub.lock())
                    notifications->postDraftChange(static_cast<std::int32_t>(owner.value), itemId, before, after);
            };
            own->setDraftChangeSink(sink);
            desk->setDraftChangeSink(sink);
        }
        if (const auto& transport = context.transport()) {
            transport->addStateObserver(shared);
            transport->addStateObserver(own);
            transport->addStateObserver(desk);
        }
        context.setSmsgManager(shared);
        context.setMessageManager(own);
        context.setPrimarySmsgManager(desk);
        std::weak_ptr<KXASharedMessageManager> weakShared = shared;
        std::weak_ptr<KXAMessageManager> weakDesk = desk;
        context.setHasSmsgAccountQuery([weakShared, weakDesk] {
            const auto s = weakShared.lock();
            const auto d = weakDesk.lock();
            return s && d && d->userIdentity() && !s->primaryMasterName().empty();
        });
    };
    hooks.stopMail = [](F2UserContext& context) {
        const auto shared = context.smsgManager();
        const auto own = context.messageManager();
        const auto desk = context.primarySmsgManager();
        if (const auto& transport = context.transport()) {
            if (desk) transport->removeStateObserver(desk);
            if (own) transport->removeStateObserver(own);
            if (shared) transport->removeStateObserver(shared);
        }
        if (shared && desk) shared->removeObserver(desk);
        if (shared) shared->userDidLogOut();
        context.setHasSmsgAccountQuery({});
        context.setPrimarySmsgManager(nullptr);
        context.setMessageManager(nullptr);
        context.setSmsgManager(nullptr);
    };
}
