/*
 * Builds chat messages along two routes. Messages made on the device take the current clock time
 * and start as Pending; messages reported with their own time keep it and start as Sent. The
 * special kinds add a type, the user's name and mostly a fixed text, then follow one of these
 * routes. Both routes take ids from the same counter and limit the milliseconds.
 */
#include "src/chat/core/rooms/messages/ChatMessageFactory.h"

#include <cmath>

#include "platform/foundation/Clock.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/session/IZQSettingsProvider.h"
#include "src/chat/core/users/ChatUser.h"

namespace {

// A missing user gives an empty name, so the notices below can be built without one.
std::string nameOf(const std::shared_ptr<const ChatUser>& user) { return user ? user->name() : std::string(); }

// A message's milliseconds are an unsigned part of a second. A server value below 0 would wrap to
// a huge number and one above 999 would name a later second, either way sorting the message after
// newer ones in its transcript; the nearest value in 0..999 keeps it in its second.
unsigned int clampMilliseconds(long milliseconds) {
    // The range is checked on the signed value before the cast: -5 gives 0, 250 stays 250 and 1500
    // gives 999.
    return milliseconds < 0 ? 0u : milliseconds > 999 ? 999u : static_cast<unsigned int>(milliseconds);
}

}  // namespace

ChatMessageFactory::ChatMessageFactory(std::shared_ptr<const ChatUser> localUser,
                                       std::shared_ptr<IZQSettingsProvider> settingsProvider)
    : localUser_(std::move(localUser)), settingsProvider_(std::move(settingsProvider)) {}

std::shared_ptr<ChatMessage> ChatMessageFactory::createChatMessage(int type, const std::shared_ptr<const ChatUser>& user,
                                                                   const std::string& senderName,
                                                                   const std::string& text) {
    // The clock is read once, so seconds and milliseconds belong to the same instant; two reads
    // could fall on either side of a new second.
    const double now = platform::Clock::now().secondsSince1970;
    const double seconds = std::floor(now);
    // The fraction is cut, not rounded: 1000.25 gives 1000 s and 250 ms, and a fraction of .9996
    // gives 999, not 1000.
    const auto milliseconds = static_cast<long>((now - seconds) * 1000.0);
    return std::make_shared<ChatMessage>(nextId(), type, user, senderName, text, static_cast<long>(seconds),
                                         clampMilliseconds(milliseconds), ChatMessageState::Pending);
}

std::shared_ptr<ChatMessage> ChatMessageFactory::createChatMessageForCurrentUser(int type, const std::string& text) {
    std::string senderName = nameOf(localUser_);
    // The setting is read for each message, so a change affects only later ones. The tag goes on a
    // local copy of the name, and without a provider no tag is added.
    if (settingsProvider_ && settingsProvider_->isMobileTagEnabled()) senderName += " [Mobile]";
    return createChatMessage(type, localUser_, senderName, text);
}

std::shared_ptr<ChatMessage> ChatMessageFactory::createPreviouslySentChatMessage(
    int type, const std::shared_ptr<const ChatUser>& user, const std::string& senderName, const std::string& text,
    long time, long milliseconds) {
    // The id comes from the local counter, so the same message built from a push and from a
    // history page gets two ids; ChatMessage's comparisons ignore the id for this to work.
    return std::make_shared<ChatMessage>(nextId(), type, user, senderName, text, time, clampMilliseconds(milliseconds),
                                         ChatMessageState::Sent);
}

std::shared_ptr<ChatMessage> ChatMessageFactory::createUserWasInvitedMessage(const std::shared_ptr<const ChatUser>& user) {
    // Goes through the device route, so the notice is stamped with the current time and starts as
    // Pending.
    return createChatMessage(MessageType::Invitation, user, nameOf(user), "has been invited");
}

std::shared_ptr<ChatMessage> ChatMessageFactory::createUserIgnoredChatMessage(const std::shared_ptr<const ChatUser>& user,
                                                                              const std::string& text, long time,
                                                                              long milliseconds) {
    // Has the ordinary Text type and the caller's wording, so nothing but the text itself sets it
    // apart from a message the user sent.
    return createPreviouslySentChatMessage(MessageType::Text, user, nameOf(user), text, time, milliseconds);
}

std::shared_ptr<ChatMessage> ChatMessageFactory::createDesubscribedMessage(const std::shared_ptr<const ChatUser>& user) {
    return createChatMessage(MessageType::UserLeft, user, nameOf(user), "has left the room");
}

std::shared_ptr<ChatMessage> ChatMessageFactory::createChatAcknowledgeMessage(const std::shared_ptr<const ChatUser>& user,
                                                                              long time, long milliseconds) {
    return createPreviouslySentChatMessage(MessageType::Acknowledged, user, nameOf(user),
                                           "acknowledged the chat request", time, milliseconds);
}

std::shared_ptr<ChatMessage> ChatMessageFactory::createChatAcknowledgeSilentMessage(
    const std::shared_ptr<const ChatUser>& user, long time, long milliseconds) {
    // The Received type keeps this apart from the Acknowledged notice: for the same user and
    // moment, the transcript order compares the type before the text, so both stay.
    return createPreviouslySentChatMessage(MessageType::Received, user, nameOf(user), "has received your chat text",
                                           time, milliseconds);
}
