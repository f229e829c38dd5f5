#pragma once

#include <mutex>

// Fakes for the chat's wire: command factories whose commands are named after what they were made
// from, so a reply or push reads as a line of text.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "src/chat/core/commands/IZQPushCommandFactory.h"
#include "src/chat/core/commands/IZQResponseCommandFactory.h"
#include "src/chat/core/connection/NullCommand.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/session/CompoundCommand.h"
#include "src/chat/core/session/MainThreadBuildCommand.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/core/users/IChatUserInfo.h"
#include "src/transport/commands/queue/ICommand.h"
#include "src/transport/commands/queue/ICommandQueuer.h"

namespace chat_test {

class NamedCommand : public ICommand {
public:
    NamedCommand(std::string name, std::vector<std::string>* ran) : name(std::move(name)), ran_(ran) {}
    void process() override {
        if (ran_) ran_->push_back(name);
    }
    std::string name;

private:
    std::vector<std::string>* ran_;
};

inline std::string usersText(const IZQResponseCommandFactory::UserInfos& users) {
    std::string out = "[";
    for (const auto& u : users) {
        if (out.size() > 1) out += ",";
        out += std::to_string(u->uuid()) + ":" + u->name() + (u->inRoom() ? "+" : "-");
    }
    return out + "]";
}

inline std::string messageText(const std::shared_ptr<ChatMessage>& m) {
    if (!m) return "none";
    return std::to_string(m->type()) + "/" + m->senderName() + "/" + m->text() + "@" + std::to_string(m->time()) + "." +
           std::to_string(m->milliseconds());
}

// Every command named; a command made on the main thread is run to learn its name.
class RecordingResponseFactory : public IZQResponseCommandFactory {
public:
    std::vector<std::string> ran;

    Command named(const std::string& text) { return std::make_shared<NamedCommand>(text, &ran); }

