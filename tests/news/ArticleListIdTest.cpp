/*
 * Checks how typed news commands and search parameters become article list ids, which are
 * dictionaries with a list type and, depending on the list, a request type, a page or a query. Two
 * process-wide slots feed the conversion: a parser that supplies the query and a map from
 * mnemonics to categories. Tests start with both empty, and one binds fakes to them. NSE searches
 * go through their own converter and need no slot. Parameters can also be turned into an id and
 * read back from it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/ArticleList/F2NewsArticleListIdSlots.h"
#include "src/news/Model/ArticleList/F2NewsNSECommandToQueryConverter.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/theme/core/ListItem/F2ListItem.h"

namespace {

using platform::Value;
using namespace F2NewsArticleListId;

Value strings(std::initializer_list<const char*> texts) {
    Value::Array array;
    for (const char* text : texts) array.emplace_back(text);
    return Value(std::move(array));
}

// Goes through the command parser first, so its upper-casing applies: "ni oil gas" ends up with
// the query text "OIL GAS".
Value idOf(const std::string& text) { return F2ArticleListIdForCommand(F2Command::create(text)); }

// Stand-ins for the news app's command parser and category map.
struct FakeParser : F2::News::ParsingBlackBox {
    Criteria canParseWithoutPrefix(int newsType, const std::string& text, const std::vector<std::string>& tokens) const override {
        // Refuses a bare mnemonic by throwing, so that a test can see whether the exception
        // reaches the caller.
        if (text == "NI" || text == "MNI") throw std::runtime_error("Invalid News Command. Please supply a tail to the News command");
        Criteria criteria;
        std::string rest;
        // Starts at 1 to skip the mnemonic and joins the rest with spaces: NI, OIL, GAS gives the
        // one string "OIL GAS". It goes under SUBJECT: for news type 16 and under TAIL: for other
        // types.
        for (std::size_t i = 1; i < tokens.size(); ++i) rest += (rest.empty() ? "" : " ") + tokens[i];
        criteria[newsType == 16 ? "SUBJECT:" : "TAIL:"] = {rest};
        return criteria;
    }
};
struct FakeCategories : F2NewsCategories {
    // Knows one mnemonic and gives nullopt for others, which stands for a command that opens no
    // category page.
    std::optional<std::string> newsCategoriesMapFromCommandToSymbol(const std::string& mnemonic) const override {
        if (mnemonic == "TOPW") return std::string("WW");
        return std::nullopt;
    }
};

class ArticleListIdTest : public ::testing::Test {
protected:
    // The slots outlive the fixture object, so they are emptied here; a fake left bound would add
    // queries and pages to the results of later tests.
    void TearDown() override {
        F2NewsArticleListIdSlots::setParsingBlackBox(nullptr);
        F2NewsArticleListIdSlots::setNewsCategories(nullptr);
    }
    void bindSlots() {
        F2NewsArticleListIdSlots::setParsingBlackBox(std::make_shared<FakeParser>());
        F2NewsArticleListIdSlots::setNewsCategories(std::make_shared<FakeCategories>());
    }
};

TEST_F(ArticleListIdTest, TypedCommandsNameTheirLists) {
    const Value velotake = Value::dictionary({{"articleListType", "F2NewsGenericArticleListModelType"}, {"requestType", 7}});
    // TOP and N without a tail open category WW. A tail replaces it, so TOP EU ends in
    // PAGE::CATEGORY::EU.
    const Value topWorld = Value::dictionary(
        {{"articleListType", "F2NewsNGoPageModelType"}, {"isCustomPage", false}, {"ticl", "PAGE::CATEGORY::WW"}});
    const struct {
        const char* command;
        Value id;
    } cases[] = {
        {"FIRST", velotake},
        {"FIRS", velotake},
        {"TOP", topWorld},
        {"N", topWorld},
        {"TOP EU", Value::dictionary({{"articleListType", "F2NewsNGoPageModelType"},
                                      {"isCustomPage", false},
                                      {"ticl", "PAGE::CATEGORY::EU"}})},
        {"READ", Value::dictionary({{"articleListType", "F2NewsArticleListModelMostReadType"}, {"mostReadTime", 1}})},
        {"BKMK", Value::dictionary({{"articleListType", "F2NewsArticleListModelBookmarksType"}})},
        {"RECENT", Value::dictionary({{"articleListType", "F2NewsGenericArticleListModelType"}, {"requestType", 10}})},
        {"MIS", Value::dictionary({{"articleListType", "F2NewsGenericArticleListModelType"}, {"requestType", 11}})},
        {"IBM US Equity CN", Value::dictionary({{"articleListType", "F2NewsArticleListModelSecurityType"},
                                                {"parsekeyable", *F2Command::create("IBM US Equity CN")->ticker()}})},
        {"CN", Value()},
        {"NI", Value()},
        {"TOPW", Value()},  // no category map bound
        {"XYZ ABC", Value()},
        // Without the command parser a command other than a search carries no query.
        {"NI OIL", Value::dictionary({{"articleListType", "F2NewsGenericArticleListModelType"}, {"requestType", 16}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Descriptions are compared, so a mismatch prints both ids as text. A null id means that
        // the command names no list, as for CN without a security or NI without a tail.
        EXPECT_EQ(idOf(c.command).description(), c.id.description());
    }
    EXPECT_EQ(F2NewsVelotakeArticleListId(), velotake);
    // A null command gives a null id here but an empty dictionary from the generic function below,
    // so callers of the two need different checks.
    EXPECT_TRUE(F2ArticleListIdForCommand(nullptr).isNull());
    EXPECT_EQ(F2GenericArticleListIdFromCommand(nullptr), Value::dictionary());
    // A mnemonic the table does not know stores 0 rather than failing.
    EXPECT_EQ(F2GenericArticleListIdFromCommand(F2Command::createWithMnemonic("ZZZ"))["requestType"], Value(0));
    EXPECT_EQ(F2GenericArticleListIdFromCommand(F2Command::createWithMnemonic("FTWD"))["requestType"], Value(7));
}

TEST_F(ArticleListIdTest, BoundSlotsGiveQueriesAndCategoryPages) {
    bindSlots();
    // The same command gave a null id while no category map was bound.
    EXPECT_EQ(idOf("TOPW")["ticl"], Value("PAGE::CATEGORY::WW"));
    EXPECT_EQ(idOf("ni oil gas")["query"], Value::dictionary({{"SUBJECT:", strings({"OIL GAS"})}}));
    EXPECT_EQ(idOf("NH KZW")["query"], Value::dictionary({{"TAIL:", strings({"KZW"})}}));
    // A bound parser does not add a query to every list: FIRS stays without one.
    EXPECT_FALSE(idOf("FIRS").contains("query"));
    // An exception from the bound parser passes through the generic function uncaught.
    EXPECT_THROW(F2GenericArticleListIdFromCommand(F2Command::createWithMnemonic("NI")), std::runtime_error);
    // The news grammar's own refusal of an NI without a tail is not thrown at the callers (saving
    // a typed command as a search, research and widget migration): the id has no query.
    F2NewsArticleListIdSlots::setParsingBlackBox(std::make_shared<F2::News::ParsingBlackBox>());
    EXPECT_EQ(F2GenericArticleListIdFromCommand(F2Command::createWithMnemonic("NI")),
              Value::dictionary({{"articleListType", "F2NewsGenericArticleListModelType"}, {"requestType", 16}}));
    EXPECT_EQ(F2GenericArticleListIdFromCommand(F2Command::create("NI OIL"))["query"],
              Value::dictionary({{"SUBJECT:", strings({"OIL"})}}));
    // This function returns the bare query, without list type or request type.
    EXPECT_EQ(F2CompanyArticleListForCommand(F2Command::create("CNE ABC")), Value::dictionary({{"TAIL:", strings({"ABC"})}}));
}

TEST_F(ArticleListIdTest, NewsSearchCommandsBecomeQueries) {
    // TOPIC: is stored as SUBJECT:, and unknown or empty field names are dropped with their value.
    // Words in a group or in quotes stay one string, while AND and OR only separate: both give OIL
    // and GAS, and the operator is lost. A stray closing bracket ends the reading, so "A ) B"
    // keeps A. With a space after "keywords:" the field gets an empty string and OIL falls to
    // TAIL:. A repeated field collects its values in order.
    const struct {
        const char* text;
        Value query;
    } cases[] = {
        {"NSE KEYWORDS:OIL COMPANY:XYZ", Value::dictionary({{"KEYWORDS:", strings({"OIL"})}, {"COMPANY:", strings({"XYZ"})}})},
        {"NSE (TOPIC:ENERGY OIL)", Value::dictionary({{"SUBJECT:", strings({"ENERGY OIL"})}})},
        {"NSE OIL AND GAS", Value::dictionary({{"TAIL:", strings({"OIL", "GAS"})}})},
        {"NSE OIL OR GAS", Value::dictionary({{"TAIL:", strings({"OIL", "GAS"})}})},
        {"NSE \"CRUDE OIL\" BRENT", Value::dictionary({{"TAIL:", strings({"CRUDE OIL", "BRENT"})}})},
        {"NSE FOO:BAR", Value::dictionary()},
        {"NSE :BAR", Value::dictionary()},
        {"NSE A ) B", Value::dictionary({{"TAIL:", strings({"A"})}})},
        {"nse keywords: oil", Value::dictionary({{"KEYWORDS:", strings({""})}, {"TAIL:", strings({"OIL"})}})},
        {"NSE (WIRE:A) (WIRE:B)", Value::dictionary({{"WIRE:", strings({"A", "B"})}})},
        {"NSE", Value::dictionary()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(F2NewsNSECommandToQueryConverter::convertText(c.text).description(), c.query.description());
    }
    // No slot is bound in this test, so the query comes from the converter alone.
    EXPECT_EQ(idOf("NSE KEYWORDS:OIL")["query"], Value::dictionary({{"KEYWORDS:", strings({"OIL"})}}));
    EXPECT_EQ(idOf("NSE KEYWORDS:OIL")["requestType"], Value(3));
}

TEST_F(ArticleListIdTest, DeepGroupsStopAtTheDepthLimit) {
    std::string deep = "NSE ";
    // Nesting this deep could exhaust the stack if each bracket meant another call. Past the limit
    // the whole query is empty, and even the A is not kept.
    for (int i = 0; i < 100000; ++i) deep += "(";
    deep += "A";
    EXPECT_EQ(F2NewsNSECommandToQueryConverter::convertText(deep), Value::dictionary());
    std::string fits = "NSE ";
    // One less than kMaxDepth open groups are still read. They are never closed, which is
    // accepted, and the words inside stay together as "A B".
    for (int i = 0; i < F2NewsNSECommandToQueryConverter::kMaxDepth - 1; ++i) fits += "(";
    fits += "A B";
    EXPECT_EQ(F2NewsNSECommandToQueryConverter::convertText(fits), Value::dictionary({{"TAIL:", strings({"A B"})}}));
}

TEST_F(ArticleListIdTest, SearchParametersAndIds) {
    auto ni = F2NewsSearchParameters::create();
    ni->setNiCode("ENERGY");
    // The keyword is set to show that the NI code takes precedence: the query holds ENERGY alone
    // and K is left out.
    ni->setKeywords({F2ListItem::itemWithName("k", "K")});
    const Value niId = F2ArticleListIdForNewsSearchParameters(ni.get());
    EXPECT_EQ(niId["requestType"], Value(16));
    EXPECT_EQ(niId["query"], Value::dictionary({{"SUBJECT:", strings({"ENERGY"})}}));
    auto back = F2NewsSearchParametersForArticleListId(niId);
    EXPECT_EQ(back->niCode(), "ENERGY");
    // The query stores the code under SUBJECT:, but on the way back it returns as the NI code and
    // not as a subject as well.
    EXPECT_TRUE(back->subjects().empty());

    auto search = F2NewsSearchParameters::create();
    search->setKeywords({F2ListItem::itemWithName("k", "K")});
    const Value searchId = F2ArticleListIdForNewsSearchParameters(search.get());
    EXPECT_TRUE(F2ArticleListIdIsANewsSearch(searchId));
    // The same parameters give request type 4 when they are meant for research, so the type
    // depends on the function called and not on their content.
    EXPECT_EQ(F2ArticleListIdForResearchParameters(search.get())["requestType"], Value(4));
    EXPECT_FALSE(F2ArticleListIdForResearchParameters(nullptr).contains("query"));

    const Value page = F2ArticleListIdForTopCategory("WW");
    // A page id has no request type, which reads as 0. So do the text "3", which is not converted
    // to a number, and a value that is no dictionary.
    EXPECT_EQ(F2NewsArticleTypeOfArticleListId(page), 0);
    EXPECT_FALSE(F2ArticleListIdIsANewsSearch(page));
    // An id that is not a search gives no parameters object, so the result has to be checked
    // before use.
    EXPECT_FALSE(F2NewsSearchParametersForArticleListId(page));
    EXPECT_EQ(F2NewsArticleTypeOfArticleListId(Value::dictionary({{"requestType", "3"}})), 0);
    EXPECT_EQ(F2NewsArticleTypeOfArticleListId(Value("junk")), 0);
    EXPECT_TRUE(F2NewsArticleListIdIsMostRead(F2ArticleListIdForMostReadTimeRange(3)));
}

}  // namespace
