/*
 * Builds binary screen payloads byte by byte and checks the exact JSON text that jsonWithPayload
 * makes of them, or that it gives no result. Small helpers encode strings, codes and text
 * elements, and their output is concatenated into a table of payloads, which one loop runs and
 * compares. Results that do exist are also read back with JsonCpp, as a check on syntax separate
 * from the string comparison. Further tests cover a parse that follows a failed one, a screen
 * generated by the test gateway, and string escaping on its own.
 */
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>

#include "src/servicedesk/F2SdskScreenGrammar.h"
#include "testing/gateway/servicedesk/ServiceDeskServices.h"

namespace {

// Prefixes the text with its length as two bytes, high byte first: 11 characters give 00 0B, 300
// give 01 2C. Only the low 16 bits of the size are written, so the text must stay within 65535
// bytes.
std::string s16(const std::string& text) { return std::string{static_cast<char>(text.size() >> 8), static_cast<char>(text.size() & 0xff)} + text; }
std::string c(int code) { return std::string(1, static_cast<char>(code)); }
// Emphasis 0, left, text.
std::string te(const std::string& key, const std::string& text, int type = 33, int align = 30, int emphasis = 0) {
    // The bytes go out as emphasis, alignment, type, key, text, which is not the parameter order.
    // te("a", "b") yields 0, 30, 33, 0, 1, 'a', 0, 1, 'b'.
    return c(emphasis) + c(align) + c(type) + s16(key) + s16(text);
}
// Lead 0, form Z, then hash 7 and version 2 as four-byte numbers, high byte first. The explicit
// length 8 is needed because the literal starts with a zero byte and would otherwise become an
// empty string.
const std::string kScreen = std::string("0|Z") + std::string("\0\0\0\x07\0\0\0\x02", 8);

// The size is passed along with the pointer, so zero bytes inside a payload reach the parser
// instead of ending it.
std::optional<std::string> run(const std::string& payload) { return jsonWithPayload(payload.data(), static_cast<int>(payload.size())); }

bool parses(const std::string& json) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    std::string errors;
    return reader->parse(json.data(), json.data() + json.size(), &value, &errors);
}

