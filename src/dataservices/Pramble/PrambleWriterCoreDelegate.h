#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class PrambleWriterCore;

// Told of a writer core's replies, on the main thread.
class PrambleWriterCoreDelegate {
public:
    virtual ~PrambleWriterCoreDelegate() = default;
    virtual void PrambleWriterCoreDidPutSecuritiesForLID(PrambleWriterCore& core, const std::string& lid,
                                                         const std::vector<std::string>& securities) = 0;
    // The source codes whose lists accept added securities.
    virtual void PrambleWriterCoreDidGetSecuritiesFilter(PrambleWriterCore& core, const platform::Value& sources) = 0;
    virtual void PrambleWriterCoreDidFailToPutSecurities(PrambleWriterCore& core) = 0;
    virtual void PrambleWriterCoreDidNotGetSecuritiesFilter(PrambleWriterCore& core) = 0;
};
