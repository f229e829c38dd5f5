/*
 * Joins one reader to the message list behind it by answering two interfaces, the list's selection
 * protocol and the reader's data source, from one set of fields, so both sides see the same
 * selected message. The list is held strongly, while the message service and the reader's delegate
 * are held weakly and have to be locked at each use. Content requests, plain or forced, meet in
 * requestContent, which returns nothing, so a caller must not expect the content to be there when
 * the call ends. Three fields describe the selection and have to agree, which is why a new way of
 * changing it belongs behind setMessageHeader.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "src/mail/MSG/UIBackend/KXAMessageID.h"
#include "src/mail/lists/F2MessageListProtocols.h"
#include "src/mail/ui/reader/F2MessageDisplayControllerDataSource.h"

// These types stay incomplete here: shared_ptr and weak_ptr members and reference parameters need
// no definition. A source file that calls into them has to include their headers itself.
class F2MessageNotifications;
class F2MessageService;
namespace platform {
struct Notification;
}

// The selection one reader follows, shared with the message list that opened it: which message of
// the list's window is selected, kept on the same message (or its successor in list order) while
// the list changes; its content asked of the message service and handed to the reader; the
// reader's actions on it. Main thread; the content fetch starts on a low-priority global queue.
class F2MessageContentDisplayControllerDataSource : public F2MessageDisplayControllerDataSource,
                                                    public F2MessageSelectionProtocol,
                                                    public std::enable_shared_from_this<F2MessageContentDisplayControllerDataSource> {
public:
    static constexpr const char* kEmptyMessage = "No message selected.";

    // Prefer this to the constructor: shared_from_this() throws std::bad_weak_ptr until a
    // shared_ptr owns the object, so work that hands out a pointer to this object cannot be done
    // during construction.
    static std::shared_ptr<F2MessageContentDisplayControllerDataSource> initWithMessageService(
        std::shared_ptr<F2MessageService> service, F2MessageHeader::Ptr header);
    F2MessageContentDisplayControllerDataSource(std::shared_ptr<F2MessageService> service, F2MessageHeader::Ptr header);
    ~F2MessageContentDisplayControllerDataSource() override;
    std::string description() const;

    // F2MessageSelectionProtocol
    void listDidChangeUpdateWithOptions(unsigned options) override;
    std::size_t indexForSelectedMessage() const override;
    void setIndexForSelectedMessage(std::size_t index) override;
    F2MessageHeader::Ptr messageHeader() const override { return messageHeader_; }
    std::shared_ptr<F2VirtualList> list() const override { return list_; }
    void setList(std::shared_ptr<F2VirtualList> list) override;
    // Hands out a reference to a member, valid just as long as this object lives.
    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    // Key paths are plain strings that the compiler does not check, so renaming a getter does not
    // rename its key.
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

    // F2MessageDisplayControllerDataSource
    void clearDeviceSideEnvelope() override {}
    void deleteSelectedMessageIsSuspicious(bool suspicious) override;
    void retractSelectedMessage() override;
    std::shared_ptr<F2Segue> segueToResetMasterViewController(const Screen& master) override;
    // The result is null whatever the context, so a caller has to test it before presenting a
    // screen.
    Screen tagControllerForSelectedMessageWithUserContext(const std::shared_ptr<F2UserContext>&) override { return nullptr; }
    void selectPreviousMessage() override;
    void selectNextMessage() override;
    bool hasPreviousMessage() const override;
    bool hasNextMessage() const override;
    void setShowPicturesForSelectedMessage() override;
    bool showPicturesForSelectedMessage() const override;
    Screen moveControllerForSelectedMessageWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                           std::shared_ptr<platform::ui::Image> messageScreenshot,
                                                           std::shared_ptr<platform::ui::Image> backgroundScreenshot) override;
    Screen labelControllerForSelectedMessageWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                            std::shared_ptr<platform::ui::Image> messageScreenshot,
                                                            std::shared_ptr<platform::ui::Image> backgroundScreenshot) override;
    Screen listControllerForSamePersonageWithUserContext(const std::shared_ptr<F2UserContext>& userContext) override;
    Screen listControllerForSimilarMessagesWithUserContext(const std::shared_ptr<F2UserContext>& userContext) override;
    void updateSelectedMessageFlag(int flag, bool value) override;
    void trackMessageState(const KXAMessageID&) override {}
    void requestMessageContentForID(const KXAMessageID& id) override { requestContent(id, false); }
    // Differs from the call above by the flag alone: requestContent gets refresh = true here and
    // false there, so a change to the request path affects both.
    void requestMessageContentForIDAndForceServerUpdate(const KXAMessageID& id) override { requestContent(id, true); }
    void checkMessageContentFormatForID(const KXAMessageID& id) override;
    // Empty body: the selection and the list stay as they are after this call.
    void deleteSelectedMessageLocally(const KXAMessageID&) override {}
    // Null before a delegate is set and after it has gone. The returned pointer keeps the delegate
    // alive while the caller holds it.
    std::shared_ptr<F2MessageDisplayControllerDelegate> delegate() const override { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2MessageDisplayControllerDelegate> delegate) override { delegate_ = std::move(delegate); }
    std::int32_t owner() const override;
    std::string folderName() const override;
    std::size_t selectedMessageIndex() const override;
    std::uint32_t knownMessageCount() const override;
    bool hasMoreMessagesThanKnown() const override;
    std::string emptyMessage() const override { return kEmptyMessage; }
    bool isMainUser() const override;
    std::vector<std::string> selectedMessageTagNames() const override;
    bool shouldFetchRTMessageContent() const override;
    void setShouldFetchRTMessageContent(bool value) override;
    // nullopt means that no id is held; test for it before reading the value.
    std::optional<KXAMessageID> selectedMessageId() const override { return kxaMessageId_; }
    void setSelectedMessageId(const std::optional<KXAMessageID>& id) override;
    std::shared_ptr<KXAMessageHeader> selectedMessageHeader() const override { return kxaMessageHeader_; }
    std::optional<std::string> folderId() const override;

    // The one road by which the selection changes (identity decides: a new copy of the same message counts).
    void setMessageHeader(F2MessageHeader::Ptr header);
    // Lock once and keep the result in a local for a whole operation: the service can go away
    // between two calls, and this then gives null.
    std::shared_ptr<F2MessageService> messageService() const { return service_.lock(); }

private:
    void startObserving();
    void requestContent(const KXAMessageID& id, bool refresh);
    void didReceiveMessageContentNotification(const platform::Notification& notification);
    Screen tagController(const std::shared_ptr<F2UserContext>& userContext, int taggingMode, std::shared_ptr<platform::ui::Image> messageScreenshot,
                         std::shared_ptr<platform::ui::Image> backgroundScreenshot);
    Screen listController(const std::shared_ptr<F2UserContext>& userContext, bool samePerson);

    // Not owned: a selection a list or a widget keeps past log-off does not keep the user's
    // message service alive.
    std::weak_ptr<F2MessageService> service_;
    std::shared_ptr<F2MessageNotifications> notifications_;
    // messageHeader(), selectedMessageHeader() and selectedMessageId() each read their own field
    // of these three, so an update that misses one makes the two interfaces disagree about the
    // selection.
    F2MessageHeader::Ptr messageHeader_;
    std::shared_ptr<KXAMessageHeader> kxaMessageHeader_;
    std::optional<KXAMessageID> kxaMessageId_;
    std::shared_ptr<F2VirtualList> list_;
    // Declared after list_ and so destroyed before it: members go in reverse order, and the
    // observations end while this object still holds the list.
    std::vector<platform::KeyValueObservation> listObservations_;
    // Weak, so a delegate that owns this data source does not form an ownership cycle with it.
    std::weak_ptr<F2MessageDisplayControllerDelegate> delegate_;
    platform::KeyValueObservable observable_;
    bool observing_ = false;
};
