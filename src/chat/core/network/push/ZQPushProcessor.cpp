/*
 * Reads a binary chat push from front to back and turns it into commands on one queue. The leading
 * integer selects a parser; both kinds of text push end in the same body parser, where the first
 * characters of a code string choose the command. A batch unpacks its items and sends each one
 * back through the entry point, so an item is handled like a push of its own. Fields have no
 * positions of their own: each read moves the tokenizer on, so the order of reads is the wire
 * format. Failures surface as exceptions, caught once per push.
 */
#include "src/chat/core/network/push/ZQPushProcessor.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <exception>

#include "platform/foundation/Clock.h"
#include "src/chat/core/commands/IZQPushCommandFactory.h"
#include "src/chat/core/messages/ZQLegacyTextParser.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/rooms/messages/IChatMessageFactory.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/commands/queue/ICommand.h"
#include "src/transport/commands/queue/ICommandQueuer.h"

namespace {

// Values of the integer that opens a push. 3 and 1108 share one body; 1108 puts a version and a
// flags integer between the sender and that body.
constexpr int kTextUnversioned = 3;
constexpr int kTextVersioned = 1108;
constexpr int kUserJoined = 28;
constexpr int kUserLeft = 29;
constexpr int kRoomsMightBeStale = 1004;
constexpr int kBatch = 1104;
constexpr int kNonCopyable = 1107;
constexpr std::size_t kMaxRoomIdLength = 64;

const char* const kAutoReply = "Autoreply:\nI'm sorry I'm not available right now.";
const char* const kForwardMarker = "<_FWDBYNAME=";

// Searching backwards from position 0 can only match at the very start, so this is a prefix test
// that doesn't scan the rest of the text. An empty text matches none of the prefixes used here.
bool codeStartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Guards the strtol and strtoull calls below, which would otherwise accept leading blanks and
// signs; strtoull would even turn "-1" into a huge positive number.
bool startsWithDigit(const std::string& value) {
    return !value.empty() && value[0] >= '0' && value[0] <= '9';
}

// The last marker wins, and without a closing '>' the name runs to the end of the code. In "Rroom7
// <_FWDBYNAME=Ann>" the marker is at 7, the name starts at 7 + 12 = 19 and '>' is at 22, giving
// "Originally forwarded from: Ann". No marker gives an empty string.
std::string forwardingText(const std::string& code) {
    const auto marker = code.rfind(kForwardMarker);
    if (marker == std::string::npos) return std::string();
    const auto from = marker + std::string(kForwardMarker).size();
    const auto close = code.find('>', from);
    return "Originally forwarded from: " + code.substr(from, close == std::string::npos ? std::string::npos : close - from);
}

// A pushed text without its time is dated when it arrives, not at 1970 (which would file it first
// in the room and raise nothing).
void splitTime(const ZQPushProcessor::AdditionalFields& fields, long& seconds, long& milliseconds) {
    // hasTimestamp decides, not the value, so a pushed time of 0 is still used as a time.
    // 1700000000123 splits into 1700000000 seconds and 123 milliseconds.
    if (fields.hasTimestamp) {
        seconds = static_cast<long>(fields.timestamp / 1000);
        milliseconds = static_cast<long>(fields.timestamp % 1000);
        return;
    }
    const double now = platform::Clock::now().secondsSince1970;
    seconds = static_cast<long>(now);
    milliseconds = static_cast<long>((now - static_cast<double>(seconds)) * 1000.0);
}

}  // namespace

ZQPushProcessor::ZQPushProcessor(std::shared_ptr<IZQPushCommandFactory> commandFactory,
                                 std::shared_ptr<ICommandQueuer> queue,
                                 std::shared_ptr<IChatMessageFactory> messageFactory,
                                 std::shared_ptr<ChatUserRepository> /*userRepository*/,
                                 std::shared_ptr<const ChatUser> localUser)
    : commandFactory_(std::move(commandFactory)),
      queue_(std::move(queue)),
      messageFactory_(std::move(messageFactory)),
      localUser_(std::move(localUser)) {}

