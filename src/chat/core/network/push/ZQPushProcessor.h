#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/chat/core/network/push/IZQPushProcessor.h"

class ChatRoomId;
class ChatUser;
class ChatUserRepository;
class ICommandQueuer;
class IChatMessageFactory;
class IZQPushCommandFactory;

// Decodes each chat push, field by field, and queues the command (or commands) that carry it out.
// Never touches the model: the commands do, on the main thread. Whatever cannot be read is logged
// and dropped; the processor keeps nothing between pushes.
class ZQPushProcessor : public IZQPushProcessor {
public:
    struct AdditionalFields {
        std::int32_t dstuuid = 0;
        std::uint64_t timestamp = 0;  // milliseconds since 1970, UTC; 0 when absent
        bool hasTimestamp = false;
        std::string name;
    };

    ZQPushProcessor(std::shared_ptr<IZQPushCommandFactory> commandFactory, std::shared_ptr<ICommandQueuer> queue,
                    std::shared_ptr<IChatMessageFactory> messageFactory,
                    std::shared_ptr<ChatUserRepository> userRepository, std::shared_ptr<const ChatUser> localUser);

    void process(ByteArrayTokenizer& payload) override;

private:
    void dispatch(ByteArrayTokenizer& payload);
    void parseTextMessage(ByteArrayTokenizer& payload);
    void parseTextMessageVersion0or1(ByteArrayTokenizer& payload, int senderUuid, bool nonCopyable);
    void processAdditionalFields(ByteArrayTokenizer& payload, AdditionalFields& fields);
    void parseSubscribe2Message(ByteArrayTokenizer& payload);
    void parseDesubscribe2Message(ByteArrayTokenizer& payload);
    void parseNonCopyableNotification(ByteArrayTokenizer& payload);
    void parseBatch(ByteArrayTokenizer& payload);
    void parseRedoMonitors(ByteArrayTokenizer& payload);

    std::shared_ptr<IZQPushCommandFactory> commandFactory_;
    std::shared_ptr<ICommandQueuer> queue_;
    std::shared_ptr<IChatMessageFactory> messageFactory_;
    std::shared_ptr<const ChatUser> localUser_;
};
