/*
 * Translates between the F2 message records and the engine's KXA and MSG types: ids, folders,
 * contents, headers, people, flags and colours. The mailbox id steers much of it, deciding whether
 * a message id is read as a numeric token or as text and which header class is built. Conversions
 * keep nothing between calls; the one that reads a live unsent message takes that message's lock.
 * Several mappings answer with an empty optional or null when there is no counterpart, so callers
 * must check, while an unknown KXA folder id passes through unchanged.
 */
#include "src/mail/Message/Model/F2MessageConverter.h"

#include <json/json.h>

#include <charconv>

#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/mail/MSG/UIBackend/KXAMessageHeader.h"
#include "src/mail/MSGManager/cColorHandler.h"
#include "src/mail/MSGManager/cLockable.h"
#include "src/mail/MSGManager/cMessageContent.h"
#include "src/mail/MSGManager/cOutboxHandler.h"
#include "src/mail/MSGManager/cPersonage.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/mail/MSG/UIBackend/KXAMessageID.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/Message/Model/F2MessageContent.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"

namespace {
constexpr const char* kWhenBest = "WHEN_BEST";
constexpr std::string_view kTokenPrefix = "token_";
}  // namespace

// The numbers are the engine's folder types; any mailbox not listed gives 0. Types 5 and 6 matter
// most, because kxaMessageIdFromF2MessageIndexPath reads their message ids as numbers.
int F2MessageConverter::kxaFolderTypeFromTarvoMsgMailboxId(const std::string& mailboxId) {
    if (mailboxId == kF2TarvoMsgFolderIdAllIncoming) return 1;
    if (mailboxId == kF2TarvoMsgFolderIdOutbox) return 3;
    if (mailboxId == kF2TarvoMsgFolderIdUnsent) return 5;
    if (mailboxId == kF2TarvoMsgFolderIdDraft) return 6;
    return 0;
}

KXAMessageID F2MessageConverter::kxaMessageIdFromF2MessageIndexPath(const F2MessageIndexPath& indexPath) {
    const int type = kxaFolderTypeFromTarvoMsgMailboxId(indexPath.mailboxId());
    if (type == 5 || type == 6) {
        std::int32_t token = 0;
        const auto& id = indexPath.messageId();
        // from_chars leaves token untouched when it fails, so the 0 set above is the result for no
        // digits and for overflow: "42" gives 42, "42x" also 42, "token_42" and "3000000000" give
        // 0. It skips no leading blanks.
        std::from_chars(id.data(), id.data() + id.size(), token);  // like an int read of the text: 0 when none
        return KXAMessageID::initWithToken(token, type);
    }
    return KXAMessageID::initWithID(indexPath.messageId(), type);
}

KXAMessageID F2MessageConverter::kxaIdFromKxaHeader(const KXAMessageHeader& header) { return header.messageID(); }

std::shared_ptr<KXAMessageContent> F2MessageConverter::kxaMessageContentFromF2MessageContent(const F2MessageContent& content) {
    const auto& path = content.indexPath();
    // The engine content gets the id as plain text, while the wrapper gets the typed id, which for
    // a draft or unsent message is a token.
    auto engine = std::make_shared<const MSG::cMessageContent>(MSG::MsgID(path.messageId()), content.json(),
                                                               MSG::UUID(static_cast<std::uint32_t>(path.owner())));
    return KXAMessageContent::initWithID(kxaMessageIdFromF2MessageIndexPath(path), std::move(engine));
}

std::shared_ptr<MSG::cUnsentMessage> F2MessageConverter::unsentMessageFromF2DraftMessage(const F2DraftMessage& draft) {
    return MSG::cOutboxHandler::createUnsentMessage(draft.messageId(), draft.json());
}

std::shared_ptr<KXAMessageContent> F2MessageConverter::kxaMessageContentFromF2DraftMessage(const F2DraftMessage& draft) {
    return KXAMessageContent::initWithID(kxaMessageIdFromF2MessageIndexPath(draft.indexPath()),
                                         unsentMessageFromF2DraftMessage(draft));
}

