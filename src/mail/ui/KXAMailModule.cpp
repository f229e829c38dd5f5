#include "src/mail/ui/KXAMailModule.h"

#include <json/json.h>

#include "platform/app/Application.h"
#include "platform/ui/NavigationController.h"
#include "src/foundation/UserService/KXAUserService.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/Message/API/F2MessageAccountObserver.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2MessageNotifications.h"
#include "src/mail/Message/Model/F2MessageConverter.h"
#include "src/mail/app/F2MessageWidgets.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/lists/F2VirtualList.h"
#include "src/mail/ui/MSGStatus.h"
#include "src/mail/ui/app/F2MessageAppFactories.h"
#include "src/mail/ui/app/F2MSGFontSettingViewController.h"
#include "src/mail/ui/app/F2MessageApp.h"
#include "src/mail/ui/app/F2MessageComposeHooks.h"
#include "src/mail/ui/app/F2MessageSegue.h"
#include "src/mail/ui/app/F2MessageUserContext.h"
#include "src/mail/ui/lists/F2MessageFolderList2ViewController.h"
#include "src/mail/ui/lists/F2MessageHeaderListViewController.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/settings/screens/Invokers/F2SettingsClassRegistry.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/mail/ui/reader/F2MessageContentDisplayControllerDataSource.h"
#include "src/mail/ui/reader/F2MessageDisplayController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

namespace {

// The icon's badge belongs to the user signed in: a log-off with wipe leaves none for the next.
class MailBadgeUserService : public KXAUserService {
public:
    std::string userServiceName() const override { return "mail badge"; }
    void wipe() override { platform::Application::shared().setApplicationIconBadgeNumber(0); }
};

std::shared_ptr<F2UserContext> contextOf(const F2MessageListHooks::Screen& from) {
    const auto screen = std::dynamic_pointer_cast<F2ViewController>(from);
    return screen ? screen->userContext() : nullptr;
}

void perform(const F2MessageListHooks::Screen& from, const std::shared_ptr<F2Segue>& segue, bool animated = true) {
    const auto context = contextOf(from);
    if (!context || !segue) return;
    segue->setSource(from);
    context->performSegue(segue, animated);
}

// The list screens open the app's other screens through its segues.
void fillListHooks() {
    auto& hooks = F2MessageListHooks::shared();
    hooks.listSegue = [](const F2MessageListHooks::Screen& from, const F2MessageFilter::Ptr& filter,
                         const std::shared_ptr<F2MessageSegueTarget>& target) {
        // A list opened at a segue target finishes a segue the person did not tap (a notification,
        // a command): it comes without animation. A tapped row slides in.
        perform(from, F2MessageSegue::listMessagesWithFilter(filter, target), !target);
    };
    hooks.emptyContentSegue = [](const F2MessageListHooks::Screen& from, const std::string& text) {
        perform(from, F2MessageSegue::showEmptyContentWithDisplayMessage(text));
    };
    hooks.newMailSegue = [](const F2MessageListHooks::Screen& from, const std::optional<F2TarvoMsgPersonage>& to) {
        const auto context = contextOf(from);
        if (!context) return;
        // The folder list composes from its own mailbox.
        if (const auto folders = std::dynamic_pointer_cast<F2MessageFolderList2ViewController>(from); folders && folders->list() && !to) {
            perform(from, F2MessageSegue::composeWithMessageUser(folders->list()->filter().owner));
            return;
        }
        // A new message goes out from the mailbox the person is looking at: a reader's (a shared
        // mailbox has its own engine) or a message list's owner's; the user's own otherwise.
        std::shared_ptr<KXAMessageManager> manager;
        if (const auto reader = std::dynamic_pointer_cast<F2MessageDisplayController>(from)) {
            manager = reader->messageManager();
        } else if (const auto list = std::dynamic_pointer_cast<F2MessageHeaderListViewController>(from);
                   list && list->list() && list->list()->filter()) {
            manager = messageManagerForUuid(*context, list->list()->filter()->owner());
        }
        if (!manager) manager = context->messageManager();
        const auto person = to ? F2MessageConverter::kxaMessagePersonFromTarvoMsgPersonage(*to) : nullptr;
        perform(from, F2MessageSegue::composeWithRecipient(person, std::nullopt, std::nullopt, manager));
    };
    hooks.draftSegue = [](const F2MessageListHooks::Screen& from, const F2MessageHeader::Ptr& draft,
                          std::weak_ptr<F2DraftMessageDelegate> delegate) {
        perform(from, F2MessageSegue::composeWithDraftMessage(std::dynamic_pointer_cast<const F2DraftMessage>(draft), delegate));
    };
    // The reader and compose answer from the mailbox's owner: a shared mailbox's message composes
    // through the shared mailbox's engine, not the user's own.
    hooks.messageManagerForUuid = [](const F2UserContext& context, std::int32_t uuid) { return messageManagerForUuid(context, uuid); };
    hooks.widgetDataForFilter = [](const F2MessageFilter& filter) -> std::optional<std::string> {
        return F2MessageWidgets::widgetSubtitle(filter);
    };
    // The reader's reply, reply all, forward and resend: a compose screen of the compose library
    // in its navigation controller, which the reader presents.
    hooks.readerComposeController = [](const F2MessageListHooks::Screen& from,
                                       const F2MessageListHooks::ReaderComposeRequest& request) -> F2MessageListHooks::Screen {
        const auto context = contextOf(from);
        const auto& make = F2MessageComposeHooks::shared().composeController;
        if (!context || !make) return nullptr;
        F2MessageComposeHooks::NewMessage message;
        message.messageManager = request.messageManager;
        message.originalContent = request.originalContent;
        message.originalHeader = request.originalHeader;
        message.subject = request.subject;
        message.omitSenderDetails = request.omitSenderDetails;
        message.recipients = request.recipients.value_or(std::vector<MSG::cPersonage>{});
        message.attachments = request.attachments.value_or(std::vector<MSG::cAttachment>{});
        const auto screen = make(context, message);
        if (!screen) return nullptr;
        auto navigation = platform::ui::NavigationController::create(screen);
        navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::PageSheet);
        return navigation;
    };
}

