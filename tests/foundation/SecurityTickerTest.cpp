/*
 * Follows typed text to a security: parseTicker finds the key word and splits what stands before
 * it, display prints the parts in one canonical spelling, and the Security functions convert that
 * spelling to a colon-separated web form and back. Date arguments are tested apart from this, as a
 * kind plus a value in milliseconds. The tests share no state, and the table-driven ones print the
 * input text when a row fails.
 */
#include "src/foundation/Utility/SecurityTicker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "src/foundation/Utility/CommandParserUtils.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/kxlib/KXDateTime.h"

namespace {

// The key word decides how the words before it are split. For Equity the first is the symbol, the
// second the exchange and the rest the strike, so "BT A LN Equity" gives BT, A and LN. For Govt
// they stay together as the symbol, as in "T 2 1/4 11/15/25". Words after the key are dropped, and
// a key in first place does not count, because no symbol precedes it.
TEST(SecurityTicker, ParsesTickersAndPrintsThemCanonically) {
    const struct {
        const char* text;
        const char* symbol;
        const char* exchange;
        const char* strike;
        SecurityTicker::YellowKeys key;
        const char* display;
    } cases[] = {
        {"abc us equity", "ABC", "US", "", SecurityTicker::Equity, "ABC US Equity"},
        {"XYZ <index>", "XYZ", "", "", SecurityTicker::Index, "XYZ Index"},
        {"EUR Crncy", "EUR", "", "", SecurityTicker::Curncy, "EUR Curncy"},
        {"EUR <Curncy>", "EUR", "", "", SecurityTicker::Curncy, "EUR Curncy"},
        {"CL1 CMDTY", "CL1", "", "", SecurityTicker::Comdty, "CL1 Comdty"},
        {"ABC US EQTY", "ABC", "US", "", SecurityTicker::Equity, "ABC US Equity"},
        {"BT A LN Equity", "BT", "A", "LN", SecurityTicker::Equity, "BT A LN Equity"},
        {"abc us 01/20/25 C150 Equity", "ABC", "US", "01/20/25 C150", SecurityTicker::Equity, "ABC US 01/20/25 C150 Equity"},
        {"T 2 1/4 11/15/25 Govt", "T 2 1/4 11/15/25", "", "", SecurityTicker::Govt, "T 2 1/4 11/15/25 Govt"},
        {"ABC Equity", "ABC", "", "", SecurityTicker::Equity, "ABC Equity"},  // key right after the symbol
        {"XS123  m-mkt", "XS123", "", "", SecurityTicker::MMkt, "XS123 M-Mkt"},
        {"ABC US EQUITY DES", "ABC", "US", "", SecurityTicker::Equity, "ABC US Equity"},
        {"ABC US Equity ", "ABC", "US", "", SecurityTicker::Equity, "ABC US Equity"},
        // No key: the empty ticker.
        {"ABC", "", "", "", SecurityTicker::NoKey, ""},
        {"EQUITY", "", "", "", SecurityTicker::NoKey, ""},
        {"INDEX XYZ", "", "", "", SecurityTicker::NoKey, ""},
        {"XYZ <EQUITY", "", "", "", SecurityTicker::NoKey, ""},
        {"", "", "", "", SecurityTicker::NoKey, ""},
    };
    for (const auto& c : cases) {
        const SecurityTicker ticker = SecurityTicker::parseTicker(c.text);
        EXPECT_EQ(ticker.symbol(), c.symbol) << c.text;
        EXPECT_EQ(ticker.exchangeCode(), c.exchange) << c.text;
        EXPECT_EQ(ticker.strike(), c.strike) << c.text;
        EXPECT_EQ(ticker.yellowKey(), c.key) << c.text;
        EXPECT_EQ(ticker.display(), c.display) << c.text;
        // A parsed ticker is valid exactly when a key was found; the rows without one expect empty
        // text in the other fields too.
        EXPECT_EQ(ticker.isValid(), c.key != SecurityTicker::NoKey) << c.text;
        // The printed form parses back to itself.
        if (ticker.isValid()) {
            // Display text must be a fixed point of parsing, so that it can be stored or passed on
            // and read again without changing.
            EXPECT_EQ(SecurityTicker::parseTicker(ticker.display()).display(), c.display) << c.text;
        }
    }
}

TEST(SecurityTicker, RangeFormReportsWhereTheKeyStands) {
    const std::vector<std::string> words = {"ABC", "US", "EQUITY", "DES"};
    // Starting at the end lets the check below tell a position that was written from one left
    // alone.
    auto position = words.cend();
    const auto ticker = SecurityTicker::parseTicker(words.cbegin(), words.cend(), position);
    EXPECT_EQ(ticker.display(), "ABC US Equity");
    // This has to be an ASSERT: the lines below do arithmetic on the position and dereference the
    // word after it, which is undefined at the end.
    ASSERT_NE(position, words.cend());
    EXPECT_EQ(position - words.cbegin(), 2);
    EXPECT_EQ(*(position + 1), "DES");

    const std::vector<std::string> noKey = {"ABC", "US"};
    // A start value that is neither the beginning nor the end shows that a failed parse leaves the
    // caller's iterator as it was, rather than resetting it to either.
    auto unchanged = noKey.cbegin() + 1;
    EXPECT_FALSE(SecurityTicker::parseTicker(noKey.cbegin(), noKey.cend(), unchanged).isValid());
    EXPECT_EQ(unchanged, noKey.cbegin() + 1);
    // An empty range is accepted and gives an invalid ticker.
    EXPECT_FALSE(SecurityTicker::parseTicker(noKey.cbegin(), noKey.cbegin(), unchanged).isValid());
}

TEST(SecurityTicker, KeyWordsAndConstruction) {
    EXPECT_EQ(SecurityTicker::isYellowKey("<equity>"), "EQUITY");
    EXPECT_EQ(SecurityTicker::isYellowKey("crncy"), "CURNCY");
    EXPECT_EQ(SecurityTicker::isYellowKey("<EQUITY"), "");
    EXPECT_EQ(SecurityTicker::isYellowKey("<"), "");
    EXPECT_EQ(SecurityTicker::isYellowKey("Stock"), "");
    // Both failures give the same shared text.
    EXPECT_EQ(&SecurityTicker::isYellowKey("x"), &SecurityTicker::isYellowKey("y"));

    // The constructor trims spaces and tabs from its parts and puts symbol and exchange in upper
    // case, but the strike keeps its case: "  Call 5 " becomes "Call 5".
    const SecurityTicker made(" \tabc ", "ln\t", SecurityTicker::Equity, "  Call 5 ");
    EXPECT_EQ(made.display(), "ABC LN Call 5 Equity");
    EXPECT_EQ(made.yellowKeyStr(), "EQUITY");
    EXPECT_EQ(SecurityTicker().yellowKeyStr(), "");
    // A key alone is not enough for validity; the symbol must not be empty either.
    EXPECT_FALSE(SecurityTicker("", "", SecurityTicker::Index, "").isValid());
    EXPECT_EQ(SecurityTicker("X", "", SecurityTicker::Muni, "").display(), "X Muni");
}

// Unlike parseTicker, webifyTicker is case-sensitive about the key: "XYZ Index" converts and "XYZ
// INDEX" does not. An equity needs an exchange, so "ABC Equity" has no web form, while a lone
// "Index" serves as both symbol and key. Government bonds lose their coupon and date: "T 5
// 05/15/24 Govt" becomes "T:GOV", which comes back as "T Govt".
TEST(Security, ConvertsBetweenTerminalAndWebForms) {
    const struct {
        const char* text;
        std::optional<std::string> web;
    } toWeb[] = {
        {"ABC US Equity", "ABC:US"}, {"XYZ Index", "XYZ:IND"},    {"T 5 05/15/24 Govt", "T:GOV"},
        {"CL1 Comdty", "CL1:COM"},   {"EUR Curncy", "EUR:CUR"},  {"XYZ INDEX", std::nullopt},
        {"ABC Corp", std::nullopt},  {"Equity", std::nullopt},   {"ABC Equity", std::nullopt},
        {"Index", "Index:IND"},      {"Govt", "Govt:GOV"},      {"", std::nullopt},
    };
    for (const auto& c : toWeb) EXPECT_EQ(Security::webifyTicker(c.text), c.web) << c.text;

    const struct {
        const char* text;
        std::optional<std::string> terminal;
    } fromWeb[] = {
        {"ABC:US", "ABC US Equity"}, {"XYZ:IND", "XYZ Index"}, {"T:GOV", "T Govt"},
        {"CL1:COM", "CL1 Comdty"},   {"EURUSD:CUR", "EURUSD Curncy"}, {"A:B:C", std::nullopt},
        {"ABC", std::nullopt},
    };
    // A suffix that is not one of the market words is taken as an equity's exchange, so "ABC:US"
    // becomes "ABC US Equity". Text without exactly one colon gives no value.
    for (const auto& c : fromWeb) EXPECT_EQ(Security::kestrolanTickerFromWebTicker(c.text), c.terminal) << c.text;
}

TEST(Security, ObjectsFromTickersAndTheirQuestions) {
    const auto equity = Security::securityWithTicker("abc us equity");
    EXPECT_EQ(equity->parsekeyable(), "ABC US Equity");
    EXPECT_TRUE(equity->isKestrolanTicker());
    EXPECT_EQ(equity->type(), Security::EquityType);
    EXPECT_TRUE(equity->isEquity());
    EXPECT_EQ(equity->kxTicker(), "ABC US Equity");
    EXPECT_EQ(equity->wdsTicker(), std::optional<std::string>("ABC:US"));

    const auto index = Security::securityWithTicker("XYZ <index>");
    EXPECT_EQ(index->type(), Security::IndexType);
    EXPECT_TRUE(index->isEquityIndex());

    // Text without a key still yields an object, with empty text and type Other, so callers can't
    // detect the failure by a null check.
    const auto unknown = Security::securityWithTicker("nothing here");
    EXPECT_EQ(unknown->parsekeyable(), "");
    EXPECT_EQ(unknown->type(), Security::Other);

    // create keeps the text as given and does not parse it; the terminal form is worked out when
    // kxTicker is asked for.
    const auto web = Security::create("DEF:LN");
    EXPECT_FALSE(web->isKestrolanTicker());
    EXPECT_EQ(web->kxTicker(), "DEF LN Equity");
    EXPECT_FALSE(web->isEquity());  // by its text only the terminal form says so
    EXPECT_TRUE(Security::create("SPX:IND")->isEquityIndex());
    // Text that cannot be converted is handed back as it is, not as an empty string.
    EXPECT_EQ(Security::create("A:B:C")->kxTicker(), "A:B:C");

    const auto full = Security::create("ABC US Equity", "Abc Inc", "US", Security::EquityType, std::nullopt);
    EXPECT_EQ(full->name(), std::optional<std::string>("Abc Inc"));
    // The flag does not follow from the text: this object holds the same text as the one made by
    // securityWithTicker, yet answers false.
    EXPECT_FALSE(full->isKestrolanTicker());
    EXPECT_TRUE(full->isEqual(equity));  // only the text counts
    EXPECT_FALSE(full->isEqual(web));
    EXPECT_FALSE(full->isEqual(nullptr));
}

// Local midnight of a date as the platform makes it.
std::int64_t securityTestMidnight(int year, int month, int day) {
    // Expected values are computed at run time because local midnight depends on the machine's
    // time zone. The year is used as written, so 13 means year 13 and not 2013.
    return KXDateTime(year, month, day).time();
}

// Relative dates are a sign, a count and a unit, and the count stops at the first character that
// is not a digit: "-3x1DAY" is 3 days, or 259200000 ms. A missing count is 0, which is why
// "+TODAY" is accepted as 0 days forward. In absolute dates, doubled slashes collapse but a
// trailing one is refused. 29 February passes in any year and rolls over to 1 March 2013, while 30
// February is invalid.
TEST(CommandParserUtils, ReadsDateArguments) {
    const struct {
        const char* text;
        CommandDate expected;
    } cases[] = {
        {"", {CommandDate::DateInvalid, 0}},
        {"today", {CommandDate::DateToday, 0}},
        {"YEST", {CommandDate::DateYesterday, 0}},
        {"Close", {CommandDate::DateClose, 0}},
        {"TODAYS", {CommandDate::DateInvalid, 0}},
        {"-3DAY", {CommandDate::DateBack, 3LL * 86400000}},
        {"+2hr", {CommandDate::DateForward, 2LL * 3600000}},
        {"- 5 hr", {CommandDate::DateBack, 5LL * 3600000}},
        {"-DAY", {CommandDate::DateBack, 0}},
        {"+TODAY", {CommandDate::DateForward, 0}},
        {"-3x1DAY", {CommandDate::DateBack, 3LL * 86400000}},
        {"-30DAY", {CommandDate::DateBack, 30LL * 86400000}},  // more than a 32-bit count of milliseconds
        {"-3", {CommandDate::DateInvalid, 0}},
        {"-3WEEK", {CommandDate::DateInvalid, 0}},
        {"-99999999999DAY", {CommandDate::DateInvalid, 0}},
        {"1/2/2013", {CommandDate::DateAbsolute, securityTestMidnight(2013, 2, 1)}},
        {"1//2/2013", {CommandDate::DateAbsolute, securityTestMidnight(2013, 2, 1)}},
        {"29/2/2013", {CommandDate::DateAbsolute, securityTestMidnight(2013, 3, 1)}},
        {"31/12/13", {CommandDate::DateAbsolute, securityTestMidnight(13, 12, 31)}},
        {"1/2/2013/", {CommandDate::DateInvalid, 0}},
        {"30/2/2013", {CommandDate::DateInvalid, 0}},
        {"0/1/2013", {CommandDate::DateInvalid, 0}},
        {"1/13/2013", {CommandDate::DateInvalid, 0}},
        {"1/1/10000", {CommandDate::DateInvalid, 0}},
        {"1/2", {CommandDate::DateInvalid, 0}},
        {"a/b/c", {CommandDate::DateInvalid, 0}},  // nothing readable is 0: day 0
    };
    for (const auto& c : cases) {
        const CommandDate got = CommandParserUtils::parseMmDdYy(c.text);
        // Kind and value are compared separately, since a value of 0 occurs with several kinds and
        // says nothing alone.
        EXPECT_EQ(got.kind, c.expected.kind) << c.text;
        EXPECT_EQ(got.value, c.expected.value) << c.text;
    }
    // The absolute form is day first: 2 January, not 1 February.
    EXPECT_NE(CommandParserUtils::parseMmDdYy("2/1/2013").value, CommandParserUtils::parseMmDdYy("1/2/2013").value);
}

TEST(CommandParserUtils, MakesSecuritiesOfTickers) {
    const auto govt = CommandParserUtils::getSecurity(SecurityTicker::parseTicker("T 2 1/4 11/15/25 Govt"));
    EXPECT_EQ(govt->parsekeyable(), "T 2 1/4 11/15/25 Govt");
    EXPECT_TRUE(govt->isKestrolanTicker());
    // Government bonds have no type of their own here, so callers who need the market must read it
    // from the text.
    EXPECT_EQ(govt->type(), Security::Other);
    EXPECT_EQ(govt->wdsTicker(), std::optional<std::string>("T:GOV"));
}

}  // namespace
