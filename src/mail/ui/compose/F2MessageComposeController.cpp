#include "src/mail/ui/compose/F2MessageComposeController.h"

#include <json/json.h>

#include <algorithm>
#include <ctime>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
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
#include "src/mail/Message/API/F2MessageService.h"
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
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2Theme/KXTheme.h"

namespace ui = platform::ui;


// --- Creation --------------------------------------------------------------------------------

F2MessageComposeController::F2MessageComposeController(const std::shared_ptr<F2UserContext>& userContext,
                                                       const std::shared_ptr<KXAMessageManager>& manager)
    : F2ViewController(userContext), m_messageManager(manager) {}

F2MessageComposeController::~F2MessageComposeController() {
    unregisterSettingsListener();
    if (autosaveTimer_) autosaveTimer_->invalidate();
    if (restrictionTimer_) restrictionTimer_->invalidate();
}

F2MessageComposeSettings F2MessageComposeController::settings() const { return F2MessageComposeSettings(userContext()); }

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
    bodyView_->setHeaderSize(m_messageHeaderView->frame().size);
    setTitle("Compose");
    setupToolbar();
    m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
}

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
        screen->m_initialSearchString = *recipients.searchString;
        screen->findFirstResponder();
    }
    return screen;
}

std::shared_ptr<F2MessageComposeController> F2MessageComposeController::makeDraft(
    const Maker& make, const std::shared_ptr<MSG::cUnsentMessage>& unsentMessage, std::weak_ptr<F2DraftMessageDelegate> delegate) {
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

void F2MessageComposeController::initNew(const std::shared_ptr<KXAMessageContent>& originalContent,
                                         const std::shared_ptr<KXAMessageHeader>& originalHeader,
                                         const std::optional<std::string>& subject, bool omitSenderDetails) {
    m_unsentMessage = std::make_shared<MSG::cUnsentMessage>("");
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
    findFirstResponder();
}

void F2MessageComposeController::setupNewModel() {
    if (m_messageManager) messageIndexPath_ = F2MessageConverter::messageIndexPathWithUnsentMessage(m_unsentMessage, *m_messageManager);
}

void F2MessageComposeController::setupToolbar() {
    std::weak_ptr<F2MessageComposeController> weak = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
    std::shared_ptr<ui::Image> optionsImage;
    if (const auto bundle = R2Ezo::bundle()) optionsImage = bundle->imageNamed("global_toolbar_btn_options_normal.png");
    settingsButtonItem_ = ui::BarButtonItem::createWithImage(optionsImage, ui::BarButtonItemStyle::Bordered, [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->settingsTapped();
    });
    settingsButtonItem_->setAccessibilityLabel("Send Options");
    m_sendBarButtonItem = F2BarButtonItem::blueButtonWithTitle("Send", [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->sendTapped();
    });
    m_sendBarButtonItem->setEnabled(canSend());
    navigationItem()->setRightBarButtonItems({m_sendBarButtonItem, settingsButtonItem_});
    cancelButtonItem_ = ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::Cancel, [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->cancelTapped();
    });
    navigationItem()->setLeftBarButtonItem(cancelButtonItem_);
}

// --- Filling ---------------------------------------------------------------------------------

void F2MessageComposeController::setBody(const std::optional<std::string>& body) {
    if (body) bodyView_->setText(*body);
}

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

void F2MessageComposeController::addFileAttachmentRecords(const std::vector<Json::Value>& records) {
    cLockableGuard lock(*m_unsentMessage);
    Json::Value all = m_unsentMessage->GetFileAttachments().isArray() ? m_unsentMessage->GetFileAttachments()
                                                                      : Json::Value(Json::arrayValue);
    for (const auto& record : records) all.append(record);
    m_unsentMessage->SetFileAttachments(all);
}

// --- Body ------------------------------------------------------------------------------------

std::shared_ptr<F2MessageComposeBody> F2MessageComposeController::newMessageBodyAdapter(
    const std::shared_ptr<F2UserContext>& userContext) {
    (void)userContext;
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
    return F2MessageComposeText::quotedBody(*content, header.get(), omitSenderDetails, quoteContext());
}

void F2MessageComposeController::setMessageBody(const std::shared_ptr<KXAMessageContent>& content,
                                                const std::shared_ptr<KXAMessageHeader>& header, bool omitSenderDetails) {
    std::string body;
    if (content) body = messageBody(content, header, omitSenderDetails);
    else if (includeSignatureOnCompose()) body = "\n\n" + getSignature();
    m_unsentMessage->SetBody(body);
    bodyView_->setText(body);
    bodyView_->setSelectedRange({0, 0});
}

