// The event model: type codes, how list rows and detail objects are read, the earnings figures'
// texts and colours, the venue line and copies of list queries.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/JsonSerialization.h"
#include "src/events/API/F2EVTSEventDetailRequester.h"
#include "src/events/API/F2EVTSGetEventListRequester.h"
#include "src/events/Model/F2EVTSDateFilter.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventDetails.h"
#include "src/events/Model/F2EVTSEventFilter.h"
#include "src/events/Model/F2EVTSEventList.h"
#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/events/Model/F2EVTSEventType.h"
#include "src/events/Utils/F2EVTSFinancialDataFormattingUtils.h"

namespace {

using Figures = F2EVTSFinancialDataFormattingUtils;
using Color = F2EVTSFigureColor;
// The unset value comes from the class under test, so the tolerance checks below move with it. Row
// F1 writes the same value out as -999998.98, so a changed constant still shows up there.
constexpr double kMarker = F2EVTSFinancialDataFormattingUtils::kNotSetMarker;

// Reading falls back to type 0 for whatever the table does not know. The match is case sensitive,
// so "er" gives 0 although "ER" gives 1, and a missing string is accepted as input too.
TEST(EventTypeTest, CodesBothWays) {
    const std::pair<std::optional<std::string>, int> codes[] = {
        {"ER", 1}, {"EC", 2}, {"GU", 3}, {"CP", 4}, {"SR", 5}, {"MA", 6}, {"CD", 7}, {"SD", 8}, {"SM", 9},
        {"UK", 0}, {"er", 0}, {"XX", 0}, {"", 0}, {std::nullopt, 0},
    };
    for (const auto& [code, type] : codes) EXPECT_EQ(F2EVTSEventType::eventTypeFromString(code), type) << code.value_or("(none)");
    // Numbers above the table or below zero give UK instead of failing. The way back is therefore
    // lossy: 12 goes out as UK, and UK reads as 0.
    const std::pair<int, const char*> back[] = {{1, "ER"}, {9, "SM"}, {0, "UK"}, {12, "UK"}, {-1, "UK"}};
    for (const auto& [type, code] : back) EXPECT_EQ(F2EVTSEventType::stringFromEventType(type), code) << type;
    EXPECT_EQ(F2EVTSEventType::descriptiveStringFromEventType(6), "Mergers & Acquisitions / Others");
    EXPECT_EQ(F2EVTSEventType::descriptiveStringFromEventType(4), "Conferences / Presentations");
    EXPECT_EQ(F2EVTSEventType::descriptiveStringFromEventType(10), "Unknown");
}

// Flattens an event into one line with bars between the fields, so a row's whole reading is
// compared at once and a field set by mistake shows too. A missing value prints as a dash but a
// missing description as (nil), which keeps it apart from one that is present and empty. The time
// is cut to whole seconds since 1970.
std::string describe(const F2EVTSEvent& e) {
    std::string s = e.eventId.value_or("-") + "|" + std::to_string(e.eventType) + "|" +
                    (e.dateTime ? std::to_string(static_cast<long long>(e.dateTime->secondsSince1970)) : "-") + "|" +
                    (e.marketTimeSpecified ? "mt" : "cal") + "|t" + std::to_string(e.transcriptStatus) + "|c" +
                    std::to_string(e.confirmationStatus) + "|" + (e.hasPressRelease ? "pr" : "-") + "|" +
                    e.eventDescription.desc.value_or("(nil)") + "|" + e.companyName.value_or("-") + "|" + e.companyTicker.value_or("-");
    // Added only when figures were read, so a row without them has to end at the ticker. Figures
    // made up for such a row would add a field and fail the comparison.
    if (e.eventDescription.earningsRelease) s += "|" + e.eventDescription.earningsRelease->description();
    return s;
}

// Rows start as JSON text, so the reader meets values typed as the parser yields them. Bad parts
// are dropped one by one: the unreadable date in A6 leaves the time unset while the event stays,
// and the numeric Name in A5 is ignored while the Ticker beside it is read.
TEST(EventModelTest, ListRowsAreReadByTheirRules) {
    struct Case {
        const char* row;
        const char* event;
    };
    // TranscriptStatus 8 and 9 become 1, 10 becomes 2, and the neighbours 7 and 11 become 0.
    // ValidUrl 2, 3 and 6 give a press release while 4 and 5 do not, which fits a test of the bit
    // worth 2 rather than a comparison with one number. Confirmation is matched by exact case, so
    // "confirmed" gives 0.
    const Case cases[] = {
        {R"({"Key":"A1","EventType":"ER","DateTime":{"Value":"2014-02-03T21:00:00Z","MarketTime":"Specified"},
             "Description":{"Other":"Results"},"TranscriptStatus":10,"Confirmation":"Confirmed","ValidUrl":2,
             "Company":{"Name":"ABC Corp","Ticker":"ABC US Equity"}})",
         "A1|1|1391461200|mt|t2|c2|pr|Results|ABC Corp|ABC US Equity"},
        // No market time key: specified; any other word: a calendar date.
        {R"({"Key":"A2","DateTime":{"Value":"2014-02-03T00:00:00Z"},"TranscriptStatus":8})", "A2|0|1391385600|mt|t1|c0|-|(nil)|-|-"},
        {R"({"Key":"A3","DateTime":{"Value":"2014-02-03T00:00:00Z","MarketTime":"Not Specified"},"TranscriptStatus":9,
             "Confirmation":"Estimated","ValidUrl":3})",
         "A3|0|1391385600|cal|t1|c1|pr|(nil)|-|-"},
        {R"({"Key":"A4","TranscriptStatus":7,"ValidUrl":4,"Confirmation":"confirmed"})", "A4|0|-|mt|t0|c0|-|(nil)|-|-"},
        {R"({"Key":"A5","TranscriptStatus":11,"ValidUrl":6,"Company":{"Name":42,"Ticker":"X US Equity"}})", "A5|0|-|mt|t0|c0|pr|(nil)|-|X US Equity"},
        {R"({"Key":"A6","ValidUrl":5,"DateTime":{"Value":"yesterday"}})", "A6|0|-|mt|t0|c0|-|(nil)|-|-"},
        // Generated descriptions for earnings calls and releases only, with a period and a year.
        {R"({"Key":"G1","EventType":"EC","Description":{"Other":""},"Period":"Q4","Year":2012})", "G1|2|-|mt|t0|c0|-|Q4 2012 Earnings Call|-|-"},
        {R"({"Key":"G2","EventType":"ER","Period":"Q4","Year":2012})", "G2|1|-|mt|t0|c0|-|Q4 2012 Earnings Release|-|-"},
        {R"({"Key":"G3","EventType":"EC","Description":{"Other":""},"Period":"Q4","Year":0})", "G3|2|-|mt|t0|c0|-||-|-"},
        {R"({"Key":"G4","EventType":"EC","Description":{"Other":""},"Period":"","Year":2012})", "G4|2|-|mt|t0|c0|-||-|-"},
        {R"({"Key":"G5","EventType":"GU","Description":{"Other":""},"Period":"Q4","Year":2012})", "G5|3|-|mt|t0|c0|-||-|-"},
        {R"({"Key":"G6","EventType":"EC","Description":{"Other":"Own text"},"Period":"Q4","Year":2012})", "G6|2|-|mt|t0|c0|-|Own text|-|-"},
        // Figures: the marker reads "- -", a missing key 0 (a set value).
        {R"({"Key":"F1","Description":{"Other":"x","EarningsRelease":{"Year":2014,"Actual":-999998.98,"Estimate":1.25,"Surprise":0.5,"Guidance":2.125}}})",
         "F1|0|-|mt|t0|c0|-|x|-|-|A: - -  E: 1.25  S: 0.5  G: 2.125"},
        {R"({"Key":"F2","Description":{"EarningsRelease":{"Actual":2,"Estimate":1.5}}})", "F2|0|-|mt|t0|c0|-|(nil)|-|-|A: 2.  E: 1.5  S: 0.  G: 0."},
        {R"({})", "-|0|-|mt|t0|c0|-|(nil)|-|-"},
    };
    for (const auto& c : cases) {
        // The result is dereferenced unchecked, so even an empty object has to yield an event. Its
        // defaults are type 0, market time specified and both statuses 0.
        const auto event = F2EVTSGetEventListRequester::parseEventFromDictionary(platform::JsonSerialization::parse(c.row));
        EXPECT_EQ(describe(*event), c.event) << c.row;
    }
}