    Command createRefreshChatRoomsCommand(const std::vector<std::shared_ptr<TransientChatRoom>>& transientRooms,
                                          const std::vector<std::shared_ptr<PersistentChatRoom>>& persistentRooms,
                                          const std::shared_ptr<IFetchChatRoomsCallback>&) override {
        std::string text = "refresh T[";
        for (const auto& r : transientRooms) text += r->roomId().str() + " ";
        text += "] P[";
        for (const auto& r : persistentRooms) text += r->roomId().str() + ":" + r->roomTitle() + " ";
        lastTransient = transientRooms;
        lastPersistent = persistentRooms;
        return named(text + "]");
    }
    Command createRefreshChatRoomsFailedCommand(const std::shared_ptr<IFetchChatRoomsCallback>&, int code,
                                                const std::string& message, bool legacy) override {
        return named("refreshFailed " + std::to_string(code) + " " + message + (legacy ? " legacy" : ""));
    }
    Command createRefreshChatRoomUsersCommand(const std::shared_ptr<IChatRoom>&, const UserInfos& users) override {
        return named("users " + usersText(users));
    }
    Command createRefreshChatRoomUsersFailedCommand(const std::shared_ptr<IChatRoom>&, bool userInitiated, int code,
                                                    const std::string& message) override {
        return named("usersFailed " + std::to_string(code) + " " + message + (userInitiated ? " user" : ""));
    }
    Command createUpdateChatHistoryCommand(const std::shared_ptr<ChatTranscript>&,
                                           const std::vector<std::shared_ptr<ChatMessage>>& messages, long time,
                                           bool latestPage, const std::string& historyToken,
                                           std::optional<long> rangeEnd) override {
        lastHistory = messages;
        return named("history " + std::to_string(messages.size()) + " oldest " + std::to_string(time) +
                     (latestPage ? " latest" : "") + " token " + historyToken + " end " +
                     (rangeEnd ? std::to_string(*rangeEnd) : "none"));
    }
    Command createChatHistoryUpdateFailedCommand(const std::shared_ptr<ChatTranscript>&, int code,
                                                 const std::string& message, bool userInitiated) override {
        return named("historyFailed " + std::to_string(code) + " " + message + (userInitiated ? " user" : ""));
    }
    Command createMessageSendSuccessCommand(const std::shared_ptr<IChatRoom>&, const std::shared_ptr<ChatMessage>&) override {
        return named("sent");
    }
    Command createMessageSendFailedCommand(const std::shared_ptr<IChatRoom>&, const std::shared_ptr<ChatMessage>&,
                                           int code, const std::string& message, bool transport) override {
        return named("sendFailed " + std::to_string(code) + " " + message + (transport ? " transport" : ""));
    }
    Command createTransientChatInviteSentCommand(const ChatRoomId& roomId, int uuid) override {
        return named("inviteSent " + roomId.str() + " " + std::to_string(uuid));
    }
    Command createTransientChatInviteFailedCommand(const ChatRoomId& roomId, int uuid, const std::string& message) override {
        return named("inviteFailed " + roomId.str() + " " + std::to_string(uuid) + " " + message);
    }
    Command createSignOnToZQCommand(const std::shared_ptr<IZQSignOnListener>&, int uuid, const std::string& name) override {
        return named("signOn " + std::to_string(uuid) + " " + name);
    }
    Command createSignOffFromZQCommand(const std::shared_ptr<IZQSignOffListener>&) override { return named("signOff"); }
    Command createSignOnToZQFailedCommand(const std::shared_ptr<IZQSignOnListener>&, const std::string& m) override {
        return named("signOnFailed " + m);
    }
    Command createSignOffFromZQFailedCommand(const std::shared_ptr<IZQSignOffListener>&, const std::string& m) override {
        return named("signOffFailed " + m);
    }
    Command createSignOutDueToMultipleSignInCommand() override { return named("signedOutElsewhere"); }
    Command createUpdateUserStatusFailedCommand(const std::shared_ptr<IChatRoom>&, int code, const std::string& m) override {
        return named("statusFailed " + std::to_string(code) + " " + m);
    }
    Command createUpdateBulkUserStatusCommand(const std::shared_ptr<IChatRoom>&, const UserInfos& users) override {
        return named("bulkStatus " + usersText(users));
    }
    Command createAcknowledgeTransientChatCommand(const ChatRoomId& roomId) override {
        return named("acknowledged " + roomId.str());
    }
    Command createIgnoreTransientChatCommand(const ChatRoomId& roomId) override { return named("ignored " + roomId.str()); }
    Command createHeartbeatSuccessCommand(const std::shared_ptr<IHeartbeatListener>&, HeartbeatAction::Value action) override {
        return named("heartbeat " + std::to_string(static_cast<int>(action)));
    }
    Command createHeartbeatFailedCommand(const std::shared_ptr<IHeartbeatListener>&, int code, const std::string& m) override {
        return named("heartbeatFailed " + std::to_string(code) + " " + m);
    }
    Command createTestRoomStatusSuccessCommand(const std::shared_ptr<ITestRoomStatusCallback>&) override {
        return named("roomOk");
    }
    Command createTestRoomStatusFailureCommand(const std::shared_ptr<ITestRoomStatusCallback>&) override {
        return named("roomGone");
    }
    Command createTestRoomStatusConnectionFailureCommand(const std::shared_ptr<ITestRoomStatusCallback>&) override {
        return named("roomConnectionFailure");
    }
    Command createTransientChatCreatedCommand(const ChatRoomId& pendingRoomId, const std::string& newRoomId,
                                              const UserInfos& usersInRoom, const UserInfos& otherUsers,
                                              long messageTime) override {
        return named("created " + pendingRoomId.str() + " " + newRoomId + " " + usersText(usersInRoom) + " " +
                     usersText(otherUsers) + " " + std::to_string(messageTime));
    }
    Command createTransientChatAllInvitesFailedCommand(const ChatRoomId& roomId, const std::string& m) override {
        return named("allInvitesFailed " + roomId.str() + " " + m);
    }
    Command createTransientChatInvitedUsersCommand(const ChatRoomId& roomId, const UserInfos& invited,
                                                   const UserInfos& failed) override {
        return named("invited " + roomId.str() + " " + usersText(invited) + " " + usersText(failed));
    }

