#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "src/transport/appframe/Response.h"

// The members of an index market map reply, in reply order. docs/markets.md.
class IMAPResponse : public Response {
public:
    struct Entry {
        std::string security;
        std::string name;
        std::string sector;
        std::string group;
        float lastPrice = 0;
        float change = 0;
        bool operator==(const Entry&) const = default;
    };

    static std::shared_ptr<IMAPResponse> create(std::shared_ptr<const Request> request);
    explicit IMAPResponse(std::shared_ptr<const Request> request);

    // The status first (an error reply, an empty or unreadable one fail as the common reader
    // says), then the member records. A reply cut inside a record fails whole: no entries.
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;
    const std::vector<Entry>& getEntries() const { return m_entries; }

private:
    friend class IMAPSubscriberResponse;
    std::vector<Entry> m_entries;
};