// The boundary for failures: a throw while reading ends this push only. Commands queued before the
// throw stay queued, so parsers should finish reading before they enqueue.
void ZQPushProcessor::process(ByteArrayTokenizer& payload) {
    try {
        dispatch(payload);
    } catch (const std::exception& error) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Error parsing push load %s", error.what());
    }
}

void ZQPushProcessor::dispatch(ByteArrayTokenizer& payload) {
    const int type = payload.nextInt();
    switch (type) {
        case kTextUnversioned: {
            const int sender = payload.nextInt();
            parseTextMessageVersion0or1(payload, sender, false);
            break;
        }
        case kTextVersioned: parseTextMessage(payload); break;
        case kUserJoined: parseSubscribe2Message(payload); break;
        case kUserLeft: parseDesubscribe2Message(payload); break;
        case kRoomsMightBeStale: parseRedoMonitors(payload); break;
        case kBatch: parseBatch(payload); break;
        case kNonCopyable: parseNonCopyableNotification(payload); break;
        // These types are dropped on purpose without the warning that unknown ones get.
        case 5:
        case 9:
        case 10: break;
        default: KXLOG_WARN(KXConsoleCategory::LOG, "unknown push type %d", type);
    }
}

void ZQPushProcessor::parseTextMessage(ByteArrayTokenizer& payload) {
    const int sender = payload.nextInt();
    const int version = payload.nextInt();
    // The version is checked before anything after it is read, since another version may lay out
    // the rest differently.
    if (version != 1) {
        KXLOG_WARN(KXConsoleCategory::LOG, "Unknown version %d for pushtype %d", version, kTextVersioned);
        return;
    }
    const int flags = payload.nextInt();
    // Only bit 0 of the flags counts: 5 marks the room non-copyable, 4 does not.
    parseTextMessageVersion0or1(payload, sender, (flags & 1) != 0);
}

