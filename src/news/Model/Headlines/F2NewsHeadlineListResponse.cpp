/*
 * Turns a decoded reply into typed fields. Texts are copied out when they are strings, filter
 * texts become codes through the tables of the search parameters, and the request cycle builds the
 * stories with the caller's factory. The static readers take a bare value, so they also work
 * without building a whole response.
 */
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"

#include "platform/foundation/Value.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"

namespace {

// A value that is not a string becomes none, which the lookups below map to their none codes.
std::optional<std::string> filterText(const platform::Value& text) {
    if (const std::string* s = text.string()) return *s;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> F2NewsHeadlineListResponse::sanitizedSqrlStringFromHeadlineListResponse(
    const platform::Value& response) {
    if (const std::string* text = response["sqrl"]["nutStr"].string()) return *text;
    return std::nullopt;
}

std::optional<std::string> F2NewsHeadlineListResponse::sanitizedKeywordStringFromHeadlineListResponse(
    const platform::Value& response) {
    if (const std::string* text = response["sqrl"]["keywordStr"].string()) return *text;
    return std::nullopt;
}

bool F2NewsHeadlineListResponse::moreAvailableFromContent(const platform::Value& content) {
    const platform::Value& complete = content["isComplete"];
    // The type is tested first so that a missing or textual isComplete means nothing more to load,
    // instead of passing for false.
    return (complete.isBool() || complete.isNumber()) && !complete.boolValue();
}

F2NewsHeadlineListResponse::F2NewsHeadlineListResponse(const platform::Value& response,
                                                       const F2NewsHeadlinesFromStories& articleInfoFactory) {
    sqrl = sanitizedSqrlStringFromHeadlineListResponse(response);
    keywords = sanitizedKeywordStringFromHeadlineListResponse(response);
    relevanceFilter = F2NewsSearchHeadlineListParameters::relevanceFromString(filterText(response["relevanceFilter"]));
    sourceFilter = F2NewsSearchHeadlineListParameters::sourceFilterFromString(filterText(response["sourceFilter"]));
    langFilterType =
        F2NewsSearchHeadlineListParameters::langFilterTypeFromString(filterText(response["langFilter"]["filterType"]));
    // Code 3 is CUSTOMIZED, which needs languages to go with it: when filterData is absent, not an
    // array or empty, the type falls back to 4, the none code.
    if (langFilterType == 3) {
        if (const auto* codes = response["langFilter"]["filterData"].arrayPtr()) customizedLangCodes = *codes;
        if (customizedLangCodes.empty()) langFilterType = 4;
    }
    headlineList = F2NewsRequestCycle::headlines(articleInfoFactory, response["content"]);
    moreAvailable = moreAvailableFromContent(response["content"]);
}

F2NewsHeadlineListResponse::F2NewsHeadlineListResponse(std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> articles,
                                                       std::optional<std::string> query)
    : headlineList(std::move(articles)), sqrl(std::move(query)) {}
