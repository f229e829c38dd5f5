#pragma once

#include <cstdint>
#include <string>

#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"

// What a research row reads of a report's header beyond a story's: broker, ticker, rating, page
// count and the document that can be downloaded.
class F2ResearchStoryHeaderProtocol : public F2NewsStoryHeaderProtocol {
public:
    // A document id that is neither empty nor "0".
    virtual bool isValidDocId() const = 0;
    virtual std::string broker() const = 0;
    virtual std::string ticker() const = 0;
    virtual std::string docid() const = 0;
    virtual std::int32_t pageCount() const = 0;
    virtual std::string rating() const = 0;
    virtual std::int64_t brokerWireNum() const = 0;
};
