#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/mail/MSG/UIBackend/KXAMessageID.h"
#include "src/mail/lists/F2MessageListProtocols.h"
#include "src/mail/ui/reader/F2MessageDisplayControllerDataSource.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStoreDelegate.h"
#include "src/mail/ui/app/F2MessageSettingsSynchronizer.h"
#include "src/mail/ui/reader/F2MessageDisplayViewProtocol.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/bars/F2SegmentedNavigatorDelegate.h"

namespace platform::ui {
class BarButtonItem;
}
namespace MSG {
struct cPersonage;
}
class F2ActionItem;
class F2AppStackController;
class F2Segue;
class F2ActionSheet;
class F2AlertView;
class F2BarButtonItem;
class F2BarButtonItemNavigator;
class F2ModalLoadingView;
class KXAMessageContent;
class KXAMessageHeader;
class KXAMessageManager;
class KXAMessagePerson;
class KXLoadingIndicator;
class TransactionResult;

// The screen of one message: its header, the sender's greeting line and its body, with the actions
// on it in a toolbar. It follows the selection of its data source (shared with the message list):
// it asks for the selected message's content, shows a spinner while it waits, then the content or
// an error, marks an unread inbox message read and keeps toolbar and up/down arrows in step. The
// body is plain text (phone), a template page (pad) or rich text, as the settings say. Main thread.
class F2MessageDisplayController : public F2ViewController,
                                   public F2MessageDisplayControllerDelegate,
                                   public F2MessageDisplayViewDelegate,
                                   public F2MessageSelectionOwner,
                                   public F2MessageTagControllerDelegate,
                                   public F2SegmentedNavigatorDelegate,
                                   public F2KeyValueStoreDelegate,
                                   public F2MessageSettingsListenerProtocol {
public:
    static constexpr const char* kErrorText = "Unable to display message content";
    static constexpr const char* kPadTitle = "Message";
    // The hints context while the reader is on screen.
    static constexpr const char* kEducationContext = "MessageView";
    static constexpr double kSpinnerDelay = 0.1;

    static std::shared_ptr<F2MessageDisplayController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                          std::shared_ptr<F2MessageDisplayControllerDataSource> dataSource);
    // The placeholder of the pad's detail side: a full overlay with the text, over an empty list.
    static std::shared_ptr<F2MessageDisplayController> emptyControllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                                     const std::string& displayMessage);
    F2MessageDisplayController(const std::shared_ptr<F2UserContext>& userContext,
                               std::shared_ptr<F2MessageDisplayControllerDataSource> dataSource);
    ~F2MessageDisplayController() override;

    // Subject prefixes of an answer ("Re: ", "Fwd: " unless already there in any case).
    static std::string replySubject(const std::string& subject);
    static std::string forwardSubject(const std::string& subject, bool omitForwardingDetails);
    // "Message has been labelled as 'A', 'B' + others" (names while their quoted lengths stay within 50).
    static std::string labelledText(const std::optional<std::vector<std::string>>& labelNames);
    // "Retracted from 2 users\nNot retracted from 1 user"; none while an internal recipient is pending.
    static std::optional<std::string> retractionResultText(KXAMessageContent& content);

    // View life cycle
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // The pad's master side comes back (a turn to landscape, its button): it shows the reader's list.
    void masterViewWillAppear(bool animated) override;
    // The phone turns with the rich body (not upside down); in landscape the menu button goes and
    // the toolbar gives way while the body scrolls.
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    void willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    void updateForLayoutOrientation(platform::ui::InterfaceOrientation orientation);
    void transportRunningStateDidStart() override;

    // F2MessageDisplayControllerDelegate
    void listDidUpdate() override;
    void selectedMessageDidChange() override;
    void didReceiveMessageContent(const std::shared_ptr<KXAMessageContent>& content) override;
    void didReceiveMessageContentError(const platform::Error& error) override;
    // F2MessageDisplayViewDelegate
    void messageDisplayViewDidTapHref(F2MessageDisplayViewProtocol& view, const std::string& command) override;
    void messageDisplayViewDidTapStar(F2MessageDisplayViewProtocol& view) override;
    void messageDisplayViewDidTapPerson(F2MessageDisplayViewProtocol& view, const std::shared_ptr<KXAMessagePerson>& person,
                                        F2MessageDecoratedPresenceButton& button) override;
    void messageDisplayViewDidTapAttachment(F2MessageDisplayViewProtocol& view, const std::shared_ptr<KXAMessageAttachment>& attachment) override;
    void messageDisplayViewDidTapRetryUploadingAttachment(F2MessageDisplayViewProtocol& view,
                                                          const std::shared_ptr<F2FileUploadDocument>& document) override;
    void messageDisplayViewDidTapDefineWord(F2MessageDisplayViewProtocol& view, const std::string& word) override;
    void messageDisplayViewShouldHideToolbar(F2MessageDisplayViewProtocol& view) override;
    void messageDisplayViewShouldShowToolbar(F2MessageDisplayViewProtocol& view) override;
    // F2MessageSelectionOwner
    std::shared_ptr<F2MessageSelectionProtocol> getMessageSelection() override;
    // F2MessageTagControllerDelegate
    void messageDidMoveToFolders(const std::vector<std::string>& folderNames) override;
    void messageWasLabelledWithLabels(const std::optional<std::vector<std::string>>& labelNames) override;
    // F2MessageSettingsListenerProtocol
    void messageMSG9DidUpdate() override;
    void messageSettingsDidUpdate() override;
    // F2SegmentedNavigatorDelegate
    void navigatorDidPressUp(F2SegmentedNavigator* navigator) override;
    void navigatorDidPressDown(F2SegmentedNavigator* navigator) override;

    void displaySelectedMessage();
    void requestMessageContent() { requestMessageContentAndForceServerUpdate(false); }
    void requestMessageContentAndForceServerUpdate(bool force);
    // The rich-text test: the setting and the user's rich-text right.
    bool rteContent() const;
    // The body kind follows the setting "HTMLMessageDisplayV2": synced from another device, or
    // set here (on the writer's thread, taken to the main queue).
    void changeContentDisplayMode(bool rte);
    void keyValueUpdated(F2KeyValueStore& store, const std::shared_ptr<const F2KeyValueStoreContext>& context) override;
    void keyValueChangedLocally(F2KeyValueStore& store, const std::string& contextName) override;
    void setMessage9ForUUID(const std::optional<std::string>& text, std::uint32_t uuid);
    void onMsg9Response(const std::shared_ptr<TransactionResult>& result);

    // Actions of the toolbar and menus.
    void replyButtonTapped(const std::shared_ptr<F2ActionItem>& sender);
    void forwardButtonTapped(const std::shared_ptr<F2ActionItem>& sender);
    void composePressed();
    void deleteButtonPressed(const std::shared_ptr<F2ActionItem>& sender);
    void moreButtonPressed(const std::shared_ptr<F2ActionItem>& sender);
    void moveButtonPressed();
    void labelButtonPressed();
    void toggleStar();
    void deleteCurrentMessage(bool suspicious);
    void retractCurrentMessage();
    bool canRetract() const;
    bool replyAllAllowed() const;
    bool resendAllowed() const;
    std::shared_ptr<F2ActionSheet> createDeleteActionSheet();
    void presentModalViewController(const std::shared_ptr<platform::ui::ViewController>& controller);
    // Shown in a sheet: the pad's app-stack sheet or a platform presentation.
    bool isModal();
    // Closes the sheet the reader is shown in, if any, then runs `then` (at once when there is
    // none). Gives the app stack the reader was in.
    std::shared_ptr<F2AppStackController> closeSheet(std::function<void()> then = {});

    // What a person sees, for tests and pictures.
    const std::shared_ptr<F2MessageDisplayViewProtocol>& displayView() const { return m_displayView; }
    const std::shared_ptr<F2MessageDisplayControllerDataSource>& dataSource() const { return _dataSource; }
    const std::shared_ptr<KXAMessageContent>& messageContent() const { return m_messageContent; }
    const std::shared_ptr<KXAMessageHeader>& messageHeader() const { return m_messageHeader; }
    // The engine of the mailbox the shown message is in (a shared mailbox has its own).
    const std::shared_ptr<KXAMessageManager>& messageManager() const { return m_messageManager; }
    const std::optional<KXAMessageID>& messageId() const { return m_messageID; }
    const std::string& message9() const { return m_message9; }
    const std::shared_ptr<KXLoadingIndicator>& loadingIndicator() const { return m_loadingIndicator; }
    const std::shared_ptr<F2ActionItem>& replyItem() const { return m_replyItem; }
    const std::shared_ptr<F2ActionItem>& forwardItem() const { return m_forwardItem; }
    const std::shared_ptr<F2ActionItem>& moveItem() const { return m_moveItem; }
    const std::shared_ptr<F2ActionItem>& labelItem() const { return m_labelItem; }
    const std::shared_ptr<F2ActionItem>& trashItem() const { return m_trashItem; }
    const std::shared_ptr<F2ActionItem>& moreItem() const { return m_moreItem; }
    const std::shared_ptr<F2ActionItem>& composeItem() const { return m_btnCompose; }
    const std::shared_ptr<F2BarButtonItemNavigator>& navigator() const { return m_navigator; }
    std::vector<std::shared_ptr<F2ActionItem>> createToolbarItems() const;
    bool observeContentChange() const { return _observeContentChange; }
    bool displayComposeButton() const { return _displayComposeButton; }
    void setDisplayComposeButton(bool display) { _displayComposeButton = display; }
    const std::optional<std::string>& emptyDisplayMessage() const { return _emptyDisplayMessage; }
    bool waitingRetraction() const { return m_waitingRetractionNotification; }
    int contentRequests() const { return contentRequests_; }

