/*
 * Turns two kinds of reply, a delimited room list and a JSON session, into one command that
 * refreshes the chat rooms. Both parsers work in two stages: parse copies the reply into plain
 * value structs, so a malformed reply fails before any room exists, and a MainThreadBuildCommand
 * later feeds those values to the room factory. Errors leave through handleError or the command's
 * failure builder. The retry flag links the two parsers: a failed session passes true, which makes
 * ZQSession ask for the legacy list, and a failed legacy list passes false, which ends the chain.
 */
#include "src/chat/core/session/ZQRoomListParsers.h"

#include <vector>

#include "src/chat/core/commands/IZQResponseCommandFactory.h"
#include "src/chat/core/connection/NullCommand.h"
#include "src/chat/core/parsing/MzqRT_Service.h"
#include "src/chat/core/rooms/IChatRoomFactory.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/rooms/messages/IChatMessageFactory.h"
#include "src/chat/core/session/CompoundCommand.h"
#include "src/chat/core/session/MainThreadBuildCommand.h"
#include "src/chat/core/session/ZQUserInfos.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/core/users/ChatUserNameInfo.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ParsingException.h"

namespace {

using UserInfos = std::vector<std::shared_ptr<const IChatUserInfo>>;

// One persistent room as read from a reply, with no link to the shared model. Both parsers fill
// it; the session restore leaves users empty.
struct PersistentRoomValues {
    ChatRoomId id;
    std::string title;
    PersistentChatRoom::Colour colour;
    bool nonCopyable;
    UserInfos users;
};

// Runs inside the build command, since creating a room and subscribing users touch the shared
// model. The result keeps the order of the values, and a room with no users is still created.
std::vector<std::shared_ptr<PersistentChatRoom>> makePersistentRooms(IChatRoomFactory& factory,
                                                                     const std::vector<PersistentRoomValues>& values) {
    std::vector<std::shared_ptr<PersistentChatRoom>> rooms;
    for (const auto& value : values) {
        auto room = factory.createPersistentChatRoom(value.id, value.title, value.colour);
        if (value.nonCopyable) room->makeChatNonCopyable();
        for (const auto& user : value.users) room->subscribe(user);
        rooms.push_back(room);
    }
    return rooms;
}

// A parser may return only one command, so the failure meant for the fetch callback and the base
// parser's own error command are joined into one.
std::shared_ptr<ICommand> roomsFailedThen(std::shared_ptr<ICommand> first, std::shared_ptr<ICommand> second) {
    return std::make_shared<CompoundCommand>(std::move(first), std::move(second));
}

}  // namespace

FetchPersistentChatRoomsResponseParser::FetchPersistentChatRoomsResponseParser(
    std::shared_ptr<IChatRoomFactory> roomFactory, std::shared_ptr<IZQResponseCommandFactory> factory, int messageId,
    std::shared_ptr<IFetchChatRoomsCallback> callback)
    : ZQPipeDelimitedResponseParser(std::move(factory), messageId),
      roomFactory_(std::move(roomFactory)),
      callback_(std::move(callback)) {}

// A number outside 0 to 5 does not fail the reply: 2 gives Away, while 9 or -1 gives Unknown.
ChatUserStatus::Value FetchPersistentChatRoomsResponseParser::statusOf(int number) {
    switch (number) {
        case 0: return ChatUserStatus::Offline;
        case 1: return ChatUserStatus::Online;
        case 2: return ChatUserStatus::Away;
        case 3: return ChatUserStatus::Idle;
        case 4: return ChatUserStatus::Mobile;
        case 5: return ChatUserStatus::Private;
        default: return ChatUserStatus::Unknown;
    }
}

