/*
 * Builds and reads the dictionaries that identify headline lists. F2ArticleListIdForCommand sorts
 * a typed command into a page, most-read, bookmarks, security or generic id; the generic builder
 * takes a number from the mnemonic and, for some mnemonics, a query from the NSE converter or the
 * bound parser. Ids made from search parameters use the same "requestType" and "query" keys, so
 * the readers need not know which builder made an id, and F2NewsSearchParametersForArticleListId
 * can turn it back into parameters.
 */
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"

#include <algorithm>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/HelperFunctions.h"
#include "src/news/Model/ArticleList/F2NewsArticleListIdSlots.h"
#include "src/news/Model/ArticleList/F2NewsNSECommandToQueryConverter.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/news/NewsArticleType.h"
#include "src/news/news/NewsHeadlinesRequest.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/theme/core/ListItem/F2ListItem.h"

using platform::Value;

namespace F2NewsArticleListId {

namespace {

std::string upper(std::string text) { return helpers::toUpper(text); }

// The comparison is exact, so callers pass a mnemonic that is already upper case.
bool isOneOf(const std::string& mnemonic, std::initializer_list<const char*> mnemonics) {
    return std::any_of(mnemonics.begin(), mnemonics.end(), [&](const char* m) { return mnemonic == m; });
}

// The command parser's criteria as a query; null when no parser is bound.
Value parsedQuery(int number, const F2Command& command, const std::string& text) {
    // The local shared pointer keeps the parser alive for the whole call, even if another one is
    // bound meanwhile.
    auto parser = F2NewsArticleListIdSlots::parsingBlackBox();
    if (!parser) return Value();
    std::vector<std::string> tokens;
    // The parser expects upper-case tokens with the mnemonic first; the text it gets must be upper
    // case as well, which the callers see to.
    for (const auto& token : command.tokens()) tokens.push_back(upper(token));
    F2::News::ParsingBlackBox::Criteria criteria;
    try {
        criteria = parser->canParseWithoutPrefix(number, text, tokens);
    } catch (const F2::News::ParsingBlackBox::CommandException&) {
        return Value();  // a command naming no list ("NI" alone) has no query
    }
    return F2::News::NewsHeadlinesRequest::queryDictionaryFromQuery(
        F2::News::NewsHeadlinesRequest::Query(criteria.begin(), criteria.end()));
}

}  // namespace

Value F2ArticleListIdForSecurity(const std::string& parsekey) {
    return Value::dictionary({{"articleListType", F2NewsArticleListIdSecurityType}, {"parsekeyable", parsekey}});
}

Value F2ArticleListIdForTopCategory(const std::string& symbol) {
    // The symbol is appended as given: "WW" makes the "ticl" value "PAGE::CATEGORY::WW".
    return Value::dictionary(
        {{"articleListType", F2NewsNGoPageIdType}, {"isCustomPage", false}, {"ticl", "PAGE::CATEGORY::" + symbol}});
}

Value F2ArticleListIdForMostReadTimeRange(std::uint64_t range) {
    return Value::dictionary({{"articleListType", F2NewsArticleListIdMostReadType}, {"mostReadTime", range}});
}

Value F2GenericArticleListIdFromCommand(const std::shared_ptr<F2Command>& given) {
    if (!given) return Value::dictionary();
    std::shared_ptr<F2Command> command = given;
    // Replaced before mnemonic and text are read, so both the number lookup and the text see FIRS.
    if (command->hasMnemonic("FIRST")) command = command->commandByReplacingMnemonic(command->mnemonic(), "FIRS");
    const std::string mnemonic = upper(command->mnemonic());
    const std::string text = upper(command->text());
    std::int64_t number = mnemonic.empty() ? 0 : F2::News::newsArticleTypeForMnemonic(mnemonic);
    // FTWD and FIRS share one stored number, so both commands lead to the same id.
    if (number == F2::News::FTWD) number = F2::News::FIRS;
    Value id = Value::dictionary({{"articleListType", F2NewsGenericArticleListIdType}, {"requestType", number}});
    if (isOneOf(mnemonic, {"RSE", "RES", "MNI", "NI", "TNI", "NH", "ERH", "STNI", "NSE"})) {
        // NSE has its own converter and so gets its query even when no parser is bound; the other
        // mnemonics listed depend on the parser.
        Value query = number == F2::News::NSE ? F2NewsNSECommandToQueryConverter::convert(*command)
                                              : parsedQuery(static_cast<int>(number), *command, text);
        // The key is left out rather than stored as null, so an id without a query has only its
        // type and number.
        if (!query.isNull()) id["query"] = std::move(query);
    }
    return id;
}

Value F2ArticleListIdForCommand(const std::shared_ptr<F2Command>& command) {
    if (!command || command->tokenCount() == 0) return Value();
    const std::string mnemonic = upper(command->mnemonic());
    if (command->tokenCount() == 1) {
        // The category map is asked first, so a one-word command it knows wins over the fixed
        // cases below, including TOP and N.
        if (auto categories = F2NewsArticleListIdSlots::newsCategories()) {
            auto symbol = categories->newsCategoriesMapFromCommandToSymbol(mnemonic);
            if (symbol && !symbol->empty()) return F2ArticleListIdForTopCategory(*symbol);
        }
        // TOP or N alone means the same page as "TOP WW".
        if (mnemonic == "TOP" || mnemonic == "N") return F2ArticleListIdForTopCategory("WW");
        if (mnemonic == "READ") return F2ArticleListIdForMostReadTimeRange(1);
        if (mnemonic == "BKMK") return Value::dictionary({{"articleListType", F2NewsArticleListIdBookmarksType}});
        if (isOneOf(mnemonic, {"RECENT", "MIS", "FIRS", "FIRST"})) return F2GenericArticleListIdFromCommand(command);
        // One-word commands end here: "NI" alone never reaches the generic builder below and gives
        // null.
        return Value();
    }
    if (command->tokenCount() == 2 && (mnemonic == "TOP" || mnemonic == "N")) {
        // The second word becomes the page symbol without a check against the category map.
        return F2ArticleListIdForTopCategory(command->tokenAtIndex(1).value_or(""));
    }
    if (command->mnemonic() == "CN") {
        auto ticker = command->ticker();
        // CN without a ticker falls through to the null at the end, as CN is not among the generic
        // mnemonics.
        if (ticker && !ticker->empty()) return F2ArticleListIdForSecurity(*ticker);
    }
    if (isOneOf(mnemonic, {"MNI", "NI", "NH", "ERH", "TNI", "STNI", "NSE"})) return F2GenericArticleListIdFromCommand(command);
    return Value();
}

Value F2ArticleListIdForNewsSearchParameters(const F2NewsSearchParameters* parameters) {
    // A filled NI code makes this an NI list; anything else, null parameters included, is a news
    // search. With null parameters the id has no "query".
    const bool isNi = parameters && !parameters->niCode().empty();
    Value id = Value::dictionary({{"articleListType", F2NewsGenericArticleListIdType},
                                  {"requestType", isNi ? std::int64_t{F2::News::NI} : std::int64_t{F2::News::NSE}}});
    if (parameters) id["query"] = parameters->dictionary();
    return id;
}

Value F2ArticleListIdForParameters(const F2NewsSearchHeadlineListParameters& parameters) {
    return F2ArticleListIdForNewsSearchParameters(parameters.searchParameters().get());
}

Value F2ArticleListIdForResearchParameters(const F2NewsSearchParameters* parameters) {
    Value id = Value::dictionary({{"articleListType", F2NewsGenericArticleListIdType}, {"requestType", std::int64_t{F2::News::RSE}}});
    if (parameters) id["query"] = parameters->dictionary();
    return id;
}

Value F2NewsVelotakeArticleListId() {
    // Gives the number of FIRS and no query, as FIRS is not among the mnemonics that take one.
    return F2GenericArticleListIdFromCommand(F2Command::createWithMnemonic("FIRST"));
}

Value F2ArticleListIdQuery(const Value& articleListId) {
    const Value* query = articleListId.isDictionary() ? articleListId.find("query") : nullptr;
    // Null covers both a value that is no dictionary and an id without a query; callers cannot
    // tell them apart.
    return query ? *query : Value();
}

std::int64_t F2NewsArticleTypeOfArticleListId(const Value& articleListId) {
    const Value* type = articleListId.isDictionary() ? articleListId.find("requestType") : nullptr;
    // 0 is also the number of an unknown mnemonic, so it never proves that the key was missing.
    return type && type->isNumber() ? type->intValue() : 0;
}

bool F2ArticleListIdIsANewsSearch(const Value& articleListId) {
    return F2NewsArticleTypeOfArticleListId(articleListId) == F2::News::NSE;
}

bool F2NewsArticleListIdIsMostRead(const Value& articleListId) {
    const Value* type = articleListId.isDictionary() ? articleListId.find("articleListType") : nullptr;
    return type && type->stringValue() == F2NewsArticleListIdMostReadType;
}

std::shared_ptr<F2NewsSearchParameters> F2NewsSearchParametersForArticleListId(const Value& articleListId) {
    const Value query = F2ArticleListIdQuery(articleListId);
    if (query.isNull()) return nullptr;
    auto parameters = F2NewsSearchParameters::createFromDictionary(query);
    // In an NI id with a single subject, that subject is the NI code. It is moved into the code
    // and the subjects are cleared, so that it isn't held twice; with two or more subjects they
    // are left as they are.
    if (F2NewsArticleTypeOfArticleListId(articleListId) == F2::News::NI && parameters->subjects().size() == 1) {
        parameters->setNiCode(parameters->subjects()[0]->name().value_or(""));
        parameters->setSubjects({});
    }
    return parameters;
}

Value F2CompanyArticleListForCommand(const std::shared_ptr<F2Command>& command) {
    if (!command) return Value();
    const std::string mnemonic = upper(command->mnemonic());
    const int number = F2::News::newsArticleTypeForMnemonic(mnemonic);
    // Unlike the generic builder, this sends whatever mnemonic it gets to the parser, NSE
    // included, and does not replace FIRST by FIRS.
    return parsedQuery(number, *command, upper(command->text()));
}

}  // namespace F2NewsArticleListId