private:
    std::shared_ptr<F2MessageDisplayViewProtocol> messageDisplayViewFactory(bool rte);
    void setUpDisplayView(F2MessageDisplayViewProtocol& view);
    void showEmptyDisplayMessage(const std::string& text);
    void setMessageHeader(std::shared_ptr<KXAMessageHeader> header);
    void displayMessageHeader();
    void setMessageContent(std::shared_ptr<KXAMessageContent> content);
    void displayMessageContent();
    void displayMessageContentError();
    void displayMessage9();
    void requestMessageContentIfContentTypeMismatchesPref();
    void requestMarkCurrentInboxMessageAsRead();
    void requestMsg9ForPerson(const std::shared_ptr<KXAMessagePerson>& person, bool allowCached);
    void updateToolbarItems();
    void updateNavigationControl();
    void retractionCheck(KXAMessageContent& content);
    void presentCompose(const std::optional<std::vector<MSG::cPersonage>>& recipients, const std::string& subject, bool quote,
                        bool omitSenderDetails, bool attachments);
    void replyToSender(bool all);
    void resend();
    void displayConfirmation(const std::string& text);
    void registerSettingsListener();
    void unregisterSettingsListener();
    void presentByAppStack(const std::shared_ptr<platform::ui::ViewController>& screen);
    // The pad's split view master pane, while it shows; null otherwise.
    std::shared_ptr<platform::ui::View> visibleMasterView() const;
    bool isMessageFromInternet(const std::shared_ptr<KXAMessagePerson>& person) const;
    std::shared_ptr<F2MessageDisplayController> self();
    // Runs the segue from the reader, through `stack` when a closed sheet took the reader out of it.
    void performSegueFrom(const std::shared_ptr<F2AppStackController>& stack, const std::shared_ptr<F2Segue>& segue);

    std::optional<KXAMessageID> m_messageID;
    std::shared_ptr<F2ActionSheet> m_deleteActionSheet;
    std::shared_ptr<KXLoadingIndicator> m_loadingIndicator;
    std::shared_ptr<const void> m_msg9Callback;
    platform::ui::Point m_displayViewContentOffset;
    bool m_displayViewHeaderExpanded = false;
    std::shared_ptr<F2BarButtonItemNavigator> m_navigator;
    std::shared_ptr<F2ActionItem> m_btnCompose, m_replyItem, m_forwardItem, m_moveItem, m_labelItem, m_trashItem, m_moreItem;
    std::shared_ptr<F2BarButtonItem> m_doneButton;
    std::shared_ptr<F2MessageDisplayViewProtocol> m_displayView;
    bool m_displayViewHasBodyContent = false;
    bool m_waitingRetractionNotification = false;
    std::shared_ptr<F2AlertView> m_progressAlertView;
    std::shared_ptr<F2ModalLoadingView> m_modalLoadingView;
    std::shared_ptr<KXAMessageManager> m_messageManager;
    std::optional<KXAMessageID> _messageWithError;
    bool _displayComposeButton = true;
    bool _observeContentChange = false;
    std::string m_message9;
    std::shared_ptr<KXAMessageHeader> m_messageHeader;
    std::shared_ptr<KXAMessageContent> m_messageContent;
    F2MessageDisplayViewProtocol::Text m_body;  // the shown content's body, one object per content
    std::shared_ptr<F2MessageDisplayControllerDataSource> _dataSource;
    std::optional<std::string> _emptyDisplayMessage;
    bool m_selectionMovedToAnotherMessage = false;  // by the last list update
    int contentRequests_ = 0;
    std::weak_ptr<F2MessageSettingsSynchronizer> m_settingsSynchronizer;  // listened to while on screen
};
