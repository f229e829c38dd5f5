#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class F2Command;
class F2ListItem;
class F2NewsRefinableHeadlineListCommand;
class F2NewsSearchHeadlineListParameters;
class F2NewsSearchParameters;
class F2PrambleItem;

// From page, section, search and command parameters to article list ids and back.
class F2NewsParametersArticleListIdConverter {
public:
    struct PageParameters {
        std::string ticl;
        bool isCustomPage = false;
    };
    struct SectionParameters {
        std::string ticl;
        std::string contentType;
    };

    static platform::Value articleListIdFromTicl(const std::string& ticl, bool isCustomPage);
    // A section id; a ticl beginning with "PAGE::" makes it a page id (not custom), which still
    // carries the content type when one is given.
    static platform::Value articleListIdFromTicl(const std::optional<std::string>& ticl,
                                                 const std::optional<std::string>& contentType);
    static PageParameters newsPageParametersFromArticleListId(const platform::Value& articleListId);
    static SectionParameters newsSectionParametersFromArticleListId(const platform::Value& articleListId);
    static platform::Value articleListIdForBookmarks();
    static platform::Value articleListIdForRecentlyRead();
    static platform::Value myMobileNewsArticleInfo();
    static platform::Value articleListIdFromNewsSearchParameters(const F2NewsSearchParameters* parameters);
    static std::optional<std::string> tickerFromArticleListId(const platform::Value& articleListId);
    // 0 "HIGH", 1 "MEDIUM", 2 "LOW", else none.
    static std::optional<std::string> stringFromRelevance(std::int64_t relevance);
    // "<security> <CN|BRC|CNE|TCNI>[ <tail>]" as a refinable command (types 2, 13, 15, 20; else none).
    static std::shared_ptr<F2NewsRefinableHeadlineListCommand> companyNewsCommandFromArticleListId(
        const platform::Value& articleListId, std::int64_t requestType, const std::optional<std::string>& tail);
    static void appendListItems(const std::vector<std::shared_ptr<F2ListItem>>& items, std::string& text);
    static std::shared_ptr<F2NewsRefinableHeadlineListCommand> newsCommandFromSearchParameters(
        const F2NewsSearchParameters& parameters, std::int64_t requestType);
    static std::shared_ptr<F2NewsSearchHeadlineListParameters> refinableHeadlineListParametersFromArticleListId(
        const platform::Value& articleListId);
    // "SQRL:" with the query when not empty, "TICKERLIST:" with the item's code when given.
    static std::shared_ptr<F2NewsSearchParameters> searchParametersFromSqrl(const std::optional<std::string>& sqrl,
                                                                           const F2PrambleItem* prambleItem);
    // Parameters only for a command whose list is a news search.
    static std::shared_ptr<F2NewsSearchParameters> newsSearchParametersFromCommand(const std::shared_ptr<F2Command>& command);
};
