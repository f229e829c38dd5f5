#include "platform/foundation/Value.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "platform/foundation/Error.h"

using platform::Value;

namespace {

TEST(ValueTest, BoolIntegerAndRealAreDistinctValues) {
    EXPECT_NE(Value(true), Value(1));
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(true), Value(1.0));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(std::int64_t{7}), Value(7));
    EXPECT_EQ(Value::dictionary({{"a", Value::array({1, "x"})}}), Value::dictionary({{"a", Value::array({1, "x"})}}));
    EXPECT_EQ(Value(true).type(), Value::Type::Bool);
    EXPECT_EQ(Value(3u).type(), Value::Type::Integer);
    EXPECT_EQ(Value(2.5f).type(), Value::Type::Real);
}

TEST(ValueTest, LenientConversions) {
    struct Case {
        Value value;
        bool asBool;
        std::int64_t asInt;
        double asDouble;
        std::string asString;
    };
    const Case cases[] = {
        {Value(true), true, 1, 1.0, "1"},
        {Value(false), false, 0, 0.0, "0"},
        {Value(12), true, 12, 12.0, "12"},
        {Value(-3), true, -3, -3.0, "-3"},
        {Value(0), false, 0, 0.0, "0"},
        {Value(1.5), true, 1, 1.5, "1.5"},
        {Value(-2.75), true, -2, -2.75, "-2.75"},
        {Value(1.0), true, 1, 1.0, "1"},
        {Value(0.1), true, 0, 0.1, "0.1"},
        {Value("12"), true, 12, 12.0, "12"},
        {Value(" 12 "), true, 12, 12.0, " 12 "},
        {Value("+7"), true, 7, 7.0, "+7"},
        {Value("1.5"), true, 1, 1.5, "1.5"},
        {Value("-1e3"), true, -1000, -1000.0, "-1e3"},
        {Value("0"), false, 0, 0.0, "0"},
        {Value("true"), true, -9, -9.0, "true"},
        {Value("YES"), true, -9, -9.0, "YES"},
        {Value("yes"), true, -9, -9.0, "yes"},
        {Value("false"), false, -9, -9.0, "false"},
        {Value("NO"), false, -9, -9.0, "NO"},
        {Value("12abc"), true, -9, -9.0, "12abc"},
        {Value(""), true, -9, -9.0, ""},
        {Value("nan"), false, -9, -9.0, "nan"},
        {Value(), true, -9, -9.0, "fallback"},
        {Value::array({1}), true, -9, -9.0, "fallback"},
        {Value(platform::Data{1}), true, -9, -9.0, "fallback"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.description());
        EXPECT_EQ(c.value.boolValue(true), c.asBool);
        EXPECT_EQ(c.value.intValue(-9), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.doubleValue(-9), c.asDouble);
        EXPECT_EQ(c.value.stringValue("fallback"), c.asString);
    }
}

