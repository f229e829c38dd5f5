// Pushes: payload in, commands out; and the older chat markup.

#include <gtest/gtest.h>

#include "src/chat/core/messages/ZQLegacyTextParser.h"
#include "src/chat/core/network/push/ZQPushProcessor.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "tests/chat/ChatTestSupport.h"
#include "tests/chat/ChatWireSupport.h"

namespace chat_test {
namespace {

// A counted field as the wire has it.
std::string c(const std::string& text) {
    // The count is in bytes and excludes the bars: "Ann" becomes "3|Ann|" and an empty text "0||".
    // Because the reader goes by the count, a field may itself hold bars, which lets whole pushes
    // be nested.
    return std::to_string(text.size()) + "|" + text + "|";
}

// Runs the processor against a recording factory and a queue that keeps names, so a test compares
// plain strings instead of command objects.
class ChatPushTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        pushes = std::make_shared<RecordingPushFactory>();
        queue = std::make_shared<NamingQueuer>();
        processor = std::make_shared<ZQPushProcessor>(pushes, queue, messageFactory, repository, localUser);
    }
    // Clears the names first, so the result covers this payload alone. Commands are joined in
    // queue order, and an empty result means that nothing was queued.
    std::string push(const std::string& payload) {
        queue->names.clear();
        ByteArrayTokenizer tokenizer(payload.data(), static_cast<int>(payload.size()), false, true);
        processor->process(tokenizer);
        std::string out;
        for (const auto& n : queue->names) out += (out.empty() ? "" : " ; ") + n;
        return out;
    }
    // A versioned text push from Ann Lee (uuid 2) to `room` with `code` and `text`.
    static std::string text(const std::string& room, const std::string& code, const std::string& body,
                            const std::string& extra = "timestamp|" + c("1700000000123"), int flags = 0, int from = 2) {
        return "1108|" + std::to_string(from) + "|1|" + std::to_string(flags) + "|" + c("Ann") + c("Lee") + c(room) +
               c(code) + c(body) + extra;
    }

    std::shared_ptr<RecordingPushFactory> pushes;
    std::shared_ptr<NamingQueuer> queue;
    std::shared_ptr<ZQPushProcessor> processor;
};

