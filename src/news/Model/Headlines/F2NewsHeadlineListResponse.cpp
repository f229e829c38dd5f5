#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"

#include "platform/foundation/Value.h"

namespace {

int headlineListCode(const platform::Value& text, std::initializer_list<const char*> names) {
    const std::string* s = text.string();
    int code = 0;
    for (const char* name : names) {
        if (s && *s == name) return code;
        ++code;
    }
    return code;
}

}  // namespace

int F2NewsHeadlineListResponse::relevanceFromString(const platform::Value& text) {
    return headlineListCode(text, {"HIGH", "MEDIUM", "LOW", "USE_USER_PREFERENCE"});
}

int F2NewsHeadlineListResponse::langFilterTypeFromString(const platform::Value& text) {
    return headlineListCode(text, {"USE_USER_PREFERENCE", "UNFILTERED", "MYLANGUAGES", "CUSTOMIZED"});
}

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
    return (complete.isBool() || complete.isNumber()) && !complete.boolValue();
}

F2NewsHeadlineListResponse::F2NewsHeadlineListResponse(const platform::Value& response,
                                                       const F2NewsHeadlinesFromStories& articleInfoFactory,
                                                       const std::vector<std::string>& sourceFilterCodes) {
    sqrl = sanitizedSqrlStringFromHeadlineListResponse(response);
    keywords = sanitizedKeywordStringFromHeadlineListResponse(response);
    relevanceFilter = relevanceFromString(response["relevanceFilter"]);
    sourceFilter = 20;
    if (const std::string* text = response["sourceFilter"].string()) {
        for (std::size_t row = 0; row < sourceFilterCodes.size() && row < 20; ++row) {
            if (sourceFilterCodes[row] == *text) {
                sourceFilter = static_cast<std::int32_t>(row);
                break;
            }
        }
    }
    langFilterType = langFilterTypeFromString(response["langFilter"]["filterType"]);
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