    // What a command stands for: its name, the parts of a compound, or, for one built on the main
    // thread, the name of the command it built.
    std::string describe(const std::shared_ptr<ICommand>& command) {
        if (!command) return "none";
        if (auto n = std::dynamic_pointer_cast<NamedCommand>(command)) return n->name;
        if (std::dynamic_pointer_cast<NullCommand>(command)) return "null";
        if (auto c = std::dynamic_pointer_cast<CompoundCommand>(command)) {
            std::string out;
            for (const auto& part : c->commands()) out += (out.empty() ? "" : " then ") + describe(part);
            return out;
        }
        if (std::dynamic_pointer_cast<MainThreadBuildCommand>(command)) {
            ran.clear();
            command->process();
            return ran.empty() ? "nothing" : ran.back();
        }
        return "unknown";
    }

    std::vector<std::shared_ptr<TransientChatRoom>> lastTransient;
    std::vector<std::shared_ptr<PersistentChatRoom>> lastPersistent;
    std::vector<std::shared_ptr<ChatMessage>> lastHistory;
};

class RecordingPushFactory : public IZQPushCommandFactory {
public:
    Command named(const std::string& text) { return std::make_shared<NamedCommand>(text, nullptr); }
    static std::string who(const std::shared_ptr<const ChatUser>& u) {
        return u ? std::to_string(u->uuid()) + ":" + u->name() : "none";
    }

    Command createAddMessageToPersistentChatRoomCommand(const ChatRoomId& roomId, std::shared_ptr<ChatMessage> m) override {
        return named("persistent " + roomId.str() + " " + messageText(m));
    }
    Command createIncrementalTransientChatInviteCommand(const ChatRoomId& roomId,
                                                        std::shared_ptr<const ChatUser> sender) override {
        return named("incremental " + roomId.str() + " " + who(sender));
    }
    Command createSoloTransientChatInviteCommand(const ChatRoomId& roomId, std::shared_ptr<ChatMessage> m,
                                                 std::shared_ptr<const ChatUser> sender) override {
        return named("solo " + roomId.str() + " " + messageText(m) + " " + who(sender));
    }
    Command createSoloTransientChatInviteCommand(const ChatRoomId& roomId, std::shared_ptr<ChatMessage> m,
                                                 std::shared_ptr<const ChatUser> sender,
                                                 std::string& forwardingText) override {
        return named("forwarded " + roomId.str() + " " + messageText(m) + " " + who(sender) + " [" + forwardingText + "]");
    }
    Command createTransientChatIgnoreCommand(const ChatRoomId& roomId, std::shared_ptr<ChatMessage> m,
                                             std::shared_ptr<const ChatUser> sender) override {
        return named("declined " + roomId.str() + " " + messageText(m) + " " + who(sender));
    }
    Command createAddMessageToTransientChatRoomCommand(const ChatRoomId& roomId, std::shared_ptr<ChatMessage> m,
                                                       std::shared_ptr<const ChatUser> sender) override {
        return named("transient " + roomId.str() + " " + messageText(m) + " " + who(sender));
    }
    Command createLocalUserAckRemotelyCommand(const ChatRoomId& roomId) override {
        return named("ackElsewhere " + roomId.str());
    }
    Command createSubscribeUserToChatRoomCommand(const ChatRoomId& roomId, int uuid, const std::string& name) override {
        if (name.empty()) throw std::invalid_argument("Argument is an empty string: name");
        return named("joined " + roomId.str() + " " + std::to_string(uuid) + " " + name);
    }
    Command createDesubscribeUserFromChatRoomCommand(const ChatRoomId& roomId, int uuid) override {
        return named("left " + roomId.str() + " " + std::to_string(uuid));
    }
    Command createMakeChatRoomNonCopyableCommand(const ChatRoomId& roomId) override {
        return named("nonCopyable " + roomId.str());
    }
    Command createMarkAllRoomsAsMightBeStaleCommand() override { return named("stale"); }
    Command createTypingNotificationCommand(const ChatRoomId& roomId, const std::string& typingText, bool started) override {
        return named(std::string(started ? "typing " : "stopped ") + roomId.str() + " " + typingText);
    }
};

// Records the names of the commands queued.
class NamingQueuer : public ICommandQueuer {
public:
    std::vector<std::string> names;
    void enqueue(std::shared_ptr<ICommand> command) override {
        auto n = std::dynamic_pointer_cast<NamedCommand>(command);
        names.push_back(n ? n->name : "other");
    }
};

}  // namespace chat_test

