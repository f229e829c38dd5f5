// Replies of the greeting and compose settings, cut-short replies, and what the log keeps.
#include "tests/transport/MailSettingsTestSupport.h"

namespace mail_settings_test {

// A greeting reply is a 32-bit status, a 64-bit count, then for each item a 64-bit id and two
// length-prefixed texts. Each case parses into its own response object, because a failed parse
// leaves behind what it had read so far.
TEST(MailSettingsReplyTest, GreetingReplies) {
    const std::string good =
        MailBinary().i32(0).i64(2).i64(42).utf("alice").utf("Out until Monday").i64(43).utf("bob").utf("").bytes;
    Msg9Response response(nullptr);
    ASSERT_EQ(mailParseCode(response, good), 0);
    ASSERT_TRUE(response.items);
    ASSERT_EQ(response.items->size(), 2u);
    EXPECT_EQ(response.items->at(0).id, 42);
    EXPECT_EQ(response.items->at(0).firstText, "alice");
    EXPECT_EQ(response.items->at(0).greeting, "Out until Monday");
    EXPECT_EQ(response.items->at(1).greeting, "");

    // A count of 0 leaves items null instead of pointing to an empty list, so a caller has to
    // check the pointer before using it.
    Msg9Response none(nullptr);
    ASSERT_EQ(mailParseCode(none, MailBinary().i32(0).i64(0).bytes), 0);
    EXPECT_FALSE(none.items);

    // Only the low 32 bits count: 2^32 + 0 is no item, -1 is an empty list.
    Msg9Response high(nullptr);
    ASSERT_EQ(mailParseCode(high, MailBinary().i32(0).i64(std::int64_t{1} << 32).bytes), 0);
    EXPECT_FALSE(high.items);
    Msg9Response negative(nullptr);
    // The low half of -1 is 0xFFFFFFFF, which is not zero, so the list is created; read as a
    // signed number it asks for no items, so the list stays empty.
    ASSERT_EQ(mailParseCode(negative, MailBinary().i32(0).i64(-1).bytes), 0);
    ASSERT_TRUE(negative.items);
    EXPECT_TRUE(negative.items->empty());

    std::string message;
    Msg9Response refused(nullptr);
    EXPECT_EQ(mailParseCode(refused, MailBinary().i32(31).utf("No such user").bytes, &message), 31);
    EXPECT_EQ(message, "No such user");

    // A count far beyond the data ends at the data's end, without reserving room for the count.
    Msg9Response huge(nullptr);
    // One whole item is present: 8 bytes of id and 3 bytes for each text. The read of the second
    // id then runs out of data and gives -1, and the first item stays in the list.
    EXPECT_EQ(mailParseCode(huge, MailBinary().i32(0).i64(0x7FFFFFFF).i64(1).utf("a").utf("b").bytes, &message), -1);
    EXPECT_EQ(message, "Unexpected end of response data - possibly due to bad coverage");
    ASSERT_TRUE(huge.items);
    EXPECT_EQ(huge.items->size(), 1u);

    Msg9Response negativeText(nullptr);
    EXPECT_EQ(mailParseCode(negativeText, MailBinary().i32(0).i64(1).i64(1).i16(-2).bytes), -1);
}

TEST(MailSettingsReplyTest, ComposeSettingsReplies) {
    auto json = [](const std::string& members) { return "{\"msgComposeSettings\":{" + members + "}}"; };
    const std::string allFive =
        "\"composeUiShowTo\":%TO%,\"composeUiShowCc\":%CC%,\"composeUiShowBcc\":true,"
        "\"composeEmailModeDefaultBcc\":%BCC%,\"autoForwardRestricted\":%FWD%";
    auto settings = [&](const char* to, const char* cc, const char* bcc, const char* fwd, const std::string& extra) {
        std::string members = allFive;
        const std::vector<std::pair<std::string, std::string>> values = {
            {"%TO%", to}, {"%CC%", cc}, {"%BCC%", bcc}, {"%FWD%", fwd}};
        // Each marker occurs once in the template. It has to be found: with a position of npos,
        // replace would throw std::out_of_range.
        for (const auto& [key, value] : values) members.replace(members.find(key), key.size(), value);
        return json(members + extra);
    };
    struct Case {
        std::string payload;
        int code;
        bool emailMode, defaultsToBcc, expn, autoFwd;
    };
    // Email mode is on when To or Cc is shown. Bcc is the default when its flag is set or email
    // mode is off, so the third case gives true from a false flag. Rows that end in -2 list the
    // values of a response that took nothing from the reply. A number 1 fails a required member,
    // but the optional expnMsgBlocked just reads as false.
    const std::vector<Case> cases = {
        {settings("true", "false", "false", "true", ""), 0, true, false, false, true},
        {settings("false", "true", "true", "false", ",\"expnMsgBlocked\":true"), 0, true, true, true, false},
        {settings("false", "false", "false", "false", ",\"expnMsgBlocked\":1"), 0, false, true, false, false},
        {"/* comment */" + settings("true", "true", "true", "false", ""), 0, true, true, false, false},
        {json("\"composeUiShowTo\":true,\"composeUiShowCc\":true,\"composeEmailModeDefaultBcc\":true,"
              "\"autoForwardRestricted\":false"),
         -2, false, true, false, false},
        {settings("1", "false", "false", "false", ""), -2, false, true, false, false},
        {json(""), -2, false, true, false, false},
        {"{\"msgComposeSettings\":[true]}", -2, false, true, false, false},
        {"[1,2]", -2, false, true, false, false},
        {"{\"msgCompose", -2, false, true, false, false},
        {std::string(5000, '['), -2, false, true, false, false},  // JsonCpp throws on such nesting
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        MSGSettingsResponse response(nullptr);
        EXPECT_EQ(mailParseCode(response, c.payload), c.code);
        EXPECT_EQ(response.emailModeEnabled(), c.emailMode);
        EXPECT_EQ(response.defaultsToBcc(), c.defaultsToBcc);
        EXPECT_EQ(response.expnTortureEnabled(), c.expn);
        EXPECT_EQ(response.autoFwdRestricted(), c.autoFwd);
    }
}

// Every reply class, given every prefix of a good reply and a null or empty payload, either
// parses or fails with a BackendErrorException: never another exception, never a read past the
// data (the sanitizers watch the copy made for each prefix).
TEST(MailSettingsReplyTest, EveryCutShortReplyFailsCleanly) {
    using Factory = std::function<std::shared_ptr<Response>()>;
    // Factories stand here instead of objects, so every prefix is parsed by a fresh response with
    // no state from the previous cut.
    const std::vector<std::pair<Factory, std::string>> replies = {
        {[] { return GetMsg9OutCopyResponse::create(nullptr); }, "0|0|1|1|4|1|77|3|11|c@kestrolan|5|Carol|1|x|"},
        {[] { return GetMsg9AutoFwdResponse::create(nullptr); }, "0|0|1|3|1|42|5|Alice|3|e@x|1|E|2|L|1|L|0|"},
        {[] { return Msg9Response::create(nullptr); },
         MailBinary().i32(0).i64(2).i64(42).utf("alice").utf("hi").i64(43).utf("bob").utf("yo").bytes},
        {[] { return MSGSettingsResponse::create(nullptr); },
         "{\"msgComposeSettings\":{\"composeUiShowTo\":true,\"composeUiShowCc\":true,\"composeUiShowBcc\":true,"
         "\"composeEmailModeDefaultBcc\":true,\"autoForwardRestricted\":false}}"},
    };
    for (const auto& [factory, good] : replies) {
        for (std::size_t cut = 0; cut <= good.size(); ++cut) {
            SCOPED_TRACE(good.substr(0, cut));
            const std::string prefix = good.substr(0, cut);
            // make_unique fills the array with zeros, so the byte after the copied prefix is a
            // NUL, and the array has at least one byte even for cut 0.
            auto copy = std::make_unique<char[]>(cut + 1);
            std::copy(prefix.begin(), prefix.end(), copy.get());
            auto response = factory();
            try {
                response->initWithPayload(cut == 0 ? nullptr : copy.get(), cut, kMailTrSv);
                // This is reached only when parsing returned normally. That is accepted for each
                // cut but 0, where the null payload must raise the exception.
                EXPECT_NE(cut, 0u);
            } catch (const BackendErrorException&) {
            } catch (const std::exception& e) {
                ADD_FAILURE() << "not a clean failure: " << e.what();
            }
        }
        std::string message;
        auto response = factory();
        // An empty std::string still has a non-null data pointer, so this covers length 0 apart
        // from the null pointer used for cut 0.
        EXPECT_EQ(mailParseCode(*response, std::string(), &message), -1);
        EXPECT_EQ(message, "No response from server");
    }
}

// Parsing logs sizes and positions, never what people wrote or who they are.
class MailSettingsLogTest : public transport_test::TransportTestBase {};

TEST_F(MailSettingsLogTest, RepliesAreNotCopiedIntoTheLog) {
    Msg9Response greeting(nullptr);
    const std::string payload = MailBinary().i32(0).i64(1).i64(42).utf("alice").utf("SECRET-GREETING").bytes;
    ASSERT_EQ(mailParseCode(greeting, payload), 0);
    GetMsg9OutCopyResponse outCopy(nullptr);
    // The name claims 90 characters but only 13 remain, counting the separator, so the parse stops
    // at the private text with -3.
    EXPECT_EQ(mailParseCode(outCopy, "0|0|1|1|1|42|90|PRIVATE-NAME|"), -3);
    GetMsg9AutoFwdResponse autoFwd(nullptr);
    EXPECT_EQ(mailParseCode(autoFwd, "0|0|1|1|3|who@PRIVATE|99|x|0|"), -3);

    // The log is awaited before the negative checks, which would prove nothing if they ran before
    // the parsing lines had been written.
    ASSERT_TRUE(waitForLines("Msg9Response::initWithPayload(): length: " + std::to_string(payload.size())));
    ASSERT_TRUE(waitForLines("ParsingException at position", 2));
    expectNeverLogged("SECRET-GREETING");
    expectNeverLogged("PRIVATE");
}

}  // namespace mail_settings_test
