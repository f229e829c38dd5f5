#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/shell/Interfaces/F2FileAppInterface.h"
#include "src/upload/F2FileUploadPickerDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationControllerDelegate.h"
#include "src/mail/Message/Model/F2MessageIndexPath.h"
#include "src/mail/compose/F2MessageComposeText.h"
#include "src/mail/ui/compose/F2MessageComposeBodyDelegate.h"
#include "src/mail/ui/app/F2MessageSettingsSynchronizer.h"
#include "src/mail/ui/compose/F2MessageHeaderViewDelegate.h"
#include "src/mail/ui/reader/F2MessageFileAttachmentView.h"
#include "src/mail/ui/reader/F2MessageUploadingAttachmentView.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2DraftMessageDelegate;
class F2MessageComposeBody;
class F2MessageComposeSettings;
class F2MessageHeaderView;
class F2MessageInputField;
class F2MessagePresenceButton;
class F2ModalLoadingView;
class F2FileUploadDocument;
class F2MessageFileUploadLink;
class KXAMessageAttachment;
class KXAMessageContent;
class KXAMessageHeader;
class KXAMessageManager;
namespace Json {
class Value;
}
namespace MSG {
class cUnsentMessage;
struct cAttachment;
struct cPersonage;
}  // namespace MSG
namespace platform {
class Timer;
}
namespace platform::ui {
class BarButtonItem;
}

