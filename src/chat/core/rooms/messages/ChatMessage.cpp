/*
 * Implements a message's state changes, its comparison and transcript order, and a set of static
 * text helpers. Equality and order use the same five fields, so both agree on what counts as a
 * repeat. The helpers touch no message; replaceAll edits its argument, the others return a new
 * string. Tags must be stripped before text is escaped, because escaping turns the "<" that
 * stripping looks for into an entity.
 */
#include "src/chat/core/rooms/messages/ChatMessage.h"

#include <tuple>

#include "src/chat/core/rooms/messages/IChatMessageListener.h"
#include "src/chat/core/users/ChatUser.h"

ChatMessage::ChatMessage(int id, int type, std::shared_ptr<const ChatUser> user, std::string senderName,
                         std::string text, long time, unsigned int milliseconds, ChatMessageState::Value state)
    : id_(id),
      type_(type),
      user_(std::move(user)),
      senderName_(std::move(senderName)),
      text_(std::move(text)),
      time_(time),
      milliseconds_(milliseconds),
      state_(state) {}

int ChatMessage::userUuid() const { return user_ ? user_->uuid() : 0; }

void ChatMessage::setState(ChatMessageState::Value state) {
    // Setting the state the message already has calls no listener, so a repeated confirmation
    // stays silent.
    if (state != state_) {
        notifyMessageListeners([state](const std::shared_ptr<IChatMessageListener>& listener) {
            listener->onMessageStateChanged(state);
        });
    }
    state_ = state;
}

void ChatMessage::notifyMessageListeners(const std::function<void(const std::shared_ptr<IChatMessageListener>&)>& function) {
    // The copy lets a listener add or remove listeners during its call without invalidating the
    // loop. One removed meanwhile is still called in this round, and one added waits for the next.
    const auto copy = listeners_;
    for (const auto& listener : copy) function(listener);
}

bool ChatMessage::operator==(const ChatMessage& other) const {
    // The id, sender name and send state are left out, so two copies with different ids can still
    // be equal.
    return type_ == other.type_ && time_ == other.time_ && milliseconds_ == other.milliseconds_ &&
           userUuid() == other.userUuid() && text_ == other.text_;
}

bool ChatMessage::PtrEarlierMessageComparator::operator()(const std::shared_ptr<ChatMessage>& a,
                                                          const std::shared_ptr<ChatMessage>& b) const {
    // Two messages of the same second and millisecond are different messages unless they are an
    // exact repeat (the same text from a push and from a history page); messages made on the
    // device within one millisecond would otherwise replace each other.
    const int uuidA = a->userUuid();
    const int uuidB = b->userUuid();
    // std::tie binds references, so the uuids need named locals. Fields are compared left to
    // right: 100 s 5 ms comes before 100 s 7 ms whatever the type or text.
    return std::tie(a->time_, a->milliseconds_, a->type_, uuidA, a->text_) <
           std::tie(b->time_, b->milliseconds_, b->type_, uuidB, b->text_);
}

void ChatMessage::replaceAll(std::string& text, const std::string& search, const std::string& replacement) {
    // An empty string is found at every position, so the loops below would not end.
    if (search.empty()) return;
    if (replacement.find(search) != std::string::npos) {
        std::size_t at = text.find(search);
        while (at != std::string::npos) {
            text.replace(at, search.size(), replacement);
            // Resumes after the inserted text: "a" to "aa" in "ba" gives "baa" and stops.
            at = text.find(search, at + replacement.size());
        }
        return;
    }
    // A new occurrence can only start within search.size() - 1 bytes before the replaced range,
    // so the search resumes there instead of at the start: the same result as starting over.
    std::size_t at = text.find(search);
    while (at != std::string::npos) {
        text.replace(at, search.size(), replacement);
        // With "ab" replaced by nothing in "aabb", the match at 1 leaves "ab"; the search resumes
        // at 0 and removes that too. The test keeps the unsigned subtraction from wrapping.
        at = text.find(search, at >= search.size() - 1 ? at - (search.size() - 1) : 0);
    }
}

std::string ChatMessage::stripUnderscoreTags(const std::string& text) {
    std::string result = text;
    for (;;) {
        // Searches from the start each time, so a tag formed by a removal goes too: "<<_a>_b>"
        // becomes "<_b>", then empty.
        const std::size_t open = result.find("<_");
        if (open == std::string::npos) break;
        const std::size_t close = result.find('>', open);
        if (close == std::string::npos) break;
        result.erase(open, close - open + 1);
    }
    return result;
}

std::string ChatMessage::escapeHTML(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // One pass, so the entities it writes aren't escaped again, but a second call would escape
        // their "&".
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#039;"; break;
            case '\\': out += "&#092;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string ChatMessage::createLanguageTagForCode(int code) { return "<_LANG " + std::to_string(code) + ">"; }

const std::string& ChatMessage::unicodeLanguageTag() {
    // Built once on first use; the returned reference stays valid between calls.
    static const std::string tag = createLanguageTagForCode(12);
    return tag;
}