// Codes are read by position: 36 as an element starts a title, but as a text's type it is out of
// range, since 33 to 35 are the accepted types and 30 to 32 the alignments. Lists are bracketed,
// as with 27 and 28 around texts that each start with 29.
TEST(SdskScreenGrammarTest, PayloadsAndTheirDescriptions) {
    struct Case {
        const char* name;
        std::string payload;
        std::optional<std::string> json;  // none: null
    };
    // Shared start of the expected JSON for payloads built on kScreen; each case adds its elements
    // and the closing brackets.
    const std::string screen = "{\"hash\":7,\"version\":2,\"screen\":[";
    // In a row, the first "/" command belongs to the row and the next to the following cell, so R,
    // C, cell, D, null cell gives row R with cells C and D. A string cut at a zero byte still
    // consumes its full declared length, which is why the rule after "ab\0cd" is found. Literals
    // such as "\0\x09" "abc" are split because a, b and c are hex digits and would be absorbed
    // into the escape.
    const Case cases[] = {
        {"error lead", "5|" + s16("Not found!!") + "ignored", "{\"error\":\"Not found!!\"}"},
        {"error lead, long digits", "99999999999999999999999|" + s16("x"), "{\"error\":\"x\"}"},
        {"no digits", "|" + s16("ab"), "{\"error\":\"ab\"}"},
        {"zero lead of many zeros", "000|Z" + std::string(8, '\0') + c(24), "{\"hash\":0,\"version\":0,\"screen\":[{\"class\":\"horizontal_rule\"}]}"},
        {"no screen", "0|[" + std::string(8, '\x01'), std::nullopt},
        {"no screen, nothing after", "0|[", std::nullopt},
        {"one rule", kScreen + c(24), screen + "{\"class\":\"horizontal_rule\"}]}"},
        {"signed numbers", "0|Z" + std::string(8, '\xFF') + c(25), "{\"hash\":-1,\"version\":-1,\"screen\":[{\"class\":\"backend_request\"}]}"},
        {"empty text list", kScreen + c(27) + c(28), screen + "{\"class\":\"texts\",\"texts\":[]}]}"},
        {"heading and field", kScreen + c(20) + s16("k") + s16("H") + c(21) + s16("s") + s16("Status: ") + s16("Open"),
         screen + "{\"class\":\"heading\",\"key\":\"k\",\"heading\":\"H\"},{\"class\":\"field\",\"key\":\"s\",\"name\":\"Status: \",\"value\":\"Open\"}]}"},
        {"text", kScreen + c(26) + te("d", "2014", 34, 32, 1),
         screen + "{\"class\":\"text\",\"text\":{\"emphasize\":true,\"align\":\"center\",\"type\":\"date\",\"key\":\"d\",\"text\":\"2014\"}}]}"},
        {"row command, then a header cell", kScreen + c(50) + c(52) + "/" + s16("ROW") + c(54) + s16("H") + c(55) + c(53) + c(51),
         screen + "{\"class\":\"table_rows\",\"table_rows\":[{\"kestrolan_command\":\"ROW\",\"cells\":[{\"kestrolan_command\":\"none\",\"header\":\"H\"}]}]}]}"},
        {"row and cell commands", kScreen + c(50) + c(52) + "/" + s16("R") + "/" + s16("C") + c(56) + s16("t") + c(57) + "/" + s16("D") + c(58) + c(53) + c(51),
         screen + "{\"class\":\"table_rows\",\"table_rows\":[{\"kestrolan_command\":\"R\",\"cells\":[{\"kestrolan_command\":\"C\",\"cell\":\"t\"},"
                  "{\"kestrolan_command\":\"D\",\"null\":\"null\"}]}]}]}"},
        {"text with commands", kScreen + c(40) + te("k", "v", 35, 31) + c(44) + c(46) + s16("Call") + s16("MSG X") + c(45),
         screen + "{\"class\":\"text_cmd\",\"text_cmd\":{\"text\":{\"emphasize\":false,\"align\":\"right\",\"type\":\"phone\",\"key\":\"k\",\"text\":\"v\"},"
                  "\"cmds\":[{\"menu_text\":\"Call\",\"cmd_text\":\"MSG X\"}]}}]}"},
        {"list of texts with commands", kScreen + c(41) + c(43) + te("a", "A") + c(44) + c(45) + c(43) + te("b", "B") + c(44) + c(45) + c(42),
         screen + "{\"class\":\"text_cmds\",\"text_cmds\":[{\"text\":{\"emphasize\":false,\"align\":\"left\",\"type\":\"text\",\"key\":\"a\",\"text\":\"A\"},\"cmds\":[]},"
                  "{\"text\":{\"emphasize\":false,\"align\":\"left\",\"type\":\"text\",\"key\":\"b\",\"text\":\"B\"},\"cmds\":[]}]}]}"},
        {"a text list of two, any emphasis byte but 0 emphasised", kScreen + c(27) + c(29) + te("a", "A", 33, 30, 7) + c(29) + te("b", "B") + c(28),
         screen + "{\"class\":\"texts\",\"texts\":[{\"emphasize\":true,\"align\":\"left\",\"type\":\"text\",\"key\":\"a\",\"text\":\"A\"},"
                  "{\"emphasize\":false,\"align\":\"left\",\"type\":\"text\",\"key\":\"b\",\"text\":\"B\"}]}]}"},
        {"a table without rows", kScreen + c(50) + c(51), screen + "{\"class\":\"table_rows\",\"table_rows\":[]}]}"},
        {"two rows, one without cells", kScreen + c(50) + c(52) + c(53) + c(52) + c(56) + s16("t") + c(57) + c(53) + c(51),
         screen + "{\"class\":\"table_rows\",\"table_rows\":[{\"kestrolan_command\":\"none\",\"cells\":[]},"
                  "{\"kestrolan_command\":\"none\",\"cells\":[{\"kestrolan_command\":\"none\",\"cell\":\"t\"}]}]}]}"},
        {"a menu of two", kScreen + c(40) + te("k", "v") + c(44) + c(46) + s16("A") + s16("X") + c(46) + s16("B") + s16("Y") + c(45),
         screen + "{\"class\":\"text_cmd\",\"text_cmd\":{\"text\":{\"emphasize\":false,\"align\":\"left\",\"type\":\"text\",\"key\":\"k\",\"text\":\"v\"},"
                  "\"cmds\":[{\"menu_text\":\"A\",\"cmd_text\":\"X\"},{\"menu_text\":\"B\",\"cmd_text\":\"Y\"}]}}]}"},
        {"title", kScreen + c(36) + s16("SDSK 1"), screen + "{\"class\":\"screen_title\",\"title\":\"SDSK 1\"}]}"},
        {"tab, quote, line feed and backslash", kScreen + c(36) + s16("a\tb\"c\nd\\e"), screen + "{\"class\":\"screen_title\",\"title\":\"a%09b%22c%0Ad%5Ce\"}]}"},
        {"a carriage return and other controls", kScreen + c(36) + s16("a\rb\x01"), screen + "{\"class\":\"screen_title\",\"title\":\"a\\u000Db\\u0001\"}]}"},
        {"a zero byte cuts a string", kScreen + c(36) + s16(std::string("ab\0cd", 5)) + c(24), screen + "{\"class\":\"screen_title\",\"title\":\"ab\"},{\"class\":\"horizontal_rule\"}]}"},
        {"a zero byte ends the screen", kScreen + c(24) + c(0) + c(22) + "junk", screen + "{\"class\":\"horizontal_rule\"}]}"},
        {"code 22 first", kScreen + c(22), std::nullopt},
        {"code 22 after elements", kScreen + c(24) + c(25) + c(22) + c(24), std::nullopt},
        {"no element", kScreen, std::nullopt},
        {"a list not closed", kScreen + c(27) + c(29) + te("a", "b"), std::nullopt},
        {"a row not closed", kScreen + c(50) + c(52) + c(58) + c(51), std::nullopt},
        {"a third command", kScreen + c(50) + c(52) + "/" + s16("R") + "/" + s16("C") + "/" + s16("X") + c(58) + c(53) + c(51), std::nullopt},
        {"alignment out of range", kScreen + c(26) + te("a", "b", 33, 33), std::nullopt},
        {"type out of range", kScreen + c(26) + te("a", "b", 36), std::nullopt},
        {"a truncated string", kScreen + c(36) + std::string("\0\x09" "abc", 5), std::nullopt},
        {"a truncated error message", "5|" + std::string("\0\x09" "abc", 5), std::nullopt},
        {"a truncated number", std::string("0|Z\0\0\0", 6), std::nullopt},
        {"a sign before the lead", "-0|Z" + std::string(8, '\0') + c(24), std::nullopt},
        {"a space before the lead", " 0|Z" + std::string(8, '\0') + c(24), std::nullopt},
        {"another separator", "0;Z" + std::string(8, '\0') + c(24), std::nullopt},
        {"an error lead with another separator", "5;" + s16("x"), std::nullopt},
        {"another form", "0|Y" + std::string(8, '\0') + c(24), std::nullopt},
        {"empty", "", std::nullopt},
        {"a structural code out of place", kScreen + c(28), std::nullopt},
    };
    for (const auto& k : cases) {
        const auto json = run(k.payload);
        // Compares the optionals, so an expected null passes only when there is no result at all.
        // EXPECT lets the remaining cases run after a mismatch, and the name tells which one
        // failed.
        EXPECT_EQ(json, k.json) << k.name;
        // Needed because a failed EXPECT_EQ does not stop the loop, and an empty optional must not
        // be dereferenced.
        if (json) {
            EXPECT_TRUE(parses(*json)) << k.name << ": " << *json;
        }
    }
}

