/*
 * Checks how a metric event derives its hash and payload size, how occurrences collapse into
 * counts, and how dates, requests and replies are written and read. Hash and size are cached: a
 * setter marks them out of date, and asking for the hash works them out again, so the tests call
 * hash() first when they need a current cache. Name, kind and compact metadata feed the hash,
 * which makes equal content hash alike whatever order its members were added in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/diagnostics/metrics/MetricEvent.h"
#include "src/diagnostics/metrics/Parsing/MobMetSV.h"

namespace {

using F2Metric::MetricEvent;
using F2Metric::MetricUsageEvent;

// Makes an object with string members in the order given, so two calls can list the same members
// differently.
Json::Value object(std::initializer_list<std::pair<const char*, const char*>> members) {
    Json::Value value(Json::objectValue);
    for (const auto& [key, text] : members) value[key] = text;
    return value;
}

TEST(MetricEventTest, EqualContentHashesAlikeWhateverTheOrderOrAnEmptyObject) {
    MetricEvent a, b, bare, empty;
    a.setMetricName("X");
    a.setMetaData(object({{"b", "2"}, {"a", "1"}}));
    b.setMetricName("X");
    b.setMetaData(object({{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_EQ(a.hash().size(), 32u);
    // The size is the name's length plus that of the compact metadata: 1 for "X" and 17 for the
    // JSON text, 18 in all.
    EXPECT_EQ(a.payloadSize(), 1 + static_cast<int>(std::string("{\"a\":\"1\",\"b\":\"2\"}").size()));
    bare.setMetricName("X");
    empty.setMetricName("X");
    empty.setMetaData(Json::Value(Json::objectValue));
    // An empty object counts as no metadata at all, for the hash as well as for the size.
    EXPECT_EQ(bare.hash(), empty.hash());
    EXPECT_EQ(bare.payloadSize(), empty.payloadSize());
    MetricUsageEvent usage;
    usage.setMetricName("X");
    EXPECT_NE(usage.hash(), bare.hash());  // the kind is part of the hash
    const std::string before = bare.hash();
    bare.setMetricName("Y");
    // The hash was already computed above, so a new value shows that changing the name discards
    // the cached one.
    EXPECT_NE(bare.hash(), before);
}

TEST(MetricEventTest, MetadataTextReadsAndWritesWithoutLineEnds) {
    MetricEvent event;
    std::string text;
    event.metaDataAsJSONString(text, false);
    EXPECT_EQ(text, "null");
    event.setMetaDataFromJSONString("{\"k\":[1,2]}");
    event.metaDataAsJSONString(text, true);
    // The flag set to true selects another way of writing, for which only the missing line end is
    // checked.
    EXPECT_NE(text.back(), '\n');
    event.metaDataAsJSONString(text, false);
    EXPECT_EQ(text, "{\"k\":[1,2]}");
    (void)event.hash();
    // hash() has just brought the caches up to date. Text that does not parse must still clear the
    // old metadata and mark the caches dirty, or the event would keep the hash of its former
    // content.
    event.setMetaDataFromJSONString("{not json");
    EXPECT_TRUE(event.metaData().isNull());
    EXPECT_TRUE(event.cachesDirty());
}

// The hash is the MD5 of name, kind and compact metadata: metadata alone tells two events apart.
TEST(MetricEventTest, TheHashIsTheDigestOfNameKindAndMetadata) {
    MetricUsageEvent auth;
    auth.setMetricName("AUTH");
    // With no metadata nothing follows the kind, which is 3 for a usage event and 0 for the plain
    // one below.
    EXPECT_EQ(auth.hash(), "98e6035f9755d51ce458b15e32a64efa");  // MD5 of "AUTH3"
    MetricEvent one, two;
    one.setMetricName("X");
    one.setMetaData(object({{"a", "1"}}));
    two.setMetricName("X");
    two.setMetaData(object({{"a", "2"}}));
    EXPECT_EQ(one.hash(), "fc94d3751d760388df26b8435ece923a");  // MD5 of "X0{"a":"1"}"
    EXPECT_NE(one.hash(), two.hash());
}

// A copy is the same event: kind, contents, derived values and whether they are current.
TEST(MetricEventTest, ACopyKeepsTheKindTheDerivedValuesAndTheirState) {
    auto usage = std::make_shared<MetricUsageEvent>();
    usage->setMetricName("AUTH");
    usage->setMetaData(object({{"k", "v"}}));
    usage->timeStamp = 1394208309;
    // Computing the hash and size before copying makes the caches current, so the copy can be
    // checked for taking over that state too.
    const std::string hash = usage->hash();
    const std::int32_t size = usage->payloadSize();
    const std::shared_ptr<MetricEvent> copy = std::make_shared<MetricUsageEvent>(*usage);
    EXPECT_EQ(copy->type, F2Metric::MetricTypeUsage);
    EXPECT_TRUE(std::dynamic_pointer_cast<MetricUsageEvent>(copy));
    EXPECT_EQ(copy->metricName(), "AUTH");
    EXPECT_EQ(copy->metaData(), usage->metaData());
    EXPECT_EQ(copy->timeStamp, 1394208309);
    EXPECT_FALSE(copy->cachesDirty());
    EXPECT_EQ(copy->hash(), hash);
    EXPECT_EQ(copy->payloadSize(), size);

    usage->setMetricName("AUTH2");
    const MetricUsageEvent dirty(*usage);
    EXPECT_TRUE(dirty.cachesDirty()) << "a copy of a changed event works its values out again";
    EXPECT_NE(dirty.hash(), hash);
}

TEST(MetricEventTest, OccurrencesCollapseToCountsPerSecond) {
    std::vector<std::pair<std::int64_t, std::int32_t>> out;
    F2Metric::groupEventTimes({{7, 100}, {8, 100}, {9, 90}}, out);
    // The first number of each input pair does not reach the output. The two entries at second 100
    // become a count of 2, and seconds come out in ascending order although 90 was given last.
    EXPECT_EQ(out, (std::vector<std::pair<std::int64_t, std::int32_t>>{{90, 1}, {100, 2}}));
    // out still holds the previous result here, so the call has to clear it even when there is
    // nothing to group.
    F2Metric::groupEventTimes({}, out);
    EXPECT_TRUE(out.empty());
}

TEST(MetricMessagesTest, DatesAreWholeSecondsInUtc) {
    EXPECT_EQ(WqsGen2::Entity::formatDate(0), "1970-01-01T00:00:00.000+00:00");
    EXPECT_EQ(WqsGen2::Entity::formatDate(86399), "1970-01-01T23:59:59.000+00:00");
    const struct {
        const char* text;
        std::int64_t seconds;  // -1: fails
    } cases[] = {
        {"1970-01-02T00:00:00.999-00:00", 86400},
        {"2014-03-07T16:05:09.042+00:00", 1394208309},
        {"2014-03-07T16:05:09.042+01:00", -1},
        {"2014-03-07T16:05:09", -1},
        {"2014-02-30T16:05:09.042+00:00", -1},
        {"2014-03-07X16:05:09.042+00:00", -1},
    };
    for (const auto& c : cases) {
        std::int64_t seconds = 0;
        try {
            WqsGen2::Entity::parseDate(seconds, c.text);
            // If a text marked -1 were accepted, the check would fail here, because the parsed
            // seconds would not be -1.
            EXPECT_EQ(seconds, c.seconds) << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(c.seconds, -1) << c.text;
            EXPECT_EQ(std::string(e.what()), std::string("Entity: Unable to parse time ") + c.text);
        }
    }
}

TEST(MetricMessagesTest, RequestsAreCompactAndRepliesNeedEveryRequiredMember) {
    MobMetSV::MetricRequestType request;
    request.setDeviceType("iPhone");
    std::string text;
    MobMetSV::Service::writeMetricRequest(request, text);
    // An empty metric list is left out of the text altogether, and the line end is part of the
    // output.
    EXPECT_EQ(text, "{\"MetricRequest\":{\"deviceType\":\"iPhone\"}}\n");
    MobMetSV::MetricEntryType entry;
    entry.setId("E");
    entry.setMeta("{\"a\":\"1\"}");
    entry.setType(1);
    MobMetSV::MetricHitType hit;
    hit.setCount(2);
    hit.setTime(0);
    entry.getTimes().push_back(hit);
    request.getMetricList().push_back(entry);
    MobMetSV::Service::writeMetricRequest(request, text);
    // The metadata travels as a string inside the JSON, so its quotes are escaped. Members come
    // out in alphabetical order, not in the order they were set.
    EXPECT_EQ(text,
              "{\"MetricRequest\":{\"deviceType\":\"iPhone\",\"metricList\":[{\"id\":\"E\",\"meta\":\"{\\\"a\\\":\\\"1\\\"}\","
              "\"times\":[{\"count\":2,\"time\":\"1970-01-01T00:00:00.000+00:00\"}],\"type\":1}]}}\n");

    const struct {
        const char* reply;
        const char* error;  // empty: reads; "none": no reply member
    } cases[] = {
        {"{\"MetricResponse\":{\"code\":0,\"message\":\"OK\"}}", ""},
        {"{\"MetricResponse\":{\"code\":0}}", "Missing property message is not optional!"},
        {"{\"MetricResponse\":{\"message\":\"x\"}}", "Missing property code is not optional!"},
        {"{\"MetricResponse\":{\"message\":\"x\",\"code\":99999999999}}", "Missing property code is not optional!"},
        {"{\"Other\":1}", "none"},
    };
    for (const auto& c : cases) {
        Json::Value root;
        Json::Reader().parse(c.reply, root);
        MobMetSV::MetricResponseType response;
        try {
            const bool read = MobMetSV::Service::readMetricResponse(root, response);
            // A case that should throw but does not also fails here, since "" or "none" is then
            // compared with the expected message.
            EXPECT_EQ(read ? "" : "none", std::string(c.error)) << c.reply;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.reply;
        }
    }
}

}  // namespace