// The mail app's segues open the reader (a message of a list, or the pad's empty detail side).
void fillSegueSlots() {
    auto& slots = F2MessageSegue::slots();
    slots.readerController = [](const std::shared_ptr<F2UserContext>& context, const F2MessageHeader::Ptr& header,
                                const std::shared_ptr<F2VirtualList>& list, bool displayComposeButton,
                                F2MessageSegue::SelectionOut selection) -> F2MessageSegue::Screen {
        if (!context || !header) return nullptr;
        auto dataSource = F2MessageContentDisplayControllerDataSource::initWithMessageService(context->messageService(), header);
        dataSource->setList(list);
        if (selection) *selection = dataSource;
        auto reader = F2MessageDisplayController::initWithUserContext(context, dataSource);
        reader->setDisplayComposeButton(displayComposeButton);
        return reader;
    };
    slots.emptyController = [](const std::shared_ptr<F2UserContext>& context, const std::string& text) -> F2MessageSegue::Screen {
        return context ? F2MessageDisplayController::emptyControllerWithUserContext(context, text) : nullptr;
    };
}

}  // namespace

void registerMailModule(KXAModuleRegistry& modules) {
    modules.addAppClass(F2MessageApp::kClassName, {.shouldRegister = {},
                                                   .create = [](F2UserContext& context) -> std::shared_ptr<F2App> {
                                                       return F2MessageApp::initWithUserContext(context.sharedContext());
                                                   }});
    F2MessageApp::registerSettingsDelegateFactory();
    F2MSGFontSettingViewController::registerControllerClass();
    modules.addUserService("mail badge", [](const KXAUserSignIn&, const KXAUserServiceRegistry&) {
        return std::make_shared<MailBadgeUserService>();
    });
    fillListHooks();
    fillSegueSlots();
    // The message service's folder lists and counts come from the mail lists, its inbox status and
    // badge controller from the mail app.
    F2MessageListFactories::setShared(std::make_shared<F2MessageAppFactories>());
    KXAMessageManager::setErrorPresenter([](const std::string& message) {
        auto alert = F2AlertView::create("Error", message);
        alert->addButtonWithTitle("Close", [] {});
        alert->show();
    });
    // A message tapped in a list of an app stack opens in the reader through the mail app's segue:
    // on the pad the reader (with its Compose item) goes to the detail side beside the list, on the
    // phone over it. The reader follows the list's selection.
    F2MessageListHooks::shared().readerSegue = [](const F2MessageListHooks::Screen& from, const F2MessageHeader::Ptr& header,
                                                  const std::shared_ptr<F2VirtualList>& list) {
        if (!header || !from) return;
        if (F2ViewControllerAppStack::appStack(from)) {
            F2ViewControllerSegue::performSegue(from, F2MessageSegue::showMessageContentWithMessageHeader(header, list, 0, nullptr), true);
            return;
        }
        // A list outside an app stack (in a navigation of its own) shows the reader over it.
        const auto context = contextOf(from);
        if (!context) return;
        auto dataSource = F2MessageContentDisplayControllerDataSource::initWithMessageService(context->messageService(), header);
        dataSource->setList(list);
        F2MessageListHooks::push(from, F2MessageDisplayController::initWithUserContext(context, dataSource), true);
    };
}

void installMailComposition(F2UserContextHooks& hooks) {
    hooks.startMail = [](F2UserContext& context) {
        // The shared mailboxes' engine and the user's own open their synced queues on a worker, in
        // that order, while the first screen comes up; whatever needs an engine before then waits
        // for it. The desk's facade is made in place: it has no mail user before the shared
        // mailboxes' members are read, so it opens nothing yet.
        auto shared = std::make_shared<KXASharedMessageManager>(context.uuid(), context.tarvoManager());
        auto own = std::make_shared<KXAMessageManager>(KXAMessageManagerIdentity::identityForMainUser(context.uuid()),
                                                       context.tarvoManager(), context.tarvoPrefManager());
        KXAMessageManager::openInBackground(shared, own);
        auto desk = KXAMessageManager::initWithUserIdentity(KXAMessageManagerIdentity::identityForPrimarySmsgMaster(shared),
                                                            context.tarvoManager(), context.tarvoPrefManager());
        const auto& service = context.messageService();
        // On a change of the shared mailboxes the account observer records the account before the
        // desk's facade rebuilds its engine for it.
        if (service) service->accountObserver()->startObservingSharedMessageManager(shared);
        shared->addObserver(desk);
        if (service) {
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
    hooks.whenMsgStatusReady = [](F2UserContext& context, std::function<void(std::shared_ptr<MSGStatusSource>)> deliver) {
        const auto& service = context.messageService();
        if (!service) return;
        std::weak_ptr<F2MessageService> weak = service;
        service->whenOpened([weak, deliver = std::move(deliver)] {
            const auto opened = weak.lock();
            if (opened && opened->msgStatus()) deliver(opened->msgStatus());
        });
    };
    hooks.stopMail = [](F2UserContext& context) {
        const auto shared = context.smsgManager();
        const auto own = context.messageManager();
        const auto desk = context.primarySmsgManager();
        // Nothing of the user's queues may be opening while the session ends (a wipe follows).
        if (own) own->waitUntilOpened();
        if (const auto& service = context.messageService()) service->waitUntilOpened();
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
