/*
 * Checks that a headline list id, made from an article list id dictionary or from command
 * parameters, is recognised as the right kind of list, and that such ids compare, hash, archive
 * and convert as expected. Most parser checks go through parsed(), which hands the id to the
 * parser with a delegate whose blocks each write one line of text, and returns that line for
 * comparison. The small builders above it make the dictionaries of generic requests, while the
 * converter and F2NewsArticleListId supply those of the other kinds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParser.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParserBlockDelegate.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineListCommand.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/theme/core/ListItem/F2ListItem.h"

namespace {

using platform::Value;
using Converter = F2NewsParametersArticleListIdConverter;

Value strings(std::initializer_list<const char*> texts) {
    Value::Array array;
    for (const char* text : texts) array.emplace_back(text);
    return Value(std::move(array));
}

// With the default null query the "query" key is left out altogether rather than stored as null,
// so generic(6) gives a dictionary of just two keys.
Value generic(int requestType, Value query = Value()) {
    Value id = Value::dictionary({{"articleListType", "F2NewsGenericArticleListModelType"}, {"requestType", requestType}});
    if (!query.isNull()) id["query"] = std::move(query);
    return id;
}

// What the parser told, as one line.
std::string parsed(const F2NewsHeadlineListId& id) {
    // Stays "none" if the parser calls no block at all, which keeps that case apart from
    // "unrecognized", where the error block was called. Each block overwrites the text, so of
    // several calls the last one would show.
    std::string result = "none";
    // The blocks capture the local result by reference, so they have to run before parse()
    // returns; the text is returned straight after it.
    F2NewsHeadlineListIdParserBlockDelegate delegate;
    delegate.onNewsSectionBlock = [&](const std::string& ticl, const std::string& type) { result = "section " + ticl + " " + type; };
    delegate.onNewsPageBlock = [&](const std::string& ticl, bool custom) { result = "page " + ticl + (custom ? " custom" : ""); };
    delegate.onSearchHeadlineListParametersBlock = [&](const auto& p) { result = "search " + p->searchParameters()->parametersDescription(); };
    delegate.onCommandParametersBlock = [&](const auto& p) {
        // Mnemonic, tail and command string are split by bars, with "-" for an absent tail; the
        // first ticker follows only when there are tickers. A security P gives "CN|-|P CN|P".
        result = "command " + p->mnemonic() + "|" + p->tail().value_or("-") + "|" + p->commandString();
        if (p->tickers()) result += "|" + p->tickers()->front();
    };
    delegate.onMyMobileNewsBlock = [&] { result = "my news"; };
    delegate.onBookmarksBlock = [&] { result = "bookmarks"; };
    delegate.onMissedBlock = [&] { result = "missed"; };
    delegate.onRecentlyReadBlock = [&] { result = "recent"; };
    delegate.onMostReadBlock = [&](std::uint64_t range) { result = "most read " + std::to_string(range); };
    delegate.onErrorBlock = [&] { result = "unrecognized"; };
    F2NewsHeadlineListIdParser().parse(id, delegate);
    return result;
}

// The result is dereferenced unchecked, so the factory has to return an id even for a null Value;
// the last row of the table below relies on that.
std::string parsed(const Value& articleListId) { return parsed(*F2NewsHeadlineListId::createWithArticleListId(articleListId)); }

// For generic requests the requestType picks the kind and the query fills in the rest. Type 16
// with subject OIL and tail T joins both into the tail "OIL T", so the command reads "NI OIL T".
// Type 13 puts its security first and keeps the tail out of the command string: tail "A B",
// command "P BRC". Types 6, 9, 10, 11 and 8 need no query; a most read list without a time range
// reports 1.
TEST(HeadlineListIdTest, ParserNamesEveryKind) {
    const struct {
        Value id;
        const char* told;
    } cases[] = {
        {Value::dictionary({{"articleListType", "F2NewsNGoSectionModelType"}, {"ticl", "S1"}, {"contentType", "NEWS"}}), "section S1 NEWS"},
        {Converter::articleListIdFromTicl("PAGE::X", true), "page PAGE::X custom"},
        {Converter::myMobileNewsArticleInfo(), "my news"},
        {Converter::articleListIdForRecentlyRead(), "recent"},
        {Converter::articleListIdForBookmarks(), "bookmarks"},
        {Value::dictionary({{"articleListType", "F2NewsArticleListModelMostReadType"}}), "most read 1"},
        {F2NewsArticleListId::F2ArticleListIdForMostReadTimeRange(4), "most read 4"},
        {F2NewsArticleListId::F2ArticleListIdForSecurity("P"), "command CN|-|P CN|P"},
        {generic(6), "most read 1"},
        {generic(9), "bookmarks"},
        {generic(10), "recent"},
        {generic(11), "missed"},
        {F2NewsArticleListId::F2NewsVelotakeArticleListId(), "command NH|KZW|NH KZW"},
        {generic(8), "command NH|KZW|NH KZW"},
        {generic(16, Value::dictionary({{"SUBJECT:", strings({"OIL"})}, {"TAIL:", strings({"T"})}})), "command NI|OIL T|NI OIL T"},
        {generic(16, Value::dictionary({{"WIRE:", strings({"W"})}})), "command NI|W|NI W"},
        {generic(18, Value::dictionary({{"TAIL:", strings({"T"})}})), "command NH|T|NH T"},
        {generic(21, Value::dictionary({{"STNI:", strings({"S1", "S2"})}})), "command STNI|S1 S2|STNI S1 S2"},
        {Value::dictionary({{"articleListType", "F2NewsGenericArticleListModelType"},
                            {"requestType", 13},
                            {"parsekeyable", "P"},
                            {"query", Value::dictionary({{"TAIL:", strings({"A", "B"})}})}}),
         "command BRC|A B|P BRC|P"},
        {generic(2), "unrecognized"},  // a company command without its security names no list
        {generic(3, Value::dictionary({{"KEYWORDS:", strings({"OIL"})}})), "search OIL"},
        {generic(22), "unrecognized"},
        {Value::dictionary({{"articleListType", "Unknown"}}), "unrecognized"},
        {Value(), "unrecognized"},
    };
    for (const auto& c : cases) {
        // All rows share one expectation line, so a failure names its row only through this trace.
        SCOPED_TRACE(c.id.description());
        EXPECT_EQ(parsed(c.id), c.told);
    }
    // Here the id is built from a finished command instead of a dictionary, and the parser has to
    // pass on the command's own fields.
    auto command = F2NewsCommandParameters::create("NI", std::string("OIL"), std::nullopt, "NI OIL");
    EXPECT_EQ(parsed(*F2NewsHeadlineListId::headlineListIdForCommandParameters(command)), "command NI|OIL|NI OIL");
}

TEST(HeadlineListIdTest, TniCommandCarriesTheDateInFull) {
    auto search = F2NewsSearchParameters::create();
    search->setSubjects({F2ListItem::itemWithName("s", "S")});
    // 20805 whole days since 1970 lead to 18 December and the remaining 25445 seconds to 07:04:05
    // UTC, so the year holds whatever local zone the date is written in.
    search->setDate(platform::Date{1797577445});  // 2026-12-18 in every zone near UTC
    auto command = F2NewsHeadlineListIdParser::newsCommandParametersFromSearchParameters(*search, 17);
    ASSERT_TRUE(command);
    // Only the start and the year are compared, which leaves the order of day and month open; a
    // two-digit year such as "/26" would fail the next check.
    EXPECT_EQ(command->commandString().substr(0, 6), "TNI S ");
    EXPECT_NE(command->commandString().find("/2026"), std::string::npos);
    // The same search gives a null result for a request type that stands for no such command, so
    // callers have to test the pointer before using it.
    EXPECT_FALSE(F2NewsHeadlineListIdParser::newsCommandParametersFromSearchParameters(*search, 3));
    auto refinable = Converter::newsCommandFromSearchParameters(*search, 16);
    ASSERT_TRUE(refinable);
    EXPECT_EQ(refinable->mnemonic(), "NI");
    // A relevance without a text gives nullopt, not a default text, while 0 is a real level.
    EXPECT_EQ(Converter::stringFromRelevance(3), std::nullopt);
    EXPECT_EQ(Converter::stringFromRelevance(0), "HIGH");
}

TEST(HeadlineListIdTest, EqualityHashAndStoredForm) {
    const Value page = Converter::articleListIdFromTicl("PAGE::A", false);
    auto a = F2NewsHeadlineListId::createWithArticleListId(page);
    auto b = F2NewsHeadlineListId::createWithArticleListId(Converter::articleListIdFromTicl("PAGE::A", false));
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->hash(), b->hash());
    EXPECT_FALSE(*a == *F2NewsHeadlineListId::createWithArticleListId(Converter::articleListIdFromTicl("PAGE::B", false)));

    // Ids of different commands differ, and equal commands hash alike.
    auto ni = F2NewsHeadlineListId::createWithCommandParameters(F2NewsCommandParameters::create("NI", std::string("A"), std::nullopt, "NI A"));
    // Differs from the first command only in the case of its command string, and must still be
    // equal with the same hash: equal ids with different hashes would be missed in a hashed
    // container.
    auto ni2 = F2NewsHeadlineListId::createWithCommandParameters(F2NewsCommandParameters::create("NI", std::string("A"), std::nullopt, "ni a"));
    auto nh = F2NewsHeadlineListId::createWithCommandParameters(F2NewsCommandParameters::create("NH", std::string("A"), std::nullopt, "NH A"));
    EXPECT_EQ(*ni, *ni2);
    EXPECT_EQ(ni->hash(), ni2->hash());
    EXPECT_FALSE(*ni == *nh);
    // Comparing with null is allowed and simply gives false.
    EXPECT_FALSE(ni->isEqualToHeadlineListId(nullptr));

    // Both kinds come back from their stored form.
    auto stored = F2NewsHeadlineListId::fromArchive(a->archive());
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, *a);
    auto command = F2NewsCommandParameters::create("CN", std::nullopt, std::vector<std::string>{"P"}, "P CN");
    // The date and the best stories setting are filled in as well, so that the archive is written
    // and read with more than the mnemonic and the ticker.
    command->setToDate(platform::Date{5});
    command->setIncludeBestStories(0);
    auto commandId = F2NewsHeadlineListId::createWithCommandParameters(command);
    auto storedCommand = F2NewsHeadlineListId::fromArchive(commandId->archive());
    // Stops the test here if either pointer is null, since the lines below dereference both.
    ASSERT_TRUE(storedCommand && storedCommand->commandParameters());
    EXPECT_EQ(*storedCommand, *commandId);
    EXPECT_EQ(storedCommand->commandParameters()->commandString(), "P CN");
    EXPECT_EQ(parsed(*storedCommand), "command CN|-|P CN|P");

    // An archive written before commands were stored reads as before: nothing to name.
    const Value older = Value::dictionary({{"F2NewsHeadlineListId.encoderVersion", 1}});
    auto olderId = F2NewsHeadlineListId::fromArchive(older);
    ASSERT_TRUE(olderId);
    EXPECT_EQ(parsed(*olderId), "unrecognized");
    // Unlike the bare version 1 above, a bare version 2 is refused with null, as is a value that
    // is no dictionary.
    EXPECT_FALSE(F2NewsHeadlineListId::fromArchive(Value::dictionary({{"F2NewsHeadlineListId.encoderVersion", 2}})));
    EXPECT_FALSE(F2NewsHeadlineListId::fromArchive(Value("junk")));
    EXPECT_EQ(*a->copy(), *a);
    EXPECT_NE(ni->description().find("commandParameters = mnemonic: NI"), std::string::npos);
}

TEST(HeadlineListIdTest, FactoryAndConverter) {
    // The ticl decides the kind: one starting with PAGE:: gives the same id as a page that is not
    // custom, whereas SEC1 gives an id that keeps its content type.
    EXPECT_EQ(F2NewsHeadlineListId::headlineListIdForNewsSection("PAGE::CATEGORY::WW", "NEWS")->articleListId(),
              Converter::articleListIdFromTicl("PAGE::CATEGORY::WW", false));
    EXPECT_EQ(F2NewsHeadlineListId::headlineListIdForNewsSection("SEC1", "NEWS")->articleListId()["contentType"], Value("NEWS"));
    // Both arguments are spelled out as optionals because a bare literal in second place could
    // convert to bool and pick the overload that takes the custom flag.
    const Value pageWithType = Converter::articleListIdFromTicl(std::optional<std::string>("PAGE::A"), std::optional<std::string>("T"));
    EXPECT_EQ(pageWithType["articleListType"], Value("F2NewsNGoPageModelType"));
    EXPECT_EQ(pageWithType["contentType"], Value("T"));
    EXPECT_EQ(Converter::newsPageParametersFromArticleListId(pageWithType).ticl, "PAGE::A");
    EXPECT_FALSE(Converter::newsPageParametersFromArticleListId(pageWithType).isCustomPage);

    // Request type 2 makes a CN command once the id carries a security; the same type without one
    // was unrecognized in the parser table. Type 3 makes no company command even with a security.
    auto cn = Converter::companyNewsCommandFromArticleListId(F2NewsArticleListId::F2ArticleListIdForSecurity("IBM US Equity"), 2,
                                                             std::string("T"));
    ASSERT_TRUE(cn);
    EXPECT_EQ(cn->mnemonic(), "CN");
    EXPECT_FALSE(Converter::companyNewsCommandFromArticleListId(F2NewsArticleListId::F2ArticleListIdForSecurity("X"), 3, std::nullopt));

    // A given text becomes one extra parameter, while an empty one adds nothing and leaves the
    // parameters empty. Both calls return an object although the second argument is null.
    auto fromSqrl = Converter::searchParametersFromSqrl(std::string("Q"), nullptr);
    EXPECT_EQ(fromSqrl->extraSqrlParameters().size(), 1u);
    EXPECT_TRUE(Converter::searchParametersFromSqrl(std::string(), nullptr)->isEmpty());
    // The command's mnemonic matters: NSE yields search parameters, READ yields none.
    EXPECT_TRUE(Converter::newsSearchParametersFromCommand(F2Command::create("NSE KEYWORDS:OIL")));
    EXPECT_FALSE(Converter::newsSearchParametersFromCommand(F2Command::create("READ")));

    std::string text = "A";
    // Appends in place, putting a space before each item's second value: "A" becomes "A B", then
    // "A B C". The names x and y do not appear.
    Converter::appendListItems({F2ListItem::itemWithName("x", "B"), F2ListItem::itemWithName("y", "C")}, text);
    EXPECT_EQ(text, "A B C");
}

}  // namespace
