#include "src/mail/MSGManager/MSGTypes.h"

#include <algorithm>
#include <cstring>

#include "src/foundation/kxlib/DadizedIvuZodaDIVirezo.h"
#include "src/mail/MSGManager/cMessage.h"

namespace MSG {

const char* const InboxTagID = "00000001";

bool MsgID::operator<(const MsgID& other) const {
    const std::size_t n = std::min(id_.size(), other.id_.size());
    const int c = n ? std::memcmp(id_.data(), other.id_.data(), n) : 0;
    if (c != 0) return c < 0;
    return id_.size() < other.id_.size();
}

bool ByTimeStamp::operator()(const std::shared_ptr<cMessage>& a, const std::shared_ptr<cMessage>& b) const {
    if (a == b) return false;
    a->Lock();
    const std::uint32_t first = a->GetTimeStamp();
    a->Unlock();
    b->Lock();
    const std::uint32_t second = b->GetTimeStamp();
    b->Unlock();
    return first > second;
}

int maxInboxMessagesForModel(const std::string& model) { return model == "iPad1,1" ? 500 : 3000; }
int maxOutboxMessagesForModel(const std::string& model) { return model == "iPad1,1" ? 100 : 1000; }

int nMaxInboxMessagesOnDevice() {
    static const int limit = maxInboxMessagesForModel(DadizedIvuZodaDIVirezo::productVersion());
    return limit;
}

int nMaxOutboxMessagesOnDevice() {
    static const int limit = maxOutboxMessagesForModel(DadizedIvuZodaDIVirezo::productVersion());
    return limit;
}

FolderType::Enum folderTypeFromNumber(std::int64_t number) {
    switch (number) {
        case FolderType::INBOX:
        case FolderType::OUTBOX:
        case FolderType::LOCAL_UNSENT:
        case FolderType::LOCAL_DRAFT:
            return static_cast<FolderType::Enum>(number);
        default:
            return FolderType::NONE;
    }
}

ForwardingMode forwardingModeFromNumber(std::int64_t number) {
    return number == NO_FORWARD || number == FIRM_FORWARD ? static_cast<ForwardingMode>(number) : FORWARD_ALLOWED;
}

}  // namespace MSG

#include "platform/foundation/Date.h"

std::int64_t MSG::nowSeconds() { return static_cast<std::int64_t>(platform::Date::now().secondsSince1970); }
