#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "src/chat/core/rooms/messages/ChatMessageState.h"

class ChatUser;
class IChatMessageListener;

// One chat message with its send state. Used on the main thread. Its place in a transcript depends
// on its time: change the time of a message held by a transcript only through
// ChatTranscript::retimeMessage.
class ChatMessage {
public:
    ChatMessage(int id, int type, std::shared_ptr<const ChatUser> user, std::string senderName, std::string text,
                long time, unsigned int milliseconds, ChatMessageState::Value state);

    int id() const { return id_; }
    int type() const { return type_; }
    const std::shared_ptr<const ChatUser>& user() const { return user_; }
    // The sender's uuid, 0 for a message without a user.
    int userUuid() const;
    const std::string& senderName() const { return senderName_; }
    const std::string& text() const { return text_; }
    long time() const { return time_; }
    unsigned int milliseconds() const { return milliseconds_; }
    ChatMessageState::Value state() const { return state_; }

    // A different state is told to the listeners first (state() still gives the old one), then stored.
    void setState(ChatMessageState::Value state);
    void setTime(long seconds) { time_ = seconds; }
    void setMilliseconds(unsigned int milliseconds) { milliseconds_ = milliseconds; }

    void addMessageListener(const std::shared_ptr<IChatMessageListener>& listener) { listeners_.insert(listener); }
    void removeMessageListener(const std::shared_ptr<IChatMessageListener>& listener) { listeners_.erase(listener); }
    void notifyMessageListeners(const std::function<void(const std::shared_ptr<IChatMessageListener>&)>& function);

    // The same type, time, milliseconds, sender uuid and text: the same message, however it arrived.
    bool operator==(const ChatMessage& other) const;

    // The transcript order: earlier first by time and milliseconds; messages of the same moment by
    // type, sender uuid and text, so that only an exact repeat is equivalent.
    struct PtrEarlierMessageComparator {
        bool operator()(const std::shared_ptr<ChatMessage>& a, const std::shared_ptr<ChatMessage>& b) const;
    };

    // Replaces every occurrence of `search` in `text`, in place, until none is left (also those that
    // a replacement forms with the text around it). An empty search changes nothing; a replacement
    // that holds the search text is applied once per original occurrence, as repeating it would
    // never end.
    static void replaceAll(std::string& text, const std::string& search, const std::string& replacement);
    // Removes every "<_...>" tag; an unclosed "<_" stays with everything after it.
    static std::string stripUnderscoreTags(const std::string& text);
    // &, <, >, ", ', \ as HTML entities; every other byte copied.
    static std::string escapeHTML(const std::string& text);
    // "<_LANG <code>>".
    static std::string createLanguageTagForCode(int code);
    // The tag for code 12, put before every sent text.
    static const std::string& unicodeLanguageTag();

private:
    int id_;
    int type_;
    std::shared_ptr<const ChatUser> user_;
    std::string senderName_;
    std::string text_;
    long time_;
    unsigned int milliseconds_;
    ChatMessageState::Value state_;
    std::set<std::shared_ptr<IChatMessageListener>> listeners_;
};
