#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/mail/MSG/UIBackend/KXAMessageID.h"
#include "src/mail/Message/Model/F2MessageHeader.h"

namespace platform {
struct Error;
}
namespace platform::ui {
class Image;
class ViewController;
}  // namespace platform::ui
class F2Segue;
class F2UserContext;
class F2VirtualList;
class KXAMessageContent;
class KXAMessageHeader;

// What the reader hears from the selection it follows. Main thread.
class F2MessageDisplayControllerDelegate {
public:
    virtual ~F2MessageDisplayControllerDelegate() = default;
    // The list's count or window changed, or the selected header was replaced.
    virtual void listDidUpdate() = 0;
    // The selected header was replaced (always right after listDidUpdate).
    virtual void selectedMessageDidChange() = 0;
    // Content of some message arrived; the reader matches it to its own.
    virtual void didReceiveMessageContent(const std::shared_ptr<KXAMessageContent>& content) = 0;
    virtual void didReceiveMessageContentError(const platform::Error& error) = 0;
};

// What the reader asks of the selection beside its message list: moving it, the selected message's
// content and the actions on it. Main thread.
class F2MessageDisplayControllerDataSource {
public:
    using Screen = std::shared_ptr<platform::ui::ViewController>;
    virtual ~F2MessageDisplayControllerDataSource() = default;

    virtual void clearDeviceSideEnvelope() = 0;
    virtual void deleteSelectedMessageIsSuspicious(bool suspicious) = 0;
    virtual void retractSelectedMessage() = 0;
    // The segue that brings the pad's master side back to the reader's list instead of `master`,
    // or null.
    virtual std::shared_ptr<F2Segue> segueToResetMasterViewController(const Screen& master) = 0;
    virtual void selectPreviousMessage() = 0;
    virtual void selectNextMessage() = 0;
    virtual bool hasPreviousMessage() const = 0;
    virtual bool hasNextMessage() const = 0;
    virtual void setShowPicturesForSelectedMessage() = 0;
    virtual bool showPicturesForSelectedMessage() const = 0;
    // The older tag screen; no reader has one any more (move and label replace it).
    virtual Screen tagControllerForSelectedMessageWithUserContext(const std::shared_ptr<F2UserContext>& userContext) = 0;
    // The move and label pickers of the selected message; the phone's picker takes two still
    // pictures for its opening (the message, and the screen behind; both or neither).
    virtual Screen moveControllerForSelectedMessageWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                   std::shared_ptr<platform::ui::Image> messageScreenshot,
                                                                   std::shared_ptr<platform::ui::Image> backgroundScreenshot) = 0;
    virtual Screen labelControllerForSelectedMessageWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                    std::shared_ptr<platform::ui::Image> messageScreenshot,
                                                                    std::shared_ptr<platform::ui::Image> backgroundScreenshot) = 0;
    virtual Screen listControllerForSamePersonageWithUserContext(const std::shared_ptr<F2UserContext>& userContext) = 0;
    virtual Screen listControllerForSimilarMessagesWithUserContext(const std::shared_ptr<F2UserContext>& userContext) = 0;
    // `flag` of the older model's set: 8 read, 32 starred.
    virtual void updateSelectedMessageFlag(int flag, bool value) = 0;
    virtual void trackMessageState(const KXAMessageID& id) = 0;
    virtual void requestMessageContentForID(const KXAMessageID& id) = 0;
    virtual void requestMessageContentForIDAndForceServerUpdate(const KXAMessageID& id) = 0;
    virtual void checkMessageContentFormatForID(const KXAMessageID& id) = 0;
    virtual void deleteSelectedMessageLocally(const KXAMessageID& id) = 0;

    virtual std::shared_ptr<F2MessageDisplayControllerDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<F2MessageDisplayControllerDelegate> delegate) = 0;
    virtual std::int32_t owner() const = 0;
    virtual std::string folderName() const = 0;
    virtual std::size_t selectedMessageIndex() const = 0;
    virtual std::uint32_t knownMessageCount() const = 0;
    virtual bool hasMoreMessagesThanKnown() const = 0;
    virtual std::string emptyMessage() const = 0;
    virtual bool isMainUser() const = 0;
    virtual std::vector<std::string> selectedMessageTagNames() const = 0;
    virtual bool shouldFetchRTMessageContent() const = 0;
    virtual void setShouldFetchRTMessageContent(bool value) = 0;
    virtual F2MessageHeader::Ptr messageHeader() const = 0;
    virtual std::shared_ptr<F2VirtualList> list() const = 0;
    virtual std::optional<KXAMessageID> selectedMessageId() const = 0;
    // Only null is taken (it clears the selection); an id throws std::logic_error("deprecated").
    virtual void setSelectedMessageId(const std::optional<KXAMessageID>& id) = 0;
    virtual std::shared_ptr<KXAMessageHeader> selectedMessageHeader() const = 0;
    virtual std::optional<std::string> folderId() const = 0;
};
