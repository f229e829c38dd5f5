#include "src/chat/core/rooms/messages/ChatTranscript.h"

#include "platform/foundation/Clock.h"
#include "src/chat/core/users/ChatUser.h"

namespace {

long transcriptNow() { return static_cast<long>(platform::Clock::now().secondsSince1970); }

}  // namespace

ChatTranscript::ChatTranscript()
    : lastHistoryTime_(transcriptNow()),
      observers_(KestrolanLP::observable::ObserverCollection<IChatTranscriptListener>::create()) {}

void ChatTranscript::notify(const std::function<void(const std::shared_ptr<IChatTranscriptListener>&)>& function) {
    observers_->notifyObservers(function);
}

void ChatTranscript::insertMessages(const std::vector<std::shared_ptr<ChatMessage>>& messages) {
    // Pages come earliest first: the end is the usual place, which makes each insert cheap.
    for (const auto& message : messages) {
        if (message) messages_.insert(messages_.end(), message);
    }
}

bool ChatTranscript::insertMessage(const std::shared_ptr<ChatMessage>& message) {
    if (!message) return false;
    // A pushed or sent message is usually the latest: the end is tried first (one comparison),
    // the usual search only when it belongs elsewhere. A repeat leaves the set as it was.
    const std::size_t before = messages_.size();
    messages_.insert(messages_.end(), message);
    return messages_.size() != before;
}

void ChatTranscript::updateHistory(const std::vector<std::shared_ptr<ChatMessage>>& messages, long time,
                                   bool clearFirst, const std::string& token, std::optional<long> rangeEnd) {
    if (clearFirst) {
        lastHistoryTime_ = transcriptNow();
        // A message pushed after the server cut the page, and a text of the user's own that is not
        // confirmed yet, are in no page: they would be lost until the next refresh.
        std::vector<std::shared_ptr<ChatMessage>> kept;
        for (const auto& message : messages_) {
            if (message->state() != ChatMessageState::Sent || (rangeEnd && message->time() > *rangeEnd)) {
                kept.push_back(message);
            }
        }
        clear();
        insertMessages(kept);
    }
    if (time < lastHistoryTime_) lastHistoryTime_ = time;
    historyToken_ = token;
    insertMessages(messages);
    notify([](const std::shared_ptr<IChatTranscriptListener>& listener) { listener->onChatHistoryUpdated(); });
}

void ChatTranscript::historyUpdateFailed(int code, const std::string& message, bool userInitiated) {
    notify([&](const std::shared_ptr<IChatTranscriptListener>& listener) {
        listener->onChatHistoryUpdateFailed(code, message, userInitiated);
    });
}

void ChatTranscript::clear() {
    messages_.clear();
    historyToken_.clear();
    notify([](const std::shared_ptr<IChatTranscriptListener>& listener) { listener->onChatTranscriptCleared(); });
}

bool ChatTranscript::eraseMessage(const std::shared_ptr<ChatMessage>& message) {
    const auto found = messages_.find(message);
    if (found == messages_.end() || *found != message) return false;
    messages_.erase(found);
    return true;
}

void ChatTranscript::retimeMessage(const std::shared_ptr<ChatMessage>& message, long time,
                                   std::optional<unsigned int> milliseconds) {
    // The set orders by time: a message whose time changed in place would sit in the wrong spot
    // and be missed by every later look-up.
    const bool held = eraseMessage(message);
    message->setTime(time);
    if (milliseconds) message->setMilliseconds(*milliseconds);
    if (held) messages_.insert(message);
}

std::shared_ptr<ChatTranscript::Registration> ChatTranscript::registerRetainedListener(
    const std::shared_ptr<IChatTranscriptListener>& listener) {
    return observers_->registerRetainedObserver(listener);
}

std::shared_ptr<ChatMessage> ChatTranscript::findLastSentMessage() const {
    return messages_.empty() ? nullptr : *messages_.rbegin();
}

std::shared_ptr<const ChatUser> ChatTranscript::findLastUserToSendMessage() const {
    const auto message = findLastSentMessage();
    return message ? message->user() : nullptr;
}

std::shared_ptr<ChatMessage> ChatTranscript::findLastMessageNotFromUser(const ChatUser& user) const {
    for (auto it = messages_.rbegin(); it != messages_.rend(); ++it) {
        if ((*it)->userUuid() != user.uuid()) return *it;
    }
    return nullptr;
}

std::shared_ptr<const ChatUser> ChatTranscript::findLastOtherUserToSendMessage(const ChatUser& user) const {
    const auto message = findLastMessageNotFromUser(user);
    return message ? message->user() : nullptr;
}

std::shared_ptr<ChatMessage> ChatTranscript::findLastMessageFromUser(const ChatUser& user) const {
    for (auto it = messages_.rbegin(); it != messages_.rend(); ++it) {
        if ((*it)->userUuid() == user.uuid()) return *it;
    }
    return nullptr;
}

bool ChatTranscript::containsNoMessagesInState(ChatMessageState::Value state) const {
    for (const auto& message : messages_) {
        if (message->state() == state) return false;
    }
    return true;
}
