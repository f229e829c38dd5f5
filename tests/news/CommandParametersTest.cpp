#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "src/news/Model/Converters/F2NewsCommandParametersConverter.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsCompanyDataProtocol.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineListCommand.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/Headlines/F2NewsTicl.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "src/theme/core/ListItem/F2ListItemArray.h"
#include "src/uihelpers/core/Utility/F2Parsekey.h"

namespace {

using SearchList = F2NewsSearchHeadlineListParameters;

// An empty key yields a null parsekey, so one type can play a company with only a ticker, only a
// key, or neither.
struct FakeCompany : F2NewsCompanyDataProtocol {
    std::string ticker;
    std::string key;
    std::string newsTicker() const override { return ticker; }
    std::shared_ptr<F2Parsekey> parsekey() const override { return key.empty() ? nullptr : F2Parsekey::parsekeyWithString(key); }
};

TEST(CommandParametersTest, EqualityAndHashIgnoreTheCommandTextOnly) {
    auto a = F2NewsCommandParameters::create("NI", std::string("OIL"), std::vector<std::string>{"X US Equity"}, "NI OIL");
    auto b = F2NewsCommandParameters::create("NI", std::string("OIL"), std::vector<std::string>{"X US Equity"}, "ni oil <GO>");
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->hash(), b->hash());
    // Both objects start at 2, so 0 alone makes them differ.
    b->setIncludeBestStories(0);
    EXPECT_FALSE(*a == *b);
    // Back to 2 first, so that the date is the one remaining difference in the next check.
    b->setIncludeBestStories(2);
    b->setToDate(platform::Date{1.0});
    EXPECT_FALSE(*a == *b);
    EXPECT_FALSE(a->isEqualToParameters(nullptr));
    EXPECT_EQ(a->includeBestStories(), 2);

    // The flag needs both parts: mnemonic NH or ERH in capitals, and the tail KZW. Lower-case
    // "nh", another tail or the mnemonic NI each turn it off.
    const struct {
        const char* mnemonic;
        const char* tail;
        bool velotake;
    } cases[] = {{"NH", "KZW", true}, {"ERH", "KZW", true}, {"nh", "KZW", false}, {"NH", "OTHER", false}, {"NI", "KZW", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mnemonic);
        EXPECT_EQ(F2NewsCommandParameters::create(c.mnemonic, std::string(c.tail), std::nullopt, "")->isVelotake(), c.velotake);
    }
}

TEST(CommandParametersTest, CodeTablesAndBothSpellingsOfASourceFilter) {
    EXPECT_EQ(SearchList::relevanceFromString(std::string("MEDIUM")), 1);
    // Matching is case-sensitive. A string outside the table and a missing string both give 4, the
    // unset value, which in turn has no string.
    EXPECT_EQ(SearchList::relevanceFromString(std::string("medium")), 4);
    EXPECT_EQ(SearchList::relevanceFromString(std::nullopt), 4);
    EXPECT_EQ(SearchList::stringFromRelevance(3), "USE_USER_PREFERENCE");
    EXPECT_EQ(SearchList::stringFromRelevance(4), std::nullopt);
    EXPECT_EQ(SearchList::stringFromBestPref(2), "USE_USER_PREFERENCE");
    EXPECT_EQ(SearchList::langFilterTypeFromString(std::string("CUSTOMIZED")), 3);
    EXPECT_EQ(SearchList::langFilterTypeFromString(std::string("")), 4);
    // Codes run from 0 to 19, so 20 is the first value past the table and serves as "no filter" in
    // both directions.
    EXPECT_EQ(SearchList::stringFromSourceFilter(20), std::nullopt);
    EXPECT_EQ(SearchList::sourceFilterFromString(std::string("UNKNOWN")), 20);

    // The twenty source-filter codes (docs/news.md) are the search model's rows in their order, and
    // the service's spelling without an underscore reads as the same code.
    const char* const codes[] = {"ALL", "NO_WEB", "WEB_ONLY", "RESEARCH_ONLY",
                                 "ANALYST_RESEARCH", "COMPANY_FILINGS", "NEWS_AND_FILINGS", "USE_USER_PREFERENCE",
                                 "NEWS_ONLY", "PRESS_RELEASES", "EXCHANGE_NOTICES", "GOVERNMENT",
                                 "REAL_ESTATE", "TRANSCRIPTS", "FIRST_TAKE", "DESK_EXCLUSIVES",
                                 "BLOGS", "SOCIAL_MEDIA", "LOCAL_LANGUAGE", "MAJOR"};
    const auto rows = F2NewsSearchParameters::sourceFilterItems();
    // Must stop the test on a mismatch, because the loop indexes rows by the length of codes.
    ASSERT_EQ(rows.size(), std::size(codes));
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        SCOPED_TRACE(codes[i]);
        EXPECT_EQ(rows[i]->code(), codes[i]);
        // The position in the list is the numeric code, so inserting or reordering a row changes
        // the number of each row after it.
        EXPECT_EQ(SearchList::stringFromSourceFilter(static_cast<std::int64_t>(i)), codes[i]);
        EXPECT_EQ(SearchList::sourceFilterFromString(std::string(codes[i])), static_cast<std::int32_t>(i));
    }
    EXPECT_EQ(SearchList::sourceFilterFromString(std::string("REALESTATE")), SearchList::sourceFilterFromString(std::string("REAL_ESTATE")));
    // Two spellings are read but one is written: code 12 comes back with the underscore.
    EXPECT_EQ(SearchList::stringFromSourceFilter(12), "REAL_ESTATE");
}

