/*
 * Runs the compose screen from a new message, a reply or a stored draft until it is sent, saved or
 * thrown away. The factories build the views through commonInit and then fill them. Recipients,
 * subject, body and uploads live in the views and lists and are written to the unsent message on a
 * save or send, while file documents and the original's attachments are changed in the message
 * directly, under its lock. While the screen shows, a timer stores changed content as a separate
 * autosave message. Closing goes through dismissComposeAnimated, which deletes that copy again.
 */
#include "src/mail/ui/compose/F2MessageComposeController.h"

#include <json/json.h>

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "src/shell/User/F2FileURLHandler.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PopoverController.h"
#include "platform/foundation/Bundle.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"
#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/mail/MSG/UIBackend/KXAMessageHeader.h"
#include "src/mail/MSG/UIBackend/KXAMessageID.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSG/UIBackend/KXAMessageUtils.h"
#include "src/mail/MSG/UIBackend/KXASharedMessageManager.h"
#include "src/mail/MSGManager/cLockable.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/mail/Message/API/F2MessageComposeObserver.h"
#include "src/mail/Message/API/F2MessageService.h"
#include "src/mail/Message/Model/F2DraftMessageRecords.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/mail/Message/Model/F2MessageConverter.h"
#include "src/mail/Message/Settings/F2MessageServiceSettingsModel.h"
#include "src/mail/compose/F2MessageComposeText.h"
#include "src/mail/lists/F2MessageListProtocols.h"
#include "src/mail/ui/app/F2MessageApp.h"
#include "src/mail/ui/compose/F2MessageCCField.h"
#include "src/mail/ui/compose/F2MessageComposeBody.h"
#include "src/mail/ui/compose/F2MessageComposeBodyTextViewAdapter.h"
#include "src/mail/ui/compose/F2MessageComposeSettings.h"
#include "src/mail/ui/compose/F2MessageComposeSettingsController.h"
#include "src/mail/ui/compose/F2MessageHeaderView.h"
#include "src/mail/ui/compose/F2MessageInputField.h"
#include "src/mail/ui/reader/F2MessagePresenceButton.h"
#include "src/mail/ui/compose/F2SPDLDeviceContactPickerController.h"
#include "src/mail/ui/compose/F2SubjectTextField.h"
#include "src/mail/ui/compose/UIViewFirstResponder.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/upload/F2FileUploadService.h"

namespace ui = platform::ui;


// --- Creation --------------------------------------------------------------------------------

F2MessageComposeController::F2MessageComposeController(const std::shared_ptr<F2UserContext>& userContext,
                                                       const std::shared_ptr<KXAMessageManager>& manager)
    : F2ViewController(userContext), m_messageManager(manager) {}

// The timers hold the screen weakly, so a late one would do nothing; invalidating takes them off
// the run loop. The autosave message is not deleted here but in dismissComposeAnimated, so a
// screen destroyed without being closed leaves its copy behind.
F2MessageComposeController::~F2MessageComposeController() {
    unregisterSettingsListener();
    if (autosaveTimer_) autosaveTimer_->invalidate();
    if (restrictionTimer_) restrictionTimer_->invalidate();
}

F2MessageComposeSettings F2MessageComposeController::settings() const { return F2MessageComposeSettings(userContext()); }

// Has to run before initNew or initDraft, which fill the views made here. It uses
// shared_from_this, so the factories call it once the object is owned by a shared pointer, and not
// the constructor. The body is made before the header because the header is placed inside it.
void F2MessageComposeController::commonInit() {
    const auto context = userContext();
    const auto screen = view();
    screen->setBackgroundColor(KXTheme::theme() ? KXTheme::theme()->generalBackgroundColor() : platform::ui::Color::black());
    bodyView_ = newMessageBodyAdapter(context);
    screen->addSubview(bodyView_->view());
    const auto self = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
    m_messageHeaderView = F2MessageHeaderView::initWithFrame({0, 0, screen->bounds().size.width, kHeaderHeight},
                                                             m_messageManager, self, context);
    m_messageHeaderView->setDelegate(self);
    bodyView_->setHeaderView(m_messageHeaderView);
    // Tells the body how much room to leave above its text; later changes of the header's height
    // come through viewDidChangeHeight.
    bodyView_->setHeaderSize(m_messageHeaderView->frame().size);
    setTitle("Compose");
    setupToolbar();
    m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
}

// The caller decides through make which type is built, while the order of the steps stays here.
// Given people win over a search string. With neither, no first field is chosen, and
// selectFirstResponder falls back to the header.
std::shared_ptr<F2MessageComposeController> F2MessageComposeController::makeNew(
    const Maker& make, const std::shared_ptr<KXAMessageContent>& originalContent,
    const std::shared_ptr<KXAMessageHeader>& originalHeader, const std::optional<std::string>& subject, bool omitSenderDetails,
    Recipients recipients) {
    auto screen = make();
    screen->commonInit();
    screen->initNew(originalContent, originalHeader, subject, omitSenderDetails);
    if (recipients.people) {
        screen->m_messageHeaderView->setRecipients(*recipients.people);
        screen->findFirstResponder();
    } else if (recipients.searchString) {
        // Kept until viewDidAppear, where the search is started once the screen is up.
        screen->m_initialSearchString = *recipients.searchString;
        screen->findFirstResponder();
    }
    return screen;
}

std::shared_ptr<F2MessageComposeController> F2MessageComposeController::makeDraft(
    const Maker& make, const std::shared_ptr<MSG::cUnsentMessage>& unsentMessage, std::weak_ptr<F2DraftMessageDelegate> delegate) {
    // Without a draft nothing is built and the caller gets null.
    if (!unsentMessage) return nullptr;
    auto screen = make();
    screen->commonInit();
    screen->initDraft(unsentMessage, std::move(delegate));
    return screen;
}

std::shared_ptr<F2MessageComposeController> F2MessageComposeController::initWithManager(
    const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext,
    const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
    const std::optional<std::string>& subject, bool omitSenderDetails) {
    return makeNew([&] { return std::make_shared<F2MessageComposeController>(userContext, manager); }, originalContent,
                   originalHeader, subject, omitSenderDetails, {});
}

std::shared_ptr<F2MessageComposeController> F2MessageComposeController::initWithManager(
    const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext,
    const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
    const std::optional<std::string>& subject, bool omitSenderDetails, const std::vector<MSG::cPersonage>& recipients) {
    // The recipients are passed on by address. That holds because makeNew has finished reading
    // them before this call returns.
    return makeNew([&] { return std::make_shared<F2MessageComposeController>(userContext, manager); }, originalContent,
                   originalHeader, subject, omitSenderDetails, {&recipients, nullptr});
}

std::shared_ptr<F2MessageComposeController> F2MessageComposeController::initWithManager(
    const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext,
    const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
    const std::optional<std::string>& subject, bool omitSenderDetails, const std::string& recipientSearchString) {
    return makeNew([&] { return std::make_shared<F2MessageComposeController>(userContext, manager); }, originalContent,
                   originalHeader, subject, omitSenderDetails, {nullptr, &recipientSearchString});
}

std::shared_ptr<F2MessageComposeController> F2MessageComposeController::initWithManager(
    const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext,
    const std::shared_ptr<MSG::cUnsentMessage>& unsentMessage, std::weak_ptr<F2DraftMessageDelegate> delegate) {
    return makeDraft([&] { return std::make_shared<F2MessageComposeController>(userContext, manager); }, unsentMessage,
                     std::move(delegate));
}

// The original's id is stored before setupNewModel runs, since setupAttach reads it to tell a
// reply or forward from a new message. Without original content the id stays empty and the message
// counts as new.
void F2MessageComposeController::initNew(const std::shared_ptr<KXAMessageContent>& originalContent,
                                         const std::shared_ptr<KXAMessageHeader>& originalHeader,
                                         const std::optional<std::string>& subject, bool omitSenderDetails) {
    m_unsentMessage = std::make_shared<MSG::cUnsentMessage>("");
    // Held to the end of the method, so it also covers the body written in setMessageBody and the
    // id read in setupAttach.
    cLockableGuard lock(*m_unsentMessage);
    const auto text = subject.value_or("");
    m_unsentMessage->SetSubject(text);
    m_messageHeaderView->setSubject(text);
    if (originalContent) {
        MSG::MsgID id;
        KXAMessageUtils::setupMsgIDFromMessageID(id, &originalContent->messageID());
        m_unsentMessage->SetOriginalMsgID(id);
    }
    setMessageBody(originalContent, originalHeader, omitSenderDetails);
    setupNewModel();
}

// Works on the message object it is given and not on a copy, so saving here changes that draft.
// setupNewModel comes before the attachments are loaded, because loading claims the draft's
// uploads with the link made there.
void F2MessageComposeController::initDraft(const std::shared_ptr<MSG::cUnsentMessage>& message,
                                           std::weak_ptr<F2DraftMessageDelegate> delegate) {
    isDraft_ = true;
    m_draftMessageDelegate = std::move(delegate);
    m_unsentMessage = message;
    cLockableGuard lock(*m_unsentMessage);
    m_messageHeaderView->setRecipients(m_unsentMessage->GetRecipients());
    m_messageHeaderView->setSubject(m_unsentMessage->GetSubject());
    setupNewModel();
    setMessageBodyFromDraft();
    loadMutableAttachmentsFromDraft();
    // Comes last, as the choice depends on the recipients and the subject filled in above.
    findFirstResponder();
}