// The screen on which mail is written: a new message, a reply or forward quoting the original, or
// a saved draft opened again. What the user enters lives in one engine message; Send checks the
// schedule and the recipients, stores the message as a draft and hands it to the mail engine.
// While shown it autosaves a copy every 30 seconds; every way out deletes that copy. This is the
// plain-text form; the rich-text form replaces the four body operations. Main thread; every use
// of the engine messages holds their lock.
class F2MessageComposeController : public F2ViewController,
                                   public F2MessageHeaderViewDelegate,
                                   public F2MessageUploadingAttachmentViewDelegate,
                                   public F2MessageFileAttachmentViewDelegate,
                                   public F2MessageComposeBodyDelegate,
                                   public F2MessageSettingsListenerProtocol,
                                   public platform::ui::NavigationControllerDelegate,
                                   public F2FileUploadPickerDelegate {
public:
    static constexpr double kAutosaveSeconds = 30;
    // How long the screen waits for the mail settings of a restricted login before the
    // restriction stands.
    static constexpr double kRestrictionWaitSeconds = 30;
    static constexpr double kHeaderHeight = 132;
    // The hints' context while the screen shows.
    static constexpr const char* kEducationContext = "ComposeView";

    // A new message (no original) or a reply or forward of the original.
    static std::shared_ptr<F2MessageComposeController> initWithManager(
        const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext,
        const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
        const std::optional<std::string>& subject, bool omitSenderDetails);
    static std::shared_ptr<F2MessageComposeController> initWithManager(
        const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext,
        const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
        const std::optional<std::string>& subject, bool omitSenderDetails, const std::vector<MSG::cPersonage>& recipients);
    static std::shared_ptr<F2MessageComposeController> initWithManager(
        const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext,
        const std::shared_ptr<KXAMessageContent>& originalContent, const std::shared_ptr<KXAMessageHeader>& originalHeader,
        const std::optional<std::string>& subject, bool omitSenderDetails, const std::string& recipientSearchString);
    // A saved draft: the screen edits the very message given.
    static std::shared_ptr<F2MessageComposeController> initWithManager(
        const std::shared_ptr<KXAMessageManager>& manager, const std::shared_ptr<F2UserContext>& userContext,
        const std::shared_ptr<MSG::cUnsentMessage>& unsentMessage, std::weak_ptr<F2DraftMessageDelegate> delegate);

    F2MessageComposeController(const std::shared_ptr<F2UserContext>& userContext,
                               const std::shared_ptr<KXAMessageManager>& manager);
    ~F2MessageComposeController() override;

    // --- Filling.
    void setBody(const std::optional<std::string>& body);
    void setAttachments(const std::vector<std::shared_ptr<KXAMessageAttachment>>& attachments);
    void setAttachmentRecords(const std::vector<MSG::cAttachment>& attachments);
    // Documents of the user's server files, attached by reference (stored draft records).
    void addFileAttachmentRecords(const std::vector<Json::Value>& records);

    // --- Uploads of local files through the user's upload service, linked to this message. Shown
    // and started when the screen first appears; those added later at once. Without an upload
    // service nothing is added.
    void addUploadingAttachmentFromURL(const std::string& url);
    void addUploadingAttachmentFromURL(const std::string& url, bool shouldCleanup, const std::string& displayableName);
    void addUploadingAttachment(const std::shared_ptr<F2FileUploadDocument>& upload);
    // An upload added here loses this message's link; one of the draft's own is only paused until
    // the draft is saved without it (link removed) or the changes are discarded (resumed).
    void removeUploadingAttachment(const std::shared_ptr<F2FileUploadDocument>& upload);
    // Every upload loses this message's link (the unsaved message is deleted).
    void clearUploadingAttachments();
    // "Remove \"name\"?": the upload stands still while the person decides.
    void didTapRemoveUploadingAttachment(const std::shared_ptr<F2FileUploadDocument>& upload);
    void didTapRemoveMessageUploadingAttachmentView(F2MessageUploadingAttachmentView& view) override;
    void didTapRetryMessageUploadingAttachmentView(F2MessageUploadingAttachmentView& view) override;
    // A stored file attached by reference: its view leaves the header and its record the message.
    // Asks first; "Remove" takes the view out of the header and its record out of the message.
    void didTapRemoveMessageFileAttachmentView(F2MessageFileAttachmentView& view) override;
    const std::vector<std::shared_ptr<F2MessageFileAttachmentView>>& fileAttachmentViews() const { return fileViews_; }
    const std::vector<std::shared_ptr<F2FileUploadDocument>>& uploadingAttachments() const { return uploadingAttachments_; }
    const std::shared_ptr<const F2MessageFileUploadLink>& uploadLink() const { return uploadLink_; }
    // The attach picker (none with attaching off or without the file app).
    const std::shared_ptr<F2FileUploadPickerInterface>& uploadPicker() const { return uploadPicker_; }
    void attachTapped(platform::ui::View& sender) override;
    void fileUploadPickerDidPickDocuments(const std::vector<F2FileUploadPickerDelegate::Picked>& documents) override;
    void fileUploadPickerWillPresent() override;
    // A file handed over by another application while this screen was shown: the person chooses
    // between attaching it, uploading it to the file manager (leaving compose) and nothing.
    void applicationWillResignActive();
    void applicationDidBecomeActive();

    // --- The body (a subclass replaces these four).
    virtual std::shared_ptr<F2MessageComposeBody> newMessageBodyAdapter(const std::shared_ptr<F2UserContext>& userContext);
    virtual void setMessageBody(const std::shared_ptr<KXAMessageContent>& content,
                                const std::shared_ptr<KXAMessageHeader>& header, bool omitSenderDetails);
    virtual void setMessageBodyFromDraft();
    virtual void saveMessageBody(const std::shared_ptr<MSG::cUnsentMessage>& message);
    std::string messageBody(const std::shared_ptr<KXAMessageContent>& content,
                            const std::shared_ptr<KXAMessageHeader>& header, bool omitSenderDetails) const;
    std::string getSignature() const;
    bool includeSignatureOnCompose() const;
    bool includeSignatureOnReply() const;

    // --- Sending and drafts.
    bool canSend() const;
    bool dirty() const;
    void sendTapped();
    // False (and nothing sent) when typed text in a recipient field was refused.
    bool doSend();
    void saveCurrentContentToMessage(const std::shared_ptr<MSG::cUnsentMessage>& message);
    void saveCurrentContentToDraft();
    void deleteMessage(const std::shared_ptr<MSG::cUnsentMessage>& message);
    void autosaveCurrentMessage();
    void dismissComposeAnimated(bool animated, bool save, std::function<void()> completion = {});
    void cancelTapped();
    // The send options of this message, over the screen (phone) or from its button (tablet).
    void settingsTapped();
    void deleteDraftAndDismissWithCompletion(std::function<void()> completion);
    void discardChangesAndDismissWithCompletion(std::function<void()> completion);

    // --- Shown.
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    // The recipient field being edited shows its line again at the top.
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) override;
    // The phone's contact picker is about to show: the focus returns where it is now.
    void willShowViewController(platform::ui::NavigationController& navigation, platform::ui::ViewController& controller,
                                bool animated) override;
    void findFirstResponder();
    void selectFirstResponder();
    // The add button of a recipient field: the contact picker for it.
    void messageInputFieldDidTapAdd(const std::shared_ptr<F2MessageInputField>& field);
    // The mail settings arrived (the settings synchroniser's listener call).
    void messageSettingsDidUpdate() override;
    // The mail app's settings synchroniser: heard while a restriction check is pending.
    void registerSettingsListener();
    void unregisterSettingsListener();
    void considerUpdatingMessageSettings();

    // --- Delegates.
    void messageBodyDidChange() override;
    void messageBodyDidBeginEditing() override;
    void viewDidChangeHeight(platform::ui::View& view, double height) override;
    bool moveToNextInputField() override;
    void didTapRemoveOriginalAttachment(const std::shared_ptr<KXAMessageAttachment>& attachment) override;

    // --- Parts.
    const std::shared_ptr<MSG::cUnsentMessage>& unsentMessage() const { return m_unsentMessage; }
    const std::shared_ptr<MSG::cUnsentMessage>& autosaveMessage() const { return m_autosaveMessage; }
    const std::shared_ptr<F2MessageHeaderView>& messageHeaderView() const { return m_messageHeaderView; }
    const std::shared_ptr<F2MessageComposeBody>& bodyView() const { return bodyView_; }
    const std::shared_ptr<platform::ui::BarButtonItem>& sendBarButtonItem() const { return m_sendBarButtonItem; }
    const std::shared_ptr<platform::ui::BarButtonItem>& settingsButtonItem() const { return settingsButtonItem_; }
    const std::shared_ptr<platform::ui::BarButtonItem>& cancelButtonItem() const { return cancelButtonItem_; }
    const std::shared_ptr<F2ModalLoadingView>& loadingView() const { return m_loadingView; }
    const std::shared_ptr<KXAMessageManager>& messageManager() const { return m_messageManager; }
    const F2MessageIndexPath& messageIndexPath() const { return messageIndexPath_; }
    bool isDraft() const { return isDraft_; }
    bool bodyDirty() const { return bodyDirty_; }
    // Called once the screen has been made, by the factory functions.
    void commonInit();

