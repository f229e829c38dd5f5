#include "src/mail/MSG/UIBackend/KXAMessageContent.h"

#include "src/mail/MSG/UIBackend/KXAMessageAttachment.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cMessageContent.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/mail/Message/Model/F2MessageConverter.h"

const char* const kKXAMessageAllIncomingID = "AllIncoming";
const char* const kKXAMessageInboxID = "<INBOX>";
const char* const kKXAMessageOutboxID = "<OUTBOX>";
const char* const kKXAMessageDraftID = "<DRAFT>";
const char* const kKXAMessageUnsentID = "<UNSENT>";

std::shared_ptr<KXAMessageContent> KXAMessageContent::initWithID(const KXAMessageID& id,
                                                                 std::shared_ptr<const MSG::cMessageContent> content) {
    return std::make_shared<KXAMessageContent>(id, std::move(content), nullptr);
}

std::shared_ptr<KXAMessageContent> KXAMessageContent::initWithID(const KXAMessageID& id,
                                                                 std::shared_ptr<MSG::cUnsentMessage> unsentMessage) {
    return std::make_shared<KXAMessageContent>(id, nullptr, std::move(unsentMessage));
}

KXAMessageContent::KXAMessageContent(const KXAMessageID& id, std::shared_ptr<const MSG::cMessageContent> content,
                                     std::shared_ptr<MSG::cUnsentMessage> unsentMessage)
    : m_messageID(id), m_content(std::move(content)), m_unsentMessage(std::move(unsentMessage)) {
    if (m_unsentMessage) {
        m_style = 2;
        cLockableGuard guard(*m_unsentMessage);
        m_recipients = setupRecipients(m_unsentMessage->GetRecipients());
    } else if (m_content) {
        const int mode = m_content->forwardingMode;
        if (mode >= 0 && mode <= 2) m_forwardingMode = mode;
        if (m_content->style >= 0 && m_content->style <= 2) m_style = m_content->style;
        m_flags = (m_content->replyAllowed ? kReplyAllowed : 0) | (m_content->replyAllAllowed ? kReplyAllAllowed : 0) |
                  (m_content->replyViaADSK ? kReplyViaADSK : 0);
    }
}

bool KXAMessageContent::isHtml() const {
    if (m_unsentMessage) {
        cLockableGuard guard(*m_unsentMessage);
        return m_unsentMessage->IsHtml();
    }
    return m_content && m_content->isHtml;
}

bool KXAMessageContent::isPlainTextAvailable() const {
    if (m_unsentMessage) {
        cLockableGuard guard(*m_unsentMessage);
        return m_unsentMessage->IsPlainTextAvailable();
    }
    return m_content && m_content->plainTextAvailable;
}

bool KXAMessageContent::isInternet() const {
    return !m_unsentMessage && m_content && m_content->isInternet;
}

std::string KXAMessageContent::body() const {
    if (m_unsentMessage) {
        cLockableGuard guard(*m_unsentMessage);
        return m_unsentMessage->GetBody();
    }
    return m_content ? m_content->body : std::string();
}

std::string KXAMessageContent::bodyHtml() const {
    if (m_unsentMessage) {
        cLockableGuard guard(*m_unsentMessage);
        return m_unsentMessage->GetBodyHtml();
    }
    return m_content ? m_content->bodyHtml : std::string();
}

const KXAMessageContent::Persons& KXAMessageContent::recipients() {
    if (!m_recipients) m_recipients = setupRecipients(m_content ? m_content->recipients : std::vector<MSG::cPersonage>());
    return *m_recipients;
}

std::size_t KXAMessageContent::recipientCount() {
    if (m_unsentMessage) return recipients().size();
    return m_content ? m_content->recipients.size() : 0;
}

int KXACombinedRecipientState(const std::vector<int>& states) {
    if (states.empty()) return 0;
    int running = states.front();
    for (const int state : states) {
        if (state == 0) return 0;
        if (state == running) continue;
        const bool readOrReplied = (state == MSG::cPersonage::READ || state == MSG::cPersonage::REPLIED) &&
                                   (running == MSG::cPersonage::READ || running == MSG::cPersonage::REPLIED);
        if (!readOrReplied) return 0;
        running = MSG::cPersonage::READ;
    }
    return running;
}

int KXAMessageContent::allRecipientsState() {
    std::vector<int> states;
    for (const auto& person : recipients()) states.push_back(person->state());
    return KXACombinedRecipientState(states);
}

const std::optional<KXAMessageContent::Attachments>& KXAMessageContent::attachments() {
    if (!m_attachmentsBuilt) {
        m_attachmentsBuilt = true;
        if (!m_unsentMessage && m_content && !m_content->attachments.empty()) {
            Attachments list;
            for (const auto& attachment : m_content->attachments)
                list.push_back(KXAMessageAttachment::initWithAttachment(attachment));
            m_attachments = std::move(list);
        }
    }
    return m_attachments;
}

std::size_t KXAMessageContent::attachmentCount() const {
    return !m_unsentMessage && m_content ? m_content->attachments.size() : 0;
}

std::vector<MSG::cPersonage> KXAMessageContent::getRecipients() const {
    if (m_unsentMessage) {
        cLockableGuard guard(*m_unsentMessage);
        return m_unsentMessage->GetRecipients();
    }
    return m_content ? m_content->recipients : std::vector<MSG::cPersonage>();
}

std::vector<MSG::cAttachment> KXAMessageContent::getAttachments() const {
    if (m_unsentMessage) {
        cLockableGuard guard(*m_unsentMessage);
        return m_unsentMessage->GetAttachments();
    }
    return m_content ? m_content->attachments : std::vector<MSG::cAttachment>();
}

std::shared_ptr<MSG::cPersonage> KXAMessageContent::originator() const {
    return !m_unsentMessage && m_content ? m_content->originator : nullptr;
}

std::optional<std::string> KXAMessageContent::originatorText() const {
    const auto person = originator();
    if (!person) return std::nullopt;
    return "Originally forwarded from: " + person->name + " (" + person->firm + ")";
}

KXAMessageContent::Persons KXAMessageContent::setupRecipients(const std::vector<MSG::cPersonage>& personages) {
    Persons persons;
    persons.reserve(personages.size());
    for (const auto& personage : personages) persons.push_back(KXAMessagePerson::initWithPersonage(personage));
    return persons;
}

std::vector<F2TarvoMsgPersonage> KXAMessageContent::setupTarvoMsgRecipients(const std::vector<MSG::cPersonage>& personages) {
    std::vector<F2TarvoMsgPersonage> records;
    records.reserve(personages.size());
    for (const auto& personage : personages)
        if (auto record = F2MessageConverter::tarvoMsgPersonageFromKXAMessagePerson(*KXAMessagePerson::initWithPersonage(personage)))
            records.push_back(std::move(*record));
    return records;
}