void F2MessageComposeController::setupNewModel() {
    // The path is set before setupAttach, which builds the message's upload link from it.
    if (m_messageManager) messageIndexPath_ = F2MessageConverter::messageIndexPathWithUnsentMessage(m_unsentMessage, *m_messageManager);
    setupAttach();
}

// --- Uploads ---------------------------------------------------------------------------------

void F2MessageComposeController::setupAttach() {
    // Without an upload service nothing can be uploaded: no link, no attach button.
    const auto context = userContext();
    if (!context || !context->fileUploadService()) return;
    const auto service = context->messageService();
    // The message's own link comes with the upload service, attaching on or off: a reply's draft
    // must still claim, show and let go of the uploads it was saved with, and a caller's upload
    // still goes with the message.
    uploadLink_ = F2MessageFileUploadLink::uploadLinkWithMessageIndexPath(messageIndexPath_);
    // An original id is set for replies as well as forwards, so the setting checked below stops
    // attaching in both. By then the link exists, and just the picker and the attach button are
    // left out.
    const bool forwarding = m_unsentMessage && !m_unsentMessage->GetOriginalMsgID().str().empty();
    if (forwarding && service && service->settings() && service->settings()->disableAttachWhenForwarding()) return;
    // The picker comes with the file app; without it files handed over by URL still upload.
    const auto files = context->interfaceManager() ? context->interfaceManager()->providerForInterface<F2FileAppInterface>() : nullptr;
    uploadPicker_ = files ? files->uploadPicker(context) : nullptr;
    if (!uploadPicker_) return;
    m_messageHeaderView->enableAttach();
    uploadPicker_->setTitle("Attach");
    uploadPicker_->setMaxSize(uploadMaxSize());
    uploadPicker_->setLink(uploadLink_);
    const auto self = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
    uploadPicker_->setDelegate(std::static_pointer_cast<F2FileUploadPickerDelegate>(self),
                               std::static_pointer_cast<platform::ui::ViewController>(self));
    uploadPicker_->setShouldShowFilePicker(true);
}

// --- A file handed over while composing ----------------------------------------------------

void F2MessageComposeController::applicationWillResignActive() {
    const auto context = userContext();
    // Set on the way to the background, so that a file opened from another application meanwhile
    // waits for this screen. A compose screen that is not visible makes no such claim.
    if (isVisible() && context && context->fileURLHandler()) context->fileURLHandler()->setComposingMessage(true);
}

void F2MessageComposeController::applicationDidBecomeActive() {
    const auto context = userContext();
    const auto handler = context ? context->fileURLHandler() : nullptr;
    if (!handler) return;
    // Nothing came while away: the next file goes to the file app, not to a screen that may be gone.
    if (!handler->pendingURL()) {
        handler->setComposingMessage(false);
        return;
    }
    // The address is copied and the pending one cleared before any alert shows; otherwise the next
    // return to the foreground would offer the same file again.
    const std::string url = handler->pendingURL()->string();
    handler->setPendingURL(std::nullopt);
    if (!context->fileUploadService()) {
        auto alert = F2AlertView::create("Unsupported", "Uploading attachments is not supported on iOS 6, please upgrade your OS version.");
        alert->addButtonWithTitle("OK", {});
        alert->show();
        return;
    }
    std::weak_ptr<F2MessageComposeController> weak = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
    std::weak_ptr<F2UserContext> weakContext = context;
    // Runs as the completion of the dismissal, when the screen may be gone, so it holds the user
    // context, weakly, and not the screen.
    const auto upload = [weakContext, url] {
        const auto user = weakContext.lock();
        const auto files = user && user->interfaceManager() ? user->interfaceManager()->providerForInterface<F2FileAppInterface>() : nullptr;
        if (files) files->uploadFromURL(url, false);
    };
    auto alert = F2AlertView::create("Please choose an action", "");
    if (uploadPicker_)
        alert->addButtonWithTitle("Attach to current message", [weak, url] {
            if (const auto self = weak.lock()) self->addUploadingAttachmentFromURL(url);
        });
    // Read once, so that the buttons agree with each other. An unchanged message offers a plain
    // upload; a changed new message offers delete or save; a changed draft offers save or discard.
    // Attaching to the message is offered in all three cases when there is a picker.
    const bool isDirty = dirty();
    if (isDirty && !isDraft_)
        alert->addButtonWithTitle("Delete Draft and Upload to File Manager", [weak, upload] {
            if (const auto self = weak.lock()) self->deleteDraftAndDismissWithCompletion(upload);
        });
    if (isDirty)
        alert->addButtonWithTitle("Save Draft and Upload to File Manager", [weak, upload] {
            if (const auto self = weak.lock()) {
                self->m_messageHeaderView->clearTransients();
                self->dismissComposeAnimated(true, true, upload);
            }
        });
    if (isDirty && isDraft_)
        alert->addButtonWithTitle("Discard Changes and Upload to File Manager", [weak, upload] {
            if (const auto self = weak.lock()) self->discardChangesAndDismissWithCompletion(upload);
        });
    if (!isDirty)
        alert->addButtonWithTitle("Upload to File Manager", [weak, upload] {
            if (const auto self = weak.lock()) self->dismissComposeAnimated(true, false, upload);
        });
    alert->addButtonWithTitle("Cancel", {});
    alert->show();
}

void F2MessageComposeController::attachTapped(platform::ui::View& sender) {
    if (!uploadPicker_) return;
    dismissVisiblePopover();
    m_messageHeaderView->clearTransients();
    // An empty Cc and Bcc line is folded away before the picker comes up.
    if (const auto& line = m_messageHeaderView->ccbccInputField()) line->collapseIfEmpty(false);
    // Older phones take the keyboard down themselves when the picker comes up.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Phone && F2DeviceSystemMajorVersion() > 6)
        if (const auto responder = UIViewFirstResponder::findFirstResponder(view())) responder->resignFirstResponder();
    uploadPicker_->present(sender.shared_from_this());
}

void F2MessageComposeController::fileUploadPickerWillPresent() {
    if (const auto responder = UIViewFirstResponder::findFirstResponder(view())) responder->resignFirstResponder();
}

void F2MessageComposeController::fileUploadPickerDidPickDocuments(const std::vector<F2FileUploadPickerDelegate::Picked>& documents) {
    // A picked item with an upload joins the upload list and may still have to run; one with a
    // file document becomes a record in the message at once. An item with neither is passed over.
    for (const auto& picked : documents) {
        if (picked.upload) addUploadingAttachment(picked.upload);
        else if (picked.file) addFileAttachmentRecords({F2MessageFileAttachment::fromFileDocument(*picked.file)});
    }
}

std::int64_t F2MessageComposeController::uploadMaxSize() const {
    const auto context = userContext();
    const auto service = context ? context->messageService() : nullptr;
    // Without settings the limit is 15728640, which is 15 * 1024 * 1024.
    return service && service->settings() ? service->settings()->attachmentUploadMaxSize() : 15728640;
}

// Does nothing without an upload service, without the message's link or with an empty address. The
// service may return an upload it already holds for the address; addUploadingAttachment then drops
// it if the message has it too.
void F2MessageComposeController::addUploadingAttachmentFromURL(const std::string& url) {
    const auto context = userContext();
    const auto uploads = context ? context->fileUploadService() : nullptr;
    if (!uploads || !uploadLink_ || url.empty()) return;
    if (auto upload = uploads->findOrCreateUploadDocumentFromURL(url, uploadLink_)) addUploadingAttachment(upload);
}

void F2MessageComposeController::addUploadingAttachmentFromURL(const std::string& url, bool shouldCleanup,
                                                               const std::string& displayableName) {
    const auto context = userContext();
    const auto uploads = context ? context->fileUploadService() : nullptr;
    if (!uploads || !uploadLink_ || url.empty()) return;
    const auto upload = uploads->findOrCreateUploadDocumentFromURL(url, uploadLink_);
    if (!upload) return;
    // Name and clean-up flag are set before the upload joins the message, so that the view made
    // there shows the given name. An upload found again for the same address has both overwritten.
    upload->setDisplayableName(displayableName);
    upload->setShouldCleanup(shouldCleanup);
    addUploadingAttachment(upload);
}

std::shared_ptr<platform::ui::View> F2MessageComposeController::uploadViewFor(const F2FileUploadDocument& upload) const {
    // Compared by identity, not by address. Until the attachments are first shown there are no
    // views and the result is null.
    for (const auto& view : uploadViews_)
        if (view->attachment().get() == &upload) return view;
    return nullptr;
}

