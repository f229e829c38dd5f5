/*
 * Builds the compose screens and puts them in front of the user. One helper picks between the
 * plain and the rich-text controller for new messages, replies and forwards, while a stored draft
 * is judged by its own body. The two install methods store closures in shared hook objects, and
 * the closures that open a message go back through the same composeControllerWithUserContext
 * overloads. The list closures present the screen themselves through presentCompose; the compose
 * closures return it to their caller, with null meaning there is no screen to show.
 */
#include "src/mail/ui/compose/F2MessageComposeControllerFactory.h"

#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/mail/MSG/UIBackend/KXARteSettings.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/mail/Message/Model/F2MessageConverter.h"
#include "src/mail/Message/Model/F2MessageHeader.h"
#include "platform/ui/NavigationController.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/ui/compose/F2AutoCopyViewController.h"
#include "src/mail/ui/compose/F2MessageComposeController.h"
#include "src/mail/ui/compose/F2MessageRteComposeController.h"
#include "src/mail/ui/app/F2MessageComposeHooks.h"
#include "src/mail/ui/lists/F2MessageListHooks.h"
#include "src/mail/MSGManager/cLockable.h"
#include "src/shell/User/F2UserContext.h"

bool F2MessageComposeControllerFactory::useRichTextEditor(const std::shared_ptr<KXAMessageContent>& content,
                                                          const std::shared_ptr<F2UserContext>& userContext) {
    // This test has to stay first, because isHtml() is called on the content just below.
    if (!content) return true;
    // A missing user context does not stop the lookup: the preference is then asked with a null
    // preference manager.
    if (KXARteSettings::isRichTextEnabled(userContext ? userContext->tarvoPrefManager() : nullptr)) return content->isHtml();
    return true;
}

// This overload serves messages with no preset recipients. Both controllers come back as the base
// type, so callers need not know which editor they got. The two calls must pass the same
// arguments, or a setting would take effect in one editor and be lost in the other.
std::shared_ptr<F2MessageComposeController> F2MessageComposeControllerFactory::composeControllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAMessageManager>& messageManager,
    const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
    const std::optional<std::string>& subject, bool omitSenderDetails) {
    if (useRichTextEditor(originalContent, userContext))
        return F2MessageRteComposeController::initWithManager(messageManager, userContext, originalContent, originalHeader,
            subject, omitSenderDetails);
    return F2MessageComposeController::initWithManager(messageManager, userContext, originalContent, originalHeader,
        subject, omitSenderDetails);
}

std::shared_ptr<F2MessageComposeController> F2MessageComposeControllerFactory::composeControllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAMessageManager>& messageManager,
    const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
    const std::optional<std::string>& subject, bool omitSenderDetails, const std::vector<MSG::cPersonage>& recipients) {
    if (useRichTextEditor(originalContent, userContext))
        return F2MessageRteComposeController::initWithManager(messageManager, userContext, originalContent, originalHeader,
            subject, omitSenderDetails, recipients);
    return F2MessageComposeController::initWithManager(messageManager, userContext, originalContent, originalHeader,
        subject, omitSenderDetails, recipients);
}

// Differs from the overload above only in the type of the last argument: a string goes to the
// screen as search text, a vector as finished recipients.
std::shared_ptr<F2MessageComposeController> F2MessageComposeControllerFactory::composeControllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAMessageManager>& messageManager,
    const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
    const std::optional<std::string>& subject, bool omitSenderDetails, const std::string& recipientSearchString) {
    if (useRichTextEditor(originalContent, userContext))
        return F2MessageRteComposeController::initWithManager(messageManager, userContext, originalContent, originalHeader,
            subject, omitSenderDetails, recipientSearchString);
    return F2MessageComposeController::initWithManager(messageManager, userContext, originalContent, originalHeader,
        subject, omitSenderDetails, recipientSearchString);
}