// A list counts as truncated when TotalFound is a number above the count of rows received: 2400
// against 2 is, 2 against 2 is not. Without Rows the count is 0, so a total of 3 is truncated and
// 0 is not. A total sent as a string, or none at all, never marks the list.
TEST(EventModelTest, ListReplyTruncationAndEmptyForms) {
    struct Case {
        const char* reply;
        std::size_t rows;
        bool truncated;
    };
    const Case cases[] = {
        {R"({"EventListVX":{"Rows":[{"Key":"1"},{"Key":"2"}],"TotalFound":2}})", 2, false},
        {R"({"EventListVX":{"Rows":[{"Key":"1"},{"Key":"2"}],"TotalFound":2400}})", 2, true},
        {R"({"EventListVX":{"Rows":[{"Key":"1"}],"TotalFound":"2400"}})", 1, false},
        {R"({"EventListVX":{"TotalFound":3}})", 0, true},
        {R"({"EventListVX":{"TotalFound":0}})", 0, false},
        {R"({"EventListVX":{"Rows":[{"Key":"1"}]}})", 1, false},
        {R"({"Other":{}})", 0, false},
    };
    for (const auto& c : cases) {
        const auto list = F2EVTSGetEventListRequester::parseEventListFromDictionary(platform::JsonSerialization::parse(c.reply));
        // A reply without EventListVX still gives a list object, an empty one, so callers can read
        // it without a null check.
        EXPECT_EQ(list->eventList().size(), c.rows) << c.reply;
        EXPECT_EQ(list->eventsTruncated(), c.truncated) << c.reply;
    }
}

