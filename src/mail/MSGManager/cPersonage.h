#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/mail/MSGManager/MSGTypes.h"

namespace Json {
class Value;
}

namespace MSG {

class cContact;

// A person of a message: sender, recipient, or someone looked up.
struct cPersonage {
    enum Type { TYPE_NONE = 0, TO = 1, CC = 2, BCC = 3, BTO = 4 };
    enum State { STATE_NONE = 0, READ = 1, REPLIED = 2, RETRACTED = 3 };

    UUID uuid;
    std::string name;
    std::string alias;
    std::string email;
    std::string firm;
    std::string jobTitle;
    std::int32_t firmId = -1;
    std::int32_t type = TYPE_NONE;
    std::uint8_t state = STATE_NONE;
    std::int32_t presence = 0;
    std::int32_t fonId = 0;
    std::string badge;
    std::string outCode;
    std::int64_t badgeExpiry = 0;
    std::int64_t peopleId = 0;

    cPersonage() = default;
    // From a recipient record.
    explicit cPersonage(const Json::Value& json);
    // From an address-book entry.
    explicit cPersonage(const std::shared_ptr<const cContact>& contact);

    // The header's person: the same rule over prefixed member names, without alias and flags.
    static cPersonage fromHeader(const Json::Value& json);

    bool operator==(const cPersonage& other) const;

    void SetBadge(const std::string& text);
    void SetOutCode(const std::string& text) { outCode = text; }
    void SetPeopleId(std::int64_t id) { peopleId = id; }

    static constexpr std::int64_t kBadgeLifetimeSeconds = 900;
};

}  // namespace MSG