// Duplicates are found by URL, so a second upload object for the same file is dropped before it
// gets a link, a view or a start.
void F2MessageComposeController::addUploadingAttachment(const std::shared_ptr<F2FileUploadDocument>& upload) {
    if (!upload) return;
    const auto same = [&upload](const auto& kept) { return kept->url() == upload->url(); };
    if (std::any_of(uploadingAttachments_.begin(), uploadingAttachments_.end(), same)) {
        KXLOG_INFO(KXConsoleCategory::MESSAGE, "F2MessageComposeController addUploadingAttachment %s already added",
                   upload->displayableName().c_str());
        return;
    }
    // The message wants it, whatever it was made for.
    if (uploadLink_) upload->addLink(uploadLink_);
    uploadingAttachments_.push_back(upload);
    // Before the screen first appears the upload is just listed; addAttachmentsForUnsentMessage
    // then makes its view and starts it.
    if (!attachmentsInitialised_) return;
    auto view = F2MessageUploadingAttachmentView::viewWithUploadingAttachment(upload);
    view->setDelegate(std::static_pointer_cast<F2MessageComposeController>(shared_from_this()));
    uploadViews_.push_back(view);
    m_messageHeaderView->addAttachmentView(view);
    // The limit has to be in place before the upload starts.
    upload->setMaxSize(uploadMaxSize());
    upload->start();
}

// Takes the upload out of the list and off the screen, then decides what becomes of the upload
// itself. One that is not in the list, for example after a second Remove, is logged and left
// alone.
void F2MessageComposeController::removeUploadingAttachment(const std::shared_ptr<F2FileUploadDocument>& upload) {
    if (!upload) return;
    const auto it = std::find(uploadingAttachments_.begin(), uploadingAttachments_.end(), upload);
    if (it == uploadingAttachments_.end()) {
        KXLOG_INFO(KXConsoleCategory::MESSAGE, "F2MessageComposeController removeUploadingAttachment %s not found",
                   upload->displayableName().c_str());
        return;
    }
    uploadingAttachments_.erase(it);
    if (attachmentsInitialised_) {
        if (const auto view = uploadViewFor(*upload)) {
            m_messageHeaderView->removeAttachmentView(view);
            std::erase_if(uploadViews_, [&view](const auto& kept) { return kept == view; });
        }
    }
    // Uploads that came with the draft are still named by its stored form, so they are paused and
    // keep their link. releaseRemovedDraftUploads lets go of them after a save, and discarding the
    // changes resumes them. Uploads added since the last save lose the link at once.
    const bool draftOwn = std::find(cleanUploadingAttachments_.begin(), cleanUploadingAttachments_.end(), upload) !=
                          cleanUploadingAttachments_.end();
    if (draftOwn)
        upload->pause();
    else if (uploadLink_)
        upload->removeLink(*uploadLink_);
}

// Used when the message itself is deleted. No stored draft will need the uploads then, so their
// links go without the distinction that removeUploadingAttachment makes.
void F2MessageComposeController::clearUploadingAttachments() {
    if (uploadLink_)
        for (const auto& upload : uploadingAttachments_) upload->removeLink(*uploadLink_);
    uploadingAttachments_.clear();
}

void F2MessageComposeController::didTapRemoveUploadingAttachment(const std::shared_ptr<F2FileUploadDocument>& upload) {
    if (!upload) return;
    auto alert = F2AlertView::create("Remove \"" + upload->displayableName() + "\"?", "");
    std::weak_ptr<F2MessageComposeController> weak = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
    // Held while the person decides; Cancel lets go only of what this tap held. Resuming is
    // starting, so resuming a failed upload would quietly retry it.
    const bool wasPaused = upload->state() == F2FileUploadDocument::Paused;
    upload->pause();
    // The state is read again because pause need not take effect. With an upload that was already
    // paused, or one that did not pause, Cancel leaves things as they are.
    const bool heldHere = !wasPaused && upload->state() == F2FileUploadDocument::Paused;
    alert->addButtonWithTitle("Cancel", [upload, heldHere] {
        if (heldHere) upload->resume();
    });
    // The screen is held weakly, as the alert can outlast it. The upload is held strongly, so that
    // Cancel can still resume it.
    alert->addButtonWithTitle("Remove", [weak, upload] {
        if (auto self = weak.lock()) self->removeUploadingAttachment(upload);
    });
    alert->show();
}

void F2MessageComposeController::didTapRemoveMessageUploadingAttachmentView(F2MessageUploadingAttachmentView& view) {
    didTapRemoveUploadingAttachment(view.attachment());
}

void F2MessageComposeController::didTapRetryMessageUploadingAttachmentView(F2MessageUploadingAttachmentView& view) {
    if (view.attachment()) view.attachment()->start();
}

// Runs once, at the first appearance, and shows the original's attachments, then the uploads, then
// the file documents. Once the flag is set, items added later make their own views; the ones added
// before are picked up here.
void F2MessageComposeController::addAttachmentsForUnsentMessage() {
    if (attachmentsInitialised_) return;
    attachmentsInitialised_ = true;
    const auto self = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
    std::vector<MSG::cAttachment> originals;
    {
        // Copied out under the lock, so that it is not held while the views are built.
        cLockableGuard lock(*m_unsentMessage);
        originals = m_unsentMessage->GetAttachments();
    }
    // The original message's attachments (a reply's or a forward's), shown but not opened here.
    // Processed against the command system, so that documents show their size and a function
    // this device cannot run is named as unsupported, as the reader shows them.
    const auto context = userContext();
    const auto commands = context ? context->commandSystem() : nullptr;
    // Without a command system the answer is no for any command.
    const KXAMessageAttachment::CommandCheck check = [commands](const std::string& command) {
        return commands && commands->canParseCommandString(command);
    };
    for (const auto& original : originals) {
        const auto attachment = KXAMessageAttachment::initWithAttachment(original, check);
        // A hidden attachment is not shown, but it stays in the message and goes out with it.
        if (attachment && !attachment->hidden()) m_messageHeaderView->addAttachment(attachment, false, attachment->showSize());
    }
    for (const auto& upload : uploadingAttachments_) {
        auto view = F2MessageUploadingAttachmentView::viewWithUploadingAttachment(upload);
        view->setDelegate(self);
        uploadViews_.push_back(view);
        m_messageHeaderView->addAttachmentView(view);
        upload->start();
    }
    Json::Value files;
    {
        cLockableGuard lock(*m_unsentMessage);
        files = m_unsentMessage->GetFileAttachments();
    }
    if (files.isArray())
        for (const auto& record : files) addFileAttachmentView(record);
}

void F2MessageComposeController::loadMutableAttachmentsFromDraft() {
    // The caller holds the message's lock.
    if (attachmentsInitialised_ || !uploadingAttachments_.empty())
        throw std::logic_error("attachments have already been added");
    // The uploads are restored only with an upload service and a link. Without them the list stays
    // empty and the stored entries remain in the message, which saveMutableAttachments respects.
    const Json::Value& saved = m_unsentMessage->GetUploadingAttachments();
    const auto context = userContext();
    const auto uploads = context ? context->fileUploadService() : nullptr;
    if (!saved.isNull() && !saved.isArray()) {
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "F2MessageComposeController loadMutableAttachmentsFromDraft error:%s",
                    "the uploads are no list");
    } else if (saved.isArray() && uploads && uploadLink_) {
        for (const Json::Value& entry : saved) {
            const std::string url = F2MessageFileUploadAttachment::url(entry);
            // An entry without an address cannot be matched to an upload; it is left out here and
            // so also out of the next save.
            if (url.empty()) continue;
            // An upload the service still holds comes back with its progress and state.
            if (auto upload = uploads->findOrCreateUploadDocumentFromURL(url, uploadLink_)) {
                upload->addLink(uploadLink_);
                // Two stored entries with the same address can lead to one upload object, which is
                // listed once.
                if (std::find(uploadingAttachments_.begin(), uploadingAttachments_.end(), upload) == uploadingAttachments_.end())
                    uploadingAttachments_.push_back(std::move(upload));
            }
        }
    }
    // The starting point that dirty compares with. Entries skipped above do not make a freshly
    // opened draft count as changed.
    cleanUploadingAttachments_ = uploadingAttachments_;
    const Json::Value files = m_unsentMessage->GetFileAttachments();
    if (!files.isNull() && !files.isArray()) {
        // Unreadable: the draft opens without documents, and saving it leaves none stored.
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "F2MessageComposeController loadMutableAttachmentsFromDraft error:%s",
                    "the documents are no list");
        m_unsentMessage->SetFileAttachments(Json::Value());
    }
    // No documents is kept as an empty array, the form currentFileAttachments returns. In JsonCpp
    // null and an empty array are not equal, so a null here would make an untouched draft look
    // changed.
    cleanFileAttachments_ = files.isArray() ? files : Json::Value(Json::arrayValue);
}

// Takes the lock itself and returns a copy made while holding it. A message without documents
// gives an empty array.
Json::Value F2MessageComposeController::currentFileAttachments() const {
    cLockableGuard lock(*m_unsentMessage);
    const Json::Value& files = m_unsentMessage->GetFileAttachments();
    return files.isArray() ? files : Json::Value(Json::arrayValue);
}