void ZQPushProcessor::parseTextMessageVersion0or1(ByteArrayTokenizer& payload, int senderUuid, bool nonCopyable) {
    const std::string firstName = *payload.nextStringWithLength();
    const std::string lastName = *payload.nextStringWithLength();
    std::string roomId = *payload.nextStringWithLength();
    const std::string code = *payload.nextStringWithLength();
    const auto sender = ChatUser::createWithName(senderUuid, firstName + " " + lastName, ChatUserStatus::Unknown);

    // Typing codes are recognised first because they skip the filters below and return before the
    // text is read; such a push may end right after its code.
    const bool typing = codeStartsWith(code, "Y") || codeStartsWith(code, "Z");
    if (!typing) {
        if (codeStartsWith(code, "H") || codeStartsWith(code, "V8") || sender->name() == "KESTROLAN HELP DESK") return;
        // Also drops a code whose second word starts with 'H': in "Groom7 Hx" the first blank is
        // at 6 and code[7] is 'H'. The size check keeps a trailing blank from reading past the
        // end.
        const auto blank = code.find(' ');
        if (blank != std::string::npos && blank + 1 < code.size() && code[blank + 1] == 'H') return;
    }
    // An explicit room id takes precedence; the code is searched only when that field is empty.
    // "Groom7 x" has its blank at 6, so five characters from index 1 give "room7". With no blank
    // the id runs to the end of the code, and a lone "G" yields none.
    if (roomId.empty()) {
        // The id sits between the code's first character and its first blank; a code that opens
        // with a blank holds none, and the push is refused below rather than filed under the rest.
        const auto end = std::min(code.find(' '), code.size());
        if (end > 1) roomId = code.substr(1, end - 1);
    }
    // 64 characters still pass, 65 are refused.
    if (roomId.empty() || roomId.size() > kMaxRoomIdLength) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Invalid roomId from ZQ message: length(%d) id(%s)",
                    static_cast<int>(roomId.size()), roomId.c_str());
        return;
    }
    const ChatRoomId room(roomId);
    if (typing) {
        queue_->enqueue(commandFactory_->createTypingNotificationCommand(room, code.substr(1), code[0] == 'Y'));
        return;
    }

    const std::string text = ZQLegacyTextParser::parse(*payload.nextStringWithLength()).body;
    AdditionalFields fields;
    // Must come before the first enqueue below: a bad field throws here, and the push is then
    // dropped whole instead of leaving the room marked non-copyable without its message.
    processAdditionalFields(payload, fields);
    if (nonCopyable) queue_->enqueue(commandFactory_->createMakeChatRoomNonCopyableCommand(room));

    long seconds = 0;
    long milliseconds = 0;
    splitTime(fields, seconds, milliseconds);
    auto message = messageFactory_->createPreviouslySentChatMessage(IChatMessageFactory::MessageType::Text, sender,
                                                                    sender->name(), text, seconds, milliseconds);
    // Persistent rooms leave here, so the code letters tested below matter for transient rooms
    // only.
    if (room.isPersistentRoomId()) {
        queue_->enqueue(commandFactory_->createAddMessageToPersistentChatRoomCommand(room, message));
        return;
    }
    // J and R open a solo invite only when they bring text; without it they are treated like G and
    // '+', as an incremental invite that carries no message. Only R passes on the forwarding line.
    const bool solo = codeStartsWith(code, "J") || codeStartsWith(code, "R");
    if (solo && !text.empty()) {
        if (code[0] == 'J') {
            queue_->enqueue(commandFactory_->createSoloTransientChatInviteCommand(room, message, sender));
        } else {
            std::string forwarded = forwardingText(code);
            queue_->enqueue(commandFactory_->createSoloTransientChatInviteCommand(room, message, sender, forwarded));
        }
    } else if (solo || codeStartsWith(code, "G") || codeStartsWith(code, "+")) {
        queue_->enqueue(commandFactory_->createIncrementalTransientChatInviteCommand(room, sender));
    } else if (codeStartsWith(code, "N")) {
        // Here the pushed text, without its underscore tags, becomes the ignore message; V2 below
        // ends in the same command but uses the fixed auto-reply and disregards the text.
        auto ignored = messageFactory_->createUserIgnoredChatMessage(sender, ChatMessage::stripUnderscoreTags(text),
                                                                     seconds, milliseconds);
        queue_->enqueue(commandFactory_->createTransientChatIgnoreCommand(room, ignored, sender));
    } else if (codeStartsWith(code, "V2")) {
        auto ignored = messageFactory_->createUserIgnoredChatMessage(sender, kAutoReply, seconds, milliseconds);
        queue_->enqueue(commandFactory_->createTransientChatIgnoreCommand(room, ignored, sender));
    } else if (codeStartsWith(code, "V1")) {
        // The local user's own V1 gets a command without a message, while anyone else's adds an
        // acknowledgement to the room. For V4 the local user's own push adds nothing.
        if (sender->uuid() == localUser_->uuid()) {
            queue_->enqueue(commandFactory_->createLocalUserAckRemotelyCommand(room));
        } else {
            auto ack = messageFactory_->createChatAcknowledgeMessage(sender, seconds, milliseconds);
            queue_->enqueue(commandFactory_->createAddMessageToTransientChatRoomCommand(room, ack, sender));
        }
    } else if (codeStartsWith(code, "V4")) {
        if (sender->uuid() == localUser_->uuid()) return;
        auto ack = messageFactory_->createChatAcknowledgeSilentMessage(sender, seconds, milliseconds);
        queue_->enqueue(commandFactory_->createAddMessageToTransientChatRoomCommand(room, ack, sender));
    } else {
        queue_->enqueue(commandFactory_->createAddMessageToTransientChatRoomCommand(room, message, sender));
    }
}