F2MessageIndexPath F2MessageConverter::messageIndexPathWithUnsentMessage(const std::shared_ptr<MSG::cUnsentMessage>& message,
                                                                        const KXAMessageManager& manager) {
    const auto& identity = manager.userIdentity();
    const auto owner = identity ? static_cast<std::int32_t>(identity->messageUser().value) : 0;
    // Without a message the path still carries the owner but has an empty id. Test the id before
    // making a content from such a path, because F2MessageContent throws on it.
    if (!message) return F2MessageIndexPath(std::string(), std::string(), owner);
    std::string token, mailbox;
    {
        // Token and type are read under one lock, so they describe the same state of the message.
        // The results go into local strings and the path is built after the lock is released. A
        // type with no matching mailbox gives an empty mailbox id.
        cLockableGuard guard(*message);
        token = message->GetTokenString();
        mailbox = F2TarvoMsgFolderIds::tarvoMsgMailboxIdFromKxaFolderType(static_cast<int>(message->GetType())).value_or("");
    }
    return F2MessageIndexPath(token, mailbox, owner);
}

F2MessageIndexPath F2MessageConverter::messageIndexPath(const F2MessageIndexPath& indexPath, const KXAMessageID& messageId) {
    std::string id = messageId.messageID();
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: "token_42" becomes "42", while "my_token_42" stays. The bare digits are what
    // kxaMessageIdFromF2MessageIndexPath can read back. Mailbox and owner come from the given
    // path, whatever type messageId has.
    if (id.rfind(kTokenPrefix, 0) == 0) id.erase(0, kTokenPrefix.size());
    return F2MessageIndexPath(id, indexPath.mailboxId(), indexPath.owner());
}

std::optional<F2TarvoMsgPersonage> F2MessageConverter::tarvoMsgPersonageFromKXAMessagePerson(const KXAMessagePerson& person) {
    Json::Value json(Json::objectValue);
    // Exactly one identifying key is written, the first found of user id, email and alias. A
    // person with user id 7 and an email gets only "uuid":7. One with just a name or firm
    // identifies nobody and gives none.
    if (person.uuid().value != 0) json["uuid"] = Json::Int64(person.uuid().value);
    else if (const auto email = person.email(); !email.empty()) json["email"] = email;
    else if (const auto alias = person.alias(); !alias.empty()) json["alias"] = alias;
    else return std::nullopt;
    if (const auto name = person.name(); !name.empty()) json["emailDisplayName"] = name;
    if (const auto firm = person.firm(); !firm.empty()) json["firmName"] = firm;
    return F2TarvoMsgPersonage(std::move(json));
}

std::optional<std::string> F2MessageConverter::tarvoMsgMessageEventFlagFromKXAMessageFlag(int flag) {
    // Matches a single flag value, not a mask: 8 is found, but 12 (4 and 8 together) falls to the
    // default. Callers holding a mask must pass its bits one at a time.
    switch (flag) {
        case 2: return std::string(kF2TarvoMsgMessageEventFlagAttachment);
        case 4: return std::string(kF2TarvoMsgMessageEventFlagZq);
        case 8: return std::string(kF2TarvoMsgMessageEventFlagRead);
        case 16: return std::string(kF2TarvoMsgMessageEventFlagReplied);
        case 32: return std::string(kF2TarvoMsgMessageEventFlagStarred);
        default: return std::nullopt;
    }
}

std::optional<std::string> F2MessageConverter::kxaFolderIdFromF2MessageFolder(const F2MessageFolder& folder) {
    const std::string& mailbox = folder.mailboxId();
    // Several folders share this mailbox, so here the folder id decides, and one that is neither
    // of the two known ids is returned as it is. For the other mailboxes the folder id is not
    // looked at.
    if (mailbox == kF2TarvoMsgFolderIdAllIncoming) {
        if (folder.folderId() == kF2TarvoMsgFolderIdInboxTag) return std::string(kKXAMessageInboxID);
        if (folder.folderId() == kF2TarvoMsgFolderIdAllIncoming) return std::string(kKXAMessageAllIncomingID);
        return folder.folderId();
    }
    if (mailbox == kF2TarvoMsgFolderIdOutbox) return std::string(kKXAMessageOutboxID);
    if (mailbox == kF2TarvoMsgFolderIdDraft) return std::string(kKXAMessageDraftID);
    if (mailbox == kF2TarvoMsgFolderIdUnsent) return std::string(kKXAMessageUnsentID);
    return std::nullopt;
}

