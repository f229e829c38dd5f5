#pragma once

#include <atomic>
#include <memory>

#include "src/chat/core/rooms/messages/IChatMessageFactory.h"

class IZQSettingsProvider;

// Numbers messages from 1 (atomically: the push processor makes messages off the main thread) and
// builds each kind with its fixed text. Messages made on the device carry the platform clock's
// seconds and milliseconds, so two texts sent within one second keep their order and both stay.
class ChatMessageFactory : public IChatMessageFactory {
public:
    ChatMessageFactory(std::shared_ptr<const ChatUser> localUser, std::shared_ptr<IZQSettingsProvider> settingsProvider);

    std::shared_ptr<ChatMessage> createChatMessage(int type, const std::shared_ptr<const ChatUser>& user,
                                                   const std::string& senderName, const std::string& text) override;
    std::shared_ptr<ChatMessage> createChatMessageForCurrentUser(int type, const std::string& text) override;
    std::shared_ptr<ChatMessage> createPreviouslySentChatMessage(int type, const std::shared_ptr<const ChatUser>& user,
                                                                 const std::string& senderName, const std::string& text,
                                                                 long time, long milliseconds) override;
    std::shared_ptr<ChatMessage> createUserWasInvitedMessage(const std::shared_ptr<const ChatUser>& user) override;
    std::shared_ptr<ChatMessage> createUserIgnoredChatMessage(const std::shared_ptr<const ChatUser>& user,
                                                              const std::string& text, long time,
                                                              long milliseconds) override;
    std::shared_ptr<ChatMessage> createDesubscribedMessage(const std::shared_ptr<const ChatUser>& user) override;
    std::shared_ptr<ChatMessage> createChatAcknowledgeMessage(const std::shared_ptr<const ChatUser>& user, long time,
                                                              long milliseconds) override;
    std::shared_ptr<ChatMessage> createChatAcknowledgeSilentMessage(const std::shared_ptr<const ChatUser>& user,
                                                                    long time, long milliseconds) override;

private:
    int nextId() { return ++counter_; }

    std::atomic<int> counter_{0};
    std::shared_ptr<const ChatUser> localUser_;
    std::shared_ptr<IZQSettingsProvider> settingsProvider_;
};