void F2MessageComposeController::saveMutableAttachments(const std::shared_ptr<MSG::cUnsentMessage>& message) {
    // The caller holds the message's lock. The message itself keeps its file-manager documents; a
    // copy (the autosave) takes them from it.
    if (message != m_unsentMessage) {
        // The copy's lock is already held and this takes the original's as well, so code that
        // needs both has to lock in the same order: the copy, then the original.
        const auto files = currentFileAttachments();
        message->SetFileAttachments(files.empty() ? Json::Value() : files);
    }
    if (uploadingAttachments_.empty()) {
        // A draft opened without an upload service keeps the uploads it had.
        if (uploadLink_) message->SetUploadingAttachments(Json::Value());
        return;
    }
    Json::Value records(Json::arrayValue);
    for (const auto& upload : uploadingAttachments_) records.append(F2MessageFileUploadAttachment::fromFileUploadDocument(*upload));
    message->SetUploadingAttachments(records);
}

// Runs after a save, when the stored draft no longer names the uploads removed on screen. Dropping
// their links earlier would leave a stored draft that names uploads it has no claim on. Afterwards
// the present lists become the new starting point for dirty.
void F2MessageComposeController::releaseRemovedDraftUploads() {
    cleanFileAttachments_ = currentFileAttachments();
    if (!uploadLink_) return;
    for (const auto& upload : cleanUploadingAttachments_)
        if (std::find(uploadingAttachments_.begin(), uploadingAttachments_.end(), upload) == uploadingAttachments_.end())
            upload->removeLink(*uploadLink_);
    cleanUploadingAttachments_ = uploadingAttachments_;
}

// The button handlers hold the screen weakly, since the screen owns the buttons and a strong
// pointer would close a cycle.
void F2MessageComposeController::setupToolbar() {
    std::weak_ptr<F2MessageComposeController> weak = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
    std::shared_ptr<ui::Image> optionsImage;
    // The named images serve systems before 7. From 7 on, or when no such image is found, the
    // bundle's image is used.
    if (F2DeviceSystemMajorVersion() < 7) {
        const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
        optionsImage = ui::Image::named(pad ? "global_ic_chrome_down_arrow" : "msg_btn_compose_settings");
    }
    if (!optionsImage)
        if (const auto bundle = R2Ezo::bundle()) optionsImage = bundle->imageNamed("global_toolbar_btn_options_normal.png");
    settingsButtonItem_ = ui::BarButtonItem::createWithImage(optionsImage, ui::BarButtonItemStyle::Bordered, [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->settingsTapped();
    });
    settingsButtonItem_->setAccessibilityLabel("Send Options");
    m_sendBarButtonItem = F2BarButtonItem::blueButtonWithTitle("Send", [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->sendTapped();
    });
    // Recipients are filled in after commonInit, so this is a first value; viewWillAppear works it
    // out again.
    m_sendBarButtonItem->setEnabled(canSend());
    // The first item stands outermost on the right, so Send is at the edge and the options are
    // beside it.
    navigationItem()->setRightBarButtonItems({m_sendBarButtonItem, settingsButtonItem_});
    cancelButtonItem_ = ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::Cancel, [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->cancelTapped();
    });
    navigationItem()->setLeftBarButtonItem(cancelButtonItem_);
}

// --- Filling ---------------------------------------------------------------------------------

void F2MessageComposeController::setBody(const std::optional<std::string>& body) {
    // No value leaves the body as it is, while an empty string clears it.
    if (body) bodyView_->setText(*body);
}

// Replaces the message's whole list and skips null entries. Views are built from that list at the
// first appearance and not rebuilt here, so the list has to be set before then to show.
// setAttachmentRecords follows the same rule.
void F2MessageComposeController::setAttachments(const std::vector<std::shared_ptr<KXAMessageAttachment>>& attachments) {
    cLockableGuard lock(*m_unsentMessage);
    std::vector<MSG::cAttachment> records;
    for (const auto& attachment : attachments)
        if (attachment) records.push_back(attachment->cAttachment());
    m_unsentMessage->SetAttachments(records);
}

void F2MessageComposeController::setAttachmentRecords(const std::vector<MSG::cAttachment>& attachments) {
    cLockableGuard lock(*m_unsentMessage);
    m_unsentMessage->SetAttachments(attachments);
}

// Looks for duplicates in the list as it grows, so a repeat within one call is caught too. With
// document 1 stored and 2, 1, 2 handed over, the first 2 is added and the other two are dropped.
void F2MessageComposeController::addFileAttachmentRecords(const std::vector<Json::Value>& records) {
    std::vector<Json::Value> added;
    {
        cLockableGuard lock(*m_unsentMessage);
        Json::Value all = m_unsentMessage->GetFileAttachments().isArray() ? m_unsentMessage->GetFileAttachments()
                                                                          : Json::Value(Json::arrayValue);
        for (const auto& record : records) {
            // A document goes once into a message, whoever hands it over (the picker or a caller).
            if (!record.isObject()) continue;
            const bool known = std::any_of(all.begin(), all.end(), [&record](const Json::Value& kept) {
                // A missing id reads as null and equals another missing one, so of several records
                // without an id one is kept.
                return kept.isObject() && kept["documentId"] == record["documentId"];
            });
            if (known) {
                KXLOG_INFO(KXConsoleCategory::MESSAGE, "F2MessageComposeController addFileAttachment %s already added",
                           record["displayableName"].isString() ? record["displayableName"].asCString() : "");
                continue;
            }
            all.append(record);
            added.push_back(record);
        }
        // Written back only if something was added, so that a call with nothing new leaves the
        // stored value as it is.
        if (!added.empty()) m_unsentMessage->SetFileAttachments(all);
    }
    // Views are made after the lock is released. Before the first appearance none are made;
    // addAttachmentsForUnsentMessage reads the records from the message then.
    if (attachmentsInitialised_)
        for (const auto& record : added) addFileAttachmentView(record);
}

void F2MessageComposeController::addFileAttachmentView(const Json::Value& record) {
    if (!record.isObject() || !m_messageHeaderView) return;
    auto view = F2MessageFileAttachmentView::viewWithFileAttachment(record);
    if (!view) return;
    view->setDelegate(std::static_pointer_cast<F2MessageComposeController>(shared_from_this()));
    // The view reports taps with a plain reference to itself; this list is what turns it back into
    // an owned pointer.
    fileViews_.push_back(view);
    m_messageHeaderView->addAttachmentView(view);
}

void F2MessageComposeController::didTapRemoveMessageFileAttachmentView(F2MessageFileAttachmentView& view) {
    // A view that is no longer listed, because it was removed in the meantime, is ignored.
    const auto it = std::find_if(fileViews_.begin(), fileViews_.end(), [&view](const auto& kept) { return kept.get() == &view; });
    if (it == fileViews_.end()) return;
    // Both the view and the screen are held weakly, so an alert answered late finds out whether
    // they still exist.
    const std::weak_ptr<F2MessageFileAttachmentView> weakView = *it;
    const auto& name = view.attachment()["displayableName"];
    auto alert = F2AlertView::create("Remove \"" + (name.isString() ? name.asString() : std::string()) + "\"?", "");
    std::weak_ptr<F2MessageComposeController> weak = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
    alert->addButtonWithTitle("Cancel", {});
    alert->addButtonWithTitle("Remove", [weak, weakView] {
        const auto self = weak.lock();
        const auto shown = weakView.lock();
        if (self && shown) self->removeFileAttachmentView(*shown);
    });
    alert->show();
}

void F2MessageComposeController::removeFileAttachmentView(F2MessageFileAttachmentView& view) {
    const auto it = std::find_if(fileViews_.begin(), fileViews_.end(), [&view](const auto& kept) { return kept.get() == &view; });
    if (it == fileViews_.end()) return;
    // Keeps the view alive after its entry is erased below, as the header still has to take it off
    // the screen.
    const auto kept = *it;
    {
        // The first record equal to the view's leaves the message (a draft stored elsewhere may
        // hold the same one twice); with none left the message holds no list at all.
        cLockableGuard lock(*m_unsentMessage);
        const Json::Value& all = m_unsentMessage->GetFileAttachments();
        Json::Value rest(Json::arrayValue);
        bool removed = false;
        if (all.isArray())
            for (const auto& record : all) {
                if (!removed && record == view.attachment()) {
                    removed = true;
                    continue;
                }
                rest.append(record);
            }
        m_unsentMessage->SetFileAttachments(rest.empty() ? Json::Value() : rest);
    }
    fileViews_.erase(it);
    if (m_messageHeaderView) m_messageHeaderView->removeAttachmentView(kept);
}

// --- Body ------------------------------------------------------------------------------------

std::shared_ptr<F2MessageComposeBody> F2MessageComposeController::newMessageBodyAdapter(
    const std::shared_ptr<F2UserContext>& userContext) {
    (void)userContext;
    // Builds the plain-text body, which needs no user context. The screen becomes its delegate;
    // the body holds that weakly, so the two do not keep each other alive.
    return F2MessageComposeBodyTextViewAdapter::init(view()->bounds(), settings().bodyFontSize(),
                                                     std::static_pointer_cast<F2MessageComposeController>(shared_from_this()));
}

std::string F2MessageComposeController::getSignature() const { return settings().stringForKey(F2MessageComposeSettings::kSignature); }
bool F2MessageComposeController::includeSignatureOnCompose() const {
    return settings().boolForKey(F2MessageComposeSettings::kIncludeOnCompose);
}
bool F2MessageComposeController::includeSignatureOnReply() const {
    return settings().boolForKey(F2MessageComposeSettings::kIncludeOnReply);
}

