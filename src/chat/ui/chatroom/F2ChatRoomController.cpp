#include "src/chat/ui/chatroom/F2ChatRoomController.h"

#include "platform/app/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/core/rooms/CocoaChatRoomListener.h"
#include "src/chat/core/rooms/IChatRoom.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/core/rooms/messages/ChatMessage.h"
#include "src/chat/core/rooms/messages/ChatMessageState.h"
#include "src/chat/core/rooms/messages/ChatTranscript.h"
#include "src/chat/core/rooms/messages/IChatMessageFactory.h"
#include "src/chat/core/session/ZQSession.h"
#include "src/chat/ui/chatroom/ChatTranscriptController.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;

namespace {

std::string chatRoomPercentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

F2ChatRoomController::F2ChatRoomController(std::shared_ptr<IChatRoom> room, std::shared_ptr<F2ZQSessionModel> session,
                                           const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), room_(std::move(room)), session_(std::move(session)) {
    if (room_) setTitle(room_->roomTitle());
}

F2ChatRoomController::~F2ChatRoomController() { detach(); }

void F2ChatRoomController::loadView() { setView(platform::ui::View::create(Rect(0, 0, 320, 416))); }

void F2ChatRoomController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const auto root = view();
    root->setBackgroundColor(UIColorF2Theme::F2gray11());
    const auto bounds = root->bounds();
    const double transcriptHeight = bounds.height() - kEntryHeight - kTypingHeight;
    transcriptView_ = ChatTranscriptView::create(Rect(0, 0, bounds.width(), transcriptHeight));
    transcriptView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    root->addSubview(transcriptView_);

    typingLabel_ = platform::ui::Label::create();
    typingLabel_->setFrame(Rect(0, transcriptHeight, bounds.width(), kTypingHeight));
    typingLabel_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) typingLabel_->setFont(*font);
    typingLabel_->setTextColor(UIColorF2Theme::F2gray2());
    typingLabel_->setBackgroundColor(UIColorF2Theme::F2gray11());
    root->addSubview(typingLabel_);

    entryBar_ = platform::ui::View::create(Rect(0, bounds.height() - kEntryHeight, bounds.width(), kEntryHeight));
    entryBar_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
    entryBar_->setBackgroundColor(UIColorF2Theme::F2gray1());
    entry_ = platform::ui::TextField::create(Rect(6, 7, bounds.width() - 80, 30));
    entry_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    entry_->setPlaceholder(kPlaceholder);
    entry_->setAccessibilityLabel(kPlaceholder);
    entry_->setBackgroundColor(UIColorF2Theme::F2white());
    sendButton_ = platform::ui::Button::create(kSendTitle);
    sendButton_->setFrame(Rect(bounds.width() - 68, 7, 62, 30));
    sendButton_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin);
    sendButton_->setTitleColor(UIColorF2Theme::F2amber());
    std::weak_ptr<F2ChatRoomController> weak = sharedAs<F2ChatRoomController>();
    sendButton_->addAction(platform::ui::ControlEvents::TouchUpInside, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->sendMessage();
    });
    entry_->addAction(platform::ui::ControlEvents::EditingChanged, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->entryTextChanged();
    });
    entry_->addAction(platform::ui::ControlEvents::EditingDidEndOnExit, [weak](platform::ui::Control&, const platform::ui::Event*) {
        if (auto self = weak.lock()) self->sendMessage();
    });
    entryBar_->addSubview(entry_);
    entryBar_->addSubview(sendButton_);
    root->addSubview(entryBar_);
    transcriptView_->setDelegate(std::static_pointer_cast<ChatTranscriptViewDelegate>(sharedAs<F2ChatRoomController>()));
    attach();
}

void F2ChatRoomController::attach() {
    if (!room_) return;
    listener_ = CocoaChatRoomListener::create(std::static_pointer_cast<ChatRoomListenerProtocol>(sharedAs<F2ChatRoomController>()));
    room_->addChatRoomListener(listener_);
    if (transcriptView_) transcriptController_ = ChatTranscriptController::create(room_, transcriptView_);
    roomDidChange();
}

void F2ChatRoomController::detach() {
    sendTypingNotificationStop();
    lastPendingChatText_.clear();
    if (room_ && listener_) room_->removeChatRoomListener(listener_);
    listener_.reset();
    if (transcriptController_) transcriptController_->detach();
    transcriptController_.reset();
}

void F2ChatRoomController::roomDidChange() {
    if (!room_) return;
    setTitle(room_->roomTitle());
    room_->resetUnreadCount();
    if (typingLabel_) typingLabel_->setText("");
    // A room opened before anything of it was read asks for its latest page.
    if (room_->messages().empty()) room_->fetchLatestHistory(false);
}

void F2ChatRoomController::prepareForReuse(std::shared_ptr<IChatRoom> room, std::shared_ptr<F2ZQSessionModel> session) {
    detach();
    room_ = std::move(room);
    session_ = std::move(session);
    if (!isViewLoaded()) return;
    transcriptView_->prepareToReuse();
    if (entry_) entry_->setText("");
    attach();
}

bool F2ChatRoomController::chatTranscriptViewDidFinishLoad(ChatTranscriptView&) {
    if (transcriptController_) transcriptController_->populate();
    if (room_ && !room_->messages().empty()) transcriptView_->addHistoryLink();
    transcriptView_->startHuggingTheBottom();
    return true;
}