std::shared_ptr<ICommand> FetchPersistentChatRoomsResponseParser::parse(ByteArrayTokenizer& tokenizer) {
    // Any first number but 1 yields the null command, and nothing further is read.
    if (tokenizer.nextInt() != 1) return NullCommand::create();
    // The number of rooms. Zero is valid and ends in a refresh with two empty lists; a negative
    // number throws before any room is read.
    const int count = tokenizer.nextInt();
    if (count < 0) throw BackendErrorException(-2, "Server returned invalid number of uuids");
    // The announced counts size nothing: a reply shorter than announced ends in a failure.
    std::vector<PersistentRoomValues> values;
    for (int i = 0; i < count; ++i) {
        // Fields are found by position alone, so the numbers that are not used must still be read.
        // Dropping one of these bare nextInt calls would shift every field after it.
        tokenizer.nextInt();
        ChatRoomId id(*tokenizer.nextStringWithLength());
        std::string title = *tokenizer.nextStringWithLength();
        if (title.empty()) throw ParsingException("Room title cannot be empty.", std::string());
        tokenizer.nextInt();
        tokenizer.nextInt();
        // Only the lowest bit counts here: 5 makes the room non-copyable, 4 does not.
        const bool nonCopyable = (tokenizer.nextInt() & 1) != 0;
        // Zero or a negative count skips the loop and leaves the room without users.
        const int users = tokenizer.nextInt();
        UserInfos infos;
        for (int u = 0; u < users; ++u) {
            const int uuid = tokenizer.nextInt();
            const std::string name = *tokenizer.nextStringWithLength();
            const auto status = statusOf(tokenizer.nextInt());
            // Each user takes four fields (uuid, name, status and this unused number), so it has
            // to be consumed before the next user starts.
            tokenizer.nextInt();
            infos.push_back(std::make_shared<ChatUserNameInfo>(uuid, name, std::string(), status, true));
        }
        // No colour is taken from this reply, so each room gets 255, 255, 255.
        values.push_back({std::move(id), std::move(title), {255, 255, 255}, nonCopyable, std::move(infos)});
    }
    // The lambdas capture these local copies instead of `this`, because the command runs later and
    // must not depend on the parser still being alive.
    auto roomFactory = roomFactory_;
    auto factory = this->factory();
    auto callback = callback_;
    return std::make_shared<MainThreadBuildCommand>(
        [roomFactory, factory, callback, values] {
            // The first list, the transient rooms, is empty because this reply carries persistent
            // rooms only.
            return factory->createRefreshChatRoomsCommand({}, makePersistentRooms(*roomFactory, values), callback);
        },
        [factory, callback] {
            // The flag is false because this already was the legacy request; true would make
            // ZQSession send the same request again.
            return factory->createRefreshChatRoomsFailedCommand(callback, -4, kUnexpectedEnd, false);
        });
}

// Tells the fetch callback first-hand, with no further retry, and keeps the error handling of the
// base class.
std::shared_ptr<ICommand> FetchPersistentChatRoomsResponseParser::handleError(int code, const std::string& message) {
    return roomsFailedThen(factory()->createRefreshChatRoomsFailedCommand(callback_, code, message, false),
                ZQResponseParser::handleError(code, message));
}

// The left rooms are held by value, so parse reads its own set on the reply thread; a room left
// after this point is not in it.
CreateOrRestoreSessionWqsResponseParser::CreateOrRestoreSessionWqsResponseParser(
    std::shared_ptr<IChatRoomFactory> roomFactory, std::shared_ptr<IZQResponseCommandFactory> factory,
    std::shared_ptr<IFetchChatRoomsCallback> callback, std::set<ChatRoomId> leftRooms)
    : ZQWqsResponseParser(std::move(factory)),
      roomFactory_(std::move(roomFactory)),
      callback_(std::move(callback)),
      leftRooms_(std::move(leftRooms)) {}

namespace {

// One transient room as read from the session reply. The inviter is set only when invited is true,
// and makeTransientRooms relies on that when it reads the inviter's uuid and name.
struct TransientRoomValues {
    explicit TransientRoomValues(ChatRoomId roomId) : id(std::move(roomId)) {}
    ChatRoomId id;
    bool invited = false;
    std::shared_ptr<const IChatUserInfo> inviter;  // invited rooms
    std::string invitationText;
    // Kept in the reply's own form so that the other party can be looked up by uuid once the
    // current user is known.
    std::vector<MzqRT::ChatRoomUser> users;
    UserInfos subscriptions;  // every user of the room, in the room
};

// An invited room is created from its inviter, any other from the first user who is not the
// current one. Rooms that cannot be made are left out, so the result may be shorter than the
// input.
std::vector<std::shared_ptr<TransientChatRoom>> makeTransientRooms(IChatRoomFactory& factory,
                                                                   const std::vector<TransientRoomValues>& values) {
    std::vector<std::shared_ptr<TransientChatRoom>> rooms;
    const auto current = factory.getCurrentUser();
    for (const auto& value : values) {
        std::shared_ptr<TransientChatRoom> room;
        if (value.invited) {
            room = factory.createTransientChatRoom(value.id, value.inviter);
            // An invitation without text still gives a room, only without a first message in it.
            if (room && !value.invitationText.empty()) {
                auto sender = ChatUser::createWithName(value.inviter->uuid(), value.inviter->name(), ChatUserStatus::Unknown);
                auto invitation = room->chatMessageFactory()->createChatMessage(
                    IChatMessageFactory::MessageType::Invitation, sender, sender->name(), value.invitationText);
                // The inviter's text came from the service: it is not a text of ours waiting to go out.
                invitation->setState(ChatMessageState::Sent);
                // The message enters the room before the users are subscribed below, and with its
                // state already set.
                room->newPushMessage(invitation);
            }
        } else {
            // Without a current user the other party cannot be told apart, so the room is skipped.
            // Invited rooms do not need this and are still made.
            if (!current) continue;
            std::shared_ptr<const IChatUserInfo> other;
            // Takes the first user with a different uuid: for current user 7 and users 7, 12, 15
            // the other party is 12.
            for (const auto& user : value.users) {
                if (user.getUuid() != static_cast<long long>(current->uuid())) {
                    other = ZQUserInfos::describe(user, true);
                    break;
                }
            }
            // Nobody else is in the room (its users are just 7, or none at all), so the current
            // user stands in as the other party.
            if (!other)
                other = std::make_shared<ChatUserNameInfo>(current->uuid(), current->name(), current->customerName(),
                                                           ChatUserStatus::Online, true);
            room = factory.createExistingTransientChatRoom(value.id, other);
        }
        if (!room) continue;
        rooms.push_back(room);
        // Subscribes all users of the reply, the current user and the one chosen as the other
        // party included.
        for (const auto& user : value.subscriptions) room->subscribe(user);
    }
    return rooms;
}

}  // namespace

