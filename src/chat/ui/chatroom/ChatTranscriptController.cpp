/*
 * Feeds chat messages and date lines into the chat room page and settles what goes with each
 * message: sender header, colour, escaped text and whether it is the local user's own. The
 * rebuild, the batch and the single live message all end in appendMessageWithoutScroll, which
 * records the id in shown_ and draws a message just once. The page and shown_ describe the same
 * content, so populate clears them together. Delivery reports and presence go straight to the
 * view, past shown_.
 */
#include "src/chat/ui/chatroom/ChatTranscriptController.h"

#include "platform/foundation/Clock.h"
#include "platform/text/Calendar.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/rooms/messages/ChatMessageState.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"
#include "src/chat/core/rooms/messages/IChatMessageFactory.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/ui/chatroom/ChatTranscriptView.h"
#include "src/foundation/kxlib/KXDateTime.h"
#include "src/mail/MSGManager/cColorHandler.h"

namespace {

constexpr int kTextMessage = IChatMessageFactory::MessageType::Text;

long chatTranscriptNow() { return static_cast<long>(platform::Clock::now().secondsSince1970); }

}  // namespace

// Each of the four may be null: without a view nothing is drawn, without a transcript a rebuild
// leaves the page cleared, without a local user every message counts as remote, and without a
// colour handler the colour is -1.
ChatTranscriptController::ChatTranscriptController(std::shared_ptr<ChatTranscriptView> view,
                                                   std::shared_ptr<const ChatTranscript> transcript,
                                                   std::shared_ptr<const ChatUser> localUser,
                                                   std::shared_ptr<MSG::cColorHandler> colorHandler)
    : view_(std::move(view)), transcript_(std::move(transcript)), localUser_(std::move(localUser)),
      colorHandler_(std::move(colorHandler)) {}

std::string ChatTranscriptController::conditionMessageText(const std::string& text) {
    // Escaping comes first; done after the line feeds, it would escape the inserted break tags
    // too.
    std::string html = ChatMessage::escapeHTML(text);
    ChatMessage::replaceAll(html, "\n", "<br/>");
    return html;
}

int ChatTranscriptController::colourForUser(int uuid) const {
    if (!colorHandler_) return -1;
    return colorHandler_->GetColor(static_cast<MSG::UUID>(uuid)).color;
}

std::shared_ptr<platform::ui::ScrollView> ChatTranscriptController::scrollView() const {
    return view_ ? view_->scrollView() : nullptr;
}

void ChatTranscriptController::appendAllDatesFrom(long from, long to) {
    if (!view_ || from >= to) return;
    // Midnight to midnight in the device's zone: a day of a summer-time change lasts 23 or 25
    // hours, so steps of 24 hours would skip the short day (and never reach `to`'s) or show the
    // long one twice.
    using platform::text::Calendar;
    const platform::Date last = Calendar::startOfDay(platform::Date{static_cast<double>(to)});
    platform::Date day = Calendar::startOfDay(platform::Date{static_cast<double>(from)});
    // From Monday 22:00 to Wednesday 09:00, `day` starts at Monday's midnight and `last` is
    // Wednesday's, so Tuesday and Wednesday get lines. Two times on one day give equal midnights
    // and no line.
    while (day < last) {
        day = Calendar::adding(day, Calendar::Unit::Day, 1);
        view_->appendDate(static_cast<long>(day.secondsSince1970));
    }
}