TEST(EventModelTest, FigureTextsAndColours) {
    struct Case {
        double value;
        const char* untrimmed;
        const char* trimmed;
    };
    // Untrimmed texts have three decimals, rounded: 12.3456 reads 12.346. Trimming takes off the
    // zeros but leaves the point, so 2.000 becomes "2." and not "2". The last row is 0.0001 away
    // from the marker and so counts as a real figure, though its trimmed text looks like the
    // marker's number.
    const Case cases[] = {
        {1.5, "1.500", "1.5"},     {2.0, "2.000", "2."},          {0.0, "0.000", "0."},       {100.0, "100.000", "100."},
        {-0.25, "-0.250", "-0.25"}, {0.125, "0.125", "0.125"},    {12.3456, "12.346", "12.346"}, {kMarker, "- -", "- -"},
        {-999998.9799, "-999998.980", "-999998.98"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Figures::stringForValueWithoutTrimming(c.value), c.untrimmed) << c.value;
        EXPECT_EQ(Figures::stringForValue(c.value), c.trimmed) << c.value;
    }
    // The marker is matched with a tolerance between 1e-7 and 1.3e-7, not by exact equality, so a
    // value that picked up a tiny rounding difference still reads as unset.
    EXPECT_FALSE(Figures::isSet(kMarker + 1e-7));
    EXPECT_TRUE(Figures::isSet(kMarker + 1.3e-7));
    // The placeholder passes through trimming unchanged, having no zeros to lose.
    EXPECT_EQ(Figures::trimTrailingZeros("- -"), "- -");

    struct Colours {
        F2EVTSEventEarningsRelease figures;
        Color actual, surprise, overall;
    };
    // The numbers stand for year, actual, estimate, surprise and guidance. Meeting the estimate
    // counts as good: 1.25 against 1.25 is green, and 1.2 against 1.25 is red. With the actual or
    // the estimate unset there is nothing to compare, so the actual is white and the overall
    // colour Gray2, even where a surprise of 3.0 is green by itself.
    const Colours colours[] = {
        {{2014, 1.25, 1.25, 0.0, 0}, Color::Green, Color::Green, Color::Green},
        {{2014, 1.2, 1.25, -0.04, 0}, Color::Red, Color::Red, Color::Red},
        {{2014, 1.3, kMarker, kMarker, 0}, Color::White, Color::White, Color::Gray2},
        {{2014, kMarker, 1.0, 3.0, 0}, Color::White, Color::Green, Color::Gray2},
    };
    for (const auto& c : colours) {
        EXPECT_EQ(Figures::actualColor(c.figures), c.actual) << c.figures.description();
        EXPECT_EQ(Figures::surpriseColor(c.figures), c.surprise) << c.figures.description();
        EXPECT_EQ(Figures::overallColor(c.figures), c.overall) << c.figures.description();
    }
    // NaN is not near the marker and fails every ordered comparison, so it ends up red, neither
    // white like an unset figure nor green.
    EXPECT_EQ(Figures::colorForValue(std::nan("")), Color::Red);
}

