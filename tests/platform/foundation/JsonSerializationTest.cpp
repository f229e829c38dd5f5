/*
 * Checks conversion between Value trees, JSON text and JsonCpp trees. Values are written and
 * parsed back, or literal text is parsed, and the result is compared in both content and number
 * kind. Input outside strict JSON must surface as JsonError from parse or as an empty optional
 * from the try variants, and values JSON cannot express are refused on writing.
 */
#include "platform/foundation/JsonSerialization.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <limits>

using platform::Value;

namespace {

TEST(JsonTest, RoundTripKeepsBoolIntegerAndRealApart) {
    // The numbers sit at the edges: both int64 limits, a fraction with no exact binary form, and
    // 5e-324, the smallest positive double. Losing digits in the text would change them on the way
    // back.
    Value original = Value::dictionary({
        {"flag", true},
        {"one", 1},
        {"oneReal", 1.0},
        {"tenth", 0.1},
        {"big", std::numeric_limits<std::int64_t>::max()},
        {"negative", std::numeric_limits<std::int64_t>::min()},
        {"tiny", 5e-324},
        {"nothing", nullptr},
        {"text", "caf\u00e9 \"quoted\" \\ \n"},
        {"list", Value::array({false, 0, 0.0, "", Value::array(), Value::dictionary()})},
    });
    for (bool pretty : {false, true}) {
        std::string text = platform::JsonSerialization::write(original, pretty);
        Value back = platform::JsonSerialization::parse(text);
        EXPECT_EQ(back, original) << text;
        // Kinds are checked apart from equality, so the test does not depend on how comparison
        // treats 1 and 1.0.
        EXPECT_EQ(back["flag"].type(), Value::Type::Bool);
        EXPECT_EQ(back["one"].type(), Value::Type::Integer);
        EXPECT_EQ(back["oneReal"].type(), Value::Type::Real);
        EXPECT_EQ(back["list"][2].type(), Value::Type::Real);
    }
}

TEST(JsonTest, CompactFormHasNoWhiteSpace) {
    Value v = Value::dictionary({{"b", Value::array({1, 2.0, true, nullptr})}, {"a", "x y"}});
    // Keys come out sorted although b was given first, and 2.0 keeps its fraction so that it
    // parses back as a real. The space inside the string is data and stays.
    EXPECT_EQ(platform::JsonSerialization::write(v), R"({"a":"x y","b":[1,2.0,true,null]})");
    std::string pretty = platform::JsonSerialization::write(v, true);
    EXPECT_NE(pretty.find('\n'), std::string::npos);
    EXPECT_EQ(platform::JsonSerialization::parse(pretty), v);
}

TEST(JsonTest, NumbersKeepTheirKind) {
    struct Case {
        const char* text;
        Value expected;
    };
    // A fraction or exponent makes a number real even when its value is whole, so 1e2 is the real
    // 100.0, while -0 has neither and becomes the integer 0. In the last row two escapes form one
    // character: (D83D - D800) * 400 + (DE00 - DC00) + 10000 in hexadecimal gives 1F600.
    const Case cases[] = {
        {"[1]", Value::array({1})},
        {"[1.0]", Value::array({1.0})},
        {"[1e2]", Value::array({100.0})},
        {"[-0]", Value::array({0})},
        {"[true]", Value::array({true})},
        {"[9223372036854775807]", Value::array({std::numeric_limits<std::int64_t>::max()})},
        {"[-9223372036854775808]", Value::array({std::numeric_limits<std::int64_t>::min()})},
        // Past int64 an unsigned integer can only be kept as a real.
        {"[18446744073709551615]", Value::array({18446744073709551615.0})},
        {"[\"\\u00e9\\ud83d\\ude00\"]", Value::array({"\u00e9\U0001F600"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Value v = platform::JsonSerialization::parse(c.text);
        EXPECT_EQ(v, c.expected);
        // Compares the kind as well, to catch an integer returned as a real of the same value.
        EXPECT_EQ(v[0].type(), c.expected[0].type());
    }
}

TEST(JsonTest, StrictParsingRejectsLenientInput) {
    const char* bad[] = {
        "",
        "{\"a\":1,}",          // trailing comma in an object
        "[1,2,]",              // trailing comma in an array
        "{\"a\":1} // note",   // comment
        "/* c */ {\"a\":1}",   // comment
        "{\"a\":1} x",         // garbage after the root
        "{\"a\":1}{}",         // a second root
        "{'a':1}",             // single quotes
        "{a:1}",               // bare key
        "{\"a\":1,\"a\":2}",   // duplicate key
        "[NaN]",               // special floats
        "{\"a\":}",            // missing value
        "[\"unterminated]",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(platform::JsonSerialization::parse(text), platform::JsonError);
        EXPECT_FALSE(platform::JsonSerialization::tryParse(text).has_value());
    }
    // White space around tokens and after the root is valid JSON, so strictness must not reject
    // it.
    EXPECT_TRUE(platform::JsonSerialization::tryParse(" {\"a\" : [1, 2]}\n").has_value());
}

TEST(JsonTest, ErrorCarriesTheParserMessage) {
    try {
        platform::JsonSerialization::parse("{\"a\":1,}");
        // Reached only when parse returns normally. The exception is caught by hand because its
        // message is inspected.
        FAIL() << "no error";
    } catch (const platform::JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("Line 1"), std::string::npos) << e.what();
    }
}

TEST(JsonTest, DeepNestingIsAnErrorNotACrash) {
    // JsonCpp reports nesting beyond its limit by throwing its own exception, not through the
    // usual parse failure. That has to be turned into JsonError here and into an empty result in
    // the try variant.
    std::string deep(100000, '[');
    EXPECT_THROW(platform::JsonSerialization::parse(deep), platform::JsonError);
    EXPECT_FALSE(platform::JsonSerialization::tryParseJsonCpp(deep));
    EXPECT_FALSE(platform::JsonSerialization::tryParseJsonCpp("{\"a\":1,}"));
    const auto tree = platform::JsonSerialization::tryParseJsonCpp("{\"a\":[1,2]}");
    // Stops the test before the result is dereferenced.
    ASSERT_TRUE(tree);
    EXPECT_EQ((*tree)["a"][1].asInt(), 2);
}

TEST(JsonTest, ValuesWithoutJsonFormAreRefused) {
    // JSON has no form for raw bytes, dates or infinity, so writing throws and does not substitute
    // something that would read back differently.
    EXPECT_THROW(platform::JsonSerialization::write(Value::dictionary({{"d", platform::Data{1, 2}}})), platform::JsonError);
    EXPECT_THROW(platform::JsonSerialization::write(Value::array({platform::Date{0}})), platform::JsonError);
    EXPECT_THROW(platform::JsonSerialization::write(Value(std::numeric_limits<double>::infinity())), platform::JsonError);
}

TEST(JsonTest, ConvertsToAndFromJsonCppTrees) {
    ::Json::Value tree(::Json::objectValue);
    tree["n"] = ::Json::Value(::Json::Int64{5});
    tree["s"] = "x";
    tree["list"].append(true);
    tree["list"].append(2.5);
    Value v = platform::JsonSerialization::fromJsonCpp(tree);
    EXPECT_EQ(v, Value::dictionary({{"n", 5}, {"s", "x"}, {"list", Value::array({true, 2.5})}}));
    EXPECT_EQ(platform::JsonSerialization::toJsonCpp(v), tree);
    // An unsigned tree value that fits int64 becomes an ordinary integer. Only larger ones need to
    // turn into reals.
    EXPECT_EQ(platform::JsonSerialization::fromJsonCpp(::Json::Value(::Json::UInt64{5})), Value(5));

    // Strings with embedded NUL survive both ways.
    Value withNul(std::string("a\0b", 3));
    // The length must travel with the text in both directions, since treating it as a C string
    // would cut the three characters down to "a".
    EXPECT_EQ(platform::JsonSerialization::fromJsonCpp(platform::JsonSerialization::toJsonCpp(withNul)), withNul);
}

}  // namespace