void F2MessageComposeController::setMessageBodyFromDraft() {
    bodyView_->setText(m_unsentMessage->GetBody());
    bodyView_->setSelectedRange({0, 0});
}

void F2MessageComposeController::saveMessageBody(const std::shared_ptr<MSG::cUnsentMessage>& message) {
    message->SetBody(bodyView_->text().value_or(""));
}

// --- Sending ---------------------------------------------------------------------------------

bool F2MessageComposeController::canSend() const {
    if (!m_messageHeaderView) return false;
    const auto* cc = m_messageHeaderView->ccTokens();
    return !m_messageHeaderView->toTokens().empty() || (cc && !cc->empty()) || !m_messageHeaderView->bccTokens().empty();
}

bool F2MessageComposeController::dirty() const { return bodyDirty_ || m_messageHeaderView->isDirty(); }

void F2MessageComposeController::sendTapped() {
    if (!canSend()) return;
    std::int32_t release = 0;
    {
        cLockableGuard lock(*m_unsentMessage);
        release = m_unsentMessage->GetReleaseTimeStamp();
    }
    if (release > 0 && release < static_cast<std::int32_t>(std::time(nullptr))) {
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

bool F2MessageComposeController::doSend() {
    if (closed_) return false;
    // Refused typed text (its alert is showing) stops the send: nothing goes without it.
    if (!m_messageHeaderView->resolveOutstandingTransients()) return false;
    if (!canSend()) return false;
    saveCurrentContentToDraft();
    if (m_messageManager) m_messageManager->sendMessage(m_unsentMessage);
    std::vector<MSG::cPersonage> recipients;
    {
        cLockableGuard lock(*m_unsentMessage);
        recipients = m_unsentMessage->GetRecipients();
    }
    std::vector<F2TarvoMsgPersonage> unique;
    for (auto& personage : KXAMessageContent::setupTarvoMsgRecipients(recipients))
        if (std::find(unique.begin(), unique.end(), personage) == unique.end()) unique.push_back(std::move(personage));
    std::vector<Json::Value> recent;
    for (const auto& personage : unique) recent.push_back(personage.json());
    if (const auto context = userContext(); context && context->messageService() && context->messageService()->settings())
        context->messageService()->settings()->setRecentRecipients(recent);
    dismissVisiblePopover();
    dismissComposeAnimated(true, false);
    return true;
}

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

void F2MessageComposeController::saveCurrentContentToMessage(const std::shared_ptr<MSG::cUnsentMessage>& message) {
    if (!message) return;
    cLockableGuard lock(*message);
    message->ClearRecipients();
    addRecipients(m_messageHeaderView->toTokens(), MSG::cPersonage::TO, message);
    if (const auto* cc = m_messageHeaderView->ccTokens()) addRecipients(*cc, MSG::cPersonage::CC, message);
    addRecipients(m_messageHeaderView->bccTokens(), MSG::cPersonage::BCC, message);
    message->SetSubject(F2MessageComposeText::headerText(m_messageHeaderView->subjectTextField()->text()));
    saveMessageBody(message);
    if (m_messageManager) m_messageManager->addDraft(message);
}

void F2MessageComposeController::saveCurrentContentToDraft() { saveCurrentContentToMessage(m_unsentMessage); }

void F2MessageComposeController::deleteMessage(const std::shared_ptr<MSG::cUnsentMessage>& message) {
    if (!message || !m_messageManager) return;
    std::int32_t token = 0;
    {
        cLockableGuard lock(*message);
        token = message->GetToken();
    }
    m_messageManager->deleteDraftWithID(KXAMessageID::initWithToken(token, 6));
}

void F2MessageComposeController::autosaveCurrentMessage() {
    if (dirty()) {
        if (!m_autosaveMessage) {
            m_autosaveMessage = std::make_shared<MSG::cUnsentMessage>("");
        } else {
            std::int32_t token = 0;
            {
                cLockableGuard lock(*m_autosaveMessage);
                token = m_autosaveMessage->GetToken();
            }
            m_autosaveMessage = std::make_shared<MSG::cUnsentMessage>(token, "");
        }
        saveCurrentContentToMessage(m_autosaveMessage);
    }
    cancelAutosave();
    scheduleAutosave();
}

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

void F2MessageComposeController::dismissComposeAnimated(bool animated, bool save, std::function<void()> completion) {
    if (closed_) return;
    closed_ = true;
    cancelAutosave();
    if (save) saveCurrentContentToDraft();
    deleteMessage(m_autosaveMessage);
    dismissViewController(animated, std::move(completion));
}

void F2MessageComposeController::dismissVisiblePopover() {
    if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
}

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

void F2MessageComposeController::settingsTapped() {
    dismissVisiblePopover();
    m_messageHeaderView->clearTransients();
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    if (!pad) {
        if (const auto focused = UIViewFirstResponder::findFirstResponder(view())) focused->resignFirstResponder();
    }
    const auto options = F2MessageComposeSettingsController::initWithUserContext(userContext(), m_unsentMessage, m_messageManager);
    const auto navigation = ui::NavigationController::create(options);
    if (pad) {
        options->setDismissViewControllerBlock([] {
            if (const auto popover = F2PopoverController::visiblePopover()) popover->dismissPopoverAnimated(true);
        });
        F2PopoverController::presentViewController(navigation, settingsButtonItem_);
    } else {
        std::weak_ptr<ui::ViewController> presenter = navigationController();
        options->setDismissViewControllerBlock([presenter] {
            if (const auto p = presenter.lock()) p->dismissViewController(true);
        });
        if (const auto p = navigationController()) p->presentViewController(navigation, true);
        else presentViewController(navigation, true);
    }
    if (const auto& line = m_messageHeaderView->ccbccInputField()) line->collapseIfEmpty(false);
}

void F2MessageComposeController::deleteDraftAndDismissWithCompletion(std::function<void()> completion) {
    m_messageHeaderView->clearTransients();
    deleteMessage(m_unsentMessage);
    dismissComposeAnimated(true, false, std::move(completion));
}

void F2MessageComposeController::discardChangesAndDismissWithCompletion(std::function<void()> completion) {
    m_messageHeaderView->clearTransients();
    dismissComposeAnimated(true, false, std::move(completion));
}

// --- Shown -----------------------------------------------------------------------------------

void F2MessageComposeController::observeWhileShown() {
    stopObserving();
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<F2MessageComposeController> weak = std::static_pointer_cast<F2MessageComposeController>(shared_from_this());
    const auto on = [&](const char* name, std::function<void(F2MessageComposeController&)> handler) {
        observers_.push_back(center.addObserver(name, [weak, handler](const platform::Notification&) {
            if (auto self = weak.lock()) handler(*self);
        }));
    };
    on(F2MessageInputField::F2MessageInputFieldEmailIsValid, [](F2MessageComposeController& s) { s.updateSendButton(true); });
    on(F2MessageInputField::F2MessageInputFieldEmailIsInvalid, [](F2MessageComposeController& s) { s.updateSendButton(false); });
    on(F2MessageInputField::F2MessageInputFieldDidAddRecipient, [](F2MessageComposeController& s) { s.updateSendButton(true); });
    on(F2MessageInputField::F2MessageInputFieldDidBecomeEmpty, [](F2MessageComposeController& s) { s.updateSendButton(); });
    observers_.push_back(center.addObserver(F2MessageInputField::F2MessageInputFieldDidTapAdd, [weak](const platform::Notification& n) {
        auto self = weak.lock();
        if (!self) return;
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

void F2MessageComposeController::updateSendButton(std::optional<bool> enabled) {
    if (m_sendBarButtonItem) m_sendBarButtonItem->setEnabled(enabled.value_or(canSend()));
}

void F2MessageComposeController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    observeWhileShown();
    auto s = settings();
    if (s.boolForKey(F2MessageComposeSettings::kExpnTortureEnabled) && !waitingForSettings_) {
        waitingForSettings_ = true;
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
    m_messageHeaderView->considerExpandingCcBccField();
    scheduleAutosave();
    if (s.hasValueForKey(F2MessageComposeSettings::kDefaultsToBccLastCompose) &&
        s.hasValueForKey(F2MessageComposeSettings::kEmailModeEnabledLastCompose)) {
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
    s.setBoolForKey(s.boolForKey(F2MessageComposeSettings::kDefaultsToBcc), F2MessageComposeSettings::kDefaultsToBccLastCompose);
    s.setBoolForKey(s.boolForKey(F2MessageComposeSettings::kEmailModeEnabled), F2MessageComposeSettings::kEmailModeEnabledLastCompose);
}

void F2MessageComposeController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    showDeviceContactsPromptOnce();
    if (m_initialSearchString) {
        std::weak_ptr<F2SubjectTextField> subject = m_messageHeaderView->subjectTextField();
        m_messageHeaderView->searchRecipientWithString(*m_initialSearchString, [subject] {
            if (auto field = subject.lock()) field->becomeFirstResponder();
        });
        m_initialSearchString.reset();
    }
    if (const auto context = userContext(); context && context->educationPopoverManager())
        context->educationPopoverManager()->pushContext(F2EducationPopoverContext::create(kEducationContext, shared_from_this()));
    if (!waitingForSettings_) selectFirstResponder();
}

void F2MessageComposeController::showDeviceContactsPromptOnce() {
    auto s = settings();
    if (!s.validOSForKey(F2MessageComposeSettings::kIncludeDeviceContactsPromptShown) ||
        s.boolForKey(F2MessageComposeSettings::kIncludeDeviceContactsPromptShown))
        return;
    const platform::Value& info = platform::Bundle::main().infoDictionary();
    std::string name = info["CFBundleDisplayName"].stringValue();
    if (name.empty()) name = info["CFBundleName"].stringValue();
    auto alert = F2AlertView::create(name + " Would Like to Access Your Contacts",
                                     "Device contacts will appear in the MSG compose screen as possible recipients. They will not be shared "
                                     "with Kestrolan except as necessary when sending messages.");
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
    cancelAutosave();
    if (const auto d = m_draftMessageDelegate.lock()) d->draftPopoverWasDismissed();
}

void F2MessageComposeController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    stopObserving();
    unregisterSettingsListener();
}

void F2MessageComposeController::registerSettingsListener() {
    const auto context = userContext();
    const auto app = context ? std::dynamic_pointer_cast<F2MessageApp>(context->appWithName(kF2AppNameMessage)) : nullptr;
    const auto synchronizer = app ? app->settingsSynchronizer() : nullptr;
    if (!synchronizer) return;
    synchronizer->addListener(std::static_pointer_cast<F2MessageComposeController>(shared_from_this()));
    settingsSynchronizer_ = synchronizer;
}

void F2MessageComposeController::unregisterSettingsListener() {
    if (const auto synchronizer = settingsSynchronizer_.lock()) synchronizer->removeListener(this);
    settingsSynchronizer_.reset();
}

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
    navigation->setDelegate(std::dynamic_pointer_cast<ui::NavigationControllerDelegate>(shared_from_this()));
    navigation->setModalPresentationStyle(ui::ModalPresentationStyle::FormSheet);
    if (const auto presenter = navigationController()) presenter->presentViewController(navigation, true);
    else presentViewController(navigation, true);
}

void F2MessageComposeController::willShowViewController(ui::NavigationController&, ui::ViewController&, bool) {
    firstResponder_ = UIViewFirstResponder::findFirstResponder(view());
}

void F2MessageComposeController::didRotateFromInterfaceOrientation(ui::InterfaceOrientation) {
    if (const auto field = m_messageHeaderView ? m_messageHeaderView->inputFieldThatContainsFirstResponder() : nullptr)
        field->scrollTextFieldToTop();
}

void F2MessageComposeController::messageSettingsDidUpdate() {
    if (!waitingForSettings_) return;
    waitingForSettings_ = false;
    if (restrictionTimer_) restrictionTimer_->invalidate();
    restrictionTimer_.reset();
    if (settings().boolForKey(F2MessageComposeSettings::kExpnTortureEnabled)) {
        restrictionStands();
        return;
    }
    if (m_loadingView) m_loadingView->hideLoadingAnimated(true);
    selectFirstResponder();
    unregisterSettingsListener();
}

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

bool F2MessageComposeController::moveToNextInputField() {
    firstResponder_ = bodyView_->uiResponder();
    bodyView_->becomeFirstResponder();
    bodyView_->setSelectedRange({0, 0});
    return true;
}

// --- Delegates -------------------------------------------------------------------------------

void F2MessageComposeController::messageBodyDidChange() { bodyDirty_ = true; }

void F2MessageComposeController::messageBodyDidBeginEditing() {
    if (const auto& line = m_messageHeaderView->ccbccInputField()) line->collapseIfEmpty(false);
}

void F2MessageComposeController::viewDidChangeHeight(ui::View& view, double) {
    if (&view == m_messageHeaderView.get()) bodyView_->setHeaderSize(m_messageHeaderView->frame().size);
}

void F2MessageComposeController::didTapRemoveOriginalAttachment(const std::shared_ptr<KXAMessageAttachment>& attachment) {
    if (!attachment) return;
    cLockableGuard lock(*m_unsentMessage);
    auto& records = m_unsentMessage->GetMutableAttachments();
    const auto id = attachment->cAttachment().documentId;
    const auto it = std::find_if(records.begin(), records.end(), [&](const MSG::cAttachment& a) { return a.documentId == id; });
    if (it != records.end()) records.erase(it);
}