// Filters the rooms of the session into two value lists, then hands both to one build command.
// Unlike the legacy parser it fills transient rooms too.
std::shared_ptr<ICommand> CreateOrRestoreSessionWqsResponseParser::parse(const Json::Value& root) {
    MzqRT::Session session;
    if (!MzqRT::Service::readCreateOrRestoreSessionResponse(root, session)) failWithError(root, false);

    std::vector<TransientRoomValues> transient;
    for (const auto& room : session.getTransientChatRooms()) {
        // Neither a forwarded room nor one the user left in this session comes back.
        if (!room.getForwardingInfo().isNull()) continue;
        ChatRoomId id(room.getRoomId());
        if (leftRooms_.count(id) != 0) continue;
        TransientRoomValues value(id);
        // Invite data marks the room as an invitation; without it the defaults stay, with invited
        // false and no inviter.
        if (!room.getInviteInfo().isNull()) {
            const auto& invite = room.getInviteInfo().get();
            value.invited = true;
            value.inviter = ZQUserInfos::describe(invite.getSender(), true);
            value.invitationText = invite.getText();
        }
        value.users = room.getUsers();
        // The same users a second time, now as user infos, which is the form that subscribe takes.
        for (const auto& user : room.getUsers()) value.subscriptions.push_back(ZQUserInfos::describe(user, true));
        transient.push_back(std::move(value));
    }
    std::vector<PersistentRoomValues> persistent;
    for (const auto& room : session.getPersistentChatRooms()) {
        const auto& status = room.getUserStatusInRoom();
        // Only rooms the user has accepted come back, whether or not the user is in them now; any
        // other status drops the room.
        if (status != "ACCEPTED_IN_ROOM" && status != "ACCEPTED_NOT_IN_ROOM") continue;
        const auto& c = room.getSummaryColour();
        // The mask keeps the low eight bits of each colour part, so 255 stays 255 and 300 becomes
        // 44. The copyable flag is inverted, and the user list is left empty.
        persistent.push_back({ChatRoomId(room.getRoomId()),
                              room.getRoomName(),
                              {static_cast<std::uint8_t>(c.getR() & 0xFF), static_cast<std::uint8_t>(c.getG() & 0xFF),
                               static_cast<std::uint8_t>(c.getB() & 0xFF)},
                              !room.getIsCopyable(),
                              {}});
    }
    auto roomFactory = roomFactory_;
    auto factory = this->factory();
    auto callback = callback_;
    return std::make_shared<MainThreadBuildCommand>(
        [roomFactory, factory, callback, transient = std::move(transient), persistent = std::move(persistent)] {
            // Both lists are built in one step, so an exception from either means the failure
            // command runs and no refresh command is made.
            auto transientRooms = makeTransientRooms(*roomFactory, transient);
            auto persistentRooms = makePersistentRooms(*roomFactory, persistent);
            return factory->createRefreshChatRoomsCommand(transientRooms, persistentRooms, callback);
        },
        [factory, callback] { return factory->createRefreshChatRoomsFailedCommand(callback, -4, ZQPipeDelimitedResponseParser::kUnexpectedEnd, true); });
}

// The retry flag is true here, so a failed session restore leads ZQSession to ask for the legacy
// room list.
std::shared_ptr<ICommand> CreateOrRestoreSessionWqsResponseParser::handleError(int code, const std::string& message) {
    return roomsFailedThen(factory()->createRefreshChatRoomsFailedCommand(callback_, code, message, true),
                ZQResponseParser::handleError(code, message));
}
