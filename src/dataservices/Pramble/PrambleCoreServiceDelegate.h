#pragma once

#include <string>

#include "platform/foundation/Value.h"

// Told of the security-list service's read replies, on the data requester's callback thread.
class PrambleCoreServiceDelegate {
public:
    virtual ~PrambleCoreServiceDelegate() = default;
    // The "sources" array as received.
    virtual void didGetSources(const platform::Value& sources, bool allowCached) = 0;
    // The "listHdr" array as received.
    virtual void didGetHeaders(const platform::Value& headers, const std::string& source, bool allowCached) = 0;
    virtual void didEncounterSourcesError(const std::string& error, int failCode) = 0;
    virtual void didEncounterHeadersError(const std::string& error, int failCode, const std::string& source) = 0;
};