std::string F2MessageConverter::tarvoMsgFolderIdFromKxaFolderId(const std::string& kxaFolderId) {
    if (kxaFolderId == kKXAMessageAllIncomingID) return kF2TarvoMsgFolderIdAllIncoming;
    if (kxaFolderId == kKXAMessageInboxID) return kF2TarvoMsgFolderIdInboxTag;
    if (kxaFolderId == kKXAMessageOutboxID) return kF2TarvoMsgFolderIdOutbox;
    if (kxaFolderId == kKXAMessageDraftID) return kF2TarvoMsgFolderIdDraft;
    if (kxaFolderId == kKXAMessageUnsentID) return kF2TarvoMsgFolderIdUnsent;
    // Other ids are returned unchanged, which lets the folder ids passed through by
    // kxaFolderIdFromF2MessageFolder survive the way back. It also means that an unknown id is not
    // reported.
    return kxaFolderId;
}

void F2MessageConverter::applyRteSettings(bool rte, Json::Value& contentRequestParams) {
    // Leaves the parameters exactly as they came: keys set earlier are not removed, so start from
    // fresh parameters for a plain request.
    if (!rte) return;
    contentRequestParams["includeHtmlV2"] = kWhenBest;
    contentRequestParams["includePlainV2"] = kWhenBest;
}

std::shared_ptr<KXAMessagePerson> F2MessageConverter::kxaMessagePersonFromTarvoMsgPersonage(
    const F2TarvoMsgPersonage& personage) {
    // The record already holds its JSON: the engine reads it directly (no text round trip that
    // could fail), each member of another type as absent.
    return KXAMessagePerson::initWithPersonage(MSG::cPersonage(personage.json()));
}

std::shared_ptr<KXAMessageHeader> F2MessageConverter::kxaHeaderFromF2Header(const F2MessageHeader& header) {
    const auto id = kxaMessageIdFromF2MessageIndexPath(header.indexPath());
    const auto timestamp = static_cast<std::uint32_t>(header.timestamp());
    const std::string& mailbox = header.mailboxId();
    // Moved from in the branches below; each of them returns, so it is used at most once.
    auto from = kxaMessagePersonFromTarvoMsgPersonage(header.personage());
    if (mailbox == kF2TarvoMsgFolderIdAllIncoming)
        return std::make_shared<KXAInboxMessageHeader>(id, timestamp, header.subject(), header.flags(), std::move(from));
    if (mailbox == kF2TarvoMsgFolderIdOutbox) {
        // The person of a sent message is its first recipient, shown as a TO.
        MSG::cPersonage to(header.personage().json());
        // Set on a separate engine record, so the sender built above from the same personage keeps
        // its own type.
        to.type = MSG::cPersonage::TO;
        return std::make_shared<KXAOutboxMessageHeader>(id, timestamp, header.subject(), header.flags(), std::move(from),
                                                        KXAMessagePerson::initWithPersonage(to),
                                                        static_cast<int>(header.recipientCount()));
    }
    // Drafts and unsent messages share one header class and are told apart by the folder type,
    // which comes from the same mapping as the type inside id.
    if (mailbox == kF2TarvoMsgFolderIdDraft || mailbox == kF2TarvoMsgFolderIdUnsent)
        return std::make_shared<KXAUnsentMessageHeader>(id, kxaFolderTypeFromTarvoMsgMailboxId(mailbox), timestamp,
                                                        header.subject(), header.flags(), std::move(from),
                                                        header.personageDisplayName());
    // A header of any other mailbox has no engine class; callers must expect null.
    return nullptr;
}

std::optional<F2TarvoDirColoring> F2MessageConverter::coloringFromMSGColoring(std::int32_t color, std::int32_t style) {
    const char* name = style == MSG::Coloring::STYLE_NAME   ? F2TarvoDirColoring::kStyleName
                       : style == MSG::Coloring::STYLE_LINE ? F2TarvoDirColoring::kStyleLine
                                                            : nullptr;
    // Colour 0 is valid and only negative ones are refused, which matches the range
    // F2TarvoDirColoring::color() accepts. Style LINE with colour 3 gives
    // {"style":"LINE","color":3}; an unknown style or colour -1 gives none.
    if (!name || color < 0) return std::nullopt;
    Json::Value json(Json::objectValue);
    json["style"] = name;
    json["color"] = color;
    return F2TarvoDirColoring(std::move(json));
}

std::optional<F2TarvoDirColoring> F2MessageConverter::coloringForPersonage(const F2TarvoMsgPersonage& personage,
                                                                        const std::shared_ptr<KXAMessageManager>& manager) {
    if (!manager) return std::nullopt;
    const MSG::Coloring coloring = personage.coloringFromHandler(manager->colorHandler());
    // The handler's answer passes the same filter, so a negative colour or a style other than the
    // two known ones ends as none here too.
    return coloringFromMSGColoring(coloring.color, coloring.style);
}
