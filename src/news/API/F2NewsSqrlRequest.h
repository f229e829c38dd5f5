#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/news/API/F2NewsHeadlinesRequestBase.h"

// "NewsSqrlRequest": a news search given as search parameters, paged by the last headline.
class F2NewsSqrlRequest : public F2NewsHeadlinesRequestBase {
public:
    // What a search sends, as codes (the code texts of the search parameters' list items) and the
    // filter codes of the search headline-list parameters (the value one past the last means none).
    struct Parameters {
        std::vector<std::string> extraSqrlParameters;
        std::vector<std::string> subjects;
        std::vector<std::string> companies;
        std::vector<std::string> wires;
        std::vector<std::string> people;
        std::optional<std::string> tickerListCode;
        int tickerListSortType = 0;  // 7: by date, the only sort that narrows the query
        bool majorOnly = false;
        std::vector<std::string> keywords;
        std::vector<std::string> tail;
        std::vector<std::string> suggestions;
        int relevance = 4;                             // 0 HIGH .. 3 USE_USER_PREFERENCE
        std::optional<std::string> sourceFilterText;  // the source filter's row code
        int langFilterType = 4;                        // 0 USE_USER_PREFERENCE .. 3 CUSTOMIZED
        std::vector<std::int64_t> customizedLangCodes;
        std::optional<platform::Date> fromDate;
        std::optional<platform::Date> toDate;
        int includeBestStories = 3;  // 0 NO, 1 YES, 2 USE_USER_PREFERENCE
    };

    static std::shared_ptr<F2NewsSqrlRequest> create(const Parameters& parameters, std::uint32_t numWanted);
    F2NewsSqrlRequest(const Parameters& parameters, std::uint32_t numWanted);

    // The query text of the parameters' groups, ticker list and major flag; none when empty.
    static std::optional<std::string> sqrlFromSearchParameters(const Parameters& parameters);
    // Appends the codes (each after `prefix`, joined by `separator`, bracketed when there is a
    // prefix) and " AND " to `pieces`; false when there are no codes.
    static bool addListItems(const std::vector<std::string>& codes, std::vector<std::string>& pieces, const char* prefix,
                             const std::string& separator);
    // The texts of the filter codes; none for "none" and out-of-range codes.
    static std::optional<std::string> relevanceText(int code);
    static std::optional<std::string> langFilterTypeText(int code);
    static std::optional<std::string> includeBestStoriesText(int preference);

    // Asks for the headlines after this one; nothing changes unless both are given.
    void loadMoreFromLastSUID(const std::string& suid, std::optional<platform::Date> toa);
    std::string className() const override { return "F2NewsSqrlRequest"; }
};
