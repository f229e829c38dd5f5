#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/Message/Model/F2MessageIndexPath.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/lists/F2MessageFolderList.h"

class F2DraftMessage;
class F2DraftMessageDelegate;
class F2MessageSelectionProtocol;
class F2Segue;
class F2UserContext;
class F2VirtualList;
class KXAMessageAttachment;
class KXAMessageManager;
class KXAMessagePerson;
struct F2MessageSegueTarget;
namespace platform::ui {
class ViewController;
}

// The only way other features open mail screens: each operation builds a segue into the app "MSG"
// and returns it for the caller to perform. Navigation segues run in the mail app's own stack
// (account list, folder list, message list, in that order of depth, all in the master context; the
// reader on the detail side); compose segues run over whatever is in front, also from a screen in
// no app stack. Main thread only.
class F2MessageSegue {
public:
    using Screen = std::shared_ptr<platform::ui::ViewController>;
    using SegueTarget = std::shared_ptr<F2MessageSegueTarget>;
    using SelectionOut = std::shared_ptr<F2MessageSelectionProtocol>*;
    // The delay before a compose screen is presented over a stack that is only now coming to front.
    static constexpr double kStackSwitchDelay = 0.3;
    // Bit 0 of `showMessageContent`'s options: a centred sheet over the stack in front.
    static constexpr unsigned kShowInSheet = 1;
    // The modal style of that sheet (the pad's centred sheet).
    static constexpr int kCentredSheetStyle = 3;

    // The reader and the address book are their own libraries': they fill these when they are
    // linked in. Without them the content segues say "Not available in this build" and "MSG2"
    // opens nothing.
    struct Slots {
        std::function<Screen(const std::shared_ptr<F2UserContext>& userContext, const F2MessageHeader::Ptr& header,
                             const std::shared_ptr<F2VirtualList>& list, bool displayComposeButton, SelectionOut selection)>
            readerController;
        std::function<Screen(const std::shared_ptr<F2UserContext>& userContext, const std::string& displayMessage)> emptyController;
        std::function<std::shared_ptr<F2Segue>()> addressBookSegue;
    };
    static Slots& slots();

    // --- Navigation (each requires the default app).
    static std::shared_ptr<F2Segue> launchMessage();
    static std::shared_ptr<F2Segue> drillIntoMessageIndexPath(const F2MessageIndexPath& indexPath);
    static std::shared_ptr<F2Segue> search(const std::string& text);
    static std::shared_ptr<F2Segue> listMessagesWithFilter(const F2MessageFilter::Ptr& filter);
    static std::shared_ptr<F2Segue> listMessagesWithFilter(const F2MessageFilter::Ptr& filter, const SegueTarget& target);
    static std::shared_ptr<F2Segue> listMessages(const std::shared_ptr<F2VirtualList>& list);
    static std::shared_ptr<F2Segue> showMessageContentWithMessageHeader(const F2MessageHeader::Ptr& header,
                                                                        const std::shared_ptr<F2VirtualList>& list,
                                                                        unsigned options, SelectionOut selection);
    static std::shared_ptr<F2Segue> showEmptyContentWithDisplayMessage(const std::string& text);
    // On a pad a list opened by these segues opens its first suitable message too (not in the
    // drafts); on a phone, none.
    static SegueTarget defaultTargetForFilter(const F2MessageFilter::Ptr& filter);

    // --- Compose (none requires an app stack).
    static std::shared_ptr<F2Segue> composeWithRecipient(const std::shared_ptr<KXAMessagePerson>& recipient,
                                                         const std::optional<std::string>& subject,
                                                         const std::optional<std::string>& body,
                                                         const std::shared_ptr<KXAMessageManager>& msgManager);
    static std::shared_ptr<F2Segue> composeWithRecipient(const std::shared_ptr<KXAMessagePerson>& recipient,
                                                         const std::optional<std::string>& subject,
                                                         const std::optional<std::string>& body,
                                                         const std::shared_ptr<KXAMessageAttachment>& attachment,
                                                         const std::shared_ptr<KXAMessageManager>& msgManager);
    static std::shared_ptr<F2Segue> composeWithRecipientSearchString(const std::string& searchString,
                                                                     const std::optional<std::string>& subject,
                                                                     const std::optional<std::string>& body,
                                                                     const std::shared_ptr<KXAMessageAttachment>& attachment,
                                                                     const std::shared_ptr<KXAMessageManager>& msgManager);
    static std::shared_ptr<F2Segue> composeUsingDefaultMessageManagerWithRecipient(
        const std::shared_ptr<KXAMessagePerson>& recipient, const std::optional<std::string>& subject,
        const std::optional<std::string>& body, const std::shared_ptr<KXAMessageAttachment>& attachment);
    // `fileUrl` empty: nothing to upload. Without a display name the clean-up flag is not passed.
    static std::shared_ptr<F2Segue> composeUsingDefaultMessageManagerWithRecipient(
        const std::shared_ptr<KXAMessagePerson>& recipient, const std::optional<std::string>& subject,
        const std::optional<std::string>& body, const std::shared_ptr<KXAMessageAttachment>& attachment,
        const std::string& fileUrl, bool shouldCleanup, const std::optional<std::string>& displayableName,
        const std::vector<Json::Value>& fileAttachments);
    static std::shared_ptr<F2Segue> composeSegueWithSubjectAndNewsStoryId(const std::string& subject, const std::string& storyId);
    static std::shared_ptr<F2Segue> composeSegueWithSubjectAndSdskNumber(const std::string& subject, int ticketNumber);
    static std::shared_ptr<F2Segue> composeWithMessageUser(std::int32_t owner);
    static std::shared_ptr<F2Segue> composeWithDraftMessage(const std::shared_ptr<const F2DraftMessage>& draft,
                                                            std::weak_ptr<F2DraftMessageDelegate> delegate);

    // --- What the segues do once performed (operations on the segue being performed).
    static void moveToMessageAccountListAndSelectAccount(F2Segue& segue, std::int32_t owner);
    static void moveToMessageFolderListWithFilter(F2Segue& segue, const F2MessageFolderFilter& filter,
                                                  const SegueTarget& target, bool animate);
    static void moveToMessageHeaderListWithFilter(F2Segue& segue, const F2MessageFilter::Ptr& filter,
                                                  const SegueTarget& target, bool animated);
    static void moveToMessageHeaderListWithList(F2Segue& segue, const std::shared_ptr<F2VirtualList>& list, bool animated);
    static void moveToMessageContentWithMessageHeader(F2Segue& segue, const F2MessageHeader::Ptr& header,
                                                      const std::shared_ptr<F2VirtualList>& list, SelectionOut selection);
    static Screen viewControllerForMessageContentWithMessageHeader(F2Segue& segue, const F2MessageHeader::Ptr& header,
                                                                   const std::shared_ptr<F2VirtualList>& list,
                                                                   bool displayComposeButton, SelectionOut selection);
    // The standard compose presentation: a page-sheet navigation controller on the theme's
    // background, over the stack in front, 0.3 s after a stack switch, or over the root screen
    // (what that presents is dismissed first).
    static void setupSegue(F2Segue& segue, const Screen& composeController);
};
