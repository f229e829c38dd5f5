#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace MSG {

class cMessage;

// A user number of the service.
struct UUID {
    std::uint32_t value = 0;
    UUID() = default;
    UUID(std::uint32_t v) : value(v) {}  // NOLINT: used as a plain number
    operator std::uint32_t() const { return value; }
    std::string toString() const { return std::to_string(value); }
};

namespace FolderType {
enum Enum { NONE = 0, INBOX = 1, OUTBOX = 3, LOCAL_UNSENT = 5, LOCAL_DRAFT = 6 };
}

enum ForwardingMode { FORWARD_ALLOWED = 0, NO_FORWARD = 1, FIRM_FORWARD = 2 };

// Stored numbers read back as these kinds: a number that names none of them reads as absent (0),
// like any other member of a stored item that is out of range.
FolderType::Enum folderTypeFromNumber(std::int64_t number);
ForwardingMode forwardingModeFromNumber(std::int64_t number);

// The form in which bodies are fetched.
enum RteDwnLoadType { RTE_PLAIN_ONLY = 0, RTE_ALL = 1, RTE_HTML_PREFERRED = 2 };

// A server message id; drafts and unsent messages have none and go by their token.
class MsgID {
public:
    MsgID() = default;
    explicit MsgID(std::string id) : id_(std::move(id)) {}
    const std::string& str() const { return id_; }
    bool empty() const { return id_.empty(); }
    bool operator<(const MsgID& other) const;
    bool operator==(const MsgID& other) const { return id_ == other.id_; }

private:
    std::string id_;
};

// Newest first; compares the two stamps without ever holding both records' locks.
struct ByTimeStamp {
    bool operator()(const std::shared_ptr<cMessage>& a, const std::shared_ptr<cMessage>& b) const;
};

extern const char* const InboxTagID;
// The platform clock in whole seconds since 1970.
std::int64_t nowSeconds();
int nMaxInboxMessagesOnDevice();
int nMaxOutboxMessagesOnDevice();
// The two limits for a device model text (the first-generation tablet keeps fewer).
int maxInboxMessagesForModel(const std::string& model);
int maxOutboxMessagesForModel(const std::string& model);

}  // namespace MSG