#include "src/chat/core/network/pull/IPullRequester.h"
#include "src/chat/core/network/pull/IZQRequestBuilder.h"
#include "src/chat/core/network/pull/IZQResponseParser.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/KXException.h"

namespace chat_test {

// Keeps every request sent: "<app>/<message id> <body> [flags]" and its parser.
class RecordingPullRequester : public IPullRequester {
public:
    struct Sent {
        std::string line;
        std::string body;
        std::shared_ptr<IZQResponseParser> parser;
        bool background;
        bool once;
    };
    // What was sent so far, in order. Heartbeat threads send too, hence the lock and the copy.
    std::vector<Sent> sent() const {
        std::lock_guard guard(lock_);
        return sent_;
    }
    void sendRequest(std::shared_ptr<IZQRequestBuilder> builder, std::shared_ptr<IZQResponseParser> parser, bool,
                     bool background, bool once) override {
        ByteBuffer body(64);
        builder->build(body);
        std::string line = std::to_string(builder->getAppId()) + "/" + std::to_string(builder->getMessageId()) + " " +
                           body.toString();
        if (background) line += " [background]";
        if (once) line += " [once]";
        std::lock_guard guard(lock_);
        sent_.push_back({line, body.toString(), std::move(parser), background, once});
    }

private:
    mutable std::mutex lock_;
    std::vector<Sent> sent_;
};

// What a parser makes of a reply, as the transaction layer would report it: the command's name,
// or the failure command of the exception's code and text.
inline std::string outcome(IZQResponseParser& parser, RecordingResponseFactory& factory, const std::string& reply) {
    ByteBuffer payload(reply);
    try {
        return factory.describe(parser.parse(payload));
    } catch (const BackendErrorException& e) {
        return factory.describe(parser.handleError(e.errorCode(), e.reason()));
    } catch (const KXException& e) {
        return factory.describe(parser.handleError(-1, e.reason()));
    } catch (const std::exception&) {
        return factory.describe(parser.handleError(-1, "Unknown error"));
    }
}

}  // namespace chat_test

#include <mutex>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"

namespace chat_test {

// Collects the log lines of the chat's categories (ZQ and LOG) while it lives.
class LogCapture {
public:
    LogCapture() : lines_(std::make_shared<Lines>()) {
        kxConsole_resetForTesting();
        platform::Value level = platform::Value::dictionary();
        level["stdoutLevel"] = "WARN";
        level["logfileLevel"] = "NONE";
        kxConsole_overrideConfig(platform::Value::dictionary({{"LOG", level}, {"ZQ", level}}));
        auto lines = lines_;
        kxConsole_installTap([lines](LogLevelType, const std::string& text) {
            std::lock_guard guard(lines->mutex);
            lines->all.push_back(text);
        });
    }
    ~LogCapture() {
        kxConsole_installTap(KXConsoleTap());
        kxConsole_resetForTesting();
    }
    // Waits (pumping the main loop) for a line holding `part`.
    bool waitFor(const std::string& part) {
        return platform::RunLoop::main().runUntil([&] { return contains(part); }, 5);
    }
    bool contains(const std::string& part) {
        std::lock_guard guard(lines_->mutex);
        for (const auto& l : lines_->all)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::string text() {
        std::lock_guard guard(lines_->mutex);
        std::string out;
        for (const auto& l : lines_->all) out += l + "\n";
        return out;
    }

private:
    struct Lines {
        std::mutex mutex;  // guards all
        std::vector<std::string> all;
    };
    std::shared_ptr<Lines> lines_;
};

}  // namespace chat_test