// Collects what a quoted reply depends on, so that F2MessageComposeText needs no access to the
// screen. The identity type is -1 when there is no manager or no identity, and the names stay at
// their defaults when their sources are absent.
F2MessageQuoteContext F2MessageComposeController::quoteContext() const {
    const auto context = userContext();
    F2MessageQuoteContext quote;
    quote.signature = getSignature();
    quote.includeSignatureOnReply = includeSignatureOnReply();
    quote.identityType = m_messageManager && m_messageManager->userIdentity() ? m_messageManager->userIdentity()->type() : -1;
    if (context) {
        quote.fullName = context->fullName();
        if (context->smsgManager()) quote.primaryMasterName = context->smsgManager()->primaryMasterName();
    }
    return quote;
}

std::string F2MessageComposeController::messageBody(const std::shared_ptr<KXAMessageContent>& content,
                                                    const std::shared_ptr<KXAMessageHeader>& header,
                                                    bool omitSenderDetails) const {
    // The content must not be null, because it is dereferenced here; the header may be.
    return F2MessageComposeText::quotedBody(*content, header.get(), omitSenderDetails, quoteContext());
}

// An original is quoted, and whether that quote carries a signature is decided through
// quoteContext. Without an original the body is empty, or two line breaks and the signature, which
// leaves two empty lines above it to type in. The caller holds the message's lock.
void F2MessageComposeController::setMessageBody(const std::shared_ptr<KXAMessageContent>& content,
                                                const std::shared_ptr<KXAMessageHeader>& header, bool omitSenderDetails) {
    std::string body;
    if (content) body = messageBody(content, header, omitSenderDetails);
    else if (includeSignatureOnCompose()) body = "\n\n" + getSignature();
    m_unsentMessage->SetBody(body);
    bodyView_->setText(body);
    // Puts the caret at the very start, ahead of the quote or signature.
    bodyView_->setSelectedRange({0, 0});
}

// Leaves the stored body as it is and adds no signature, since the text was already composed. The
// caller holds the message's lock.
void F2MessageComposeController::setMessageBodyFromDraft() {
    bodyView_->setText(m_unsentMessage->GetBody());
    bodyView_->setSelectedRange({0, 0});
}

void F2MessageComposeController::saveMessageBody(const std::shared_ptr<MSG::cUnsentMessage>& message) {
    // A body that has no text to give is stored as an empty string.
    message->SetBody(bodyView_->text().value_or(""));
}

// --- Sending ---------------------------------------------------------------------------------

bool F2MessageComposeController::canSend() const {
    // One token in To, Cc or Bcc is enough, and a null Cc list counts as empty. Text still being
    // typed is not counted; observeWhileShown enables the button for that.
    if (!m_messageHeaderView) return false;
    const auto* cc = m_messageHeaderView->ccTokens();
    return !m_messageHeaderView->toTokens().empty() || (cc && !cc->empty()) || !m_messageHeaderView->bccTokens().empty();
}

// The body counts as changed from its first edit, even if the edit is undone. Uploads are compared
// as objects in order and documents by value, both against the state at opening or at the last
// save.
bool F2MessageComposeController::dirty() const {
    return bodyDirty_ || m_messageHeaderView->isDirty() || uploadingAttachments_ != cleanUploadingAttachments_ ||
           currentFileAttachments() != cleanFileAttachments_;
}

void F2MessageComposeController::sendTapped() {
    // The button's state decides, not the tokens alone: a valid address still being typed enables
    // it, and the send makes that text a recipient first.
    if (m_sendBarButtonItem && !m_sendBarButtonItem->isEnabled()) return;
    // The time is copied under the lock, so that no lock is held while the alert waits for an
    // answer.
    std::int64_t release = 0;
    {
        cLockableGuard lock(*m_unsentMessage);
        release = m_unsentMessage->GetReleaseTimeStamp();
    }
    // Zero means no time was set. Only a set time that has already passed asks first; one still to
    // come goes straight to doSend.
    if (release > 0 && release < platform::Date::now().secondsSince1970) {
        auto alert = F2AlertView::create("Warning", "Message has been scheduled for a time in the past.");
        std::weak_ptr<F2MessageComposeController> weak = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
        alert->addButtonWithTitle("Send Now", [weak] {
            if (auto self = weak.lock()) self->doSend();
        });
        alert->addButtonWithTitle("Cancel", {});
        alert->show();
        return;
    }
    doSend();
}

// Gives true once the message has been handed over and the screen told to close. False means that
// nothing was sent: the screen is closing, typed text was refused, there is no recipient, or an
// alert about uploads is waiting for an answer.
bool F2MessageComposeController::doSend() {
    // dismissComposeAnimated sets closed_, so a second tap or a late answer to an alert cannot
    // send the message twice.
    if (closed_) return false;
    // Refused typed text (its alert is showing) stops the send: nothing goes without it.
    if (!m_messageHeaderView->resolveOutstandingTransients()) return false;
    // Checked after the typed text has been turned into tokens, because that text may have been
    // what enabled the button.
    if (!canSend()) return false;
    // Uploads still running do not stop the send (the message waits for them); failed ones do.
    std::vector<std::shared_ptr<F2FileUploadDocument>> failed, rejected, tooLarge;
    for (const auto& upload : uploadingAttachments_) {
        const int state = upload->state();
        if (state == F2FileUploadDocument::Failed) failed.push_back(upload);
        if (state == F2FileUploadDocument::Rejected) rejected.push_back(upload);
        if (state == F2FileUploadDocument::TooLarge) tooLarge.push_back(upload);
    }
    if (!failed.empty() || !rejected.empty() || !tooLarge.empty()) {
        auto alert = F2AlertView::create("Warning", "Some attachment(s) failed to upload.");
        std::weak_ptr<F2MessageComposeController> weak = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
        alert->addButtonWithTitle("Cancel", {});
        // Starts doSend again instead of going on from here, so an upload that failed while the
        // alert was open brings the question back.
        alert->addButtonWithTitle("Remove and Send", [weak, failed, rejected, tooLarge] {
            const auto self = weak.lock();
            if (!self) return;
            for (const auto* list : {&failed, &rejected, &tooLarge})
                for (const auto& upload : *list) self->removeUploadingAttachment(upload);
            self->doSend();
        });
        // Retry is offered when plain failures are the whole trouble; with a rejected or oversized
        // file among them the choice is to cancel or remove.
        if (rejected.empty() && tooLarge.empty())
            alert->addButtonWithTitle("Retry", [failed] {
                for (const auto& upload : failed) upload->start();
            });
        alert->show();
        return false;
    }
    // The fields are written to the message first, because sendMessage takes the message and not
    // the views.
    saveCurrentContentToDraft();
    if (m_messageManager) m_messageManager->sendMessage(m_unsentMessage);
    std::vector<MSG::cPersonage> recipients;
    {
        cLockableGuard lock(*m_unsentMessage);
        recipients = m_unsentMessage->GetRecipients();
    }
    std::vector<F2TarvoMsgPersonage> unique;
    // Keeps the first of equal entries in their order: A, B, A becomes A, B. Equality is judged on
    // the converted recipients, before they are stored as recent ones.
    for (auto& personage : KXAMessageContent::setupTarvoMsgRecipients(recipients))
        if (std::find(unique.begin(), unique.end(), personage) == unique.end()) unique.push_back(std::move(personage));
    std::vector<Json::Value> recent;
    for (const auto& personage : unique) recent.push_back(personage.json());
    if (const auto context = userContext(); context && context->messageService() && context->messageService()->settings())
        context->messageService()->settings()->setRecentRecipients(recent);
    dismissVisiblePopover();
    // No save is asked for, since the content was written a few steps earlier.
    dismissComposeAnimated(true, false);
    return true;
}

// Tokens without a person are skipped. The personage is copied before its name and type are set,
// so the token on screen keeps its own values.
void F2MessageComposeController::addRecipients(const std::vector<std::shared_ptr<F2MessagePresenceButton>>& tokens, int kind,
                                               const std::shared_ptr<MSG::cUnsentMessage>& message) {
    for (const auto& token : tokens) {
        if (!token->person()) continue;
        const auto personage = token->person()->personage();
        MSG::cPersonage copy = personage ? *personage : MSG::cPersonage{};
        copy.name = F2MessageComposeText::headerText(copy.name);
        copy.type = kind;
        message->AddRecipient(copy);
    }
}

// Serves both the real message and the autosave copy. The lock is held throughout, as
// saveMessageBody and saveMutableAttachments expect their caller to hold it.
void F2MessageComposeController::saveCurrentContentToMessage(const std::shared_ptr<MSG::cUnsentMessage>& message) {
    if (!message) return;
    cLockableGuard lock(*message);
    // Without clearing first, a repeated save would add the same recipients again.
    message->ClearRecipients();
    addRecipients(m_messageHeaderView->toTokens(), MSG::cPersonage::TO, message);
    if (const auto* cc = m_messageHeaderView->ccTokens()) addRecipients(*cc, MSG::cPersonage::CC, message);
    addRecipients(m_messageHeaderView->bccTokens(), MSG::cPersonage::BCC, message);
    message->SetSubject(F2MessageComposeText::headerText(m_messageHeaderView->subjectTextField()->text()));
    saveMessageBody(message);
    saveMutableAttachments(message);
    // Handed over last, when recipients, subject, body and attachments are complete.
    if (m_messageManager) m_messageManager->addDraft(message);
}

