#pragma once

#include <cstdint>
#include <string>

// Which one person's profile to fetch: by user id or by people id (0: not given).
class F2PeopleKxdpQuery {
public:
    static F2PeopleKxdpQuery initWithUuid(std::uint32_t uuid) { return F2PeopleKxdpQuery(uuid, 0); }
    static F2PeopleKxdpQuery initWithPeopleId(std::uint32_t peopleId) { return F2PeopleKxdpQuery(0, peopleId); }

    std::uint32_t uuid() const { return uuid_; }
    std::uint32_t peopleId() const { return peopleId_; }
    bool operator==(const F2PeopleKxdpQuery&) const = default;

    // "UuId" with "UUID" when the query has a user id, else "KxdpId" with "PeopleId".
    std::string requestStringForDeviceId(const std::string& deviceId) const;
    // The reply's member holding the profile: "User" or "Kxdp".
    const char* replyMember() const { return uuid_ != 0 ? "User" : "Kxdp"; }

private:
    F2PeopleKxdpQuery(std::uint32_t uuid, std::uint32_t peopleId) : uuid_(uuid), peopleId_(peopleId) {}
    std::uint32_t uuid_;
    std::uint32_t peopleId_;
};
