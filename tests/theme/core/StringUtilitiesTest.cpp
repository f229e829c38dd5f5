/*
 * Checks the text and dictionary helpers at their edges: broken UTF-8, character replacement,
 * shortening, typed reads, and conversion to and from JSON and archives. Most helpers report input
 * they cannot use with an empty optional or a null pointer, while reading a number from a string
 * gives 0. Lengths and character sets work on characters, not bytes, which is why many inputs hold
 * characters of several bytes.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "src/theme/core/Utility/NSDictionaryF2Utils.h"
#include "src/theme/core/Utility/NSStringF2Utils.h"
#include "src/theme/core/mobcmn/Utf8String.h"

using KestrolanLP::mobcmn::Utf8String;

TEST(Utf8StringTest, RemovesIllFormedSequencesOnly) {
    // The ill-formed bytes go and everything around them stays. ED A0 80 would decode to the
    // surrogate U+D800, and F4 90 80 80 to U+110000, one past the last code point. The literal
    // with the stray 80 is split in two because a hex escape would otherwise swallow the following
    // b as another digit.
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},  // é and an emoji kept
        {"a\x80" "b", "ab"},                                              // stray continuation
        {"a\xC3", "a"},                                                   // cut at the end
        {"\xC3(x", "(x"},                                                 // lead without continuation
        {"\xC0\xAF/", "/"},                                               // overlong slash
        {"\xED\xA0\x80z", "z"},                                           // encoded surrogate
        {"\xF4\x90\x80\x80!", "!"},                                       // past U+10FFFF
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        // The text is repaired in place, and the result is true exactly when something was
        // removed.
        EXPECT_EQ(Utf8String::recover(text), c.in != c.out) << c.in;
        EXPECT_EQ(text, c.out);
    }
    EXPECT_EQ(NSStringF2Utils::stringWithUTF8StringAndRecovery("ok\xFF"), "ok");
    EXPECT_FALSE(NSStringF2Utils::stringWithUTF8StringAndRecovery(nullptr).has_value());
}

TEST(NSStringF2UtilsTest, ReplacesCharacterSetInOnePass) {
    auto keep = F2CharacterSet::characterSetWithCharactersInString("0123456789-()+*#");
    // The inverted set covers everything but the listed characters, so the spaces and "ext" go
    // while digits and signs stay.
    EXPECT_EQ(NSStringF2Utils::stringByReplaceCharacterSet("+1 (212) 555-0100 ext", keep.invertedSet(), ""), "+1(212)555-0100");
    // A replacement holding a member of the set is not replaced again (it would never end).
    auto digits = F2CharacterSet::characterSetWithCharactersInString("1");
    EXPECT_EQ(NSStringF2Utils::stringByReplaceCharacterSet("a1b1", digits, "11"), "a11b11");
    // The two bytes of é are one member of the set and give one "e", not two.
    auto accented = F2CharacterSet::characterSetWithCharactersInString("\xC3\xA9");
    EXPECT_EQ(NSStringF2Utils::stringByReplaceCharacterSet("caf\xC3\xA9", accented, "e"), "cafe");
}

TEST(NSStringF2UtilsTest, TruncatesByUtf16Length) {
    EXPECT_EQ(NSStringF2Utils::ftu_truncateWithEllipses("abcdef", 6), "abcdef");
    // The limit counts the kept text alone and the dots come on top: a limit of 3 gives six
    // characters. A text exactly as long as the limit stays whole.
    EXPECT_EQ(NSStringF2Utils::ftu_truncateWithEllipses("abcdef", 3), "abc...");
    // Each é takes two bytes but one UTF-16 unit, so a limit of 2 keeps two of them. Counting
    // bytes would keep one.
    EXPECT_EQ(NSStringF2Utils::ftu_truncateWithEllipses("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9...");
}

TEST(NSDictionaryF2UtilsTest, TypedReads) {
    platform::Value dictionary = platform::Value::dictionary({{"name", "ABC"},
                                                               {"digits", "42"},
                                                               {"count", 7},
                                                               {"ratio", 2.9},
                                                               {"flag", true},
                                                               {"inner", platform::Value::dictionary({{"a", 1}})},
                                                               {"list", platform::Value::array({1, 2})}});
    using namespace NSDictionaryF2Utils;
    EXPECT_EQ(stringForKey(dictionary, "name"), "ABC");
    // A number is not turned into text, and without a fallback the result is empty.
    EXPECT_FALSE(stringForKey(dictionary, "count").has_value());
    EXPECT_EQ(stringForKey(dictionary, "missing", "fallback"), "fallback");
    EXPECT_EQ(intForKey(dictionary, "digits"), 0);  // a string of digits is no number
    EXPECT_EQ(intForKey(dictionary, "count"), 7);
    // The fraction is cut off, not rounded: 2.9 gives 2.
    EXPECT_EQ(intForKey(dictionary, "ratio"), 2);
    EXPECT_EQ(intForKey(dictionary, "flag"), 1);
    EXPECT_NE(dictionaryForKey(dictionary, "inner"), nullptr);
    // The key exists but holds an array, which is treated like a missing entry.
    EXPECT_EQ(dictionaryForKey(dictionary, "list"), nullptr);
    EXPECT_NE(arrayForKey(dictionary, "list"), nullptr);
    EXPECT_EQ(arrayForKey(platform::Value("not a dictionary"), "list"), nullptr);
}

TEST(NSDictionaryF2UtilsTest, JsonTextArchiveAndJsonCppConversion) {
    using namespace NSDictionaryF2Utils;
    EXPECT_EQ(dictionaryWithJSONString(std::string(R"({"a":1})")), platform::Value::dictionary({{"a", 1}}));
    // Well-formed JSON, but the top level must be a dictionary.
    EXPECT_FALSE(dictionaryWithJSONString(std::string("[1,2]")).has_value());
    EXPECT_FALSE(dictionaryWithJSONString(std::string("{broken")).has_value());
    EXPECT_FALSE(dictionaryWithJSONString(std::nullopt).has_value());

    // Covers the different kinds of value in one dictionary, with one array inside a nested
    // dictionary to make the conversion go down two levels.
    platform::Value dictionary = platform::Value::dictionary(
        {{"i", 3}, {"big", std::int64_t{1} << 40}, {"r", 1.5}, {"b", true}, {"s", "x"}, {"n", nullptr},
         {"d", platform::Data{1, 2}}, {"nested", platform::Value::dictionary({{"l", platform::Value::array({1, "two"})}})}});
    platform::Value withoutNull = dictionary;
    withoutNull.erase("n");  // an archive holds no null entries
    EXPECT_EQ(F2deserializeFromData(F2serializeToData(dictionary)), withoutNull);
    EXPECT_FALSE(F2deserializeFromData(platform::Data{'n', 'o', 'p', 'e'}).has_value());
    EXPECT_FALSE(F2deserializeFromData(std::nullopt).has_value());

    // Starts out holding a string to show that the conversion replaces the old content.
    Json::Value json("left over");
    F2convertToJSON(dictionary, json);
    EXPECT_EQ(json["i"], Json::Value(3));
    // 2 to the power of 40 does not fit in 32 bits, so a narrower path would lose it.
    EXPECT_EQ(json["big"].asInt64(), std::int64_t{1} << 40);
    EXPECT_EQ(json["r"], Json::Value(1.5));
    EXPECT_EQ(json["b"], Json::Value(1));  // bools are stored as chars: an integer
    EXPECT_EQ(json["s"], Json::Value("x"));
    // Raw bytes have no JSON form and become null.
    EXPECT_TRUE(json["d"].isNull());
    EXPECT_EQ(json["nested"]["l"][1], Json::Value("two"));
}

TEST(JsonStringTest, QuotesForScriptsAndReadsBack) {
    // U+2028 and U+2029 are escaped because older JavaScript treats them as line ends inside a
    // string literal. The slash in a closing tag is left as it is, and each result ends in a
    // newline that the reader has to accept.
    struct Case {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"a\"b", "\"a\\\"b\"\n"},
        {"line\nnext", "\"line\\nnext\"\n"},
        {"sep\xE2\x80\xA8par\xE2\x80\xA9", "\"sep\\u2028par\\u2029\"\n"},
        {"</script>", "\"</script>\"\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonString::toJsonString(c.text), c.quoted) << c.text;
        EXPECT_EQ(JsonString::stringWithJsonString(c.quoted), c.text);
    }
    // The reader skips a comment before the value, but it wants a complete string: a bare number
    // or an open quote gives nothing.
    EXPECT_EQ(JsonString::stringWithJsonString("/* note */ \"x\""), "x");
    EXPECT_FALSE(JsonString::stringWithJsonString("42").has_value());
    EXPECT_FALSE(JsonString::stringWithJsonString("\"open").has_value());
}
