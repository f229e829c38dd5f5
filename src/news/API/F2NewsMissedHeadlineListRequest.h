#pragma once

#include <cstdint>

#include "src/news/API/F2NewsHeadlinesRequestBase.h"

// "MissedRequest": the stories the user missed, a page at a time.
class F2NewsMissedHeadlineListRequest : public F2NewsHeadlinesRequestBase {
public:
    F2NewsMissedHeadlineListRequest(std::uint32_t numResultsWanted, std::uint32_t offset);
    std::string className() const override { return "F2NewsMissedHeadlineListRequest"; }
};
