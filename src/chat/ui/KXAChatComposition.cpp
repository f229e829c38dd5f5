/*
 * Wires the chat into a user's context through three hooks: one creates the status, one builds the
 * chat and one takes it down. Set-up goes from the app and notifier to the factory, then the
 * session model, sign-in tracker and segue factory, each needing the ones before it. Last come the
 * specific notifiers and the ways in from other features: the chat interface, the contacts hook
 * and the command parser. Those ways in hold the segue factory weakly or are removed at tear-down.
 */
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
#include "src/chat/ui/F2ZQToastNotification.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Interfaces/F2ChatInterface.h"
#include "src/contacts/ui/F2ContactsHooks.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "src/chat/core/connection/ZQConnectionManager.h"
#include "src/shell/User/F2UserContextZQStuff.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

namespace {

// The chat's entry points for features below it, over the user's segue factory.
class ChatEntryPoints : public F2ChatInterface {
public:
    explicit ChatEntryPoints(std::weak_ptr<F2ZQSegueFactory> segues) : segues_(std::move(segues)) {}
    std::shared_ptr<F2Segue> segueForChatRoom(const std::string& roomId, std::uint32_t initiatorUuid,
                                              const std::string& initiatorName) override {
        // Locked per call: once the user's segue factory is gone, callers get a null segue instead
        // of a chat that belongs to a finished session.
        const auto segues = segues_.lock();
        return segues ? segues->segueForOldChatRoomWithRoomId(roomId, initiatorUuid, initiatorName) : nullptr;
    }
    std::shared_ptr<F2Segue> segueForNewChatWithUser(std::uint32_t uuid) override {
        const auto segues = segues_.lock();
        // nullopt means no address-book group, so the chat is with the person alone.
        return segues ? segues->segueForNewChatRoomWithContactUuid(uuid, std::nullopt) : nullptr;
    }

private:
    std::weak_ptr<F2ZQSegueFactory> segues_;
};

}  // namespace

void installContactsChatHook(std::weak_ptr<F2ZQSegueFactory> segues) {
    // A person's card passes the user id and no name, a group's card its name and no id, an analyst
    // biography the person's id and no name: an empty name names no group, or the chat would invite
    // a group "" and not the person.
    F2ContactsHooks::shared().segueForNewChatRoom = [weak = std::move(segues)](MSG::UUID uuid,
                                                                               const std::string& spdl) -> std::shared_ptr<F2Segue> {
        // The hook sits in a shared object and can outlive the user's factory, hence the weak
        // capture and this check.
        const auto factory = weak.lock();
        if (!factory) return nullptr;
        std::optional<std::string> group;
        if (!spdl.empty()) group = spdl;
        // With id 7 and an empty name the chat is with person 7; with id 0 and "Desk" it is with
        // the group; with id 0 and an empty name only the launch segue is left.
        if (uuid == 0 && !group) return F2ZQSegueFactory::launchSegue();  // nobody to chat with
        return factory->segueForNewChatRoomWithContactUuid(static_cast<std::uint32_t>(uuid), group);
    };
}

void installChatComposition(F2UserContextHooks& hooks) {
    hooks.makeZQStatus = [](F2UserContext& context) { context.setZqStatus(F2ZQStatus::create()); };
    hooks.setupZQ = [](F2UserContext& context) -> std::shared_ptr<F2App> {
        // Needs the context to be owned by a shared_ptr already, so the hook cannot run from the
        // context's constructor.
        auto self = std::static_pointer_cast<F2UserContext>(context.shared_from_this());
        auto status = std::dynamic_pointer_cast<F2ZQStatus>(context.zqStatus());
        // Null both when no status was set and when it is of another type. The replacement is
        // stored in the context too, so that the context, app and tracker share one object.
        if (!status) {
            status = F2ZQStatus::create();
            context.setZqStatus(status);
        }
        auto app = F2ZQApp::initWithUserContext(self);
        app->setStatus(status);
        // Created empty, because the factory needs it now while the specific notifiers need
        // settings that only the factory can resolve. They are added further down.
        auto notifier = std::make_shared<F2ZQNotifier>();
        context.zqStuff()->setZqNotifier(notifier);
        auto factory = context.transactionManager()
                           ? F2ZQFactory::create(context.transactionManager(), app->settingsStore(), notifier)
                           : F2ZQFactory::create(app->settingsStore(), notifier);
        context.zqStuff()->setZqFactory(factory);
        auto manager = factory->resolveZQConnectionManager();
        // Without a connection manager the app is still returned, but with no session, tracker,
        // segues or entry points. Tear-down therefore has to cope with each of these being absent.
        if (!manager) return app;
        // The manager is moved into the model and the local pointer is empty from here on;
        // tear-down asks the factory for it again.
        auto model = F2ZQSessionModel::create(std::move(manager),
                                              std::make_shared<F2SettingsBasedChatSortOrderProvider>(app->settingsStore()));
        context.setZqSession(model);
        auto tracker = F2ZQSignInTracker::create(model, status,
                                                 std::make_shared<F2MenuScreenDisplayer>(std::weak_ptr<F2UserContext>(self)));
        // Registered only once the tracker is complete, and matched by removeStateObserver in the
        // tear-down. A context without a transport skips both.
        if (const auto& transport = context.transport()) transport->addStateObserver(tracker);
        context.setZqSignInTracker(tracker);
        auto segues = F2ZQSegueFactory::initWithZQSignInTracker(tracker, notifier, self);
        context.setZqSegueFactory(segues);
        const auto settings = factory->resolveZQSettingsProvider();
        // The notification settings bring the chosen sounds when they land; until then none is loaded.
        notifier->addSpecificNotifiers({std::make_shared<F2ZQAudioNotifier>(settings, nullptr),
                                        std::make_shared<F2ZQVibrateNotifier>(settings),
                                        std::make_shared<F2ZQToastNotifier>(app, settings, context.toastQueue(), segues),
                                        std::make_shared<F2ZQStatusBarNotifier>(app, notifier)});
        if (const auto& interfaces = context.interfaceManager())
            interfaces->registerProvider<F2ChatInterface>(std::make_shared<ChatEntryPoints>(segues));
        // There is one such hook for all contexts, so a later set-up replaces the earlier one's.
        installContactsChatHook(segues);
        if (const auto& commands = context.commandSystem())
            commands->registerParser(F2ZQCommandParser::initWithSegueFactory(segues, tracker, self));
        return app;
    };
    hooks.tearDownZQ = [](F2UserContext& context) {
        // Cleared first, so that a contact card cannot start a new chat while the rest is being
        // taken down.
        F2ContactsHooks::shared().segueForNewChatRoom = nullptr;
        // The chat's threads end with the user's services, whoever still holds the chat's objects.
        if (const auto factory = context.zqStuff() ? context.zqStuff()->zqFactory() : nullptr) {
            if (const auto manager = factory->resolveZQConnectionManager()) manager->stop();
        }
        if (const auto& interfaces = context.interfaceManager()) interfaces->removeProvider<F2ChatInterface>(nullptr);
        if (const auto& segues = context.zqSegueFactory()) segues->resetNotifier();
        // A copy of the pointer, which keeps the tracker alive until tearDown() returns. It is
        // null when set-up ended early for want of a connection manager.
        const auto tracker = context.zqSignInTracker();
        if (!tracker) return;
        // Unregistered before tearDown(), so that no transport state change reaches a tracker that
        // has already been ended.
        if (const auto& transport = context.transport()) transport->removeStateObserver(tracker);
        tracker->tearDown();
    };
}