void F2MessageComposeController::saveCurrentContentToDraft() {
    saveCurrentContentToMessage(m_unsentMessage);
    releaseRemovedDraftUploads();
}

// The token is read under the lock and the deletion made after its release. A null message, such
// as an autosave that was never made, is ignored.
void F2MessageComposeController::deleteMessage(const std::shared_ptr<MSG::cUnsentMessage>& message) {
    if (!message || !m_messageManager) return;
    std::int32_t token = 0;
    {
        cLockableGuard lock(*message);
        token = message->GetToken();
    }
    m_messageManager->deleteDraftWithID(KXAMessageID::initWithToken(token, 6));
}

// Stores changes in a message of its own, so the person's draft stays as it was until a save is
// chosen. An unchanged screen stores nothing.
void F2MessageComposeController::autosaveCurrentMessage() {
    if (dirty()) {
        if (!m_autosaveMessage) {
            m_autosaveMessage = std::make_shared<MSG::cUnsentMessage>("");
            // The uploads present now are wanted by the autosave copy too, so that a copy left
            // behind (the application ended) still finds them.
            if (uploadLink_ && m_messageManager) {
                autosaveUploadLink_ = F2MessageFileUploadLink::uploadLinkWithMessageIndexPath(
                    F2MessageConverter::messageIndexPathWithUnsentMessage(m_autosaveMessage, *m_messageManager));
                for (const auto& upload : uploadingAttachments_) upload->addLink(autosaveUploadLink_);
            }
        } else {
            std::int32_t token = 0;
            {
                cLockableGuard lock(*m_autosaveMessage);
                token = m_autosaveMessage->GetToken();
            }
            // The earlier copy was already handed to the manager. A fresh object with the same
            // token is filled instead, so it stands for the same stored draft and not for another
            // one.
            m_autosaveMessage = std::make_shared<MSG::cUnsentMessage>(token, "");
            // Uploads taken off since the last autosave lose the autosave's link; those still
            // listed keep it.
            if (autosaveUploadLink_)
                for (const auto& upload : autosavedUploadingAttachments_)
                    if (std::find(uploadingAttachments_.begin(), uploadingAttachments_.end(), upload) == uploadingAttachments_.end())
                        upload->removeLink(*autosaveUploadLink_);
        }
        // Remembered for the next round and for closing, when the autosave's links are removed
        // from these uploads.
        autosavedUploadingAttachments_ = uploadingAttachments_;
        saveCurrentContentToMessage(m_autosaveMessage);
    }
    // The timer fires once, so it is set again here whether or not anything was stored.
    cancelAutosave();
    scheduleAutosave();
}

// An earlier timer is invalidated first, so at most one autosave is pending however often this is
// called.
void F2MessageComposeController::scheduleAutosave() {
    std::weak_ptr<F2MessageComposeController> weak = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
    if (autosaveTimer_) autosaveTimer_->invalidate();
    autosaveTimer_ = platform::RunLoop::main().scheduleTimer(kAutosaveSeconds, false, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->autosaveCurrentMessage();
    });
}

void F2MessageComposeController::cancelAutosave() {
    if (autosaveTimer_) autosaveTimer_->invalidate();
    autosaveTimer_.reset();
}

// Closes the screen, saving first if asked. Not saving leaves the stored message alone; deleting
// it is the business of deleteDraftAndDismissWithCompletion.
void F2MessageComposeController::dismissComposeAnimated(bool animated, bool save, std::function<void()> completion) {
    if (closed_) return;
    // Set before the work below, so that a second call, for example from Cancel tapped during
    // Send, returns at once. Its completion is then not run.
    closed_ = true;
    applicationObservers_.clear();
    // A file handed over from now on goes to the file app, not to this closing screen.
    if (const auto context = userContext(); context && context->fileURLHandler()) context->fileURLHandler()->setComposingMessage(false);
    cancelAutosave();
    // Comes before the autosave copy is deleted, so that a stored version of the text exists
    // throughout.
    if (save) saveCurrentContentToDraft();
    deleteMessage(m_autosaveMessage);
    // The autosave copy is gone: so is its claim on the uploads.
    if (autosaveUploadLink_)
        for (const auto& upload : autosavedUploadingAttachments_) upload->removeLink(*autosaveUploadLink_);
    autosavedUploadingAttachments_.clear();
    // The platform refuses to dismiss a screen that is still sliding in, and a Cancel or Send
    // tapped then must still close it: the dismissal waits for the end of the presentation.
    const auto navigation = navigationController();
    // Inside a navigation controller it is the controller that is presented, so its state is the
    // one to ask.
    if (navigation ? navigation->isBeingPresented() : isBeingPresented()) {
        // viewDidAppear carries this out when the presentation has ended.
        pendingDismissal_ = PendingDismissal{animated, std::move(completion)};
        return;
    }
    dismissViewController(animated, std::move(completion));
}

void F2MessageComposeController::dismissVisiblePopover() {
    if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
}

// An unchanged message closes without a question. A changed new message can be deleted or saved,
// and a changed draft can be saved or left as last stored.
void F2MessageComposeController::cancelTapped() {
    dismissVisiblePopover();
    if (!dirty()) {
        dismissComposeAnimated(true, false);
        return;
    }
    std::weak_ptr<F2MessageComposeController> weak = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
    auto sheet = F2ActionSheet::create("");
    if (!isDraft_) {
        sheet->addDestructiveButtonWithTitle("Delete Draft", false, [weak] {
            if (auto self = weak.lock()) self->deleteDraftAndDismissWithCompletion({});
        });
    }
    sheet->addButtonWithTitle("Save Draft", [weak] {
        if (auto self = weak.lock()) {
            // Text not yet turned into a recipient is dropped before the save, whereas doSend
            // tries to make a recipient of it.
            self->m_messageHeaderView->clearTransients();
            self->dismissComposeAnimated(true, true);
        }
    });
    if (isDraft_) {
        sheet->addDestructiveButtonWithTitle("Don't Save", false, [weak] {
            if (auto self = weak.lock()) self->discardChangesAndDismissWithCompletion({});
        });
    }
    sheet->addCancelButtonWithTitle("Cancel");
    sheet->presentFromBarButtonItem(cancelButtonItem_);
}

// Opens the send options as a popover on a tablet and as a modal screen on a phone, with a
// matching way to close them.
void F2MessageComposeController::settingsTapped() {
    dismissVisiblePopover();
    m_messageHeaderView->clearTransients();
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    if (!pad && F2DeviceSystemMajorVersion() > 6) {
        if (const auto focused = UIViewFirstResponder::findFirstResponder(view())) focused->resignFirstResponder();
    }
    // The options screen gets the message itself and not a copy, so its changes need no handing
    // back.
    const auto options = F2MessageComposeSettingsController::initWithUserContext(userContext(), m_unsentMessage, m_messageManager);
    const auto navigation = ui::NavigationController::create(options);
    if (pad) {
        options->setDismissViewControllerBlock([] {
            if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
        });
        // Under the button, whatever room the other sides have.
        F2PopoverController::presentViewController(navigation, settingsButtonItem_,
                                                   static_cast<unsigned>(platform::ui::PopoverArrowDirection::Up), true);
    } else {
        // Held weakly, as the block is stored in the options screen, which the presenter keeps
        // alive while it shows.
        std::weak_ptr<ui::ViewController> presenter = navigationController();
        options->setDismissViewControllerBlock([presenter] {
            if (const auto p = presenter.lock()) p->dismissViewController(true);
        });
        if (const auto p = navigationController()) p->presentViewController(navigation, true);
        else presentViewController(navigation, true);
    }
    if (const auto& line = m_messageHeaderView->ccbccInputField()) line->collapseIfEmpty(false);
}

// The stored message goes first, then its claims on the uploads. Closing without a save is part of
// this, since a save would store the message anew.
void F2MessageComposeController::deleteDraftAndDismissWithCompletion(std::function<void()> completion) {
    m_messageHeaderView->clearTransients();
    deleteMessage(m_unsentMessage);
    clearUploadingAttachments();
    dismissComposeAnimated(true, false, std::move(completion));
}

void F2MessageComposeController::discardChangesAndDismissWithCompletion(std::function<void()> completion) {
    // The draft's own uploads that were removed here, and so paused, go on.
    for (const auto& upload : cleanUploadingAttachments_)
        if (upload->state() == F2FileUploadDocument::Paused) upload->resume();
    m_messageHeaderView->clearTransients();
    // Passing false keeps the fields from being written, so the draft's last stored form remains.
    dismissComposeAnimated(true, false, std::move(completion));
}

// --- Shown -----------------------------------------------------------------------------------

