/*
 * Adds one entry point for missed stories to the headline requester, whose constructor, callback
 * types, reply parsing and error mapping it takes over unchanged.
 */
#pragma once

#include <cstdint>

#include "src/news/Model/Requester/F2NewsHeadlinesRequester.h"

// The stories the user missed.
class F2NewsMissedHeadlineListRequester : public F2NewsHeadlinesRequester {
public:
    using F2NewsHeadlinesRequester::F2NewsHeadlinesRequester;

    std::shared_ptr<F2AsyncTask> requestNewsMissedWithNumResultsWanted(std::uint32_t numResultsWanted, std::uint32_t offset,
                                                                       bool force, Success success, Failure fail);
};
