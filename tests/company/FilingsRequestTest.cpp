/*
 * Checks the filings search without a gateway: how parameters become the JSON request body, how
 * filters are looked up and stored, and how a reply becomes documents. Most checks are tables of
 * cases, each of which changes a fresh base value and compares the result. The local time zone is
 * process-wide state that the date strings depend on, so the fixture sets it before a test and
 * resets it afterwards.
 */
#include <gtest/gtest.h>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "platform/text/Calendar.h"
#include "platform/text/TimeZone.h"
#include "src/company/API/F2CFDocumentListRequest.h"
#include "src/company/API/F2CFDocumentListResponseParser.h"
#include "src/company/Model/F2CFDocumentListParameters.h"
#include "src/theme/core/ListItem/F2ListItem.h"

namespace {

using platform::Value;
using platform::text::TimeZone;

// A fixed zone one hour east of UTC, put back after each test.
class FilingsRequestTest : public ::testing::Test {
protected:
    // The expected bodies spell out "+01:00", so they hold only under this zone; with the
    // machine's own zone the same instants would be written differently.
    void SetUp() override { TimeZone::setLocal(TimeZone::forSecondsFromGMT(3600)); }
    void TearDown() override { TimeZone::setLocal(std::nullopt); }

    // The components are read in the local zone that SetUp chose: 9:30 on 3 March 2014 is 08:30
    // UTC and is written back as 09:30:00.000+01:00.
    static platform::Date at(int year, int month, int day, int hour, int minute) {
        platform::text::DateComponents c;
        c.year = year;
        c.month = month;
        c.day = day;
        c.hour = hour;
        c.minute = minute;
        c.second = 0;
        return platform::text::Calendar::date(c);
    }
    static F2CFDocumentListParameters abc() {
        F2CFDocumentListParameters parameters;
        parameters.parseKeys = {"ABC US Equity"};
        parameters.pageSize = 50;
        return parameters;
    }
};

TEST_F(FilingsRequestTest, SearchBodies) {
    // set changes a fresh copy of abc(), and end stands in for the present moment, so the date
    // ranges come out the same on whatever day the test runs.
    struct Case {
        const char* name;
        std::function<void(F2CFDocumentListParameters&)> set;
        platform::Date end;
        const char* expected;  // compact JSON, keys sorted
    };
    const auto march3 = at(2014, 3, 3, 9, 30);
    // Absent and empty are not treated alike: an empty keyword list is sent as [], while an empty
    // form list and date filter 0 leave their keys out altogether. Start dates are reckoned by the
    // calendar and keep the time of day: one month before 31 March 2015 is 28 February, as that
    // month has no 31st, and one day before 1 March is also 28 February.
    const Case cases[] = {
        {"plain", [](auto&) {}, march3, R"({"pageOffset":0,"pageSize":50,"parsekeys":["ABC US Equity"]})"},
        {"empty keywords", [](auto& p) { p.keywords = std::vector<std::string>{}; }, march3,
         R"({"keywords":[],"pageOffset":0,"pageSize":50,"parsekeys":["ABC US Equity"]})"},
        {"empty forms", [](auto& p) { p.formFilters = std::vector<F2CFFormFilter>{}; }, march3,
         R"({"pageOffset":0,"pageSize":50,"parsekeys":["ABC US Equity"]})"},
        {"all dates", [](auto& p) { p.dateFilter = F2CFDateFilter(0); }, march3,
         R"({"pageOffset":0,"pageSize":50,"parsekeys":["ABC US Equity"]})"},
        {"forms in order and offset",
         [](auto& p) {
             // The forms are sent as codes in the order given, whether they were found by ID or by
             // name: ID 6 gives PROXY_STATEMENT, which stays ahead of ANNUAL_REPORT.
             p.formFilters = std::vector<F2CFFormFilter>{*F2CFFormFilter::cfFormFilterForFilterID(6),
                                                         *F2CFFormFilter::cfFormFilterForFilterName("Annual Report")};
             p.pageOffset = 50;
         },
         march3,
         R"({"formFilters":["PROXY_STATEMENT","ANNUAL_REPORT"],"pageOffset":50,"pageSize":50,"parsekeys":["ABC US Equity"]})"},
        {"past year", [](auto& p) { p.dateFilter = F2CFDateFilter(2); }, march3,
         R"({"endDate":"2014-03-03T09:30:00.000+01:00","pageOffset":0,"pageSize":50,"parsekeys":["ABC US Equity"],"startDate":"2013-03-03T09:30:00.000+01:00"})"},
        {"today at a month's start", [](auto& p) { p.dateFilter = F2CFDateFilter(5); }, at(2015, 3, 1, 0, 30),
         R"({"endDate":"2015-03-01T00:30:00.000+01:00","pageOffset":0,"pageSize":50,"parsekeys":["ABC US Equity"],"startDate":"2015-02-28T00:30:00.000+01:00"})"},
        {"past month from a month's end", [](auto& p) { p.dateFilter = F2CFDateFilter(3); }, at(2015, 3, 31, 12, 0),
         R"({"endDate":"2015-03-31T12:00:00.000+01:00","pageOffset":0,"pageSize":50,"parsekeys":["ABC US Equity"],"startDate":"2015-02-28T12:00:00.000+01:00"})"},
        {"past week and five years", [](auto& p) { p.dateFilter = F2CFDateFilter(4); }, at(2016, 1, 3, 8, 0),
         R"({"endDate":"2016-01-03T08:00:00.000+01:00","pageOffset":0,"pageSize":50,"parsekeys":["ABC US Equity"],"startDate":"2015-12-27T08:00:00.000+01:00"})"},
    };
    for (const auto& c : cases) {
        auto parameters = abc();
        c.set(parameters);
        auto request = F2CFDocumentListRequest::create(parameters, c.end);
        EXPECT_EQ(request->appId(), 351) << c.name;
        // The whole key is compared as text, so an additional field, a missing one or a change in
        // key order fails the case.
        EXPECT_EQ(request->requestKey(), std::string(R"({"searchRequest":)") + c.expected + "}") << c.name;
    }
    // 2011 has no 29 February, so five years before 29 February 2016 falls on the 28th, with the
    // hour unchanged.
    auto five = abc();
    five.dateFilter = F2CFDateFilter(1);
    EXPECT_EQ(F2CFDocumentListRequest::searchObject(five, at(2016, 2, 29, 8, 0))["startDate"].stringValue(),
              "2011-02-28T08:00:00.000+01:00");
}

TEST_F(FilingsRequestTest, ReplyTestsAndExpiry) {
    auto request = F2CFDocumentListRequest::create(abc());
    EXPECT_FALSE(request->isSuccessResponse(Value::dictionary({{"error", "x"}})));
    // An error reply is neither a success nor kept for offline use. A reply with a searchResponse
    // may be kept even when that dictionary is empty.
    EXPECT_FALSE(request->canStoreOfflineResponse(Value::dictionary({{"error", "x"}})));
    EXPECT_TRUE(request->canStoreOfflineResponse(Value::dictionary({{"searchResponse", Value::dictionary()}})));
    EXPECT_EQ(request->responseCacheExpiryTimeInSeconds(), 86400);
}

TEST_F(FilingsRequestTest, FiltersAndStoredForm) {
    EXPECT_EQ(F2CFFormFilter::cfFormFilterForFilterName("Annual Report")->code(), "ANNUAL_REPORT");
    // The lookup by name is exact, including case, and an unknown name or ID gives an empty
    // optional, not a default filter.
    EXPECT_FALSE(F2CFFormFilter::cfFormFilterForFilterName("annual report"));
    EXPECT_FALSE(F2CFFormFilter::cfFormFilterForFilterID(7));
    EXPECT_EQ(F2CFFormFilter::arrayOfAllFilters().size(), 7u);
    // Built once: a second call hands out the very same items, not equal new ones.
    const auto items = F2CFFormFilter::arrayOfAllFiltersAsF2ListItems();
    const auto& again = F2CFFormFilter::arrayOfAllFiltersAsF2ListItems();
    ASSERT_EQ(again.size(), items.size());
    // items is a copy of the vector, but copying shared pointers does not copy what they point to,
    // so equal addresses show that the list items themselves are shared between calls.
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(again[i].get(), items[i].get()) << i;
    // The filter is chosen by the item's code "3"; the name "anything" plays no part, and the
    // filter found supplies its own name, "Past Month".
    auto month = F2CFDateFilter::cfDateFilterFromListItem(F2ListItem::itemWithName("anything", "3"));
    ASSERT_TRUE(month);
    EXPECT_EQ(month->filterType(), F2CFDateFilter::PastMonth);
    EXPECT_EQ(month->listItem()->name(), "Past Month");
    // A code outside the known ones and a null item are both answered with no filter.
    EXPECT_FALSE(F2CFDateFilter::cfDateFilterFromListItem(F2ListItem::itemWithName("x", "9")));
    EXPECT_FALSE(F2CFDateFilter::cfDateFilterFromListItem(nullptr));
    F2CFDateFilter filter(1);
    // Changing the type must also change the list item: the filter was built with 1, yet its item
    // now carries code "4".
    filter.setFilterType(4);
    EXPECT_EQ(filter.listItem()->code(), "4");
    EXPECT_FALSE(F2CFDateFilter(0).startDateFromEndDate(platform::Date{1e9}));

    // The stored form keeps the parse keys alone. The keyword and the page size of 50 are lost on
    // the way, and the page size comes back as 0, so whoever restores parameters has to set it
    // again before fetching.
    auto parameters = abc();
    parameters.keywords = std::vector<std::string>{"a"};
    const Value stored = parameters.paramtersDictionary();
    EXPECT_EQ(platform::JsonSerialization::write(stored), R"({"parsekeys":["ABC US Equity"]})");
    auto back = F2CFDocumentListParameters::parametersFromDictionary(stored);
    EXPECT_EQ(back.parseKeys, parameters.parseKeys);
    EXPECT_FALSE(back.keywords);
    EXPECT_EQ(back.pageSize, 0u);
}

TEST_F(FilingsRequestTest, ReplyParsing) {
    // These three fields are the ones a document cannot do without: the refused cases below each
    // spoil one of them. The upload date is 1393839000 in seconds since 1970.
    const Value base = Value::dictionary({{"docId", "D1"}, {"uploadDate", "2014-03-03T09:30:00Z"}, {"sizeInBytes", 1024}});
    // check may stay null where accepted is false, because it is called only when a document was
    // parsed.
    struct Case {
        const char* name;
        std::function<void(Value&)> change;
        bool accepted;
        std::function<bool(const F2CFDocument&)> check;
    };
    // A wrong type in an optional field leaves the default in place, while in docId, uploadDate or
    // sizeInBytes an unusable value refuses the element. Numeric sizes are clamped instead: -5
    // becomes 0 and 1e300 becomes kMaxSizeInBytes. For the redline flag hasRedLine wins over
    // isRedLine, and a document with neither transcript nor redline cannot be opened.
    const Case cases[] = {
        {"defaults", [](Value&) {}, true,
         [](const F2CFDocument& d) {
             return d.hasTranscript && !d.hasRedLine && !d.hasExtraPdfTranscript && !d.hasSummary && !d.hasAudio && d.canBeOpened() &&
                    !d.companyName && !d.reportingEntity && !d.language && !d.formType && !d.periodDate;
         }},
        // Each key into its own field: every flag the other way from its default, every text distinct.
        {"every field", [](Value& v) {
             v["companyName"] = "ABC Corp"; v["formType"] = "10-K"; v["reportingEntity"] = "ABC Holdings"; v["language"] = "en";
             v["periodDate"] = "2014-01-01T00:00:00Z"; v["hasTranscript"] = false; v["hasExtraPdfTranscript"] = true;
             v["hasSummary"] = true; v["hasAudio"] = true; v["hasRedLine"] = true;
         }, true,
         [](const F2CFDocument& d) {
             return d.companyName == "ABC Corp" && d.formType == "10-K" && d.reportingEntity == "ABC Holdings" && d.language == "en" &&
                    d.periodDate && d.periodDate->secondsSince1970 == 1388534400 && !d.hasTranscript && d.hasExtraPdfTranscript &&
                    d.hasSummary && d.hasAudio && d.hasRedLine && d.docId == "D1" && *d.sizeInBytes == 1024 &&
                    d.uploadDate->secondsSince1970 == 1393839000;
         }},
        {"negative size clamped", [](Value& v) { v["sizeInBytes"] = -5; }, true, [](const F2CFDocument& d) { return *d.sizeInBytes == 0; }},
        {"redline decided last", [](Value& v) { v["isRedLine"] = true; v["hasRedLine"] = false; }, true,
         [](const F2CFDocument& d) { return !d.hasRedLine; }},
        {"isRedLine alone", [](Value& v) { v["isRedLine"] = 1; }, true, [](const F2CFDocument& d) { return d.hasRedLine; }},
        {"no transcript nor redline", [](Value& v) { v["hasTranscript"] = false; }, true,
         [](const F2CFDocument& d) { return !d.canBeOpened(); }},
        {"wrong types keep defaults", [](Value& v) { v["formType"] = 3; v["hasTranscript"] = "no"; v["periodDate"] = "x"; }, true,
         [](const F2CFDocument& d) { return !d.formType && d.hasTranscript && !d.periodDate; }},
        {"offset date", [](Value& v) { v["uploadDate"] = "2014-03-03T10:30:00+01:00"; }, true,
         [](const F2CFDocument& d) { return d.uploadDate->secondsSince1970 == 1393839000; }},
        {"huge size clamped", [](Value& v) { v["sizeInBytes"] = 1e300; }, true,
         [](const F2CFDocument& d) { return *d.sizeInBytes == F2CFDocumentListResponseParser::kMaxSizeInBytes; }},
        {"size as text", [](Value& v) { v["sizeInBytes"] = "1024"; }, false, nullptr},
        {"no docId", [](Value& v) { v.erase("docId"); }, false, nullptr},
        {"unreadable upload date", [](Value& v) { v["uploadDate"] = "yesterday"; }, false, nullptr},
    };
    for (const auto& c : cases) {
        // Each case changes its own copy, so an erased or altered key does not leak into the next
        // one.
        Value element = base;
        c.change(element);
        auto document = F2CFDocumentListResponseParser::parseDocumentFromDictionary(element);
        ASSERT_EQ(document.has_value(), c.accepted) << c.name;
        if (document) {
            EXPECT_TRUE(c.check(*document)) << c.name;
        }
    }
    Value bad = base;
    bad.erase("docId");
    const Value reply = Value::dictionary(
        {{"searchResponse", Value::dictionary({{"cfDocuments", Value::array({base, 7, bad, base})}})}});
    // Of the four elements the number 7 and the one without a docId are skipped, and the two good
    // ones remain. A bad element costs only itself, not the list.
    auto list = F2CFDocumentListResponseParser::parseDocumentListFromDictionary(reply);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], list[1]);
    EXPECT_EQ(list[0].hash(), list[1].hash());

    // Equal only when all thirteen fields are (two absent values being equal); the hash follows
    // the docId alone.
    const F2CFDocument parsed = list[0];
    // Each entry alters a single field of a copy. The base element has no company, form, entity,
    // language or period, so those entries go from absent to present, which must count as a
    // difference too.
    const std::pair<const char*, std::function<void(F2CFDocument&)>> changes[] = {
        {"docId", [](F2CFDocument& d) { d.docId = "D2"; }},
        {"companyName", [](F2CFDocument& d) { d.companyName = "ABC Corp"; }},
        {"formType", [](F2CFDocument& d) { d.formType = "10-K"; }},
        {"reportingEntity", [](F2CFDocument& d) { d.reportingEntity = "ABC"; }},
        {"language", [](F2CFDocument& d) { d.language = "en"; }},
        {"sizeInBytes", [](F2CFDocument& d) { d.sizeInBytes = 2048; }},
        {"uploadDate", [](F2CFDocument& d) { d.uploadDate = platform::Date{1}; }},
        {"periodDate", [](F2CFDocument& d) { d.periodDate = platform::Date{1}; }},
        {"hasTranscript", [](F2CFDocument& d) { d.hasTranscript = !d.hasTranscript; }},
        {"hasExtraPdfTranscript", [](F2CFDocument& d) { d.hasExtraPdfTranscript = !d.hasExtraPdfTranscript; }},
        {"hasSummary", [](F2CFDocument& d) { d.hasSummary = !d.hasSummary; }},
        {"hasRedLine", [](F2CFDocument& d) { d.hasRedLine = !d.hasRedLine; }},
        {"hasAudio", [](F2CFDocument& d) { d.hasAudio = !d.hasAudio; }},
    };
    for (const auto& [field, change] : changes) {
        F2CFDocument other = parsed;
        change(other);
        EXPECT_NE(other, parsed) << field;
        // The expected value is true for each field but docId: changing the company name must
        // leave the hash as it was, while "D1" becoming "D2" must move it.
        EXPECT_EQ(other.hash() == parsed.hash(), std::string(field) != "docId") << field;
    }
    // A reply without a searchResponse, or with text where the list belongs, gives an empty list
    // and not an error.
    EXPECT_TRUE(F2CFDocumentListResponseParser::parseDocumentListFromDictionary(Value::dictionary()).empty());
    EXPECT_TRUE(F2CFDocumentListResponseParser::parseDocumentListFromDictionary(
                    Value::dictionary({{"searchResponse", Value::dictionary({{"cfDocuments", "x"}})}}))
                    .empty());
}

}  // namespace