void F2MessageComposeController::observeWhileShown() {
    // Clears earlier registrations, so that two appearances in a row do not make the handlers run
    // twice.
    stopObserving();
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<F2MessageComposeController> weak = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
    // The center keeps the handler, so the screen is captured weakly and passed in only while it
    // still exists.
    const auto on = [&](const char* name, std::function<void(F2MessageComposeController&)> handler) {
        observers_.push_back(center.addObserver(name, [weak, handler](const platform::Notification&) {
            if (auto self = weak.lock()) handler(*self);
        }));
    };
    // An address being typed overrides the tokens: a valid one turns Send on before it is a
    // recipient, and an invalid one turns it off even if there are others. When the field becomes
    // empty, canSend decides again.
    on(F2MessageInputField::F2MessageInputFieldEmailIsValid, [](F2MessageComposeController& s) { s.updateSendButton(true); });
    on(F2MessageInputField::F2MessageInputFieldEmailIsInvalid, [](F2MessageComposeController& s) { s.updateSendButton(false); });
    on(F2MessageInputField::F2MessageInputFieldDidAddRecipient, [](F2MessageComposeController& s) { s.updateSendButton(true); });
    on(F2MessageInputField::F2MessageInputFieldDidBecomeEmpty, [](F2MessageComposeController& s) { s.updateSendButton(); });
    observers_.push_back(center.addObserver(F2MessageInputField::F2MessageInputFieldDidTapAdd, [weak](const platform::Notification& n) {
        auto self = weak.lock();
        if (!self) return;
        // The sender is matched against this screen's own fields, so a tap reported by another
        // compose screen is ignored. The Cc and Bcc fields are added only if their line exists.
        std::vector<std::shared_ptr<F2MessageInputField>> fields{self->m_messageHeaderView->toOrBccInputField()};
        if (const auto& line = self->m_messageHeaderView->ccbccInputField()) {
            fields.push_back(line->ccInputField());
            fields.push_back(line->bccInputField());
        }
        for (const auto& field : fields)
            if (field && n.object.get() == static_cast<const void*>(field->shared_from_this().get())) self->messageInputFieldDidTapAdd(field);
    }));
}

void F2MessageComposeController::stopObserving() { observers_.clear(); }

// A given value is taken as it is; with none, the tokens decide through canSend.
void F2MessageComposeController::updateSendButton(std::optional<bool> enabled) {
    if (m_sendBarButtonItem) m_sendBarButtonItem->setEnabled(enabled.value_or(canSend()));
}

void F2MessageComposeController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    observeWhileShown();
    // Registered at the first appearance and kept across later ones, as the list is no longer
    // empty then. Closing empties it, and closed_ stops a closing screen from registering again.
    if (applicationObservers_.empty() && !closed_) {
        // For as long as the screen is open, hidden or not: a file handed over meanwhile is offered here.
        auto& center = platform::NotificationCenter::defaultCenter();
        std::weak_ptr<F2MessageComposeController> weak = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
        applicationObservers_.push_back(center.addObserver(platform::Application::kWillResignActiveNotification, [weak](const auto&) {
            if (const auto self = weak.lock()) self->applicationWillResignActive();
        }));
        applicationObservers_.push_back(center.addObserver(platform::Application::kDidBecomeActiveNotification, [weak](const auto&) {
            if (const auto self = weak.lock()) self->applicationDidBecomeActive();
        }));
    }
    auto s = settings();
    // The stored restriction may be out of date, so the screen waits under an overlay while fresh
    // settings are asked for. The wait ends in messageSettingsDidUpdate or with the timer, and the
    // flag prevents a second wait if the screen appears again meanwhile.
    if (s.boolForKey(F2MessageComposeSettings::kExpnTortureEnabled) && !waitingForSettings_) {
        waitingForSettings_ = true;
        // Comes before considerUpdatingMessageSettings below, so that the listener is in place
        // when the refresh is asked for.
        registerSettingsListener();
        m_loadingView->showLoadingInView(view(), "Updating Settings...", 0.9, animated, {});
        // A fetch that never answers must not leave the overlay up for ever: the restriction stands.
        std::weak_ptr<F2MessageComposeController> weak = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
        restrictionTimer_ = platform::RunLoop::main().scheduleTimer(kRestrictionWaitSeconds, false, [weak](platform::Timer&) {
            if (auto self = weak.lock(); self && self->waitingForSettings_) self->restrictionStands();
        });
    }
    considerUpdatingMessageSettings();
    updateSendButton();
    addAttachmentsForUnsentMessage();
    m_messageHeaderView->considerExpandingCcBccField();
    scheduleAutosave();
    // Both values are missing until a compose screen has stored them, so the first one does not
    // warn.
    if (s.hasValueForKey(F2MessageComposeSettings::kDefaultsToBccLastCompose) &&
        s.hasValueForKey(F2MessageComposeSettings::kEmailModeEnabledLastCompose)) {
        // Warns when this screen is less discreet than the last: Bcc was the default and no longer
        // is, or email mode was off and is now on. A change the other way, such as Bcc off to on,
        // gives no warning.
        const bool warn = (s.boolForKey(F2MessageComposeSettings::kDefaultsToBccLastCompose) &&
                           !s.boolForKey(F2MessageComposeSettings::kDefaultsToBcc)) ||
                          (!s.boolForKey(F2MessageComposeSettings::kEmailModeEnabledLastCompose) &&
                           s.boolForKey(F2MessageComposeSettings::kEmailModeEnabled));
        if (warn) {
            auto alert = F2AlertView::create("Warning!", "Recipients in the To and Cc fields are DISCLOSED TO ALL RECIPIENTS");
            std::weak_ptr<F2MessageComposeController> weak = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
            alert->addButtonWithTitle("Continue", [weak] {
                if (auto self = weak.lock()) self->selectFirstResponder();
            });
            alert->show();
        }
    }
    // Stored after the comparison, which would otherwise set the new values against themselves.
    // The warning therefore comes once per change and not at each appearance.
    s.setBoolForKey(s.boolForKey(F2MessageComposeSettings::kDefaultsToBcc), F2MessageComposeSettings::kDefaultsToBccLastCompose);
    s.setBoolForKey(s.boolForKey(F2MessageComposeSettings::kEmailModeEnabled), F2MessageComposeSettings::kEmailModeEnabledLastCompose);
}

void F2MessageComposeController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    if (pendingDismissal_) {
        // Moved out and reset before the dismissal, so it is carried out once. The return keeps
        // the prompts and the focus below away from a screen that is closing.
        auto pending = std::move(*pendingDismissal_);
        pendingDismissal_.reset();
        dismissViewController(pending.animated, std::move(pending.completion));
        return;
    }
    showDeviceContactsPromptOnce();
    if (m_initialSearchString) {
        // The search may finish after the screen has closed, so the field is held weakly. When it
        // does finish, the typing goes on in the subject.
        std::weak_ptr<F2SubjectTextField> subject = m_messageHeaderView->subjectTextField();
        m_messageHeaderView->searchRecipientWithString(*m_initialSearchString, [subject] {
            if (auto field = subject.lock()) field->becomeFirstResponder();
        });
        // Cleared so that coming back from another screen does not start the search again.
        m_initialSearchString.reset();
    }
    if (const auto context = userContext(); context && context->educationPopoverManager())
        context->educationPopoverManager()->pushContext(F2EducationPopoverContext::create(kEducationContext, shared_from_this()));
    // Also while a restricted login waits for the settings: the field is ready once they lift it.
    selectFirstResponder();
}

// Does nothing where the setting is not valid for this system, or when the prompt was shown
// before.
void F2MessageComposeController::showDeviceContactsPromptOnce() {
    auto s = settings();
    if (!s.validOSForKey(F2MessageComposeSettings::kIncludeDeviceContactsPromptShown) ||
        s.boolForKey(F2MessageComposeSettings::kIncludeDeviceContactsPromptShown))
        return;
    const platform::Value& info = platform::Bundle::main().infoDictionary();
    // The display name is preferred; the bundle name stands in when it is empty.
    std::string name = info["CFBundleDisplayName"].stringValue();
    if (name.empty()) name = info["CFBundleName"].stringValue();
    auto alert = F2AlertView::create(name + " Would Like to Access Your Contacts",
                                     "Device contacts will appear in the MSG compose screen as possible recipients. They will not be shared "
                                     "with Kestrolan except as necessary when sending messages.");
    // The answer needs the user context and not the screen, so it can be stored even after the
    // screen has closed.
    const std::weak_ptr<F2UserContext> context = userContext();
    const auto answer = [context](bool include) {
        if (const auto c = context.lock()) F2MessageComposeSettings(c).setBoolForKey(include, F2MessageComposeSettings::kIncludeDeviceContacts);
    };
    alert->addButtonWithTitle("Don't Allow", [answer] { answer(false); });
    alert->addButtonWithTitle("OK", [answer] { answer(true); });
    alert->show();
    // Once per installation, whether or not it is ever answered.
    s.setBoolForKey(true, F2MessageComposeSettings::kIncludeDeviceContactsPromptShown);
}

void F2MessageComposeController::viewWillDisappear(bool animated) {
    if (const auto context = userContext(); context && context->educationPopoverManager())
        context->educationPopoverManager()->popContext(kEducationContext);
    F2ViewController::viewWillDisappear(animated);
    // No autosave runs while the screen is out of sight; viewWillAppear schedules the next one.
    cancelAutosave();
    // Set only for a stored draft, so a new message has nobody to tell here.
    if (const auto d = m_draftMessageDelegate.lock()) d->draftPopoverWasDismissed();
}

