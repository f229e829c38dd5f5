#pragma once

#include <optional>
#include <string>

#include <json/value.h>

#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/Message/Model/F2MessageIndexPath.h"
#include "src/mail/Message/Model/F2TarvoMsgPersonage.h"

#include <memory>

#include "src/mail/Message/Model/F2ContactsTarvoQ.h"
#include "src/mail/Message/Model/F2MessageHeader.h"

class F2MessageContent;
class KXAMessageContent;
class KXAMessageHeader;
class KXAMessageManager;
namespace MSG {
class cUnsentMessage;
}
class KXAMessageID;
class KXAMessagePerson;

// Between the store's records and the screen-side objects the mail screens grew up on: message
// addresses, persons, flags, folder ids and folder types, person colourings and the rich-text
// content option.
// Class operations only; no state.
class F2MessageConverter {
public:
    F2MessageConverter() = delete;

    // The folder type of the mailbox; for drafts and unsent messages the id is the token.
    static KXAMessageID kxaMessageIdFromF2MessageIndexPath(const F2MessageIndexPath& indexPath);
    // The mailbox and owner of `indexPath` with the screen-side id's text, a leading "token_" removed.
    static F2MessageIndexPath messageIndexPath(const F2MessageIndexPath& indexPath, const KXAMessageID& messageId);
    // The screen-side header of the mailbox's kind (inbox, outbox, unsent for drafts too); none
    // for another mailbox.
    static std::shared_ptr<KXAMessageHeader> kxaHeaderFromF2Header(const F2MessageHeader& header);
    // Its `messageID`.
    static KXAMessageID kxaIdFromKxaHeader(const KXAMessageHeader& header);
    // The screen-side content of a store content: the engine's content of the same JSON, read for
    // the content's owner.
    static std::shared_ptr<KXAMessageContent> kxaMessageContentFromF2MessageContent(const F2MessageContent& content);
    // The screen-side content of a draft, over the draft's engine unsent message.
    static std::shared_ptr<KXAMessageContent> kxaMessageContentFromF2DraftMessage(const F2DraftMessage& draft);
    // The draft as the engine's unsent message (its token the message id), read from the same JSON.
    static std::shared_ptr<MSG::cUnsentMessage> unsentMessageFromF2DraftMessage(const F2DraftMessage& draft);
    // The address of an engine unsent message in the store: the manager's message user, the
    // mailbox of the message's folder type, its token.
    static F2MessageIndexPath messageIndexPathWithUnsentMessage(const std::shared_ptr<MSG::cUnsentMessage>& message,
                                                               const KXAMessageManager& manager);
    // The person of a store personage, through the engine's reading of the same members.
    static std::shared_ptr<KXAMessagePerson> kxaMessagePersonFromTarvoMsgPersonage(const F2TarvoMsgPersonage& personage);
    // One identifying member (uuid, else e-mail, else alias), then the name and firm when set;
    // nothing for a person with none of the three.
    static std::optional<F2TarvoMsgPersonage> tarvoMsgPersonageFromKXAMessagePerson(const KXAMessagePerson& person);
    // 2 "ATTACHMENT", 4 "ZQ", 8 "READ", 16 "REPLIED", 32 "STARRED"; nothing for another bit.
    static std::optional<std::string> tarvoMsgMessageEventFlagFromKXAMessageFlag(int flag);
    // "INBOX" 1, "OUTBOX" 3, "LOCAL_UNSENT" 5, "LOCAL_DRAFT" 6, else 0.
    static int kxaFolderTypeFromTarvoMsgMailboxId(const std::string& mailboxId);
    static std::optional<std::string> kxaFolderIdFromF2MessageFolder(const F2MessageFolder& folder);
    static std::string tarvoMsgFolderIdFromKxaFolderId(const std::string& kxaFolderId);
    // Rich text on: "includeHtmlV2" and "includePlainV2" become "WHEN_BEST"; off: untouched.
    static void applyRteSettings(bool rte, Json::Value& contentRequestParams);
    // How a person is coloured in lists, through the manager's colour handler: none without a
    // manager, for a style other than name (1) or line (2), or a colour below 0.
    static std::optional<F2TarvoDirColoring> coloringForPersonage(const F2TarvoMsgPersonage& personage,
                                                                  const std::shared_ptr<KXAMessageManager>& manager);
    static std::optional<F2TarvoDirColoring> coloringFromMSGColoring(std::int32_t color, std::int32_t style);
};
