#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/mail/MSG/UIBackend/KXAMessageID.h"
#include "src/mail/Message/Model/F2TarvoMsgPersonage.h"

class KXAMessageAttachment;
class KXAMessagePerson;
namespace MSG {
class cAttachment;
class cMessageContent;
class cPersonage;
class cUnsentMessage;
}  // namespace MSG

// The folder ids the screens name the fixed folders by.
extern const char* const kKXAMessageAllIncomingID;  // "AllIncoming"
extern const char* const kKXAMessageInboxID;        // "<INBOX>"
extern const char* const kKXAMessageOutboxID;       // "<OUTBOX>"
extern const char* const kKXAMessageDraftID;        // "<DRAFT>"
extern const char* const kKXAMessageUnsentID;       // "<UNSENT>"

// Body, recipients, attachments and reply rules of one message, over the engine's content of a
// server message or over a draft (whose reads take the draft's lock: the outbox handler may change
// it on another thread). Main thread.
class KXAMessageContent {
public:
    enum Flags { kReplyAllowed = 1, kReplyAllAllowed = 2, kReplyViaADSK = 4 };
    using Persons = std::vector<std::shared_ptr<KXAMessagePerson>>;
    using Attachments = std::vector<std::shared_ptr<KXAMessageAttachment>>;

    static std::shared_ptr<KXAMessageContent> initWithID(const KXAMessageID& id,
                                                         std::shared_ptr<const MSG::cMessageContent> content);
    static std::shared_ptr<KXAMessageContent> initWithID(const KXAMessageID& id,
                                                         std::shared_ptr<MSG::cUnsentMessage> unsentMessage);
    KXAMessageContent(const KXAMessageID& id, std::shared_ptr<const MSG::cMessageContent> content,
                      std::shared_ptr<MSG::cUnsentMessage> unsentMessage);

    const KXAMessageID& messageID() const { return m_messageID; }
    int forwardingMode() const { return m_forwardingMode; }
    int style() const { return m_style; }
    const std::shared_ptr<MSG::cUnsentMessage>& unsentMessage() const { return m_unsentMessage; }
    bool isUnsent() const { return m_unsentMessage != nullptr; }
    bool replyAllowed() const { return (m_flags & kReplyAllowed) != 0; }
    bool replyAllAllowed() const { return (m_flags & kReplyAllAllowed) != 0; }
    bool replyViaADSK() const { return (m_flags & kReplyViaADSK) != 0; }
    bool forwardingAllowed() const { return m_forwardingMode != 1; }
    bool isHtml() const;
    bool isPlainTextAvailable() const;
    bool isInternet() const;
    std::string body() const;
    std::string bodyHtml() const;

    const Persons& recipients();
    std::size_t recipientCount();
    // READ, REPLIED or RETRACTED when every recipient agrees (READ and REPLIED mixed: READ), else 0.
    int allRecipientsState();
    // Null for a content without attachments and for a draft.
    const std::optional<Attachments>& attachments();
    std::size_t attachmentCount() const;

    std::vector<MSG::cPersonage> getRecipients() const;
    std::vector<MSG::cAttachment> getAttachments() const;
    std::shared_ptr<MSG::cPersonage> originator() const;
    // "Originally forwarded from: <name> (<firm>)"; none without an originator.
    std::optional<std::string> originatorText() const;

    // One screen-side person per personage, in order.
    static Persons setupRecipients(const std::vector<MSG::cPersonage>& personages);
    // The same as the store's personage records (each person's identifying member, name and firm);
    // a personage with none of uuid, e-mail and alias is left out.
    static std::vector<F2TarvoMsgPersonage> setupTarvoMsgRecipients(const std::vector<MSG::cPersonage>& personages);

private:
    const KXAMessageID m_messageID;
    const std::shared_ptr<const MSG::cMessageContent> m_content;
    const std::shared_ptr<MSG::cUnsentMessage> m_unsentMessage;
    int m_forwardingMode = 0;
    int m_style = 0;
    int m_flags = 0;
    std::optional<Persons> m_recipients;
    std::optional<Attachments> m_attachments;
    bool m_attachmentsBuilt = false;
};

// Combined state of a recipient list (see KXAMessageContent::allRecipientsState).
int KXACombinedRecipientState(const std::vector<int>& states);
