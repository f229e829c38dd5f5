#pragma once

#include <optional>

#include "src/news/API/F2NewsFunctionRequest.h"
#include "src/news/API/F2NewsSqrlRequest.h"
#include "src/news/Model/Requester/F2NewsHeadlinesRequester.h"

// News commands and searches, first pages and pages after a last headline. The caller gets no
// task (the refinable list wraps these calls in its own). A command without a mnemonic fails at
// once with ("Missing mnemonic", -1) and sends nothing.
class F2NewsSearchRequester : public F2NewsHeadlinesRequester {
public:
    static constexpr const char* kMissingMnemonicDomain = "Missing mnemonic";
    using F2NewsHeadlinesRequester::F2NewsHeadlinesRequester;

    void requestNewsSearchWithCommandParameters(const F2NewsFunctionRequest::Parameters& command, std::uint32_t headlineLimit,
                                                bool force, Success success, Failure fail);
    void requestMoreNewsForCommandParameters(const F2NewsFunctionRequest::Parameters& command, const std::string& lastSuid,
                                             std::optional<platform::Date> lastDate, std::uint32_t headlineLimit, bool force,
                                             Success success, Failure fail);
    void requestNewsSearchWithRefinableHeadlineListParameters(const F2NewsSqrlRequest::Parameters& parameters,
                                                              std::uint32_t headlineLimit, bool force, Success success,
                                                              Failure fail);
    void requestMoreNewsForRefinableHeadlineListParameters(const F2NewsSqrlRequest::Parameters& parameters,
                                                           const std::string& lastSuid, std::optional<platform::Date> lastDate,
                                                           std::uint32_t headlineLimit, bool force, Success success,
                                                           Failure fail);
};