void F2MessageComposeController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    stopObserving();
    unregisterSettingsListener();
}

// Without a synchronizer nothing is registered, and the timer set in viewWillAppear is what ends
// the wait.
void F2MessageComposeController::registerSettingsListener() {
    const auto context = userContext();
    const auto app = context ? std::dynamic_pointer_cast<F2MessageApp>(context->appWithName(kF2AppNameMessage)) : nullptr;
    const auto synchronizer = app ? app->settingsSynchronizer() : nullptr;
    if (!synchronizer) return;
    synchronizer->addListener(std::static_pointer_cast<F2MessageComposeController>(shared_from_this()));
    // Remembered weakly, so that unregistering reaches the same object without keeping it alive.
    settingsSynchronizer_ = synchronizer;
}

// May be called again with nothing registered, as the destructor, the end of a wait and the
// disappearance do. It passes a raw pointer, which still works inside the destructor.
void F2MessageComposeController::unregisterSettingsListener() {
    if (const auto synchronizer = settingsSynchronizer_.lock()) synchronizer->removeListener(this);
    settingsSynchronizer_.reset();
}

// Asks for fresh settings unless some were received and they carry no restriction. The registered
// synchronizer is preferred; without one, the message app's is looked up.
void F2MessageComposeController::considerUpdatingMessageSettings() {
    const auto s = settings();
    if (s.boolForKey(F2MessageComposeSettings::kSettingsReceived) && !s.boolForKey(F2MessageComposeSettings::kExpnTortureEnabled)) return;
    if (const auto synchronizer = settingsSynchronizer_.lock()) {
        synchronizer->refreshSettings();
        return;
    }
    const auto context = userContext();
    const auto app = context ? std::dynamic_pointer_cast<F2MessageApp>(context->appWithName(kF2AppNameMessage)) : nullptr;
    if (app && app->settingsSynchronizer()) app->settingsSynchronizer()->refreshSettings();
}

platform::InterfaceOrientationMask F2MessageComposeController::supportedInterfaceOrientations() const {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad ? platform::InterfaceOrientationMask::All
                                                                               : platform::InterfaceOrientationMask::AllButUpsideDown;
}

// The field that was tapped receives the picked contact directly. On a tablet the field shows the
// picker itself; on a phone it opens in a navigation controller of its own.
void F2MessageComposeController::messageInputFieldDidTapAdd(const std::shared_ptr<F2MessageInputField>& field) {
    const auto picker = F2SPDLDeviceContactPickerController::initWithContactHandler(
        m_messageManager ? m_messageManager->contactHandler() : nullptr, true, true, userContext());
    picker->setContactPickerDelegate(field);
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        field->showFromAddButton(picker);
        picker->becomeFirstResponder();
        return;
    }
    picker->setTitle("Select Contact");
    auto navigation = ui::NavigationController::create(picker);
    // Makes willShowViewController run when the picker comes up, which is where the focused field
    // is noted.
    navigation->setDelegate(std::dynamic_pointer_cast<ui::NavigationControllerDelegate>(shared_from_this()));
    navigation->setModalPresentationStyle(ui::ModalPresentationStyle::FormSheet);
    if (const auto presenter = navigationController()) presenter->presentViewController(navigation, true);
    else presentViewController(navigation, true);
}

void F2MessageComposeController::willShowViewController(ui::NavigationController&, ui::ViewController&, bool) {
    // Remembers which view had the focus, so that selectFirstResponder can go back to it when this
    // screen appears again. With none focused the header is taken.
    firstResponder_ = UIViewFirstResponder::findFirstResponder(view());
}

void F2MessageComposeController::didRotateFromInterfaceOrientation(ui::InterfaceOrientation) {
    // A turn changes the room left above the keyboard, so the field being typed in is scrolled
    // back to the top.
    if (const auto field = m_messageHeaderView ? m_messageHeaderView->inputFieldThatContainsFirstResponder() : nullptr)
        field->scrollTextFieldToTop();
}

void F2MessageComposeController::messageSettingsDidUpdate() {
    // Updates that arrive when no wait is on change nothing here.
    if (!waitingForSettings_) return;
    waitingForSettings_ = false;
    // Stopped here, so that the timer cannot report a restriction after the answer has come.
    if (restrictionTimer_) restrictionTimer_->invalidate();
    restrictionTimer_.reset();
    // The refreshed value decides: still restricted leads to the alert, and lifted takes the
    // overlay away and gives the focus back.
    if (settings().boolForKey(F2MessageComposeSettings::kExpnTortureEnabled)) {
        restrictionStands();
        return;
    }
    if (m_loadingView) m_loadingView->hideLoadingAnimated(true);
    selectFirstResponder();
    unregisterSettingsListener();
}

// Ends the wait with the restriction in force, reached from the refreshed settings or from the
// timer when no answer came. The alert's one button closes the screen without saving.
void F2MessageComposeController::restrictionStands() {
    waitingForSettings_ = false;
    unregisterSettingsListener();
    if (m_loadingView) m_loadingView->hideLoadingAnimated(true);
    auto alert = F2AlertView::create("MSG Restricted",
                                     "Sending of messages on your login has been disabled. Please run EXPN<GO> on your "
                                     "terminal to restore MSG functionality");
    std::weak_ptr<F2MessageComposeController> weak = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
    alert->addButtonWithTitle("Close", [weak] {
        if (auto self = weak.lock()) self->dismissComposeAnimated(true, false);
    });
    alert->show();
}

// --- Focus -----------------------------------------------------------------------------------

void F2MessageComposeController::findFirstResponder() {
    // Picks the first thing still to be filled in: the header without recipients, then the
    // subject, then the body. A reply with a recipient and the subject "Re: Plan" starts in the
    // body. The choice is only noted here; selectFirstResponder acts on it.
    const auto* cc = m_messageHeaderView->ccTokens();
    if (m_messageHeaderView->toTokens().empty() && (!cc || cc->empty()) && m_messageHeaderView->bccTokens().empty()) {
        firstResponder_ = m_messageHeaderView;
    } else if (!m_messageHeaderView->subjectTextField()->text().empty()) {
        firstResponder_ = bodyView_->uiResponder();
    } else {
        firstResponder_ = m_messageHeaderView->subjectTextField();
    }
}

void F2MessageComposeController::selectFirstResponder() {
    std::shared_ptr<ui::Responder> target = firstResponder_.lock();
    // The remembered view is held weakly and may be unset or gone; the header then takes the
    // focus.
    if (!target) target = m_messageHeaderView;
    if (target == bodyView_->uiResponder()) {
        // Taking the keyboard keeps the caret where the screen put it (before a quote or signature).
        const auto selection = bodyView_->selectedRange();
        bodyView_->becomeFirstResponder();
        bodyView_->setSelectedRange(selection);
    } else {
        target->becomeFirstResponder();
    }
}

// Notes the body as the chosen field as well as focusing it, so that a later selectFirstResponder
// stays there. The caret goes to the start, before a quote or signature.
bool F2MessageComposeController::moveToNextInputField() {
    firstResponder_ = bodyView_->uiResponder();
    bodyView_->becomeFirstResponder();
    bodyView_->setSelectedRange({0, 0});
    return true;
}

// --- Delegates -------------------------------------------------------------------------------

void F2MessageComposeController::messageBodyDidChange() { bodyDirty_ = true; }

void F2MessageComposeController::messageBodyDidBeginEditing() {
    // Once the person types in the body, a Cc and Bcc line left empty is folded away.
    if (const auto& line = m_messageHeaderView->ccbccInputField()) line->collapseIfEmpty(false);
}

void F2MessageComposeController::viewDidChangeHeight(ui::View& view, double) {
    // Reports from other views are ignored. For the header, the body is told the new size, so that
    // its text keeps starting right below.
    if (&view == m_messageHeaderView.get()) bodyView_->setHeaderSize(m_messageHeaderView->frame().size);
}

void F2MessageComposeController::didTapRemoveOriginalAttachment(const std::shared_ptr<KXAMessageAttachment>& attachment) {
    if (!attachment) return;
    cLockableGuard lock(*m_unsentMessage);
    // The message's own list is edited in place, so the lock is held until the record is gone.
    auto& records = m_unsentMessage->GetMutableAttachments();
    const auto& removed = attachment->cAttachment();
    // Functions, stories and chats carry no document id: those are told apart by what they are,
    // or removing one would take out the first id-less attachment (a hidden image, another story).
    const auto it = std::find_if(records.begin(), records.end(), [&](const MSG::cAttachment& a) {
        // Different ids do not match, and an equal id that is not empty matches at once. Two
        // records without an id have to agree in all four fields below: of two stories with
        // descriptors "a" and "b", removing "b" leaves "a".
        if (a.documentId != removed.documentId) return false;
        return !removed.documentId.empty() ||
               (a.mimeType == removed.mimeType && a.descriptor == removed.descriptor &&
                a.imageContentId == removed.imageContentId && a.hidden == removed.hidden);
    });
    // Takes out one record; a second equal one would stay.
    if (it != records.end()) records.erase(it);
}