// Returns null when the draft can't be converted. Callers may pass that straight on, since
// presentCompose ignores a null screen and the draftController hook returns it as its own answer.
std::shared_ptr<F2MessageComposeController> F2MessageComposeControllerFactory::composeControllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<KXAMessageManager>& messageManager,
    const F2DraftMessage& draftMessage, std::weak_ptr<F2DraftMessageDelegate> delegate) {
    const auto message = F2MessageConverter::unsentMessageFromF2DraftMessage(draftMessage);
    if (!message) return nullptr;
    bool html = false;
    {
        // The flag is read under the message's lock and copied out. The block ends the guard
        // before a controller is built, so the lock is not held while the screen sets itself up
        // with the same message.
        cLockableGuard lock(*message);
        html = message->IsHtml();
    }
    // useRichTextEditor is not consulted here, so changing the rich-text preference does not
    // change the editor in which an existing draft reopens.
    if (html) return F2MessageRteComposeController::initWithManager(messageManager, userContext, message, std::move(delegate));
    return F2MessageComposeController::initWithManager(messageManager, userContext, message, std::move(delegate));
}

void F2MessageComposeControllerFactory::presentCompose(const std::shared_ptr<platform::ui::ViewController>& from,
                                                       const std::shared_ptr<F2MessageComposeController>& compose) {
    if (!from || !compose) return;
    auto navigation = platform::ui::NavigationController::create(compose);
    // The style belongs on the navigation controller, because that is the object presented; the
    // compose screen is only its root.
    navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
    // Over whatever is in front of the screen.
    std::shared_ptr<platform::ui::ViewController> front = from;
    while (front->presentedViewController()) front = front->presentedViewController();
    front->presentViewController(navigation, true);
}

// A slot that is already filled keeps its closure, so a second call changes nothing and a closure
// installed earlier by other code wins.
void F2MessageComposeControllerFactory::installListHooks() {
    auto& hooks = F2MessageListHooks::shared();
    // Picks the message manager for an owner. Owner 0 goes straight to the context's own manager;
    // owner 7, say, asks the messageManagerForUuid slot first and falls back when the slot is
    // empty or returns null. The slot is read at call time, so it may be filled after these hooks
    // are installed. The context is dereferenced, so callers check it for null first.
    const auto managerFor = [](const std::shared_ptr<F2UserContext>& context, std::int32_t owner) {
        const auto& slot = F2MessageListHooks::shared().messageManagerForUuid;
        auto manager = slot && owner != 0 ? slot(*context, owner) : nullptr;
        return manager ? manager : context->messageManager();
    };
    // managerFor is captured by copy because the closure outlives this function and its locals.
    if (!hooks.newMailSegue) hooks.newMailSegue = [managerFor](const F2MessageListHooks::Screen& from, const std::optional<F2TarvoMsgPersonage>& to) {
        // Only an F2ViewController can supply the user context. For another kind of screen the
        // cast gives null and the request ends without opening anything.
        const auto screen = std::dynamic_pointer_cast<F2ViewController>(from);
        const auto context = screen ? screen->userContext() : nullptr;
        if (!context) return;
        std::shared_ptr<F2MessageComposeController> compose;
        if (to) {
            const auto person = F2MessageConverter::kxaMessagePersonFromTarvoMsgPersonage(*to);
            // A recipient that can't be converted becomes a default personage, so the compose
            // screen still opens. The value is a copy, so setting its type to TO below leaves the
            // converter's object as it was.
            auto personage = person && person->personage() ? *person->personage() : MSG::cPersonage{};
            personage.type = MSG::cPersonage::TO;
            compose = composeControllerWithUserContext(context, managerFor(context, 0), nullptr, nullptr, std::nullopt, false,
                                                       std::vector<MSG::cPersonage>{personage});
        } else {
            // No original is passed in either branch, so useRichTextEditor returns true and a new
            // message from a list opens in the rich editor.
            compose = composeControllerWithUserContext(context, managerFor(context, 0), nullptr, nullptr, std::nullopt, false);
        }
        presentCompose(from, compose);
    };
    if (!hooks.draftSegue) hooks.draftSegue = [managerFor](const F2MessageListHooks::Screen& from, const F2MessageHeader::Ptr& header,
                                    std::weak_ptr<F2DraftMessageDelegate> delegate) {
        const auto screen = std::dynamic_pointer_cast<F2ViewController>(from);
        const auto context = screen ? screen->userContext() : nullptr;
        // The list hands over a general header; one that is not an F2DraftMessage gives null here
        // and is ignored.
        const auto draft = std::dynamic_pointer_cast<const F2DraftMessage>(header);
        if (!context || !draft) return;
        // The draft's index path names its owner, so the draft is opened with that owner's manager
        // where the slot provides one.
        presentCompose(from, composeControllerWithUserContext(context, managerFor(context, draft->indexPath().owner()), *draft,
                                                              std::move(delegate)));
    };
}

