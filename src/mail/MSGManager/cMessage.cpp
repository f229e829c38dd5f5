/*
 * Fills message headers from the JSON of queue items and gives out their fields. The getters
 * defined here call CheckLock before they read, so a caller takes the message's lock first and
 * keeps it while it uses a returned reference.
 */
#include "src/mail/MSGManager/cMessage.h"

#include <json/json.h>

#include "src/mail/MSGManager/JsonRead.h"

namespace MSG {

using JsonRead::member;

cMessage::cMessage(const MsgID& id, const Json::Value& json, FolderType::Enum type)
    : subject_(JsonRead::text(member(json, "subject"))),
      timeStamp_(JsonRead::unsigned32(member(json, "timestamp"))),
      type_(type),
      id_(id),
      personage_(cPersonage::fromHeader(json)) {
    const Json::Value& flags = member(json, "flags");
    if (flags.isArray()) {
        // Flags other than these two are passed over, and without a list both marks stay false.
        for (const Json::Value& flag : flags) {
            const std::string f = JsonRead::text(flag);
            if (f == "ATTACHMENT") hasAttachment_ = true;
            else if (f == "ZQ") zqFlag_ = true;
        }
    }
}

// Builds a header without JSON: the subject stays empty, the time stamp 0 and both flag marks
// false.
cMessage::cMessage(const MsgID& id, FolderType::Enum type, bool contentOnDevice)
    : type_(type), id_(id), contentOnDevice_(contentOnDevice) {}

const std::string& cMessage::GetSubject() const {
    CheckLock();
    return subject_;
}
std::uint32_t cMessage::GetTimeStamp() const {
    CheckLock();
    return timeStamp_;
}
bool cMessage::IsContentOnDevice() const {
    CheckLock();
    return contentOnDevice_;
}
FolderType::Enum cMessage::GetType() const {
    CheckLock();
    return type_;
}
bool cMessage::HasAttachment() const {
    CheckLock();
    return hasAttachment_;
}
bool cMessage::IsZQ() const {
    CheckLock();
    return zqFlag_;
}

bool cInboxMessage::IsRead() const {
    CheckLock();
    return flags_ & Read;
}
bool cInboxMessage::IsStarred() const {
    CheckLock();
    return flags_ & Starred;
}
bool cInboxMessage::IsReplied() const {
    CheckLock();
    return flags_ & Replied;
}

// The type is fixed to OUTBOX, so a caller cannot file such a message under another folder type.
cOutboxMessage::cOutboxMessage(const MsgID& id, const Json::Value& json)
    : cMessage(id, json, FolderType::OUTBOX), recipientCount_(JsonRead::int32(member(json, "recipientCount"))) {}

}  // namespace MSG