TEST(CommandParametersTest, DerivedFiltersOfSearchParameters) {
    auto search = F2NewsSearchParameters::create();
    // The wrapper keeps using this same search object; the changes made to search below show up in
    // parameters without building it again.
    auto parameters = SearchList::parametersWithSearchParameters(search);
    EXPECT_EQ(parameters->relevance(), 4);
    EXPECT_EQ(parameters->sourceFilter(), 20);
    EXPECT_EQ(parameters->langFilterType(), 4);
    EXPECT_TRUE(parameters->isEmpty());
    search->setMajorOnly(true);
    // Major-only supplies relevance 0 as long as no relevance is chosen.
    EXPECT_EQ(parameters->relevance(), 0);
    search->setRelevance(F2ListItemArray::F2ListItemWithMatchingCode(F2NewsSearchParameters::relevanceItems(), "LOW"));
    // An explicit choice wins: major-only is still on, yet LOW gives 2.
    EXPECT_EQ(parameters->relevance(), 2);
    search->setCustomizedLanguages({F2ListItem::itemWithName("English", "1"), F2ListItem::itemWithName("Albanian", "73")});
    // List item codes are strings; here "1" and "73" come out as integer values in the same order.
    EXPECT_EQ(parameters->customizedLangCodes(), (platform::Value::Array{platform::Value(1), platform::Value(73)}));
    search->setSort(F2NewsSearchParameters::dateSortItem());
    EXPECT_EQ(parameters->sortType(), 7);

    parameters->addParameter("A", "COMPANY");
    parameters->addParameter("B", "COMPANY");
    EXPECT_EQ(F2ListItemArray::F2ListItemCodes(parameters->searchParameters()->companies()), (std::vector<std::string>{"A", "B"}));

    FakeCompany none;
    // Taken before the refused call, to show that a refusal leaves the search unchanged.
    const std::string before = parameters->searchParameters()->parametersDescription();
    // With neither ticker nor key there is nothing to narrow by, so the result is null.
    EXPECT_FALSE(parameters->parametersWithCompanyData(none));
    EXPECT_EQ(parameters->searchParameters()->parametersDescription(), before);
    FakeCompany news;
    news.ticker = "C";
    auto narrowed = parameters->parametersWithCompanyData(news);
    ASSERT_TRUE(narrowed);
    EXPECT_EQ(narrowed->searchParameters()->companies().size(), 3u);
    // Narrowing works on a copy: the result holds A, B and the new company, while the source still
    // has its two.
    EXPECT_EQ(parameters->searchParameters()->companies().size(), 2u);
}

