#include "tests/dataservices/KeyValueStoreTestSupport.h"

namespace kvs_test {

TEST(KeyValueStoreCodingTest, RefusesWhatIsNotAContextOfKnownKinds) {
    const char* refused[] = {
        "",
        "not json",
        "[1, 2]",
        "\"text\"",
        R"({"a": {"$object": {"class": "Anything"}}})",
        R"({"a": {"$data": "!!!!"}})",
        R"({"a": {"$data": "AAA"}})",
        R"({"a": {"$date": "yesterday"}})",
        R"({"a": {"$real": "big"}})",
        R"({"a": {"$dict": [1]}})",
        R"({"$data": "AAAA"})",
        R"({"a": 1,})",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(F2KeyValueStore::decodeContent(text));
    }
    const auto tagged = F2KeyValueStore::decodeContent(
        R"({"d": {"$data": "AAH+/w=="}, "t": {"$date": 1.5}, "w": {"$dict": {"$x": 1}}, "n": null})");
    ASSERT_TRUE(tagged);
    EXPECT_EQ(*tagged, Value::dictionary({{"d", Value(platform::Data{0, 1, 254, 255})},
                                          {"t", Value(platform::Date{1.5})},
                                          {"w", Value::dictionary({{"$x", 1}})},
                                          {"n", Value()}}));
    EXPECT_EQ(F2KeyValueStore::encodeContent(*tagged), F2KeyValueStore::encodeContent(*tagged));
    EXPECT_EQ(F2KeyValueStore::decodeContent(F2KeyValueStore::encodeContent(*tagged)), tagged);
}

}  // namespace kvs_test