TEST_F(ChatPushTest, Payloads) {
    // The wire carries milliseconds, shown here as seconds, a dot and the remaining milliseconds.
    // These are not padded: 1000 reads "1.0" and 12 reads "0.12".
    const std::string m = "5/Ann Lee/hi@1700000000.123";
    const struct {
        // Numbers are read from their leading digits, so "12z" counts as 12, while "z12" and
        // values too large for their type drop the whole push. A room id may have 64 characters;
        // with 65 nothing is queued.
        std::string payload;
        // Flags can add a command ahead of the text, as in the row with flags 3. The sender
        // matters too: code "V1" from another user becomes a message in the room, but from the
        // local user it only reports an acknowledgement made elsewhere.
        std::string commands;
    } cases[] = {
        {text("CHAT-9", "T", "hi"), "transient CHAT-9 " + m + " 2:Ann Lee"},
        {text("pchat-rates", "J", "hi"), "persistent pchat-rates " + m},
        {text("CHAT-9", "T", "hi", "timestamp|" + c("1700000000123"), 3),
         "nonCopyable CHAT-9 ; transient CHAT-9 " + m + " 2:Ann Lee"},
        {"3|2|" + c("Ann") + c("Lee") + c("CHAT-9") + c("T") + c("hi") + "timestamp|" + c("1700000000123"),
         "transient CHAT-9 " + m + " 2:Ann Lee"},
        {text("", "Jabc def", "hi"), "solo abc " + m + " 2:Ann Lee"},
        {text("CHAT-9", "J", ""), "incremental CHAT-9 2:Ann Lee"},
        {text("CHAT-9", "G", "x"), "incremental CHAT-9 2:Ann Lee"},
        {text("CHAT-9", "+", "x"), "incremental CHAT-9 2:Ann Lee"},
        {text("CHAT-9", "R <_FWDBYNAME=Jane Doe>", "hi"),
         "forwarded CHAT-9 " + m + " 2:Ann Lee [Originally forwarded from: Jane Doe]"},
        {text("CHAT-9", "R", "hi"), "forwarded CHAT-9 " + m + " 2:Ann Lee []"},
        {text("CHAT-9", "N", "no <_X>thanks"), "declined CHAT-9 5/Ann Lee/no thanks@1700000000.123 2:Ann Lee"},
        {text("CHAT-9", "V2", "x"),
         "declined CHAT-9 5/Ann Lee/Autoreply:\nI'm sorry I'm not available right now.@1700000000.123 2:Ann Lee"},
        {text("CHAT-9", "V1", "x"), "transient CHAT-9 6/Ann Lee/acknowledged the chat request@1700000000.123 2:Ann Lee"},
        {text("CHAT-9", "V1", "x", "", 0, kLocalUuid), "ackElsewhere CHAT-9"},
        {text("CHAT-9", "V4", "x", "", 0, kLocalUuid), ""},
        {"1108|2|1|0|" + c("Ann") + c("Lee") + c("CHAT-9") + c("Yhello"), "typing CHAT-9 hello"},
        {"1108|2|1|0|" + c("KESTROLAN") + c("HELP DESK") + c("CHAT-9") + c("Zx"), "stopped CHAT-9 x"},
        {"1108|2|1|0|" + c("KESTROLAN") + c("HELP DESK") + c("CHAT-9") + c("T") + c("x"), ""},
        {text("CHAT-9", "H", "x"), ""},
        {text("CHAT-9", "V8", "x"), ""},
        {text("CHAT-9", "X H", "x"), ""},
        {text("CHAT-9", "XH", "x"), "transient CHAT-9 5/Ann Lee/x@1700000000.123 2:Ann Lee"},
        {text(std::string(64, 'R'), "T", "x"), "transient " + std::string(64, 'R') + " 5/Ann Lee/x@1700000000.123 2:Ann Lee"},
        {text(std::string(65, 'R'), "T", "x"), ""},
        {text("", "", "x"), ""},
        {text("", " abc def", "x"), ""},
        {text("CHAT-9", "T", "x", "timestamp|" + c("12z")), "transient CHAT-9 5/Ann Lee/x@0.12 2:Ann Lee"},
        {text("CHAT-9", "T", "x", "timestamp|" + c("z12")), ""},
        {text("CHAT-9", "T", "x", "timestamp|" + c("99999999999999999999999")), ""},
        {text("CHAT-9", "T", "x", "dstuuid|" + c("99999999999")), ""},
        {text("CHAT-9", "T", "x", "dstuuid|" + c("5") + "timestamp|" + c("1000") + "key"),
         "transient CHAT-9 5/Ann Lee/x@1.0 2:Ann Lee"},
        {"1108|2|2|0|" + c("Ann") + c("Lee") + c("CHAT-9") + c("Yhello"), ""},  // version 1 of it types
        {"28|5|" + c("PCHAT-FX") + "name|" + c("Eve"), "joined PCHAT-FX 5 Eve"},
        {"28|5|" + c("PCHAT-FX"), ""},
        {"29|5|" + c("PCHAT-FX"), "left PCHAT-FX 5"},
        {"1004|", "stale"},
        {"1107|0|" + c("a") + c("b") + "CHAT-9|rest", "nonCopyable CHAT-9"},
        {"5|anything|at|all", ""},
        {"9|", ""},
        {"10", ""},
        {"6|", ""},
        {"3|0|" + c("Ann") + c("Lee") + c("CHAT-9") + c("T") + c("x"), ""},
        {"1108|2|1|0|" + c("Ann") + c("Lee") + c("CHAT-9") + c("T") + "0|", ""},
        {"", ""},
    };
    // The payload is printed on failure, since the rows have no names of their own.
    for (const auto& k : cases) EXPECT_EQ(push(k.payload), k.commands) << k.payload;
}

TEST_F(ChatPushTest, TextWithoutItsTimeTakesItsArrivalTime) {
    // Sets the clock by hand so the arrival time is known: a quarter of a second shows as 250
    // milliseconds.
    platform::Clock::set(platform::Date{1700000500.25});
    EXPECT_EQ(push(text("CHAT-9", "T", "x", "")), "transient CHAT-9 5/Ann Lee/x@1700000500.250 2:Ann Lee");
}

