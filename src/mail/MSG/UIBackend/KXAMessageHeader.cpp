/*
 * Turns the store's flag names into a bit mask and keeps what a list row shows of a message. The
 * base constructor handles the names common to all messages, and the inbox constructor then adds
 * its own bits. The outbox and unsent kinds add only recipient details.
 */
#include "src/mail/MSG/UIBackend/KXAMessageHeader.h"

#include <algorithm>

#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"

KXAMessageHeader::KXAMessageHeader(const KXAMessageID& id, int type, std::uint32_t timeStamp, std::string subject,
                                   const std::vector<std::string>& flagNames, std::shared_ptr<KXAMessagePerson> from)
    : m_messageID(id), m_type(type), m_timeStamp(timeStamp), m_subject(std::move(subject)), m_from(std::move(from)) {
    // Names are compared whole and case-sensitively, and unknown ones are ignored. No name sets
    // kHasContentOnDevice, so that bit has to come through setFlag.
    if (hasName(flagNames, "ATTACHMENT")) m_flags |= kHasAttachments;
    if (hasName(flagNames, "ZQ")) m_flags |= kHasZQIcon;
}

bool KXAMessageHeader::hasName(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void KXAMessageHeader::setFlag(int bit, bool value) {
    if (value) m_flags |= bit;
    else m_flags &= ~bit;
}

std::string KXAMessageHeader::description() const {
    return "KXAMessageHeader [ID: '" + m_messageID.description() + "' From: '" + (m_from ? m_from->displayable() : "") +
           "' Subject: '" + m_subject + "' Flags: " + std::to_string(m_flags) + "]";
}

KXAInboxMessageHeader::KXAInboxMessageHeader(const KXAMessageID& id, std::uint32_t timeStamp, std::string subject,
                                             const std::vector<std::string>& flagNames,
                                             std::shared_ptr<KXAMessagePerson> from)
    : KXAMessageHeader(id, 1, timeStamp, std::move(subject), flagNames, std::move(from)) {
    // The base constructor has already filled m_flags, so these lines must add bits and not
    // assign. For example, "ATTACHMENT" and "REPLIED" without "READ" give 2 | 8 | 16 = 26.
    if (hasName(flagNames, "READ")) m_flags |= kHasBeenRead;
    if (hasName(flagNames, "REPLIED")) m_flags |= kHasBeenRead | kHasBeenReplied;
    if (hasName(flagNames, "STARRED")) m_flags |= kHasBeenStarred;
}

// The type is fixed at 3 whatever folder type the id carries, so isAnyDeleted is false for these
// headers.
KXAOutboxMessageHeader::KXAOutboxMessageHeader(const KXAMessageID& id, std::uint32_t timeStamp, std::string subject,
                                               const std::vector<std::string>& flagNames,
                                               std::shared_ptr<KXAMessagePerson> from,
                                               std::shared_ptr<KXAMessagePerson> displayableTo, int recipientCount)
    : KXAMessageHeader(id, 3, timeStamp, std::move(subject), flagNames, std::move(from)),
      m_displayableTo(std::move(displayableTo)),
      m_recipientCount(recipientCount) {}

KXAUnsentMessageHeader::KXAUnsentMessageHeader(const KXAMessageID& id, int type, std::uint32_t timeStamp,
                                               std::string subject, const std::vector<std::string>& flagNames,
                                               std::shared_ptr<KXAMessagePerson> from, std::string displayableTo)
    : KXAMessageHeader(id, type, timeStamp, std::move(subject), flagNames, std::move(from)),
      m_displayableTo(std::move(displayableTo)) {}
