/*
 * Turns news commands and searches into requests and hands them to the inherited request method.
 * Two families of overloads share their names: one takes request parameters, the other takes
 * shared list parameters, converts them and calls the first. In each family the first-page call is
 * the load-more call with no last headline. On the way back, refinableSuccess reshapes the reply
 * for callers of the second family, while failures pass through unchanged.
 */
#include "src/news/Model/Requester/F2NewsSearchRequester.h"

#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/theme/core/ListItem/F2ListItem.h"

void F2NewsSearchRequester::requestNewsSearchWithCommandParameters(const F2NewsFunctionRequest::Parameters& command,
                                                                   std::uint32_t headlineLimit, bool force, Success success,
                                                                   Failure fail) {
    // An empty suid and no date stand for the first page, so both kinds of page share one path.
    // The type of command selects the overload that takes request parameters.
    requestMoreNewsForCommandParameters(command, {}, std::nullopt, headlineLimit, force, std::move(success), std::move(fail));
}

void F2NewsSearchRequester::requestMoreNewsForCommandParameters(const F2NewsFunctionRequest::Parameters& command,
                                                                const std::string& lastSuid,
                                                                std::optional<platform::Date> lastDate,
                                                                std::uint32_t headlineLimit, bool force, Success success,
                                                                Failure fail) {
    auto functionRequest = F2NewsFunctionRequest::create(command, headlineLimit);
    // A null from create is reported as a missing mnemonic.
    if (!functionRequest) {
        // The task is dropped because this method returns none; fail has already run by then, on
        // the calling thread and not through onMain.
        F2NewsRequestCycle::failAtOnce(platform::Error(kMissingMnemonicDomain, -1), fail);
        return;
    }
    // Called for first pages too, and before request, so that the position is set by the time the
    // request is handed over.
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
    // As for commands, the position has to be set first; success and fail are moved into the next
    // call and must not be used after it.
    sqrlRequest->loadMoreFromLastSUID(lastSuid, lastDate);
    request(sqrlRequest, force, std::move(success), std::move(fail));
}

namespace {

// Order and duplicates are kept while null items and items without a code drop out: codes A, none,
// A give A, A. The result can therefore be shorter than the input.
std::vector<std::string> searchCodes(const F2NewsSearchParameters::Items& items) {
    std::vector<std::string> codes;
    for (const auto& item : items) {
        if (item && item->code()) codes.push_back(*item->code());
    }
    return codes;
}

// The wrapper is never empty, even around an empty success, so code that receives it can't tell
// that nobody listens; the test has to be made inside.
F2NewsHeadlinesRequester::Success refinableSuccess(F2NewsRefinableHeadlineListRequester::Success success) {
    return [success = std::move(success)](const std::shared_ptr<F2NewsHeadlineListResponse>& response, platform::Date date,
                                          bool fromCache) {
        if (success) success(F2NewsSearchRequester::refinableResponse(*response), date, fromCache);
    };
}

}  // namespace

// Designated initializers must follow the order in which Parameters declares its members. A
// command without tickers gives an empty list, so in the request it looks the same as one whose
// ticker list is empty.
F2NewsFunctionRequest::Parameters F2NewsSearchRequester::functionParameters(const F2NewsCommandParameters& command) {
    return {.mnemonic = command.mnemonic(),
            .tickers = command.tickers().value_or(std::vector<std::string>{}),
            .tail = command.tail(),
            .fromDate = command.fromDate(),
            .toDate = command.toDate(),
            .includeBestStories = command.includeBestStories()};
}