TEST(EventModelTest, DetailObjectAndVenue) {
    // One object mixes the forms the reader has to accept: pins as a number and as a string, a
    // phone field holding words, a company without a ticker, status words in different case, and
    // an address with stray blanks and an empty city.
    const auto details = F2EVTSEventDetailRequester::parseEventDetailsFromDictionary(platform::JsonSerialization::parse(R"({
        "Description":"Q3 Earnings Call","Companies":[{"Name":"ABC Corp","Ticker":"ABC US Equity"},{"Name":"DEF"}],
        "DateTime":{"Value":"2014-02-03T22:00:00Z"},"EventType":"EC",
        "DomesticPhone":"Webcast only","DomesticPin":1234,"InternationalPhone":"+44 (0)20 1234","InternationalPin":"77",
        "DomesticReplayPhone":"+1 800 555 0199","DomesticReplayPin":9876,"urlLive":"https://x.test/l","urlReplay":"https://x.test/r",
        "CFDocid":"D1","Suid":"NEWSDEMO0001","TranscriptStatus":"Final","SummaryStatus":"Initial","AudioStatus":"final",
        "TranscriptSourceString":"Corrected",
        "Information":{"Address1":"  1 Market Street ","CityName":"","StateName":"California","CountryName":"United States","CityId":"12"}})"));
    EXPECT_EQ(details->eventDesc, "Q3 Earnings Call");
    // Fatal on purpose: the next lines index the vector, which would be undefined behaviour if a
    // company were missing.
    ASSERT_EQ(details->companies.size(), 2u);
    EXPECT_EQ(details->companies[1].name, "DEF");
    EXPECT_FALSE(details->companies[1].ticker);
    EXPECT_EQ(details->eventType, 2);
    // Text that starts with "Webcast" is no number to dial, so the phone stays unset. The second
    // object below has the word at the end and keeps its phone, so the position matters.
    EXPECT_FALSE(details->domesticPhone);
    EXPECT_EQ(details->domesticPin, 1234);
    EXPECT_EQ(details->internationalPhone, "+44 (0)20 1234");
    EXPECT_EQ(details->internationalPin, 77);
    EXPECT_EQ(details->domesticReplayPin, 9876);
    EXPECT_EQ(details->pressRelease, "NEWSDEMO0001");
    EXPECT_EQ(details->CFDocid, "D1");
    EXPECT_EQ(details->transcriptStatus, 3);
    EXPECT_EQ(details->summaryStatus, 2);
    // The status words are case sensitive: "Final" gives 3 for the transcript, while "final" gives
    // 0 here.
    EXPECT_EQ(details->audioStatus, 0);
    ASSERT_TRUE(details->eventInformationDetail);
    EXPECT_EQ(details->eventInformationDetail->cityId, 12);
    // Parts are trimmed and empty ones skipped along with their separator, so the missing city
    // leaves no double comma.
    EXPECT_EQ(details->eventInformationDetail->asString(), "1 Market Street, California, United States");

    const auto other = F2EVTSEventDetailRequester::parseEventDetailsFromDictionary(
        platform::JsonSerialization::parse(R"({"DomesticPhone":"+1 800 Webcast","Information":"none"})"));
    EXPECT_EQ(other->domesticPhone, "+1 800 Webcast");
    EXPECT_FALSE(other->eventInformationDetail);
    // A null value gives a details object with nothing set rather than a null pointer, which the
    // lines below rely on.
    const auto empty = F2EVTSEventDetailRequester::parseEventDetailsFromDictionary(platform::Value());
    EXPECT_FALSE(empty->eventDesc);
    EXPECT_TRUE(empty->companies.empty());
    EXPECT_FALSE(empty->eventInformationDetail);
    EXPECT_EQ(F2EVTSEventInformationDetail{}.asString(), "");

    // The companies in their order; what is not an object is left out, anything but an array gives none.
    const auto companies = F2EVTSEventDetailRequester::parseEventCompaniesFromArray(
        platform::JsonSerialization::parse(R"([{"Name":"ABC Corp","Ticker":"ABC US Equity"},"DEF",{"Ticker":"GHI US Equity"},7])"));
    // Four elements go in and two come out, so index 1 below is the third element of the array.
    ASSERT_EQ(companies.size(), 2u);
    EXPECT_EQ(companies[0].name, "ABC Corp");
    EXPECT_EQ(companies[0].ticker, "ABC US Equity");
    EXPECT_FALSE(companies[1].name);
    EXPECT_EQ(companies[1].ticker, "GHI US Equity");
    // An object is refused even though it looks like a single company; it is not wrapped into a
    // list of one.
    for (const auto& notArray : {platform::Value(), platform::JsonSerialization::parse(R"({"Name":"ABC Corp"})"), platform::Value("ABC Corp")})
        EXPECT_TRUE(F2EVTSEventDetailRequester::parseEventCompaniesFromArray(notArray).empty());
    for (const char* status : {"NA", "Expected", "Initial", "Final", "Other"}) {
        // "NA" and an unknown word share 0, so a caller cannot tell "not available" from a status
        // it does not know.
        const int expected = std::string(status) == "Expected" ? 1 : std::string(status) == "Initial" ? 2 : std::string(status) == "Final" ? 3 : 0;
        EXPECT_EQ(F2EVTSEventDetailRequester::audioStatusFromString(std::string(status)), expected) << status;
    }
}