// Unlike installListHooks, this assigns without looking, so each call replaces what the slots
// held. The closures capture nothing and work from their arguments alone.
void F2MessageComposeControllerFactory::installComposeHooks() {
    auto& hooks = F2MessageComposeHooks::shared();
    hooks.composeController = [](const std::shared_ptr<F2UserContext>& context,
                                 const F2MessageComposeHooks::NewMessage& message) -> F2MessageComposeHooks::Screen {
        // A file to upload needs the upload service: without it no screen rather than a message
        // without the file.
        if (!context || (message.upload && !context->fileUploadService())) return nullptr;
        const auto manager = message.messageManager ? message.messageManager : context->messageManager();
        std::shared_ptr<F2MessageComposeController> screen;
        // The order sets the priority: when both a search string and recipients are given, the
        // search string wins and the recipients are not passed on. Only its presence is tested, so
        // a search string that is set but empty still takes this branch.
        if (message.recipientSearchString) {
            screen = composeControllerWithUserContext(context, manager, message.originalContent, message.originalHeader,
                                                      message.subject, message.omitSenderDetails, *message.recipientSearchString);
        } else if (!message.recipients.empty()) {
            screen = composeControllerWithUserContext(context, manager, message.originalContent, message.originalHeader,
                                                      message.subject, message.omitSenderDetails, message.recipients);
        } else {
            screen = composeControllerWithUserContext(context, manager, message.originalContent, message.originalHeader,
                                                      message.subject, message.omitSenderDetails);
        }
        // The calls below dereference the screen, and each one runs only when the message carries
        // that part, so absent parts leave the screen as it was created.
        if (!screen) return nullptr;
        if (message.body) screen->setBody(message.body);
        if (!message.attachments.empty()) screen->setAttachmentRecords(message.attachments);
        if (!message.fileAttachments.empty()) screen->addFileAttachmentRecords(message.fileAttachments);
        if (message.upload) {
            if (message.upload->displayableName)
                screen->addUploadingAttachmentFromURL(message.upload->fileUrl, message.upload->shouldCleanup,
                                                      *message.upload->displayableName);
            else
                screen->addUploadingAttachmentFromURL(message.upload->fileUrl);
            // An empty list right after adding the upload means the file was not taken on. The
            // finished screen is then dropped, in line with the check at the top.
            if (screen->uploadingAttachments().empty()) return nullptr;
        }
        return screen;
    };
    hooks.copySettingsController = [](const std::shared_ptr<F2UserContext>& context, bool whenOut,
                                      const std::shared_ptr<MSG::MSGSettings>& msgSettings, const std::shared_ptr<F2SettingsStore>& store,
                                      std::weak_ptr<F2MessageSettingsSynchronizer> delegate) -> F2MessageComposeHooks::Screen {
        if (!context) return nullptr;
        std::weak_ptr<F2SettingsViewControllerDelegate> settingsDelegate;
        // A weak pointer can't be cast directly, so it is locked, cast and stored as weak again.
        // The strong reference ends with this statement, so the closure does not keep the delegate
        // alive; an expired delegate leaves settingsDelegate empty.
        if (const auto strong = delegate.lock()) settingsDelegate = std::static_pointer_cast<F2SettingsViewControllerDelegate>(strong);
        return makeCopySettingsController(context, whenOut, msgSettings, store, settingsDelegate);
    };
    hooks.draftController = [](const std::shared_ptr<F2UserContext>& context, const std::shared_ptr<KXAMessageManager>& manager,
                               const std::shared_ptr<const F2DraftMessage>& draft,
                               std::weak_ptr<F2DraftMessageDelegate> delegate) -> F2MessageComposeHooks::Screen {
        if (!context || !draft) return nullptr;
        // Uses the caller's manager or else the context's own; the draft's owner is not looked up
        // here as it is in draftSegue.
        return composeControllerWithUserContext(context, manager ? manager : context->messageManager(), *draft, std::move(delegate));
    };
}
