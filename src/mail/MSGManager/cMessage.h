/*
 * Declares the header shared by messages of all folders, with inbox messages adding state bits and
 * outbox messages a recipient count. The objects carry their own lock through cLockable.
 */
#pragma once

#include <cstdint>
#include <string>

#include "src/mail/MSGManager/MSGTypes.h"
#include "src/mail/MSGManager/cLockable.h"
#include "src/mail/MSGManager/cPersonage.h"

namespace Json {
class Value;
}

namespace MSG {

// A message header as a list shows it.
class cMessage : public cLockable {
public:
    // From a message event of a mail queue.
    cMessage(const MsgID& id, const Json::Value& json, FolderType::Enum type);
    cMessage(const MsgID& id, FolderType::Enum type, bool contentOnDevice);

    // This getter and the next do not call CheckLock, unlike those defined in the source file.
    const MsgID& GetID() const { return id_; }
    const cPersonage& personage() const { return personage_; }
    const std::string& GetSubject() const;
    std::uint32_t GetTimeStamp() const;
    bool IsContentOnDevice() const;
    FolderType::Enum GetType() const;
    bool HasAttachment() const;
    bool IsZQ() const;

protected:
    std::string subject_;
    std::uint32_t timeStamp_ = 0;
    FolderType::Enum type_;
    MsgID id_;
    cPersonage personage_;
    bool hasAttachment_ = false;
    bool zqFlag_ = false;
    // Set by the constructor without JSON; the other one leaves it false.
    bool contentOnDevice_ = false;
};

class cInboxMessage : public cMessage {
public:
    // The bits combine: a value of 5 means read and replied but not starred.
    enum Flags : std::uint32_t { Read = 1u << 0, Starred = 1u << 1, Replied = 1u << 2 };
    cInboxMessage(const MsgID& id, const Json::Value& json, std::uint32_t flags)
        : cMessage(id, json, FolderType::INBOX), flags_(flags) {}
    bool IsRead() const;
    bool IsStarred() const;
    bool IsReplied() const;

private:
    // Comes from the caller of the constructor, not from the flags list in the JSON.
    std::uint32_t flags_;
};

class cOutboxMessage : public cMessage {
public:
    cOutboxMessage(const MsgID& id, const Json::Value& json);
    std::int32_t GetRecipientCount() const { return recipientCount_; }

private:
    std::int32_t recipientCount_ = 0;
};

}  // namespace MSG