protected:
    F2MessageComposeSettings settings() const;
    // The one question of an installation whether device contacts may be suggested.
    void showDeviceContactsPromptOnce();
    // What the quoted original needs to know of the writer.
    F2MessageQuoteContext quoteContext() const;

    // The creators above, for a screen of any form: `make` builds the bare screen.
    using Maker = std::function<std::shared_ptr<F2MessageComposeController>()>;
    struct Recipients {
        const std::vector<MSG::cPersonage>* people = nullptr;
        const std::string* searchString = nullptr;
    };
    static std::shared_ptr<F2MessageComposeController> makeNew(
        const Maker& make, const std::shared_ptr<KXAMessageContent>& originalContent,
        const std::shared_ptr<KXAMessageHeader>& originalHeader, const std::optional<std::string>& subject,
        bool omitSenderDetails, Recipients recipients);
    static std::shared_ptr<F2MessageComposeController> makeDraft(const Maker& make,
                                                                 const std::shared_ptr<MSG::cUnsentMessage>& unsentMessage,
                                                                 std::weak_ptr<F2DraftMessageDelegate> delegate);

private:
    void initNew(const std::shared_ptr<KXAMessageContent>& originalContent,
                 const std::shared_ptr<KXAMessageHeader>& originalHeader, const std::optional<std::string>& subject,
                 bool omitSenderDetails);
    void initDraft(const std::shared_ptr<MSG::cUnsentMessage>& message, std::weak_ptr<F2DraftMessageDelegate> delegate);
    void setupToolbar();
    void setupNewModel();
    void addRecipients(const std::vector<std::shared_ptr<F2MessagePresenceButton>>& tokens, int kind,
                       const std::shared_ptr<MSG::cUnsentMessage>& message);
    void scheduleAutosave();
    void cancelAutosave();
    void updateSendButton(std::optional<bool> enabled = std::nullopt);
    void observeWhileShown();
    void stopObserving();
    void restrictionStands();
    void dismissVisiblePopover();
    void setupAttach();
    void addAttachmentsForUnsentMessage();
    void loadMutableAttachmentsFromDraft();
    void saveMutableAttachments(const std::shared_ptr<MSG::cUnsentMessage>& message);
    // The draft's own uploads removed on this screen lose the draft's link once it is saved.
    void releaseRemovedDraftUploads();
    std::int64_t uploadMaxSize() const;
    std::shared_ptr<platform::ui::View> uploadViewFor(const F2FileUploadDocument& upload) const;

    std::shared_ptr<platform::ui::BarButtonItem> m_sendBarButtonItem;
    std::shared_ptr<platform::ui::BarButtonItem> settingsButtonItem_;
    std::shared_ptr<platform::ui::BarButtonItem> cancelButtonItem_;
    std::shared_ptr<F2MessageHeaderView> m_messageHeaderView;
    std::shared_ptr<KXAMessageManager> m_messageManager;
    std::shared_ptr<MSG::cUnsentMessage> m_unsentMessage;
    std::shared_ptr<MSG::cUnsentMessage> m_autosaveMessage;
    std::weak_ptr<platform::ui::Responder> firstResponder_;
    bool isDraft_ = false;
    bool bodyDirty_ = false;
    bool closed_ = false;
    // A close asked for while the screen was still being presented, done once it has appeared.
    struct PendingDismissal {
        bool animated = true;
        std::function<void()> completion;
    };
    std::optional<PendingDismissal> pendingDismissal_;
    bool waitingForSettings_ = false;
    std::shared_ptr<F2ModalLoadingView> m_loadingView;
    std::optional<std::string> m_initialSearchString;
    std::weak_ptr<F2DraftMessageDelegate> m_draftMessageDelegate;
    std::shared_ptr<F2MessageComposeBody> bodyView_;
    F2MessageIndexPath messageIndexPath_;
    std::shared_ptr<platform::Timer> autosaveTimer_;
    std::shared_ptr<platform::Timer> restrictionTimer_;
    std::vector<platform::ObserverToken> observers_;
    std::weak_ptr<F2MessageSettingsSynchronizer> settingsSynchronizer_;
    std::shared_ptr<const F2MessageFileUploadLink> uploadLink_;
    std::shared_ptr<F2FileUploadPickerInterface> uploadPicker_;
    std::vector<platform::ObserverToken> applicationObservers_;
    std::vector<std::shared_ptr<F2FileUploadDocument>> uploadingAttachments_;
    std::vector<std::shared_ptr<F2FileUploadDocument>> cleanUploadingAttachments_;
    // The file-manager documents the message had when the screen opened (or was last saved); the
    // message itself holds the current ones.
    Json::Value cleanFileAttachments_{Json::arrayValue};
    Json::Value currentFileAttachments() const;
    // The autosave copy's link, given to the uploads present at the first autosave.
    std::shared_ptr<const F2MessageFileUploadLink> autosaveUploadLink_;
    std::vector<std::shared_ptr<F2FileUploadDocument>> autosavedUploadingAttachments_;
    std::vector<std::shared_ptr<F2MessageUploadingAttachmentView>> uploadViews_;
    std::vector<std::shared_ptr<F2MessageFileAttachmentView>> fileViews_;
    bool attachmentsInitialised_ = false;
    void addFileAttachmentView(const Json::Value& record);
    void removeFileAttachmentView(F2MessageFileAttachmentView& view);
};