TEST(CommandParametersTest, CompanyNewsCommandOnlyForAPlainTickerListSearch) {
    FakeCompany company;
    company.key = "IBM US Equity";
    auto empty = SearchList::parametersWithSearchParameters(F2NewsSearchParameters::create());
    auto command = F2NewsCommandParametersConverter::CNFromSearchHeadlineListParameters(*empty, company);
    ASSERT_TRUE(command);
    // The expected text goes through the parsekey too, so the test does not depend on how a key is
    // normalised.
    const std::string key = F2Parsekey::parsekeyWithString("IBM US Equity")->asString();
    EXPECT_EQ(command->mnemonic(), "CN");
    EXPECT_EQ(command->tickers(), std::vector<std::string>{key});
    EXPECT_EQ(command->commandString(), key + " CN");
    EXPECT_EQ(command->includeBestStories(), 0);

    auto dated = F2NewsSearchParameters::create();
    // A date does not prevent the conversion; it is carried over as the command's end date.
    dated->setDate(platform::Date{1.7e9});
    auto datedCommand = F2NewsCommandParametersConverter::CNFromSearchHeadlineListParameters(
        *SearchList::parametersWithSearchParameters(dated), company);
    ASSERT_TRUE(datedCommand);
    EXPECT_EQ(datedCommand->toDate()->secondsSince1970, 1.7e9);

    auto keyword = F2NewsSearchParameters::create();
    // A keyword makes this more than a plain ticker list, and the converter returns null rather
    // than a command without it.
    keyword->setKeywords({F2ListItem::itemWithName("k", "K")});
    EXPECT_FALSE(F2NewsCommandParametersConverter::CNFromSearchHeadlineListParameters(
        *SearchList::parametersWithSearchParameters(keyword), company));
    // The same empty search converted above; the missing parsekey alone now prevents it.
    FakeCompany noKey;
    EXPECT_FALSE(F2NewsCommandParametersConverter::CNFromSearchHeadlineListParameters(*empty, noKey));
}

TEST(CommandParametersTest, RefinableCommandsAndTicls) {
    auto nie = F2NewsRefinableHeadlineListCommand::commandWithString("NIE OIL");
    ASSERT_TRUE(nie);
    EXPECT_EQ(nie->mnemonic(), "NIE");
    // Logged as what it is, also when held as a plain command.
    const std::shared_ptr<F2Command> plain = nie;
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves out
    // the varying address.
    EXPECT_EQ(plain->description().rfind("<F2NewsRefinableHeadlineListCommand:0x", 0), 0u) << plain->description();
    EXPECT_FALSE(F2NewsRefinableHeadlineListCommand::commandWithString("READ"));
    EXPECT_FALSE(F2NewsRefinableHeadlineListCommand::commandWithString(""));

    auto erh = F2NewsRefinableHeadlineListCommand::commandWithString("ERH T");
    ASSERT_TRUE(erh);
    auto ticl = F2NewsTicl::ticlFromCommand(*erh);
    ASSERT_TRUE(ticl);
    EXPECT_EQ(ticl->asString(), "BEST::WIRE::T");
    EXPECT_EQ(ticl->title(), "Best Wire:T");
    // The KZW wire has a title of its own in place of the "Best Wire:" form.
    EXPECT_EQ(F2NewsTicl("BEST", "WIRE", "KZW").title(), "Velotake");
    EXPECT_EQ(F2NewsTicl::ticlFromCommand(*F2NewsRefinableHeadlineListCommand::commandWithString("NI OIL"))->ticlType(), "TOPIC");
    // TNI is a valid refinable command, which the dereference relies on, but it has no ticl.
    EXPECT_FALSE(F2NewsTicl::ticlFromCommand(*F2NewsRefinableHeadlineListCommand::commandWithString("TNI OIL")));
    EXPECT_TRUE(F2NewsRefinableHeadlineListCommand::commandWithString("NH KZW")->isVelotake());
}

}  // namespace
