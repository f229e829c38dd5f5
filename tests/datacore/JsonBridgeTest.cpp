/*
 * Checks the conversions between JSON text, JsonCpp trees and the platform's own values, with the
 * errors they report, and two helpers for JsonCpp objects and arrays. Reading is driven by a table
 * of cases, each either giving a value or being refused. Writing is checked in both target forms,
 * text and tree, and the tree is converted back to compare it with the start. One difference
 * matters throughout: the bridge refuses a value that JSON cannot hold, while the dictionary
 * helper leaves out the offending parts and keeps the rest.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/foundation/Error.h"
#include "src/datacore/Json/F2JSONSerialization.h"
#include "src/datacore/Json/JsonUtils.h"
#include "src/datacore/Json/NSDictionaryF2JsonValue.h"

namespace {

using namespace std::literals;
using platform::Value;

// One reading case. The label becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct ReadCase {
    const char* label;
    std::string text;
    unsigned options;
    std::optional<Value> expected;  // nothing: refused with an error
};

class JsonReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonReadTest, ReadsRepairsOrRefuses) {
    const ReadCase& c = GetParam();
    // Starts with an old error on purpose, so a successful read passes only if it clears the error
    // itself.
    platform::Error error("stale", 99);
    const auto result = F2JSONSerialization::JSONObjectWithData(c.text, c.options, &error);
    if (c.expected) {
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, *c.expected);
        EXPECT_EQ(error, platform::Error());  // cleared, also after a repair
    } else {
        EXPECT_FALSE(result.has_value());
        EXPECT_EQ(error.domain, F2JSONSerialization::kErrorDomain);
        EXPECT_EQ(error.code, F2JSONSerialization::kErrorUnreadable);
    }
}

// In BrokenUtf8, C3 calls for a continuation byte but 28 is a plain "(", so only C3 is replaced
// and the bracket stays. In TruncatedUtf8AtEnd the two bytes of an unfinished sequence become a
// single U+FFFD. The fragment cases guard against reading by mere wrapping in brackets: "1,2"
// would turn into an array of two, and "1],[2" would start with a complete array.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReadTest,
    ::testing::Values(
        ReadCase{"Object", R"({"a":[1,2.5,true,null,"x"]})", 0,
                 Value::dictionary({{"a", Value::array({1, 2.5, true, nullptr, "x"})}})},
        ReadCase{"Array", "[]", 0, Value::array()},
        // A broken sequence inside a string: repaired to U+FFFD, the rest kept.
        ReadCase{"BrokenUtf8", "{\"a\":\"x\xC3\x28y\"}", 0, Value::dictionary({{"a", "x\xEF\xBF\xBD(y"}})},
        ReadCase{"TruncatedUtf8AtEnd", "[\"\xE2\x82\"]", 0, Value::array({"\xEF\xBF\xBD"})},
        ReadCase{"ValidUtf8Untouched", "[\"\xE2\x82\xAC\xEF\xBF\xBD\"]", 0, Value::array({"\xE2\x82\xAC\xEF\xBF\xBD"})},
        ReadCase{"TopLevelNullRefused", "null", 0, std::nullopt},
        ReadCase{"TopLevelNumberRefused", "12", 0, std::nullopt},
        ReadCase{"FragmentAllowed", "12", F2JSONSerialization::kReadingAllowFragments, Value(12)},
        ReadCase{"NullFragmentAllowed", "null", F2JSONSerialization::kReadingAllowFragments, Value()},
        ReadCase{"TwoFragmentsRefused", "1,2", F2JSONSerialization::kReadingAllowFragments, std::nullopt},
        ReadCase{"BracketSmugglingRefused", "1],[2", F2JSONSerialization::kReadingAllowFragments, std::nullopt},
        ReadCase{"EmptyRefused", "", F2JSONSerialization::kReadingAllowFragments, std::nullopt},
        ReadCase{"GarbageRefused", "{\"a\":", 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(JsonBridgeTest, WritesAndConvertsOrReportsWhatJsonCannotHold) {
    const Value object = Value::dictionary({{"b", 1}, {"a", Value::array({"x", false})}});
    platform::Error error;
    // Keys are written in sorted order, "a" before "b", whatever order they were given in.
    EXPECT_EQ(F2JSONSerialization::stdStringWithJSONObject(object, 0, &error), R"({"a":["x",false],"b":1})");

    const Json::Value json = F2JSONSerialization::jsonValueWithJSONObject(object, 0, &error);
    EXPECT_EQ(json["a"][0].asString(), "x");
    EXPECT_EQ(F2JSONSerialization::JSONObjectWithJsonValue(json, 0, &error), object);

    // Binary data and infinity have no JSON form. Both are tried inside a container, so a check of
    // the outermost value alone would not find them.
    for (const Value& unconvertible : {Value::dictionary({{"d", platform::Data{1}}}),
                                       Value::array({std::numeric_limits<double>::infinity()})}) {
        error = platform::Error();
        EXPECT_FALSE(F2JSONSerialization::stdStringWithJSONObject(unconvertible, 0, &error));
        EXPECT_EQ(error.code, F2JSONSerialization::kErrorUnconvertible);
        // Reset between the calls, so that the code checked next can come only from the second
        // conversion.
        error = platform::Error();
        // This function returns a plain Json::Value, so failure shows as a null value together
        // with the error.
        EXPECT_TRUE(F2JSONSerialization::jsonValueWithJSONObject(unconvertible, 0, &error).isNull());
        EXPECT_EQ(error.code, F2JSONSerialization::kErrorUnconvertible);
    }

    error = platform::Error();
    EXPECT_FALSE(F2JSONSerialization::JSONObjectWithJsonValue(Json::Value("text"), 0, &error));
    EXPECT_EQ(error.code, F2JSONSerialization::kErrorUnconvertible);
    // The same text is accepted once fragments are allowed, and the error pointer may be null.
    EXPECT_EQ(F2JSONSerialization::JSONObjectWithJsonValue(Json::Value("text"), F2JSONSerialization::kReadingAllowFragments,
                                                           nullptr),
              Value("text"));
}

TEST(JsonBridgeTest, DictionaryAdditions) {
    Json::Value object(Json::objectValue);
    object["n"] = 3;
    object["s"] = "t";
    EXPECT_EQ(NSDictionaryF2JsonValue::f2FromJsonValue(object), Value::dictionary({{"n", 3}, {"s", "t"}}));
    // An array or a number is no dictionary and gives no result, rather than an empty one.
    EXPECT_FALSE(NSDictionaryF2JsonValue::f2FromJsonValue(Json::Value(Json::arrayValue)));
    EXPECT_FALSE(NSDictionaryF2JsonValue::f2FromJsonValue(Json::Value(1)));

    // Starts as a string, to show that the target's former content and type are replaced.
    Json::Value target("old content");
    // Binary data is dropped at both levels: the array loses its middle element and becomes
    // [1,"x"], and the key "drop" vanishes altogether.
    NSDictionaryF2JsonValue::f2ToJsonValue(
        Value::dictionary({{"keep", Value::array({1, platform::Data{2}, "x"})}, {"drop", platform::Data{9}}, {"b", true}}),
        target);
    Json::Value expected(Json::objectValue);
    expected["keep"].append(1);
    expected["keep"].append("x");
    expected["b"] = true;
    EXPECT_EQ(target, expected);
}

TEST(JsonUtilsTest, ArrayElements) {
    Json::Value array(Json::arrayValue);
    for (const char* s : {"a", "b", "a", "c"}) array.append(s);
    array.append(1);
    EXPECT_TRUE(JsonUtils::arrayHasElement(array, Json::Value("c")));
    EXPECT_TRUE(JsonUtils::arrayHasElement(array, Json::Value(1)));
    EXPECT_FALSE(JsonUtils::arrayHasElement(array, Json::Value("d")));
    // The first argument must be an array; an equal single value does not count as containing
    // itself.
    EXPECT_FALSE(JsonUtils::arrayHasElement(Json::Value("c"), Json::Value("c")));

    // Every match is removed, not just the first, and the others keep their order: a, b, a, c, 1
    // becomes b, c, 1.
    JsonUtils::RemoveElementFromArray(array, "a");
    Json::Value expected(Json::arrayValue);
    expected.append("b");
    expected.append("c");
    expected.append(1);
    EXPECT_EQ(array, expected);
}

}  // namespace