TEST_F(ChatPushTest, BatchesGoItemByItem) {
    const std::string good = "29|5|" + c("PCHAT-FX");
    // The user number is not a number, so this item fails. Its byte count still tells where the
    // next item starts, and the good one after it is processed.
    const std::string bad = "29|x|";
    const std::string data = c(bad) + c(good);
    // The pair "Other" is not known to the batch and is passed over; the items are taken from
    // "Data".
    EXPECT_EQ(push("1104|0|2|Other|" + c("zzz") + "Data|" + c(data)), "left PCHAT-FX 5");
    // A batch as the single item of another batch: the inner push is unpacked in turn and ends in
    // the same command.
    const std::string nested = c("1104|0|1|Data|" + c(c(good)));
    EXPECT_EQ(push("1104|0|1|Data|" + c(nested)), "left PCHAT-FX 5");
    // The announced pair count sizes nothing: a short batch is dropped whole.
    EXPECT_EQ(push("1104|0|2000000000|Data|" + c(c(good))), "");
}

TEST_F(ChatPushTest, FailuresAreLogged) {
    // Has to exist before the first push, or the early lines would not be captured.
    LogCapture log;
    push("6|");
    push("1108|2|2|0|");
    // One character more than the longest id accepted, so the log names the length 65.
    push(text(std::string(65, 'R'), "T", "x"));
    push(text("", " abc def", "x"));
    push(text("CHAT-9", "T", "x", "timestamp|" + c("z12")));
    ASSERT_TRUE(log.waitFor("Error parsing push load"));
    ASSERT_TRUE(log.waitFor("unknown push type 6"));
    EXPECT_TRUE(log.waitFor("Unknown version 2 for pushtype 1108"));
    EXPECT_TRUE(log.waitFor("Invalid roomId from ZQ message: length(65)"));
    EXPECT_TRUE(log.waitFor("Invalid roomId from ZQ message: length(0) id()"));
    EXPECT_TRUE(log.waitFor("Invalid value z12 for timestamp"));
}

TEST(ChatLegacyText, Markup) {
    // Decimal references work up to 255: 233 becomes the two UTF-8 bytes C3 A9, while 256, 0 and 1
    // stay as written, though tab (9) and line feed (10) are decoded. Hexadecimal references and
    // upper-case names such as "&LT;" also stay as text.
    const struct {
        // Tag names match in either case. A second "<" before any ">" turns the first into plain
        // text, so "a<b<c>d" loses only the inner tag.
        std::string text;
        // An unfinished tag at the end is still judged: a cut "<GO" is completed, an unknown one
        // vanishes. A decimal reference without its semicolon takes the rest of the text with it.
        std::string body;
    } cases[] = {
        {"Hello<p>World", "Hello\nWorld"},
        {"Hello<P>World", "Hello\nWorld"},
        {"<_USER=ann>hi <img idx=1></img>", "hi :-)"},
        {"<img idx=9>", "???"},
        {"type <GO>", "type <GO>"},
        {"type <go>", "type <GO>"},
        {"<_M>IBM US</_M>", "{IBM US Q<GO>}"},
        {"<zqflag code='US'>", "[US]"},
        {"<zqflag code='US>", "???"},
        {"<b>bold</b> text", "bold text"},
        {" <b>x", " x"},
        {"a &amp; b", "a & b"},
        {"&#65;", "A"},
        {"&#x41;", "&#x41;"},
        {"&#0;", "&#0;"},
        {"&LT;", "&LT;"},
        {"ab&lt", "ab&lt"},
        {"&#65 and more", "A"},
        {"abc<GO", "abc<GO>"},
        {"abc<xyz", "abc"},
        {"a<b<c>d", "a<bd"},
        {"", ""},
        {"caf&#233;", "caf\xC3\xA9"},
        {"&#1;x", "&#1;x"},
        {"a&#9;b", "a\tb"},
        {"a&#10;b", "a\nb"},
        {"&#256;", "&#256;"},
        // No tag and no reference: the text as it came, white space, '>' and ';' included.
        {"plain text 42", "plain text 42"},
        {" \tindented > arrows; semicolons ", " \tindented > arrows; semicolons "},
    };
    for (const auto& k : cases) EXPECT_EQ(ZQLegacyTextParser::parse(k.text).body, k.body) << k.text;
    // The user's name runs to the closing bracket, space included. Parts that the text does not
    // give stay empty, and an unset room prints as "<NULL>".
    const auto parsed = ZQLegacyTextParser::parse("<_USER=ann lee>hi");
    EXPECT_EQ(parsed.user, "ann lee");
    EXPECT_EQ(parsed.header, "");
    EXPECT_EQ(parsed.room.str(), "<NULL>");
}

}  // namespace
}  // namespace chat_test