// The setters also choose a date range: a ticker sets one year, a list the next seven days. A
// caller that wants another range has to set it after the ticker or list.
TEST(EventModelTest, ListQueryDefaultsAndCopies) {
    F2EVTSEventListParameters defaults;
    EXPECT_EQ(defaults.dateRangeType, F2EVTSDateFilter::kToday);
    EXPECT_FALSE(defaults.eventTypes);
    EXPECT_FALSE(defaults.securityFilter);
    EXPECT_EQ(defaults.backGoesTo, 0);

    F2EVTSEventListParameters single;
    single.setSingleTicker("AAPL US Equity");
    single.setEventFilterToFilterType(F2EVTSEventFilter::kOthers);
    single.backGoesTo = 2;
    EXPECT_EQ(single.dateRangeType, F2EVTSDateFilter::kOneYear);
    // Copied after the setters ran, so the copy has to carry the chosen range and types as well as
    // the ticker; a member left out of copying would show in the checks below.
    const F2EVTSEventListParameters copy = single;
    EXPECT_EQ(copy, single);
    EXPECT_EQ(copy.singleTicker(), "AAPL US Equity");
    // Asked by the number 4 rather than by kOthers, which also ties the constant to the types that
    // number selects.
    EXPECT_EQ(copy.eventTypes, F2EVTSEventFilter::filtersForFilterType(4));
    EXPECT_EQ(copy.dateRange, single.dateRange);

    F2EVTSEventListParameters list;
    list.setPrambleList("USR:1");
    EXPECT_EQ(list.dateRangeType, F2EVTSDateFilter::kNext7Days);
    EXPECT_EQ(list.securityFilter->pramble, "USR:1");
    // A list query fills the same securityFilter member but leaves its ticker unset, which lets
    // the request tell the two kinds apart.
    EXPECT_FALSE(list.singleTicker());
}

}  // namespace
