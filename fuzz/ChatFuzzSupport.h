/*
 * Wires the real chat model classes to inert ends: requests are dropped, notifications ignored,
 * and queued commands run on the caller's own stack. A target calls services(), hands the
 * factories it needs to a parser or processor, and feeds that the input. The services last for the
 * whole process, so what one input changes in them can still be there for the next.
 */
#pragma once

// What the chat fuzz targets share: one session's model services, built once, and a queue that
// runs what it is given.

#include <memory>

#include "src/chat/core/commands/ZQPushCommandFactory.h"
#include "src/chat/core/commands/ZQResponseCommandFactory.h"
#include "src/chat/core/rooms/ChatRoomCollection.h"
#include "src/chat/core/rooms/ChatRoomFactory.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessageFactory.h"
#include "src/chat/core/network/pull/IPullRequester.h"
#include "src/chat/core/session/IZQNotifier.h"
#include "src/chat/core/session/ZQSessionFreshness.h"
#include "src/chat/core/session/ZQSessionRequester.h"
#include "src/chat/factories/F2ZQDefaultSettingsProvider.h"
#include "src/chat/core/users/ChatUserRepository.h"
#include "src/transport/commands/queue/ICommand.h"
#include "src/transport/commands/queue/ICommandQueuer.h"

namespace chat_fuzz {

// A command has finished by the time enqueue returns. One that queues another runs it nested,
// before its own remaining steps, and an exception from process() reaches whoever called enqueue.
// A null command is skipped.
class RunningQueue : public ICommandQueuer {
public:
    void enqueue(std::shared_ptr<ICommand> command) override {
        if (command) command->process();
    }
};

// Requests go nowhere.
class Nowhere : public IPullRequester {
public:
    void sendRequest(std::shared_ptr<IZQRequestBuilder>, std::shared_ptr<IZQResponseParser>, bool, bool, bool) override {}
};

class SilentNotifier : public IZQNotifier {
public:
    void onNewMessageReceived(const std::shared_ptr<TransientChatRoom>&, const std::shared_ptr<const ChatMessage>&) override {}
    void onNewMessageReceived(const std::shared_ptr<PersistentChatRoom>&, const std::shared_ptr<const ChatMessage>&) override {}
    void onNewChatReceived(const std::shared_ptr<TransientChatRoom>&, const std::shared_ptr<const ChatUser>&) override {}
    void onZQSessionInterrupted() override {}
    void onCurrentViewedRoomChanged(const ChatRoomId&) override {}
    void clearCurrentViewedRoom() override {}
    // With false here, code that asks is told that no room is open on screen.
    bool isCurrentlyViewingAnyRoom() override { return false; }
    void clearAllNotifications() override {}
};

// The members are assigned in the constructor body, so each pointer is null until its line has
// run. Moving a line above something it uses still compiles but passes a null pointer on.
struct Services {
    Services() {
        repository = std::make_shared<ChatUserRepository>();
        localUser = repository->addOrUpdateWithName(1000, "Demo User", "", ChatUserStatus::Online);
        queue = std::make_shared<RunningQueue>();
        settings = F2ZQDefaultSettingsProvider::create(nullptr);
        messageFactory = std::make_shared<ChatMessageFactory>(localUser, settings);
        transient = ChatRoomCollection<TransientChatRoom>::create(queue);
        persistent = ChatRoomCollection<PersistentChatRoom>::create(queue);
        freshness = std::make_shared<ZQSessionFreshness>();
        // Takes the same room collections and freshness object as the push factory below, so
        // replies and pushes act on one session state.
        responses = std::make_shared<ZQResponseCommandFactory>(localUser, transient, persistent, freshness);
        // No reply comes back through this requester; targets call the reply parsers themselves.
        requester = std::make_shared<ZQSessionRequester>(std::make_shared<Nowhere>(), messageFactory, responses);
        roomFactory = std::make_shared<ChatRoomFactory>(requester, localUser, settings, queue, repository, messageFactory);
        pushes = std::make_shared<ZQPushCommandFactory>(roomFactory, localUser, transient, persistent,
                                                        std::make_shared<SilentNotifier>(), freshness);
    }
    std::shared_ptr<ChatUserRepository> repository;
    std::shared_ptr<const ChatUser> localUser;
    std::shared_ptr<RunningQueue> queue;
    std::shared_ptr<IZQSettingsProvider> settings;
    std::shared_ptr<ChatMessageFactory> messageFactory;
    std::shared_ptr<ZQSessionRequester> requester;
    std::shared_ptr<ChatRoomCollection<TransientChatRoom>> transient;
    std::shared_ptr<ChatRoomCollection<PersistentChatRoom>> persistent;
    std::shared_ptr<ZQSessionFreshness> freshness;
    std::shared_ptr<ZQResponseCommandFactory> responses;
    std::shared_ptr<ChatRoomFactory> roomFactory;
    std::shared_ptr<ZQPushCommandFactory> pushes;
};

// Built on the first call and shared by every source file that includes this header. Targets call
// it before making their own statics, which are therefore destroyed before it at exit.
inline Services& services() {
    static Services shared;
    return shared;
}

}  // namespace chat_fuzz