void F2ChatRoomController::refreshTranscript() {
    if (room_) room_->fetchLatestHistory(true);
}

void F2ChatRoomController::historyLinkTapped() {
    if (!room_) return;
    if (transcriptView_) transcriptView_->displayFetchHistoryProgressIndicator();
    room_->fetchMoreHistory(true);
}

void F2ChatRoomController::historyArrived() {
    if (!transcriptView_) return;
    transcriptView_->removeFetchHistoryProgressIndicator();
    transcriptView_->addHistoryLink();
}

void F2ChatRoomController::sendMessage() {
    if (!room_ || !entry_) return;
    if (!sendText(entry_->text())) return;
    entry_->setText("");
    lastPendingChatText_.clear();
    if (transcriptView_) transcriptView_->scrollToBottom();
    sendTypingNotificationStop();
}

bool F2ChatRoomController::sendText(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (!room_ || first == std::string::npos) return false;
    const auto trimmed = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    const auto session = session_ ? session_->session() : nullptr;
    if (!session) return false;
    auto message = room_->chatMessageFactory()->createChatMessageForCurrentUser(IChatMessageFactory::MessageType::Text, trimmed);
    room_->sendMessage(message, session->sessionId());
    return true;
}

void F2ChatRoomController::resendLinkTapped(int messageId) {
    std::weak_ptr<F2ChatRoomController> weak = sharedAs<F2ChatRoomController>();
    auto alert = F2AlertView::alertViewWithTitle("", kResendQuestion);
    alert->addButtonWithTitle(kTryAgain, [weak, messageId] {
        if (auto self = weak.lock()) self->resendMessage(messageId);
    });
    alert->addButtonWithTitle("Cancel", {});
    alert->show();
}

void F2ChatRoomController::resendMessage(int messageId) {
    if (!room_) return;
    const auto failed = room_->messageById(messageId);
    if (!failed) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Could not find failed message, message id: %d", messageId);
        return;
    }
    room_->removeFailedMessage(failed);
    if (transcriptView_) transcriptView_->removeFailedMessage(messageId);
    const auto session = session_ ? session_->session() : nullptr;
    std::shared_ptr<ChatMessage> message;
    if (failed->state() == ChatMessageState::SendFailedTransport) {
        // It never reached the server: the same message goes again, dated now; the transcript
        // re-files it, so its place in the ordered transcript stays true.
        const double now = platform::Clock::now().secondsSince1970;
        const long seconds = static_cast<long>(now);
        room_->chatTranscript()->retimeMessage(failed, seconds, static_cast<unsigned int>((now - static_cast<double>(seconds)) * 1000));
        failed->setState(ChatMessageState::Pending);
        message = failed;
    } else {
        message = room_->chatMessageFactory()->createChatMessageForCurrentUser(failed->type(), failed->text());
    }
    if (!message) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "Could not create a message on resend, message type: %d", failed->type());
        return;
    }
    room_->sendMessage(message, session ? session->sessionId() : nullptr);
}

void F2ChatRoomController::entryTextChanged() {
    const std::string text = entry_ ? entry_->text() : std::string();
    if (text == lastPendingChatText_) return;
    lastPendingChatText_ = text;
    if (text.empty()) {
        sendTypingNotificationStop();
    } else {
        sendTypingNotificationStart();
    }
}

void F2ChatRoomController::sendTypingNotificationStart() {
    if (!room_) return;
    if (canSendTypingStart_) {
        room_->sendTypingNotificationStart();
        canSendTypingStart_ = false;
    }
    ++typingRefCount_;
    std::weak_ptr<F2ChatRoomController> weak = sharedAs<F2ChatRoomController>();
    platform::RunLoop::main().performAfter(kTypingStopDelay, [weak] {
        const auto self = weak.lock();
        if (!self) return;
        if (--self->typingRefCount_ <= 0) self->sendTypingNotificationStop();
    });
}

void F2ChatRoomController::sendTypingNotificationStop() {
    if (!room_ || canSendTypingStart_) return;
    room_->sendTypingNotificationStop();
    canSendTypingStart_ = true;
}

void F2ChatRoomController::handleLink(const platform::Url& url) {
    const auto scheme = lowered(url.scheme());
    if (scheme == "http" || scheme == "https") {
        platform::Application::shared().openUrl(url);
        return;
    }
    if (scheme == "kxacmd") {
        const auto context = userContext();
        const auto commands = context ? context->commandSystem() : nullptr;
        const auto command = commands ? commands->commandWithString(chatRoomPercentDecoded(url.resourceSpecifier())) : nullptr;
        const auto segue = command ? commands->segueForCommand(command) : nullptr;
        if (!segue) return;
        if (const auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>())) stack->performSegue(segue, true);
        return;
    }
    KXLOG_INFO(KXConsoleCategory::ZQ, "Refused navigation to %s", url.string().c_str());
}

void F2ChatRoomController::onStartTyping(const std::string& userName) {
    if (typingLabel_) typingLabel_->setText("  " + userName + " is typing...");
}

void F2ChatRoomController::onStopTyping(const std::string&) {
    if (typingLabel_) typingLabel_->setText("");
}

F2PersistentChatRoomController::F2PersistentChatRoomController(std::shared_ptr<PersistentChatRoom> room,
                                                               std::shared_ptr<F2ZQSessionModel> session,
                                                               const std::shared_ptr<F2UserContext>& userContext)
    : F2ChatRoomController(std::move(room), std::move(session), userContext) {}