TEST(SdskScreenGrammarTest, CallsAreIndependentAndTheDemoScreensParse) {
    // A failed parse leaves nothing behind for the next one.
    EXPECT_FALSE(run(kScreen + c(27) + c(29)));
    // The call before stopped inside an open text list; a plain rule must still come out at the
    // top level.
    EXPECT_EQ(run(kScreen + c(24)), std::optional<std::string>("{\"hash\":7,\"version\":2,\"screen\":[{\"class\":\"horizontal_rule\"}]}"));
    EXPECT_FALSE(jsonWithPayload(nullptr, 4));

    testgateway::ServiceDeskServices::Ticket ticket{"Problem", "Open", "Desk", {{"Ann", "2014-03-05T09:30:00.000-05:00", "1", "a\r\nb", false}}, {}, {}};
    // screenOf supplies the payload from the form letter on, so the zero lead and separator are
    // added here.
    const auto json = run("0|" + testgateway::ServiceDeskServices::screenOf(12345, ticket));
    // ASSERT, because the lines below dereference the result.
    ASSERT_TRUE(json);
    EXPECT_TRUE(parses(*json)) << *json;
    EXPECT_NE(json->find("\"text\":\"a\\u000D%0Ab\""), std::string::npos) << *json;
    EXPECT_NE(json->find("\"heading\":\"KESTROLAN/ Service Desk - 03/05/2014\""), std::string::npos);
    EXPECT_NE(json->find("\"cmd_text\":\"DUVO 42 &&& HELPDESK\""), std::string::npos);
}

TEST(SdskScreenGrammarTest, JsonForString) {
    EXPECT_EQ(jsonForString(""), "\"\"");
    // A percent sign is not escaped itself, so this text comes out the same as an escaped quote
    // mark would.
    EXPECT_EQ(jsonForString("%22"), "\"%22\"");
    // UTF-8 bytes above 0x7F pass through unchanged and are not treated as control characters,
    // even where char is signed.
    EXPECT_EQ(jsonForString("\xC3\xA9"), "\"\xC3\xA9\"");
    // The length 3 keeps the zero byte and the b in the input, so the cut is made by jsonForString
    // and not by the literal's conversion.
    EXPECT_EQ(jsonForString(std::string("a\0b", 3)), "\"a\"");
}

}  // namespace
