/*
 * Wires a chat session together by hand, in dependency order: each object is built only once
 * everything its constructor takes exists. The local user comes first because nearly everything
 * after it needs it, and the session comes last because it receives the finished parts. The
 * factory keeps nothing it builds, so two calls give two sessions with separate users and rooms
 * that still share the four collaborators passed to the constructor.
 */
#include "src/chat/factories/ZQSessionFactory.h"

#include "src/chat/core/commands/ZQPushCommandFactory.h"
#include "src/chat/core/commands/ZQResponseCommandFactory.h"
#include "src/chat/core/network/push/ZQPushProcessor.h"
#include "src/chat/core/rooms/ChatRoomCollection.h"
#include "src/chat/core/rooms/ChatRoomFactory.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessageFactory.h"
#include "src/chat/core/session/HeartbeatManager.h"
#include "src/chat/core/session/ZQSession.h"
#include "src/chat/core/session/ZQSessionFreshness.h"
#include "src/chat/core/session/ZQSessionRequester.h"
#include "src/chat/core/users/ChatUserRepository.h"

ZQSessionFactory::ZQSessionFactory(std::shared_ptr<IPullRequester> requester,
                                   std::shared_ptr<IZQSettingsProvider> settingsProvider,
                                   std::shared_ptr<ICommandQueuer> commandQueue, std::shared_ptr<IZQNotifier> notifier)
    : requester_(std::move(requester)),
      settingsProvider_(std::move(settingsProvider)),
      commandQueue_(std::move(commandQueue)),
      notifier_(std::move(notifier)) {}

std::shared_ptr<ZQSession> ZQSessionFactory::createSession(int userId, const std::string& userName,
                                                           int heartbeatIntervalSeconds) {
    auto repository = std::make_shared<ChatUserRepository>();
    std::shared_ptr<const ChatUser> localUser =
        repository->addOrUpdateWithName(userId, userName, std::string(), ChatUserStatus::Unknown);
    auto messageFactory = std::make_shared<ChatMessageFactory>(localUser, settingsProvider_);
    // Both collections go to the response factory, the push factory and the session itself, so
    // replies and pushes work on the same set of rooms. Creating a second collection for one of
    // them would split that state.
    std::shared_ptr<IChatRoomCollection<TransientChatRoom>> transient =
        ChatRoomCollection<TransientChatRoom>::create(commandQueue_);
    std::shared_ptr<IChatRoomCollection<PersistentChatRoom>> persistent =
        ChatRoomCollection<PersistentChatRoom>::create(commandQueue_);
    // One freshness object is likewise shared by the response side, the push side and the session.
    auto freshness = std::make_shared<ZQSessionFreshness>();
    auto responseFactory = std::make_shared<ZQResponseCommandFactory>(localUser, transient, persistent, freshness);
    auto sessionRequester = std::make_shared<ZQSessionRequester>(requester_, messageFactory, responseFactory);
    auto roomFactory = std::make_shared<ChatRoomFactory>(sessionRequester, localUser, settingsProvider_, commandQueue_,
                                                         repository, messageFactory);
    auto pushFactory =
        std::make_shared<ZQPushCommandFactory>(roomFactory, localUser, transient, persistent, notifier_, freshness);
    // The interval has to be non-negative: the cast would turn -1 into 4294967295 where unsigned
    // int has 32 bits.
    auto heartbeat = HeartbeatManager::create(sessionRequester, static_cast<unsigned int>(heartbeatIntervalSeconds));
    auto pushProcessor =
        std::make_shared<ZQPushProcessor>(pushFactory, commandQueue_, messageFactory, repository, localUser);
    return ZQSession::create(roomFactory, heartbeat, localUser, transient, persistent, sessionRequester, pushProcessor,
                             commandQueue_, freshness);
}
