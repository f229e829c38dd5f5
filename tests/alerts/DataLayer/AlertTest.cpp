/*
 * Checks how queue names become application and dial numbers, and how a queue entry becomes an
 * Alert with its time, id, cluster, flags and notification identifier. Most tests build an entry
 * with the helpers of AlertsTestSupport.h, construct an Alert from it and compare what its getters
 * return; broken entries go through alertError(), which turns the exception into text. The
 * metadata readers are also tested on their own, by reading an object and writing it back.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <stdexcept>
#include <string>

#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/DataLayer/AppQueue.h"
#include "src/alerts/DataLayer/DataStream.h"
#include "src/alerts/DataLayer/Parsing/AlrtMetadata.h"
#include "src/alerts/DataLayer/Parsing/EcoTarvontfyMetadata.h"
#include "src/alerts/DataLayer/Parsing/Enrichment.h"
#include "src/alerts/Server/Parsing/NotificationIdentifier.h"
#include "src/alerts/Utils/Utils.h"
#include "tests/alerts/AlertsTestSupport.h"

// Alert queues by name and alert records from queue entries.

namespace {

using DurirUzidido::DataLayer::Alert;
using DurirUzidido::DataLayer::AppQueue;
using DurirUzidido::DataLayer::DataStream;
using namespace alerts_test;

// Returns the message of the error the constructor throws, or an empty string when the alert is
// built. An exception not derived from std::runtime_error passes through and fails the test.
std::string alertError(const std::string& enrichment, AppQueue queue = {0, 0}) {
    try {
        Alert alert("e1", queue, enrichment);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// The application is the middle part of the name (ALRT 0, NLRT 1, ECO 2) and the dial a digit from
// 0 to 5. A short prefix such as "X" will do, but leaving it out fails, as does one that is too
// long. Text after the digit is ignored: "3xyz" reads as 3.
TEST(AppQueueTest, ReadsQueueNames) {
    struct Case {
        const char* text;
        bool ok;
        AppQueue expected;
    } cases[] = {
        {"NOTIFICATIONS.ECO.0", true, {2, 0}},  {"NOTIFICATIONS.NLRT.5", true, {1, 5}},
        {"X.ALRT.2", true, {0, 2}},             {"NOTIFICATIONS.ALRT.3xyz", true, {0, 3}},
        {"NOTIFICATIONS.ALRT.6", false, {}},    {"NOTIFICATIONS.ALRT.-1", false, {}},
        {"NOTIFICATIONS.FOO.1", false, {}},     {"NOTIFICATIONS.ALRT", false, {}},
        {"ALRT.0", false, {}},                  {"AVERYLONGPREFIXOFMORE.ALRT.1", false, {}},
    };
    for (const auto& c : cases) {
        // Starts from a value no name in the table gives, so a failed read that changed even one
        // of the two numbers would show.
        AppQueue queue{9, 9};
        EXPECT_EQ(queue.SetFromString(c.text), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(queue, c.expected) << c.text;
        } else {
            EXPECT_EQ(queue, (AppQueue{9, 9})) << c.text;
        }
    }
}

// Every queue's name reads back as the same queue: the stream names its store queue with it and
// a pushed alert's queue name is read with SetFromString.
TEST(AppQueueTest, QueueNamesReadBackAsTheirQueue) {
    EXPECT_EQ(DataStream::MakeQueueName({0, 0}), "NOTIFICATIONS.ALRT.0");
    EXPECT_EQ(DataStream::MakeQueueName({1, 4}), "NOTIFICATIONS.NLRT.4");
    EXPECT_EQ(DataStream::MakeQueueName({2, 5}), "NOTIFICATIONS.ECO.5");
    // Covers the 18 pairs of application and dial. Starting from {9, 9} makes sure the result
    // comes from the read.
    for (int app = 0; app < 3; ++app) {
        for (int dial = 0; dial < 6; ++dial) {
            const AppQueue queue{app, dial};
            AppQueue read{9, 9};
            EXPECT_TRUE(read.SetFromString(DataStream::MakeQueueName(queue))) << app << "." << dial;
            EXPECT_EQ(read, queue) << DataStream::MakeQueueName(queue);
        }
    }
}

TEST(AlertTest, TimestampsAreReadAsUtcWithoutFractionOrZone) {
    // This is kBase plus 1230 seconds (20 minutes and 30 seconds). The stamp with -05:00 must give
    // the same number: the zone is skipped, not applied, and so is the fraction .250.
    const long expected = 1394014830;  // 2014-03-05 10:20:30 UTC
    for (const char* stamp : {"2014-03-05T10:20:30.000+00:00", "2014-03-05T10:20:30.250-05:00", "2014-03-05T10:20:30"}) {
        Alert alert("e1", {0, 0}, entry(alrtMeta("3F2A"), stamp));
        EXPECT_EQ(alert.GetTime(), expected) << stamp;
    }
    // Out-of-range parts count on as timegm counts them; short fields still read; far years.
    const auto utc = [](int year, int month, int day, int hour, int minute, int second) {
        // Zeroes the fields not set below; std::tm counts years from 1900 and months from 0.
        // timegm then carries excess parts over: 2015-02-31T24:00:60 becomes 2015-03-04 00:01:00,
        // month 13 of 2014 becomes January 2015, and day 0 of March is the last of February.
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        return static_cast<long>(timegm(&tm));
    };
    const struct {
        const char* stamp;
        long time;
    } cases[] = {
        {"2016-02-29T23:59:59.000Z", utc(2016, 2, 29, 23, 59, 59)},
        {"2015-02-31T24:00:60", utc(2015, 2, 31, 24, 0, 60)},
        {"2014-03-00T00:00:00", utc(2014, 3, 0, 0, 0, 0)},
        {"1969-12-31T23:59:59", -1},
        {"2100-03-01T00:00:00", utc(2100, 3, 1, 0, 0, 0)},
        {"0400-01-01T00:00:00", utc(400, 1, 1, 0, 0, 0)},
        {"2014-13-01T00:00:00", utc(2014, 13, 1, 0, 0, 0)},
        {"2014-3-5T1:2:3.", utc(2014, 3, 5, 1, 2, 3)},
    };
    // The 1969 case expects -1, one second before the epoch, so -1 has to pass as an ordinary time
    // and cannot serve as an error mark.
    for (const auto& c : cases) EXPECT_EQ(Alert("e1", {0, 0}, entry(alrtMeta("3F2A"), c.stamp)).GetTime(), c.time) << c.stamp;
    // The "T" between date and time is required, although short fields and a missing zone are
    // accepted.
    EXPECT_EQ(alertError(entry(alrtMeta("3F2A"), "2014-03-05 10:20:30")), "Invalid alert time field (timestamp)");
}

TEST(AlertTest, IdsByApplicationAndQueue) {
    // The id is the application's name, its own key (for ECO the alert type and schedule id) and a
    // suffix: P for dial 0, S for the higher dials used here.
    EXPECT_EQ(Alert("e", {2, 1}, entry(ecoMeta(2, 17), timestampAt(1))).GetAlertId(), "ECO:2-17-S");
    Alert news("e", {1, 0}, entry(nlrtMeta("Q1X", "C-100"), timestampAt(1)));
    EXPECT_EQ(news.GetAlertId(), "NLRT:Q1X-P");
    EXPECT_EQ(news.GetClusterId(), "C-100");
    Alert personal("e", {0, 0}, entry(alrtMeta("3F2A"), timestampAt(1)));
    Alert suggested("e", {0, 2}, entry(alrtMeta("3F2A"), timestampAt(1)));
    EXPECT_EQ(personal.GetAlertId(), "ALRT:3F2A-P");
    EXPECT_EQ(suggested.GetAlertId(), "ALRT:3F2A-S");
    // The same hex id on dials 0 and 2 makes two different alerts, since the suffix is part of the
    // identity.
    EXPECT_FALSE(personal.IsSameAlert(suggested));
    EXPECT_TRUE(personal.GetClusterId().empty());
    // A long id is cut to 127 characters.
    EXPECT_EQ(Alert("e", {0, 0}, entry(alrtMeta(std::string(300, 'A')), timestampAt(1))).GetAlertId().size(), 127u);
}

TEST(AlertTest, ErrorsInStepOrder) {
    Json::Value noMeta(Json::objectValue);
    // The time is bad as well, but the missing itemMetaData is what gets reported, so that check
    // comes first.
    noMeta["timestamp"] = "bad";
    Json::Value noStamp(Json::objectValue);
    // This metadata has no alert id either; the error about the timestamp shows that the
    // metadata's content is looked at later.
    noStamp["itemMetaData"] = "{}";
    struct Case {
        std::string enrichment;
        AppQueue queue;
        const char* error;
    } cases[] = {
        {"{not json", {0, 0}, "Invalid Alert enrichement data (cannot parse json)"},
        {compact(noMeta), {0, 0}, "Missing property itemMetaData is not optional!"},
        {compact(noStamp), {0, 0}, "Missing property timestamp is not optional!"},
        {entry(alrtMeta("1"), "garbage"), {0, 0}, "Invalid alert time field (timestamp)"},
        {entry(alrtMeta("1"), timestampAt(1)), {2, 0}, "Invalid Alert enrichement data (cannot parse eco metadata)"},
        {entry(alrtMeta("1"), timestampAt(1)), {1, 0}, "Invalid Alert enrichement data (cannot parse nlrt metadata)"},
        {entry(Json::Value("[1]"), timestampAt(1)), {0, 0},
         "Invalid Alert enrichement data (cannot parse alrt metadata, null AlcfAlertIdHex)"},
        {entry(alrtMeta("1"), timestampAt(1)), {3, 0}, "Invalid Alert type!"},
    };
    // The same alrt metadata fails on queues 2 and 1 because their readers require other members,
    // and application 3 has no reader. Json::Value("[1]") is a JSON string, not an array: it
    // parses, but yields no id, hence the message about the null id.
    for (const auto& c : cases) EXPECT_EQ(alertError(c.enrichment, c.queue), c.error) << c.enrichment;
    Json::Value wrongType(Json::objectValue);
    // The alert id is missing here too, yet the message is the general one: the nested object
    // fails the read before the id is checked.
    wrongType["priceTriggerInfo"] = Json::Value(Json::objectValue);  // without its required sentiment
    EXPECT_EQ(alertError(entry(wrongType, timestampAt(1))), "Invalid Alert enrichement data (cannot parse alrt metadata)");
}

// Every member the readers know is read back as written, whatever the members' order and with
// members they do not know (or whose names only begin like a known one) beside them.
TEST(AlertTest, MetadataReadBackWhole) {
    Json::Value enrichment(Json::objectValue);
    enrichment["zUnknown"] = 1;
    // A reader that compared only the start of a name would take this for the timestamp.
    enrichment["timestampX"] = "not the time";
    // Appending to a member that does not exist yet turns it into an array.
    enrichment["securityList"].append("A US");
    enrichment["alertDefinitionIds"].append("d1");
    enrichment["peopleList"].append("p1");
    enrichment["displayText"] = "Shown";
    enrichment["backfillId"] = "b7";
    enrichment["flags"].append("STARRED");
    enrichment["timestamp"] = timestampAt(3);
    enrichment["itemMetaData"] = "{}";
    ACOuterCommon::Enrichment read;
    read.fromJson(enrichment);
    Json::Value known = enrichment;
    known.removeMember("zUnknown");
    known.removeMember("timestampX");
    // Json::Value keeps object members sorted by name, so the two texts match whenever the members
    // and values do, in whatever order they were set.
    EXPECT_EQ(compact(read.toJson()), compact(known));

    Json::Value eco = ecoMeta(4, 17);
    eco["actual"] = "1.5";
    eco["surprise"] = "0.2";
    // Begins like surveyMean, which ecoMeta() set to "x"; matching by prefix would put "other" in
    // its place or lose the difference.
    eco["surveyMeanly"] = "other";
    ACECOMeta::EcoTarvontfyMetadata ecoRead;
    ecoRead.fromJson(eco);
    eco.removeMember("surveyMeanly");
    EXPECT_EQ(compact(ecoRead.toJson()), compact(eco));

    Json::Value alrt = alrtMeta("3F2A");
    alrt["listSource"] = "L";
    alrt["note"] = "n";
    ACALRTMeta::AlrtMetadata alrtRead;
    alrtRead.fromJson(alrt);
    EXPECT_EQ(compact(alrtRead.toJson()), compact(alrt));
}

TEST(AlertTest, FlagsGuidsTextAndIdentifier) {
    Alert both("e", {0, 0}, entry(alrtMeta("A1"), timestampAt(1), {"STARRED", "INTERACTED", "OTHER"}));
    EXPECT_TRUE(both.IsStarred());
    EXPECT_TRUE(both.IsInteracted());
    // Flag names are matched with their case, so "starred" sets nothing.
    Alert lower("e", {0, 0}, entry(alrtMeta("A1"), timestampAt(1), {"starred"}));
    EXPECT_FALSE(lower.IsStarred());
    // Guids count up by one per alert built, so this holds only while no other Alert is
    // constructed between both and lower.
    EXPECT_EQ(lower.GetGuid(), both.GetGuid() + 1);
    EXPECT_EQ(lower.GetText(), "");
    EXPECT_EQ(Alert("e", {0, 0}, entry(alrtMeta("A1"), timestampAt(1), {}, "Hello")).GetText(), "Hello");

    // One object is reused for the three applications; each call has to clear what the one before
    // it set, or the text would show two ids.
    ACMobAlCatHttp::NotificationIdentifier id;
    ASSERT_TRUE(Alert("e", {2, 0}, entry(ecoMeta(4, 17), timestampAt(1))).GetNotificationIdentifier(id));
    EXPECT_EQ(compact(id.toJson()), R"({"ecoId":{"alertType":4,"scheduleId":17}})");
    ASSERT_TRUE(Alert("e", {1, 0}, entry(nlrtMeta("S9", "C"), timestampAt(1))).GetNotificationIdentifier(id));
    EXPECT_EQ(compact(id.toJson()), R"({"nlrtId":{"suid":"S9"}})");
    ASSERT_TRUE(both.GetNotificationIdentifier(id));
    EXPECT_EQ(compact(id.toJson()), R"({"alrtId":{"alcfAlertIdHex":"A1"}})");

    const Alert& invalid = Alert::InvalidAlert();
    // Application 3 and priority 6 lie one past the last valid values, 2 and 5, so the invalid
    // alert cannot be mistaken for one from a real queue.
    EXPECT_EQ(invalid.GetAppId(), 3);
    EXPECT_EQ(invalid.GetPriority(), 6);
    EXPECT_EQ(invalid.GetGuid(), ~0ull);
    EXPECT_FALSE(invalid.GetNotificationIdentifier(id));
}

TEST(AlertTest, SplitsSearchWords) {
    // Runs of spaces, tabs and newlines separate words and give no empty ones. The second "ab"
    // merges into the set, and "Cd" keeps its capital, leaving three words.
    const auto words = DurirUzidido::DataLayer::Utils::SplitStringIntoWords("  ab  Cd ab\tef\n");
    EXPECT_EQ(words, (std::unordered_set<std::string>{"ab", "Cd", "ef"}));
    EXPECT_TRUE(DurirUzidido::DataLayer::Utils::SplitStringIntoWords("   ").empty());
}

}  // namespace
