#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/chat/core/observable/ObserverCollection.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/rooms/messages/ChatMessageState.h"
#include "src/chat/core/rooms/messages/IChatTranscriptListener.h"

class ChatUser;

// The time-ordered messages of one room with its history position. Used on the main thread; its
// observers are held weakly through an observer collection.
class ChatTranscript {
public:
    using MessageSet = std::set<std::shared_ptr<ChatMessage>, ChatMessage::PtrEarlierMessageComparator>;
    using Registration = KestrolanLP::observable::ObserverRegistration<IChatTranscriptListener>;

    ChatTranscript();

    // Inserts each message; an exact repeat of a held message is dropped. Tells nobody.
    void insertMessages(const std::vector<std::shared_ptr<ChatMessage>>& messages);
    // Inserts one message; false when the transcript already held it (an exact repeat).
    bool insertMessage(const std::shared_ptr<ChatMessage>& message);
    // A history page. With clearFirst (a page of the latest history) the transcript is cleared
    // first, except for what the page cannot hold: messages later than `rangeEnd` (the end of
    // the page's range, when the reply gives it) and messages not confirmed by the service.
    // Then the oldest time is lowered to `time`, the token stored, the messages inserted and the
    // observers told onChatHistoryUpdated.
    void updateHistory(const std::vector<std::shared_ptr<ChatMessage>>& messages, long time, bool clearFirst,
                       const std::string& token, std::optional<long> rangeEnd = std::nullopt);
    void historyUpdateFailed(int code, const std::string& message, bool userInitiated);
    // Empties the set and the token, then tells onChatTranscriptCleared.
    void clear();
    // Erases one message; false when it was not held.
    bool eraseMessage(const std::shared_ptr<ChatMessage>& message);
    // Changes a message's time, re-filing it so that the order stays sound.
    void retimeMessage(const std::shared_ptr<ChatMessage>& message, long time, std::optional<unsigned int> milliseconds);

    std::shared_ptr<Registration> registerRetainedListener(const std::shared_ptr<IChatTranscriptListener>& listener);

    std::shared_ptr<ChatMessage> findLastSentMessage() const;
    std::shared_ptr<const ChatUser> findLastUserToSendMessage() const;
    std::shared_ptr<ChatMessage> findLastMessageNotFromUser(const ChatUser& user) const;
    std::shared_ptr<const ChatUser> findLastOtherUserToSendMessage(const ChatUser& user) const;
    std::shared_ptr<ChatMessage> findLastMessageFromUser(const ChatUser& user) const;
    bool containsNoMessagesInState(ChatMessageState::Value state) const;

    const MessageSet& messages() const { return messages_; }
    const std::string& historyToken() const { return historyToken_; }
    void setHistoryToken(const std::string& token) { historyToken_ = token; }
    long lastHistoryTime() const { return lastHistoryTime_; }
    void setLastHistoryTime(long time) { lastHistoryTime_ = time; }
    // The mode word of the owning room: bit 0 marks a persistent room.
    int ownerKind() const { return ownerKind_; }
    void setOwnerKind(int kind) { ownerKind_ = kind; }

private:
    void notify(const std::function<void(const std::shared_ptr<IChatTranscriptListener>&)>& function);

    MessageSet messages_;
    int ownerKind_ = 0;
    long lastHistoryTime_;
    std::string historyToken_;
    std::shared_ptr<KestrolanLP::observable::ObserverCollection<IChatTranscriptListener>> observers_;
};