void ZQPushProcessor::processAdditionalFields(ByteArrayTokenizer& payload, AdditionalFields& fields) {
    // Reads key and value pairs until the payload ends, an empty key appears or a key has no value
    // after it. Unknown keys are skipped with their values, and a repeated key overwrites the
    // earlier one.
    while (payload.hasMoreTokens()) {
        const std::string key = *payload.nextString();
        if (key.empty() || !payload.hasMoreTokens()) return;
        const std::string value = *payload.nextStringWithLength();
        if (key == "dstuuid") {
            // Beyond the type's range is no recipient either.
            errno = 0;
            // strtol reports overflow only through errno, hence the reset before it. Where long is
            // wider than int, 3000000000 parses without an error and is caught by the INT_MAX
            // comparison.
            const long parsed = startsWithDigit(value) ? std::strtol(value.c_str(), nullptr, 10) : -1;
            if (!startsWithDigit(value) || errno == ERANGE || parsed > INT_MAX) {
                KXLOG_WARN(KXConsoleCategory::LOG, "Invalid recipient UUID=%s in pushed kx message", value.c_str());
                throw ParsingException("Invalid value " + value + " for UUID", std::string());
            }
            fields.dstuuid = static_cast<std::int32_t>(parsed);
        } else if (key == "timestamp") {
            errno = 0;
            const unsigned long long parsed = startsWithDigit(value) ? std::strtoull(value.c_str(), nullptr, 10) : 0;
            // Milliseconds whose seconds do not fit the time type are no time either.
            if (!startsWithDigit(value) || errno == ERANGE || parsed / 1000 > static_cast<unsigned long long>(LONG_MAX)) {
                KXLOG_WARN(KXConsoleCategory::LOG, "Invalid timestamp=%s in pushed kx message", value.c_str());
                throw ParsingException("Invalid value " + value + " for timestamp", std::string());
            }
            fields.timestamp = parsed;
            fields.hasTimestamp = true;
        } else if (key == "name") {
            if (value.empty()) {
                KXLOG_WARN(KXConsoleCategory::LOG, "Invalid name=%s in pushed kx message", value.c_str());
                throw ParsingException("Invalid value " + value + " for name", std::string());
            }
            fields.name = value;
        }
    }
}

void ZQPushProcessor::parseSubscribe2Message(ByteArrayTokenizer& payload) {
    const int uuid = payload.nextInt();
    const ChatRoomId room(*payload.nextStringWithLength());
    AdditionalFields fields;
    processAdditionalFields(payload, fields);
    // The name stays empty when the push has no "name" field.
    queue_->enqueue(commandFactory_->createSubscribeUserToChatRoomCommand(room, uuid, fields.name));
}

void ZQPushProcessor::parseDesubscribe2Message(ByteArrayTokenizer& payload) {
    const int uuid = payload.nextInt();
    const ChatRoomId room(*payload.nextStringWithLength());
    queue_->enqueue(commandFactory_->createDesubscribeUserFromChatRoomCommand(room, uuid));
}

void ZQPushProcessor::parseNonCopyableNotification(ByteArrayTokenizer& payload) {
    // These three reads only move the tokenizer up to the room id, which here is read without a
    // length prefix.
    payload.nextInt();
    payload.nextStringWithLength();
    payload.nextStringWithLength();
    const ChatRoomId room(*payload.nextString());
    queue_->enqueue(commandFactory_->createMakeChatRoomNonCopyableCommand(room));
}

void ZQPushProcessor::parseBatch(ByteArrayTokenizer& payload) {
    payload.nextInt();
    const int pairs = payload.nextInt();
    std::shared_ptr<const std::string> data;
    // The announced count never sizes anything: reading stops where the data ends.
    for (int i = 0; i < pairs; ++i) {
        const std::string key = *payload.nextString();
        auto value = payload.nextStringWithLength();
        // Every value is read, wanted or not, to reach the next key; if "Data" occurs twice the
        // last one counts.
        if (key == "Data") data = value;
    }
    if (!data) return;
    ByteArrayTokenizer items(data->data(), static_cast<int>(data->size()), false, false);
    while (items.hasMoreTokens()) {
        const auto item = items.nextStringWithLength();
        ByteArrayTokenizer push(item->data(), static_cast<int>(item->size()), false, false);
        // Going through process rather than dispatch confines a failure to its item: the error is
        // logged and the next item is still handled. A length that can't be read in the outer
        // data, however, ends the rest of the batch.
        process(push);
    }
}

// The push type alone is the message; it affects all rooms, so nothing is read from the payload.
void ZQPushProcessor::parseRedoMonitors(ByteArrayTokenizer& /*payload*/) {
    queue_->enqueue(commandFactory_->createMarkAllRoomsAsMightBeStaleCommand());
}
