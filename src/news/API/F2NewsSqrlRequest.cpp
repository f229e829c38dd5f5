/*
 * Turns search parameters into the body of a NewsSqrlRequest. Code lists, ticker list and major
 * flag are folded into one query string by sqrlFromSearchParameters, while keywords, tail,
 * suggestions, filters and dates travel under keys of their own. A parameter left empty or at its
 * default leaves its key out, so default parameters send just numSearchResultsWanted. Paging hands
 * the same request to the shared load-more helper under the same top-level key.
 */
#include "src/news/API/F2NewsSqrlRequest.h"

#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/API/F2NewsFunctionRequest.h"

namespace {

std::string sqrlJoin(const std::vector<std::string>& items, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) text += separator;
        text += items[i];
    }
    return text;
}

platform::Value sqrlTextArray(const std::vector<std::string>& items) {
    platform::Value array = platform::Value::array();
    for (const auto& item : items) array.append(item);
    return array;
}

}  // namespace

std::optional<std::string> F2NewsSqrlRequest::relevanceText(int code) {
    static const char* const texts[] = {"HIGH", "MEDIUM", "LOW", "USE_USER_PREFERENCE"};
    // The parameter's default, 4, falls outside the table on purpose: it yields no text, and the
    // constructor then omits relevanceFilter.
    if (code < 0 || code > 3) return std::nullopt;
    return texts[code];
}

std::optional<std::string> F2NewsSqrlRequest::langFilterTypeText(int code) {
    // The order differs from the other two tables: USE_USER_PREFERENCE is 0 here, 3 for relevance
    // and 2 for best stories, so the codes cannot be swapped between filters.
    static const char* const texts[] = {"USE_USER_PREFERENCE", "UNFILTERED", "MYLANGUAGES", "CUSTOMIZED"};
    if (code < 0 || code > 3) return std::nullopt;
    return texts[code];
}

std::optional<std::string> F2NewsSqrlRequest::includeBestStoriesText(int preference) {
    static const char* const texts[] = {"NO", "YES", "USE_USER_PREFERENCE"};
    if (preference < 0 || preference > 2) return std::nullopt;
    return texts[preference];
}

bool F2NewsSqrlRequest::addListItems(const std::vector<std::string>& codes, std::vector<std::string>& pieces,
                                     const char* prefix, const std::string& separator) {
    if (codes.empty()) return false;
    std::vector<std::string> prefixed;
    prefixed.reserve(codes.size());
    for (const auto& code : codes) prefixed.push_back((prefix ? prefix : "") + code);
    // The outer brackets complete the separator's inner ones: codes A and B with "TOPIC:" and ")
    // AND (" give "(TOPIC:A) AND (TOPIC:B)", while "WIRE:" with " OR " gives "(WIRE:A OR WIRE:B)".
    std::string piece = sqrlJoin(prefixed, separator);
    pieces.push_back(prefix ? "(" + piece + ")" : piece);
    // Kept as a piece of its own so that the caller can recognise and drop the last one.
    pieces.push_back(" AND ");
    return true;
}

std::optional<std::string> F2NewsSqrlRequest::sqrlFromSearchParameters(const Parameters& parameters) {
    std::vector<std::string> pieces;
    addListItems(parameters.extraSqrlParameters, pieces, nullptr, " AND ");
    addListItems(parameters.subjects, pieces, "TOPIC:", ") AND (");
    addListItems(parameters.companies, pieces, "COMPANY:", ") AND (");
    addListItems(parameters.wires, pieces, "WIRE:", " OR ");
    addListItems(parameters.people, pieces, "TOPIC:", ") AND (");
    // With another sort type the list's code stays out of the query text altogether.
    if (parameters.tickerListCode && parameters.tickerListSortType == 7) {
        pieces.push_back("(TICKERLIST:" + *parameters.tickerListCode + ")");
        pieces.push_back(" AND ");
    }
    if (parameters.majorOnly) {
        pieces.push_back("(TOPIC:MAJOR)");
        pieces.push_back(" AND ");
    }
    // Each group ends with its own " AND ", so the last one has to go or the query would end in an
    // operator.
    if (!pieces.empty() && pieces.back() == " AND ") pieces.pop_back();
    if (pieces.empty()) return std::nullopt;
    std::string text = sqrlJoin(pieces, "");
    KXLOG_DEBUG(KXConsoleCategory::NEWS, "Generated SQRL String: %s", text.c_str());
    return text;
}

std::shared_ptr<F2NewsSqrlRequest> F2NewsSqrlRequest::create(const Parameters& parameters, std::uint32_t numWanted) {
    return std::make_shared<F2NewsSqrlRequest>(parameters, numWanted);
}

F2NewsSqrlRequest::F2NewsSqrlRequest(const Parameters& parameters, std::uint32_t numWanted) {
    auto body = platform::Value::dictionary({{"numSearchResultsWanted", numWanted}});
    if (auto sqrl = sqrlFromSearchParameters(parameters); sqrl && !sqrl->empty()) body["sqrl"] = *sqrl;
    // Keywords a and b become "(a AND b)", whereas tail words are joined by spaces without
    // brackets.
    if (!parameters.keywords.empty()) body["keywords"] = "(" + sqrlJoin(parameters.keywords, " AND ") + ")";
    if (!parameters.tail.empty()) body["tail"] = sqrlJoin(parameters.tail, " ");
    if (!parameters.suggestions.empty()) body["suggestions"] = sqrlTextArray(parameters.suggestions);
    if (auto text = relevanceText(parameters.relevance)) body["relevanceFilter"] = *text;
    if (parameters.sourceFilterText) body["sourceFilter"] = *parameters.sourceFilterText;
    if (auto text = langFilterTypeText(parameters.langFilterType)) {
        auto filter = platform::Value::dictionary({{"filterType", *text}});
        // The language codes go along with CUSTOMIZED alone; the other filter types are sent
        // without filterData.
        if (parameters.langFilterType == 3) {
            platform::Value codes = platform::Value::array();
            for (auto code : parameters.customizedLangCodes) codes.append(code);
            filter["filterData"] = codes;
        }
        body["langFilter"] = filter;
    }
    // The two dates are independent, so a search may be bounded on one side.
    if (parameters.fromDate) body["oldDT"] = NSDateKXAdditions::rfc3339DateString(*parameters.fromDate);
    if (parameters.toDate) body["newDT"] = NSDateKXAdditions::rfc3339DateString(*parameters.toDate);
    if (auto text = includeBestStoriesText(parameters.includeBestStories)) body["includeBestStories"] = *text;
    setRequestDictionary(platform::Value::dictionary({{"NewsSqrlRequest", body}}));
}

void F2NewsSqrlRequest::loadMoreFromLastSUID(const std::string& suid, std::optional<platform::Date> toa) {
    f2NewsLoadMore(*this, "NewsSqrlRequest", suid, toa);
}
