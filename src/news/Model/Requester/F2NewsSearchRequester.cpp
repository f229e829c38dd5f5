#include "src/news/Model/Requester/F2NewsSearchRequester.h"

void F2NewsSearchRequester::requestNewsSearchWithCommandParameters(const F2NewsFunctionRequest::Parameters& command,
                                                                   std::uint32_t headlineLimit, bool force, Success success,
                                                                   Failure fail) {
    requestMoreNewsForCommandParameters(command, {}, std::nullopt, headlineLimit, force, std::move(success), std::move(fail));
}

void F2NewsSearchRequester::requestMoreNewsForCommandParameters(const F2NewsFunctionRequest::Parameters& command,
                                                                const std::string& lastSuid,
                                                                std::optional<platform::Date> lastDate,
                                                                std::uint32_t headlineLimit, bool force, Success success,
                                                                Failure fail) {
    auto functionRequest = F2NewsFunctionRequest::create(command, headlineLimit);
    if (!functionRequest) {
        F2NewsRequestCycle::failAtOnce(platform::Error(kMissingMnemonicDomain, -1), fail);
        return;
    }
    functionRequest->loadMoreFromLastSUID(lastSuid, lastDate);
    request(functionRequest, force, std::move(success), std::move(fail));
}

void F2NewsSearchRequester::requestNewsSearchWithRefinableHeadlineListParameters(const F2NewsSqrlRequest::Parameters& parameters,
                                                                                 std::uint32_t headlineLimit, bool force,
                                                                                 Success success, Failure fail) {
    requestMoreNewsForRefinableHeadlineListParameters(parameters, {}, std::nullopt, headlineLimit, force, std::move(success),
                                                      std::move(fail));
}

void F2NewsSearchRequester::requestMoreNewsForRefinableHeadlineListParameters(const F2NewsSqrlRequest::Parameters& parameters,
                                                                              const std::string& lastSuid,
                                                                              std::optional<platform::Date> lastDate,
                                                                              std::uint32_t headlineLimit, bool force,
                                                                              Success success, Failure fail) {
    auto sqrlRequest = F2NewsSqrlRequest::create(parameters, headlineLimit);
    sqrlRequest->loadMoreFromLastSUID(lastSuid, lastDate);
    request(sqrlRequest, force, std::move(success), std::move(fail));
}