F2NewsSqrlRequest::Parameters F2NewsSearchRequester::sqrlParameters(const F2NewsSearchHeadlineListParameters& search) {
    F2NewsSqrlRequest::Parameters parameters;
    // Criteria are optional, while sort, relevance, filters, languages and dates sit on the search
    // itself. Without criteria the code lists, ticker list code and majorOnly keep their defaults
    // and the rest is still filled in.
    if (const auto& criteria = search.searchParameters()) {
        parameters.extraSqrlParameters = searchCodes(criteria->extraSqrlParameters());
        parameters.subjects = searchCodes(criteria->subjects());
        parameters.companies = searchCodes(criteria->companies());
        parameters.wires = searchCodes(criteria->wires());
        parameters.people = searchCodes(criteria->people());
        if (const auto& tickerList = criteria->tickerList()) parameters.tickerListCode = tickerList->code();
        parameters.majorOnly = criteria->majorOnly();
        parameters.keywords = searchCodes(criteria->keywords());
        parameters.tail = searchCodes(criteria->tail());
        parameters.suggestions = searchCodes(criteria->suggestions());
    }
    parameters.tickerListSortType = search.sortType();
    parameters.relevance = search.relevance();
    parameters.sourceFilterText = F2NewsSearchHeadlineListParameters::stringFromSourceFilter(search.sourceFilter());
    parameters.langFilterType = search.langFilterType();
    // The search holds each language code as an object, so its intValue is taken; order and
    // duplicates stay as they are.
    for (const auto& code : search.customizedLangCodes()) parameters.customizedLangCodes.push_back(code.intValue());
    parameters.fromDate = search.fromDate();
    parameters.toDate = search.toDate();
    parameters.includeBestStories = search.includeBestStories();
    return parameters;
}

// Copies field by field, so a field added to F2NewsRefinableHeadlineListResponse keeps its default
// until it is listed here, in declaration order.
F2NewsRefinableHeadlineListResponse F2NewsSearchRequester::refinableResponse(const F2NewsHeadlineListResponse& response) {
    return {.headlineList = response.headlineList,
            .sqrl = response.sqrl,
            .keywords = response.keywords,
            .moreAvailable = response.moreAvailable,
            .relevanceFilter = response.relevanceFilter,
            .sourceFilter = response.sourceFilter,
            .langFilterType = response.langFilterType,
            .customizedLangCodes = response.customizedLangCodes};
}

void F2NewsSearchRequester::requestNewsSearchWithCommandParameters(
    const std::shared_ptr<F2NewsCommandParameters>& parameters, std::uint32_t headlineLimit, bool force,
    F2NewsRefinableHeadlineListRequester::Success success, F2NewsRefinableHeadlineListRequester::Failure fail) {
    requestMoreNewsForCommandParameters(parameters, std::nullopt, std::nullopt, headlineLimit, force, std::move(success),
                                        std::move(fail));
}

void F2NewsSearchRequester::requestMoreNewsForCommandParameters(
    const std::shared_ptr<F2NewsCommandParameters>& parameters, const std::optional<std::string>& lastSuid,
    const std::optional<platform::Date>& lastDate, std::uint32_t headlineLimit, bool force,
    F2NewsRefinableHeadlineListRequester::Success success, F2NewsRefinableHeadlineListRequester::Failure fail) {
    // Null parameters become a default Parameters value, leaving the rejection to the overload
    // that takes request parameters. Passing that type also keeps this call from coming back to
    // the same overload. An absent lastSuid turns into an empty string, the first-page value.
    requestMoreNewsForCommandParameters(parameters ? functionParameters(*parameters) : F2NewsFunctionRequest::Parameters{},
                                        lastSuid.value_or(std::string()), lastDate, headlineLimit, force,
                                        refinableSuccess(std::move(success)), std::move(fail));
}

void F2NewsSearchRequester::requestNewsSearchWithRefinableHeadlineListParameters(
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters, std::uint32_t headlineLimit, bool force,
    F2NewsRefinableHeadlineListRequester::Success success, F2NewsRefinableHeadlineListRequester::Failure fail) {
    requestMoreNewsForRefinableHeadlineListParameters(parameters, std::nullopt, std::nullopt, headlineLimit, force,
                                                      std::move(success), std::move(fail));
}

void F2NewsSearchRequester::requestMoreNewsForRefinableHeadlineListParameters(
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters, const std::optional<std::string>& lastSuid,
    const std::optional<platform::Date>& lastDate, std::uint32_t headlineLimit, bool force,
    F2NewsRefinableHeadlineListRequester::Success success, F2NewsRefinableHeadlineListRequester::Failure fail) {
    // sqrlParameters takes a reference, so null has to be stopped before the dereference below;
    // the command path falls back on default parameters instead.
    if (!parameters) {
        F2NewsRequestCycle::failAtOnce(platform::Error(kNilRequestDomain, -1), fail);
        return;
    }
    requestMoreNewsForRefinableHeadlineListParameters(sqrlParameters(*parameters), lastSuid.value_or(std::string()),
                                                      lastDate, headlineLimit, force, refinableSuccess(std::move(success)),
                                                      std::move(fail));
}