void ChatTranscriptController::populate() {
    if (!view_ || !view_->isReadyToPopulate()) return;
    view_->clear();
    // Left filled, the ids of the wiped page would still count as shown, and the loop below would
    // send state changes instead of drawing the messages.
    shown_.clear();
    if (!transcript_) return;
    // Bit 0 of the owner kind picks the layout: a persistent room gets a line for each day, silent
    // ones included, up to today; any other room gets one just where a message falls on a new day.
    const bool persistent = (transcript_->ownerKind() & 1) != 0;
    const long start = transcript_->lastHistoryTime();
    const auto& messages = transcript_->messages();
    if (persistent) view_->appendDate(start);
    const long first = messages.empty() ? chatTranscriptNow() : (*messages.begin())->time();
    if (persistent) {
        appendAllDatesFrom(start, first);
    } else if (messages.empty()) {
        view_->appendDate(start);
    }
    int lastTextSender = 0;
    long dayMarker = 0;
    for (auto it = messages.begin(); it != messages.end(); ++it) {
        const auto& message = *it;
        if (!persistent && (it == messages.begin() || !KXDateTime(dayMarker).isSameDay(message->time()))) {
            dayMarker = message->time();
            view_->appendDate(message->time());
        }
        // Types other than text leave lastTextSender alone: after a text by 7 and another type by
        // 9, the next text by 7 has no header.
        appendMessageWithoutScroll(message, message->userUuid() != lastTextSender);
        if (message->type() == kTextMessage) lastTextSender = message->userUuid();
        if (persistent) {
            if (const auto next = std::next(it); next != messages.end()) appendAllDatesFrom(message->time(), (*next)->time());
        }
    }
    if (persistent && !messages.empty()) appendAllDatesFrom((*messages.rbegin())->time(), chatTranscriptNow());
}

void ChatTranscriptController::appendMessage(const std::shared_ptr<const ChatMessage>& message) {
    if (!message) return;
    bool header = true;
    if (transcript_ && transcript_->messages().size() >= 2) {
        const auto last = transcript_->messages().rbegin();
        const auto before = std::next(last);
        // The message must already be the transcript's last entry, as the rule compares the last
        // two. Two texts in a row by one sender drop the header; a change of sender, or another
        // type on either side, keeps it.
        if ((*last)->userUuid() == (*before)->userUuid() && (*last)->type() == kTextMessage) {
            header = (*before)->type() != kTextMessage;
        }
    }
    appendMessage(message, header);
}

void ChatTranscriptController::appendMessage(const std::shared_ptr<const ChatMessage>& message, bool includeHeader) {
    if (!view_) return;
    // Asked before the append, because the new message can make the page taller and a reader at
    // the bottom would no longer seem to be there.
    const bool bottom = view_->isAtBottom();
    appendMessageWithoutScroll(message, includeHeader);
    if (bottom) view_->scrollToBottom();
}

void ChatTranscriptController::appendMessages(const std::vector<std::shared_ptr<const ChatMessage>>& messages) {
    if (!view_) return;
    const bool bottom = view_->isAtBottom();
    int lastTextSender = 0;
    for (const auto& message : messages) {
        appendMessageWithoutScroll(message, message->userUuid() != lastTextSender);
        if (message->type() == kTextMessage) lastTextSender = message->userUuid();
    }
    if (bottom) view_->scrollToBottom();
}

void ChatTranscriptController::appendMessageWithoutScroll(const std::shared_ptr<const ChatMessage>& message, bool includeHeader) {
    if (!view_ || !message) return;
    // Told again (a page that shows it already): only its state is brought up to date.
    if (!shown_.insert(message->id()).second) {
        view_->onMessageStateChanged(message->id(), message->state());
        return;
    }
    const bool remote = !localUser_ || localUser_->uuid() != message->userUuid();
    view_->appendMessage(message->type(), message->time(), message->senderName(), message->userUuid(),
                         conditionMessageText(message->text()), message->id(), message->state(), colourForUser(message->userUuid()),
                         remote, includeHeader);
}

void ChatTranscriptController::updateUser(int uuid, int presence) {
    if (view_) view_->updateUser(uuid, presence);
}

void ChatTranscriptController::onMessagePending(int messageId) {
    if (view_) view_->onMessageStateChanged(messageId, ChatMessageState::Pending);
}

void ChatTranscriptController::onMessageSent(int messageId) {
    if (view_) view_->onMessageStateChanged(messageId, ChatMessageState::Sent);
}

void ChatTranscriptController::onMessageFailed(int messageId, int errorCode, const std::string& text) {
    if (view_) view_->onMessageFailed(messageId, text, isChatMessageResendable(errorCode));
}
