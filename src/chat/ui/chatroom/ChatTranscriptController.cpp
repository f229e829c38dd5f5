#include "src/chat/ui/chatroom/ChatTranscriptController.h"

#include "src/chat/core/rooms/CocoaChatRoomListener.h"
#include "src/chat/core/rooms/IChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/rooms/messages/ChatMessageState.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/ui/chatroom/ChatTranscriptView.h"

namespace {

// The local calendar day of a time, as a number that changes at local midnight.
long chatTranscriptDay(long time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&t, &local);
    return (local.tm_year + 1900L) * 1000L + local.tm_yday;
}

}  // namespace

std::shared_ptr<ChatTranscriptController> ChatTranscriptController::create(std::shared_ptr<IChatRoom> room,
                                                                           std::shared_ptr<ChatTranscriptView> view) {
    auto controller = std::make_shared<ChatTranscriptController>(std::move(room), std::move(view));
    controller->listener_ = CocoaChatRoomListener::create(std::static_pointer_cast<ChatRoomListenerProtocol>(controller));
    if (controller->room_) controller->room_->addChatRoomListener(controller->listener_);
    return controller;
}

ChatTranscriptController::ChatTranscriptController(std::shared_ptr<IChatRoom> room, std::shared_ptr<ChatTranscriptView> view)
    : room_(std::move(room)), view_(std::move(view)) {}

ChatTranscriptController::~ChatTranscriptController() { detach(); }

void ChatTranscriptController::detach() {
    if (room_ && listener_) room_->removeChatRoomListener(listener_);
    listener_.reset();
}

std::string ChatTranscriptController::messageHtml(const std::string& text) {
    std::string html = ChatMessage::escapeHTML(text);
    ChatMessage::replaceAll(html, "\n", "<br/>");
    return html;
}

bool ChatTranscriptController::resendable(int state) {
    return state == ChatMessageState::SendFailed || state == ChatMessageState::SendFailedTransport;
}

void ChatTranscriptController::populate() {
    if (!view_) return;
    view_->clear();
    shown_.clear();
    lastDay_ = -1;
    lastSender_ = -1;
    if (!room_) return;
    for (const auto& message : room_->messages()) append(*message);
    view_->scrollToBottom();
}

void ChatTranscriptController::append(const ChatMessage& message) {
    if (!view_) return;
    // A message the page shows already (told as pending, then as filed in the room) is shown once.
    if (!shown_.insert(message.id()).second) {
        view_->onMessageStateChanged(message.id(), message.state());
        return;
    }
    bool header = false;
    if (const long day = chatTranscriptDay(message.time()); day != lastDay_) {
        view_->appendDate(message.time());
        lastDay_ = day;
        header = true;
    }
    if (message.userUuid() != lastSender_) header = true;
    lastSender_ = message.userUuid();
    const auto local = room_ ? room_->localUser() : nullptr;
    const bool remote = !local || local->uuid() != message.userUuid();
    view_->appendMessage(message.type(), message.time(), message.senderName(), message.userUuid(), messageHtml(message.text()),
                         message.id(), message.state(), -1, remote, header);
}

void ChatTranscriptController::onMessageSent(std::shared_ptr<ChatMessage> message) {
    if (view_ && message) view_->onMessageStateChanged(message->id(), ChatMessageState::Sent);
}

void ChatTranscriptController::onMessageSendFailed(std::shared_ptr<ChatMessage> message, int, const std::string& errorMessage) {
    if (view_ && message) view_->onMessageFailed(message->id(), errorMessage, resendable(message->state()));
}