TEST(ValueTest, IntValueOfHugeRealsClampsInsteadOfOverflowing) {
    EXPECT_EQ(Value(1e300).intValue(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Value(-1e300).intValue(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Value("99999999999999999999").intValue(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Value(std::numeric_limits<double>::quiet_NaN()).intValue(5), 5);
}

TEST(ValueTest, DictionaryAndArrayAccess) {
    Value v;
    v["outer"]["inner"] = 3;  // null turns into dictionaries on the way
    v["list"].append("a");
    v["list"].append(Value::dictionary({{"k", true}}));
    ASSERT_TRUE(v.isDictionary());
    EXPECT_EQ(v.valueForKeyPath("outer.inner"), Value(3));
    EXPECT_TRUE(v.valueForKeyPath("outer.missing").isNull());
    EXPECT_TRUE(v.valueForKeyPath("outer.inner.deeper").isNull());
    EXPECT_EQ(v["list"][1]["k"], Value(true));
    EXPECT_TRUE(v["list"][7].isNull());
    EXPECT_EQ(v["list"].size(), 2u);

    const Value& constView = v;
    EXPECT_TRUE(constView["missing"].isNull());
    EXPECT_FALSE(constView.contains("missing"));  // a const lookup adds nothing
    const Value five(5);
    EXPECT_TRUE(five["key"].isNull());

    EXPECT_TRUE(v.erase("outer"));
    EXPECT_FALSE(v.erase("outer"));
    EXPECT_FALSE(v.contains("outer"));

    Value number(5);
    EXPECT_THROW(number["key"], std::invalid_argument);
    EXPECT_THROW(number.append(1), std::invalid_argument);
    EXPECT_THROW(number.asArray(), std::invalid_argument);
    EXPECT_EQ(number.dictionaryPtr(), nullptr);
}

TEST(ValueTest, DeepMergeMergesNestedDictionariesAndKeepsOtherKeys) {
    Value base = Value::dictionary({
        {"name", "base"},
        {"timeout", 30},
        {"server", Value::dictionary({{"host", "a.example"}, {"port", 443}, {"tls", Value::dictionary({{"min", "1.2"}, {"verify", true}})}})},
        {"list", Value::array({1, 2, 3})},
    });
    Value override = Value::dictionary({
        {"server", Value::dictionary({{"port", 8443}, {"tls", Value::dictionary({{"verify", false}})}})},
        {"list", Value::array({9})},
        {"added", "new"},
    });
    Value expected = Value::dictionary({
        {"name", "base"},
        {"timeout", 30},
        {"server", Value::dictionary({{"host", "a.example"}, {"port", 8443}, {"tls", Value::dictionary({{"min", "1.2"}, {"verify", false}})}})},
        {"list", Value::array({9})},  // arrays are replaced, not concatenated
        {"added", "new"},
    });
    EXPECT_EQ(platform::deepMerge(base, override), expected);

    // A dictionary replaced by a scalar (or the reverse) takes the override as it is.
    EXPECT_EQ(platform::deepMerge(Value::dictionary({{"a", Value::dictionary({{"b", 1}})}}), Value::dictionary({{"a", 2}})),
              Value::dictionary({{"a", 2}}));
    EXPECT_EQ(platform::deepMerge(Value(1), Value::dictionary({{"a", 2}})), Value::dictionary({{"a", 2}}));
}

TEST(ValueTest, DescriptionOfNestedValues) {
    Value v = Value::dictionary({
        {"name", "plain"},
        {"title", "two words"},
        {"quote", "say \"hi\""},
        {"empty", ""},
        {"count", 3},
        {"ratio", 0.5},
        {"flag", true},
        {"nothing", nullptr},
        {"bytes", platform::Data{0x0a, 0x1b, 0x2c}},
        {"when", platform::Date{1704164645.75}},
        {"list", Value::array({"a", Value::dictionary({{"k", "v w"}}), Value::array()})},
        {"none", Value::dictionary()},
        {"key with space", 1},
    });
    EXPECT_EQ(v.description(),
              "{\n"
              "    bytes = <0a1b2c>;\n"
              "    count = 3;\n"
              "    empty = \"\";\n"
              "    flag = 1;\n"
              "    \"key with space\" = 1;\n"
              "    list = (\n"
              "        a,\n"
              "        {\n"
              "            k = \"v w\";\n"
              "        },\n"
              "        ()\n"
              "    );\n"
              "    name = plain;\n"
              "    none = {};\n"
              "    nothing = <null>;\n"
              "    quote = \"say \\\"hi\\\"\";\n"
              "    ratio = 0.5;\n"
              "    title = \"two words\";\n"
              "    when = 2024-01-02 03:04:05 +0000;\n"
              "}");
    EXPECT_EQ(Value("two words").description(), "two words");  // bare at top level
    EXPECT_EQ(Value(platform::Date{-1.5}).description(), "1969-12-31 23:59:58 +0000");
    EXPECT_EQ(Value(1e21).description(), "1e+21");
}

TEST(ErrorTest, LocalizedDescriptionAndDescription) {
    platform::Error plain("NSURLErrorDomain", -1009);
    EXPECT_EQ(plain.localizedDescription(), "The operation couldn\u2019t be completed. (NSURLErrorDomain error -1009.)");
    EXPECT_EQ(plain.description(),
              "Error Domain=NSURLErrorDomain Code=-1009 \"The operation couldn\u2019t be completed. (NSURLErrorDomain error -1009.)\"");

    platform::Error described("App", 4,
                              Value::dictionary({{std::string(platform::Error::kLocalizedDescriptionKey), "Offline"}, {"retry", 2}}));
    EXPECT_EQ(described.localizedDescription(), "Offline");
    EXPECT_EQ(described.description(), "Error Domain=App Code=4 \"Offline\" UserInfo={NSLocalizedDescription=Offline, retry=2}");
    EXPECT_NE(plain, described);
}

}  // namespace
