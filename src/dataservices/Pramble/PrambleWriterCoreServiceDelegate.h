#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

// Told of the security-list service's write replies, on the data requester's callback thread.
class PrambleWriterCoreServiceDelegate {
public:
    virtual ~PrambleWriterCoreServiceDelegate() = default;
    // The "sources" array of the filter reply.
    virtual void didGetPutSecuritiesFilter(const platform::Value& sources) = 0;
    virtual void didPutSecuritiesForLID(const std::string& lid, const std::vector<std::string>& securities) = 0;
    virtual void didEncounterPutSecuritiesError(const std::string& error, int failCode) = 0;
    virtual void didEncounterPutSecuritiesFilterError(const std::string& error, int failCode) = 0;
};
