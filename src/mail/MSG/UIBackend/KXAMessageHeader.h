#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/mail/MSG/UIBackend/KXAMessageID.h"

class KXAMessagePerson;

// Folder tests on an older folder type (1 inbox, 2 deleted inbox, 3 outbox, 4 deleted outbox,
// 5 unsent, 6 draft).
struct KXAFolderTypeTests {
    static bool isAnyInbox(int type) { return type == 1 || type == 2; }
    static bool isAnyOutbox(int type) { return type == 3 || type == 4; }
    static bool isAnyDeleted(int type) { return type == 2 || type == 4; }
    static bool isUnsent(int type) { return type == 5; }
    static bool isDraft(int type) { return type == 6; }
};

// What a list row or the reader's head shows of one message. The message store's converter makes
// them from its headers (the flag names as the store keeps them). Main thread.
class KXAMessageHeader {
public:
    enum Flag {
        kHasContentOnDevice = 1,
        kHasAttachments = 2,
        kHasZQIcon = 4,
        kHasBeenRead = 8,
        kHasBeenReplied = 16,
        kHasBeenStarred = 32,
    };

    // "ATTACHMENT" sets kHasAttachments, "ZQ" kHasZQIcon.
    KXAMessageHeader(const KXAMessageID& id, int type, std::uint32_t timeStamp, std::string subject,
                     const std::vector<std::string>& flagNames, std::shared_ptr<KXAMessagePerson> from);
    virtual ~KXAMessageHeader() = default;

    const KXAMessageID& messageID() const { return m_messageID; }
    const std::shared_ptr<KXAMessagePerson>& from() const { return m_from; }
    int type() const { return m_type; }
    std::uint32_t timeStamp() const { return m_timeStamp; }
    const std::string& subject() const { return m_subject; }
    int flags() const { return m_flags; }

    bool isAnyInbox() const { return KXAFolderTypeTests::isAnyInbox(m_type); }
    bool isAnyOutbox() const { return KXAFolderTypeTests::isAnyOutbox(m_type); }
    bool isAnyDeleted() const { return KXAFolderTypeTests::isAnyDeleted(m_type); }
    bool isUnsent() const { return KXAFolderTypeTests::isUnsent(m_type); }
    bool isDraft() const { return KXAFolderTypeTests::isDraft(m_type); }
    bool hasContentOnDevice() const { return (m_flags & kHasContentOnDevice) != 0; }
    bool hasAttachments() const { return (m_flags & kHasAttachments) != 0; }
    bool hasZQIcon() const { return (m_flags & kHasZQIcon) != 0; }
    void setFlag(int bit, bool value);

    virtual std::string description() const;

protected:
    static bool hasName(const std::vector<std::string>& names, const char* name);

    KXAMessageID m_messageID;
    int m_type;
    std::uint32_t m_timeStamp;
    std::string m_subject;
    int m_flags = 0;
    std::shared_ptr<KXAMessagePerson> m_from;
};

// An inbox message: "READ" sets read, "REPLIED" read and replied, "STARRED" starred.
class KXAInboxMessageHeader : public KXAMessageHeader {
public:
    KXAInboxMessageHeader(const KXAMessageID& id, std::uint32_t timeStamp, std::string subject,
                          const std::vector<std::string>& flagNames, std::shared_ptr<KXAMessagePerson> from);
    bool hasBeenRead() const { return (m_flags & kHasBeenRead) != 0; }
    bool hasBeenReplied() const { return (m_flags & kHasBeenReplied) != 0; }
    bool hasBeenStarred() const { return (m_flags & kHasBeenStarred) != 0; }
};

// A sent message: its first recipient to show, and how many there are.
class KXAOutboxMessageHeader : public KXAMessageHeader {
public:
    KXAOutboxMessageHeader(const KXAMessageID& id, std::uint32_t timeStamp, std::string subject,
                           const std::vector<std::string>& flagNames, std::shared_ptr<KXAMessagePerson> from,
                           std::shared_ptr<KXAMessagePerson> displayableTo, int recipientCount);
    const std::shared_ptr<KXAMessagePerson>& displayableTo() const { return m_displayableTo; }
    int recipientCount() const { return m_recipientCount; }

private:
    std::shared_ptr<KXAMessagePerson> m_displayableTo;
    int m_recipientCount;
};

// A draft (type 6) or unsent message (type 5), with its recipients as one text.
class KXAUnsentMessageHeader : public KXAMessageHeader {
public:
    KXAUnsentMessageHeader(const KXAMessageID& id, int type, std::uint32_t timeStamp, std::string subject,
                           const std::vector<std::string>& flagNames, std::shared_ptr<KXAMessagePerson> from,
                           std::string displayableTo);
    const std::string& displayableTo() const { return m_displayableTo; }

private:
    std::string m_displayableTo;
};
