/*
 * Builds and reads article list ids, which are dictionary values whose "articleListType" entry
 * tells the kind of list and whose other entries depend on that kind. It also turns ids, searches
 * and commands into one another, leaving the parsing to the headline list id parser and the
 * command classes. Everything passes through arguments and results; no state is kept between
 * calls.
 */
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"

#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParser.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineListCommand.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/theme/core/ListItem/F2ListItem.h"

using platform::Value;
using namespace F2NewsArticleListId;

// This overload makes a page id whatever the ticl looks like, and the caller says whether the page
// is custom; the other one judges by the prefix.
Value F2NewsParametersArticleListIdConverter::articleListIdFromTicl(const std::string& ticl, bool isCustomPage) {
    return Value::dictionary({{"articleListType", F2NewsNGoPageIdType}, {"isCustomPage", isCustomPage}, {"ticl", ticl}});
}

Value F2NewsParametersArticleListIdConverter::articleListIdFromTicl(const std::optional<std::string>& ticl,
                                                                    const std::optional<std::string>& contentType) {
    Value id = Value::dictionary({{"articleListType", F2NewsNGoSectionIdType}});
    if (ticl) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. "PAGE::X" becomes a page id that is not custom, while "X::PAGE::" stays a section
        // id. The ticl is stored whole, prefix included.
        if (ticl->rfind("PAGE::", 0) == 0) {
            id["articleListType"] = F2NewsNGoPageIdType;
            id["isCustomPage"] = false;
        }
        id["ticl"] = *ticl;
    }
    // Absent values leave their key out of the id instead of storing an empty one.
    if (contentType) id["contentType"] = *contentType;
    return id;
}

F2NewsParametersArticleListIdConverter::PageParameters F2NewsParametersArticleListIdConverter::newsPageParametersFromArticleListId(
    const Value& articleListId) {
    // An id that is not a dictionary gives default parameters, so callers get no separate sign of
    // failure.
    if (!articleListId.isDictionary()) return {};
    return {articleListId["ticl"].stringValue(), articleListId["isCustomPage"].boolValue()};
}

F2NewsParametersArticleListIdConverter::SectionParameters
F2NewsParametersArticleListIdConverter::newsSectionParametersFromArticleListId(const Value& articleListId) {
    if (!articleListId.isDictionary()) return {};
    return {articleListId["ticl"].stringValue(), articleListId["contentType"].stringValue()};
}

Value F2NewsParametersArticleListIdConverter::articleListIdForBookmarks() {
    // The type alone identifies this list, as it does for the recently read and My Mobile News
    // lists below.
    return Value::dictionary({{"articleListType", F2NewsArticleListIdBookmarksType}});
}

Value F2NewsParametersArticleListIdConverter::articleListIdForRecentlyRead() {
    return Value::dictionary({{"articleListType", F2NewsArticleListIdRecentType}});
}

Value F2NewsParametersArticleListIdConverter::myMobileNewsArticleInfo() {
    return Value::dictionary({{"articleListType", F2NewsArticleListIdMyMobileNewsType}});
}

Value F2NewsParametersArticleListIdConverter::articleListIdFromNewsSearchParameters(const F2NewsSearchParameters* parameters) {
    return F2ArticleListIdForNewsSearchParameters(parameters);
}

std::optional<std::string> F2NewsParametersArticleListIdConverter::tickerFromArticleListId(const Value& articleListId) {
    // A missing key and a value that is not a string both end as nullopt; find returns a pointer,
    // so absence can be told apart from an empty ticker.
    const Value* ticker = articleListId.isDictionary() ? articleListId.find("parsekeyable") : nullptr;
    if (!ticker || !ticker->isString()) return std::nullopt;
    return *ticker->string();
}

std::optional<std::string> F2NewsParametersArticleListIdConverter::stringFromRelevance(std::int64_t relevance) {
    // Relevance is checked here against 0 to 2 before the lookup; -1 or 3 gives nullopt.
    if (relevance < 0 || relevance > 2) return std::nullopt;
    return F2NewsSearchHeadlineListParameters::stringFromRelevance(relevance);
}

// Composes the command as text, ticker then mnemonic then optional tail, and has it parsed. Ticker
// "ABC", request type 13 and tail "X" give "ABC BRC X". A request type outside the four cases
// gives null before the id is even read.
std::shared_ptr<F2NewsRefinableHeadlineListCommand> F2NewsParametersArticleListIdConverter::companyNewsCommandFromArticleListId(
    const Value& articleListId, std::int64_t requestType, const std::optional<std::string>& tail) {
    std::string mnemonic;
    switch (requestType) {
        case 2: mnemonic = "CN"; break;
        case 13: mnemonic = "BRC"; break;
        case 15: mnemonic = "CNE"; break;
        case 20: mnemonic = "TCNI"; break;
        default: return nullptr;
    }
    const std::string security = tickerFromArticleListId(articleListId).value_or("");
    std::string text = security + " " + mnemonic;
    if (tail) text += " " + *tail;
    return F2NewsRefinableHeadlineListCommand::commandWithString(text);
}

void F2NewsParametersArticleListIdConverter::appendListItems(const std::vector<std::shared_ptr<F2ListItem>>& items,
                                                             std::string& text) {
    F2NewsHeadlineListIdParser::appendListItems(items, text);
}

std::shared_ptr<F2NewsRefinableHeadlineListCommand> F2NewsParametersArticleListIdConverter::newsCommandFromSearchParameters(
    const F2NewsSearchParameters& parameters, std::int64_t requestType) {
    // The parser's result is turned into its command string and parsed again, because the
    // refinable command is made from text. A null result from the parser is passed on as null.
    auto command = F2NewsHeadlineListIdParser::newsCommandParametersFromSearchParameters(parameters, requestType);
    return command ? F2NewsRefinableHeadlineListCommand::commandWithString(command->commandString()) : nullptr;
}

std::shared_ptr<F2NewsSearchHeadlineListParameters>
F2NewsParametersArticleListIdConverter::refinableHeadlineListParametersFromArticleListId(const Value& articleListId) {
    return F2NewsHeadlineListIdParser::searchHeadlineListParametersFromArticleListId(articleListId);
}

std::shared_ptr<F2NewsSearchParameters> F2NewsParametersArticleListIdConverter::searchParametersFromSqrl(
    const std::optional<std::string>& sqrl, const F2PrambleItem* prambleItem) {
    // Each criterion is stored as a one-element array under its key. An empty sqrl is left out
    // like a missing one, whereas an item without a code still adds an empty string. With neither
    // argument the search is created from an empty dictionary.
    Value dictionary = Value::dictionary();
    if (sqrl && !sqrl->empty()) dictionary["SQRL:"] = Value::array({*sqrl});
    if (prambleItem) dictionary["TICKERLIST:"] = Value::array({prambleItem->code().value_or("")});
    return F2NewsSearchParameters::createFromDictionary(dictionary);
}

std::shared_ptr<F2NewsSearchParameters> F2NewsParametersArticleListIdConverter::newsSearchParametersFromCommand(
    const std::shared_ptr<F2Command>& command) {
    // Goes by way of an article list id: the command becomes an id, and the search is read from
    // that. A command that yields a null id has no search.
    const Value id = F2ArticleListIdForCommand(command);
    if (id.isNull()) return nullptr;
    return F2NewsSearchParameters::createFromArticleList(id, std::nullopt, std::nullopt);
}
