/*
 * Checks the text helpers behind the mail reader: attachment sizes, the finding of web and email
 * addresses in plain text, and the codec that exchanges JSON with the page's script. The email
 * test takes its expected ranges from a regular expression run over the same text, so the scanner
 * is held to that expression and not to a hand-made list. The codec tests chain methods: an
 * address built by callbackUrl goes through decodeCallbackUrl, and its data through linkFromData.
 * The tests share no state, so each can run alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/Regex.h"
#include "platform/text/Utf16.h"
#include "src/mail/reader/F2MessageAttachmentSizeFormatter.h"
#include "src/mail/reader/F2MessagePlainTextLinkScanner.h"
#include "src/mail/reader/F2MessagePlainTextWebLinkUtil.h"

namespace {

using platform::text::Range;

TEST(AttachmentSizeTextTest, BytesKilobytesMegabytes) {
    // The unit changes at 10240 bytes and at 1048576 bytes. Kilobytes are rounded, not cut:
    // 1048575 / 1024 is 1023.999, shown as 1024KB. Megabytes keep one decimal, so 15728640 /
    // 1048576 reads 15.0MB. A negative size stays in bytes.
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "0B"}, {-5, "-5B"}, {10239, "10239B"}, {10240, "10KB"}, {1048575, "1024KB"}, {1048576, "1.0MB"}, {15728640, "15.0MB"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(F2MessageAttachmentSizeFormatter::stringByFormattingSize(bytes), text) << bytes;
    }
}

// Line breaks inside web addresses go; everything around them stays.
TEST(PlainTextWebLinkTest, JoinsBrokenAddressesOnly) {
    struct Case {
        std::string in, out;
        // Tells whether a break was removed, not whether the text holds one: a break inside plain
        // words leaves it false.
        bool changed;
    };
    // CR LF goes as one break, and U+2028 counts as a break too. A word on the next line is joined
    // to the address, as in "c\nword" giving "cword", because nothing marks it as separate. A
    // break followed by a blank is dropped as well, but one at the very end of the text stays.
    const std::vector<Case> cases = {
        {"see http://exa\nmple.com/a now", "see http://example.com/a now", true},
        {"x https://a.b/\r\nc\r\nd y", "x https://a.b/cd y", true},
        {"go www.example.com. next", "go www.example.com. next", false},
        {"go www.example.com<GO> next", "go www.example.com<GO> next", false},
        {"at http://a.b/c\nword and", "at http://a.b/cword and", true},
        {"at http://a.b/c\n more", "at http://a.b/c more", true},
        {"end http://a.b/c\n", "end http://a.b/c\n", false},
        {"HTTP://A.B/\nC x", "HTTP://A.B/C x", true},
        {"no links here\nat all", "no links here\nat all", false},
        {"", "", false},
        {"{ABC US Equity <GO>} www.a.com/\u2028b x", "{ABC US Equity <GO>} www.a.com/b x", true},
        // Text of two, three and four bytes (one and two UTF-16 units) before and between addresses.
        {"\u00e9t\u00e9 http://a.b/\nc x", "\u00e9t\u00e9 http://a.b/c x", true},
        {"\U0001F4C8 \u4e2d http://a.b/\nc \u00e9 www.d.e/\r\nf \U0001F600", "\U0001F4C8 \u4e2d http://a.b/c \u00e9 www.d.e/f \U0001F600", true},
    };
    for (const auto& c : cases) {
        // Starts as true so that the unchanged cases prove the function writes false itself and
        // does not just leave the flag alone.
        bool changed = true;
        EXPECT_EQ(F2MessagePlainTextWebLinkUtil::stringByReplacingNewLineInWebLinks(c.in, &changed), c.out) << c.in;
        EXPECT_EQ(changed, c.changed) << c.in;
    }
}

TEST(PlainTextLinkScannerTest, ShortStyleLinksAndUrlTexts) {
    const std::string text = "Read www.Example.com/x<GO> and http://a.b/c\nd. Also {ABC US Equity <GO>}";
    const auto links = F2MessagePlainTextLinkScanner::shortStyleWebLinks(text);
    // Two links, not three: the command in braces is no web address.
    ASSERT_EQ(links.size(), 2u);
    // The "<" of a command marker ends the address, so the link stops before it.
    EXPECT_EQ(platform::text::substring(text, links[0].range), "www.Example.com/x");
    EXPECT_EQ(links[0].urlText, "http://www.Example.com/x");
    // The range still covers the line break, since it refers to the original text, while urlText
    // below has the break taken out. The full stop after "d" belongs to neither.
    EXPECT_EQ(platform::text::substring(text, links[1].range), "http://a.b/c\nd");
    EXPECT_EQ(links[1].urlText, "http://a.b/cd");
    // The range of 9 takes in the leading blank and the trailing break, and both are trimmed. The
    // scheme is added although WWW is in capitals, and the capitals are kept.
    EXPECT_EQ(F2MessagePlainTextLinkScanner::urlTextFromRange(" WWW.x.y\n", {0, 9}, false), "http://WWW.x.y");
}

// The one-pass address finder agrees with the expression on the cases that matter, and stays
// linear where the expression engine retries every start of a long run.
TEST(PlainTextLinkScannerTest, EmailAddressesMatchTheExpression) {
    const auto expression = platform::text::Regex::create("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
    const std::vector<std::string> cases = {
        "mail anna@example.com now",
        "a@b.com.x@y.org",
        "x@y.toolong z@w.io",
        "no at here",
        "@example.com",
        "user@host",
        "first.last+tag@sub.domain.co.uk, second@x.de",
        "\xC3\xA9t\xC3\xA9 bob@stone.test",
        "a@b.c1.de",
        "a@b..cc",
    };
    for (const auto& text : cases) {
        std::vector<Range> expected;
        for (const auto& m : expression->allMatches(text)) expected.push_back(m.range());
        const auto found = F2MessagePlainTextLinkScanner::emailAddressRanges(text);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the size
        // of one. The case with accented letters checks that both sides count positions in the
        // same way.
        ASSERT_EQ(found.size(), expected.size()) << text;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].location, expected[i].location) << text;
            EXPECT_EQ(found[i].length, expected[i].length) << text;
        }
    }
    const std::string run(300000, 'a');
    // The run has no at sign and gives no match, so the address after the blank is the one result.
    // The expression is not run on this text.
    EXPECT_TRUE(F2MessagePlainTextLinkScanner::emailAddressRanges(run + " x@y.zz").size() == 1);
}

}  // namespace

#include "src/foundation/kxcpplib/Base64.h"
#include "src/mail/reader/F2MessageRteCodec.h"

namespace {

// Makes payloads that callbackUrl would not produce, for the malformed addresses further down.
std::string base64(const std::string& text) {
    return Kestrolan::Base64::encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

TEST(RteCodecTest, ObjectsHandedToThePage) {
    // Each set bit becomes a member with the value 1. Bits that are not set add no member, hence
    // the size of 2.
    const auto flags = F2MessageRteCodec::getMessageFlags(F2MessageRteCodec::kPlainTextShort | F2MessageRteCodec::kInternet);
    EXPECT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags["RTE_CONST_MSG_FLAG_PLAIN_TEXT_SHORT"].asInt(), 1);
    EXPECT_EQ(flags["RTE_CONST_MSG_FLAG_INTERNET"].asInt(), 1);
    // The literal is split after each escape because a hex escape takes in every hex digit that
    // follows, and "b" and "c" are hex digits. The bytes are U+2028 and U+2029, which the view
    // turns into plain line breaks.
    const auto view = F2MessageRteCodec::viewSettings(std::string("a\xE2\x80\xA8" "b\xE2\x80\xA9" "c"), false, 2, std::nullopt, 1.5);
    EXPECT_EQ(view["RTE_DATA_STR_HTML_MSG_BODY"].asString(), "a\nb\nc");
    EXPECT_FALSE(view.isMember("RTE_DATA_INT_IS_EDITABLE"));
    // On a const value isNull is also true for a missing member, so only isMember, as used above,
    // tells absent from null.
    EXPECT_TRUE(view["RTE_DATA_INT_HEADER_HEIGHT"].isNull());
    EXPECT_EQ(view["RTE_DATA_FLT_SCALING_FACTOR"].asDouble(), 1.5);
    const auto edit = F2MessageRteCodec::editSettings(std::string("x\xE2\x80\xA8"), 40.0, std::nullopt);
    EXPECT_EQ(edit["RTE_DATA_STR_HTML_MSG_BODY"].asString(), "x\xE2\x80\xA8");  // the editor keeps them
    EXPECT_EQ(edit["RTE_DATA_OBJ_MSG_FLAGS"]["RTE_CONST_MSG_FLAG_RICH_TEXT"].asInt(), 1);
    const auto original = F2MessageRteCodec::getOriginalMessage(std::nullopt, std::string("Bob"), std::vector<std::string>{"A", "B"},
                                                                std::nullopt, std::nullopt, std::nullopt, 4, true);
    // Four of the eight arguments are empty, yet the object has eight members: absent parts are
    // not dropped from it.
    EXPECT_EQ(original.size(), 8u);
    EXPECT_EQ(original["RTE_DATA_ARR_TO"][1]["RTE_DATA_STR_DISPLAYABLE"].asString(), "B");
    EXPECT_TRUE(original["RTE_DATA_ARR_CC"].isNull());
    const auto reply = F2MessageRteCodec::editOriginalSettings(original, std::nullopt, std::nullopt);
    EXPECT_FALSE(reply.isMember("RTE_DATA_OBJ_MSG_FLAGS"));
    EXPECT_EQ(reply["RTE_DATA_OBJ_ORIGINAL_MSG"], original);
    // The page's contract fixes the integer 1 for both, whichever body the editor opens with.
    for (const char* key : {"RTE_DATA_INT_IS_EDITABLE", "RTE_DATA_INT_IS_SELECTION_ENABLED"}) {
        // Json::Value compares the type as well as the value, so true or 1.0 in place of the
        // integer 1 would fail here.
        EXPECT_EQ(edit[key], Json::Value(1)) << key;
        EXPECT_EQ(reply[key], Json::Value(1)) << key;
    }
    Json::Value arguments(Json::arrayValue);
    arguments.append(1.25);
    const auto script = F2MessageRteCodec::scriptForFunction("RTE_FUNC_SET_SCALING_FACTOR", arguments);
    ASSERT_TRUE(script);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(script->rfind("msg_rte.RTE_FUNC_SAFE_CALL(\"RTE_FUNC_SET_SCALING_FACTOR\", [", 0), 0u);
    EXPECT_NE(script->find('\n'), std::string::npos);  // pretty-printed
    // A quote in the function name would end the quoted argument early, so such a name gives no
    // script at all.
    EXPECT_FALSE(F2MessageRteCodec::scriptForFunction("X\"); evil(\"", Json::Value(Json::arrayValue)));
}

TEST(RteCodecTest, RepliesAndTheirErrors) {
    struct Case {
        std::optional<std::string> answer;
        long code;  // 0: a result
    };
    // An error message wins over a result in the same reply, giving -1, and an error message that
    // is no string has its own code, -2. A null result is still a result: what counts is that the
    // member is there, since an empty object gives -3.
    const std::vector<Case> cases = {
        {std::nullopt, -5},
        {std::string(""), -10},
        {std::string("[]"), -4},
        {std::string("{}"), -3},
        {std::string(R"({"RTE_DATA_STR_ERROR_MSG":"bad","RTE_DATA_OBJ_GENERIC":1})"), -1},
        {std::string(R"({"RTE_DATA_STR_ERROR_MSG":7})"), -2},
        {std::string(R"({"RTE_DATA_OBJ_GENERIC":null})"), 0},
        {std::string(R"({"RTE_DATA_OBJ_GENERIC":{"a":1}})"), 0},
    };
    for (const auto& c : cases) {
        const auto reply = F2MessageRteCodec::decodeReply(c.answer);
        SCOPED_TRACE(c.answer.value_or("(none)"));
        if (c.code == 0) {
            EXPECT_TRUE(reply.result);
            EXPECT_FALSE(reply.error);
        } else {
            ASSERT_TRUE(reply.error);
            EXPECT_EQ(reply.error->code, c.code);
            EXPECT_FALSE(reply.result);
        }
    }
    const auto failed = F2MessageRteCodec::decodeReply(std::string(R"({"RTE_DATA_STR_ERROR_MSG":"bad"})"));
    EXPECT_EQ(failed.error->description, "bad");
    EXPECT_EQ(failed.error->domain, "MessageWebViewErrorDomain");
}

TEST(RteCodecTest, CallbackAddresses) {
    const auto ready = F2MessageRteCodec::decodeCallbackUrl(F2MessageRteCodec::callbackUrl("RTE_EVENT_ON_READY", std::nullopt));
    ASSERT_TRUE(ready && ready->ok());
    EXPECT_EQ(ready->name, "RTE_EVENT_ON_READY");
    EXPECT_TRUE(ready->data.isNull());
    Json::Value link(Json::objectValue);
    link["link_type"] = "COMMAND";
    link["link_value"] = "NSN 1";
    link["link_text"] = "{NSN 1 <GO>}";
    const auto tapped = F2MessageRteCodec::decodeCallbackUrl(F2MessageRteCodec::callbackUrl("RTE_EVENT_ON_USER_SELECT_LINK", link));
    ASSERT_TRUE(tapped && tapped->ok());
    const auto parsed = F2MessageRteCodec::linkFromData(tapped->data);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->value, "NSN 1");
    // One member of the wrong type makes the whole link unreadable, even with the other two
    // intact.
    link["link_text"] = 3;
    EXPECT_FALSE(F2MessageRteCodec::linkFromData(link));
    // An address with another scheme gives nothing at all. One with the right scheme but a bad
    // payload gives a callback whose ok() is false, so the caller can tell a foreign address from
    // a broken event.
    EXPECT_FALSE(F2MessageRteCodec::decodeCallbackUrl("https://x"));
    // The Base64 text is read as Base64 is everywhere: what is not of its alphabet is skipped (a
    // line break, a blank), so an address broken on its way still reports its event.
    std::string broken = F2MessageRteCodec::callbackUrl("RTE_EVENT_ON_READY", std::nullopt);
    broken.insert(12, "\n");
    broken.insert(20, " ");
    const auto mended = F2MessageRteCodec::decodeCallbackUrl(broken);
    ASSERT_TRUE(mended);
    EXPECT_TRUE(mended->ok()) << mended->error;
    EXPECT_EQ(mended->name, "RTE_EVENT_ON_READY");
    // In turn: no payload, an array, an object without an event name, no character of the Base64
    // alphabet, and a payload that is not JSON.
    for (const std::string& bad : {std::string("rteapp://"), "rteapp://" + base64("[1,2]"), "rteapp://" + base64("{\"x\":1}"),
                                  std::string("rteapp://***="), "rteapp://" + base64("not json")}) {
        const auto callback = F2MessageRteCodec::decodeCallbackUrl(bad);
        ASSERT_TRUE(callback) << bad;
        EXPECT_FALSE(callback->ok()) << bad;
    }
}

TEST(RteCodecTest, ContentInformation) {
    Json::Value result;
    ASSERT_TRUE(Json::Reader().parse(
        R"({"RTE_DATA_OBJ_IMAGE_INFO":{"RTE_DATA_INT_IS_EXT_IMAGES":1,"RTE_DATA_ARR_INTRL_IMAGES":["a",2,"b"]},"RTE_DATA_STR_HTML_MSG_BODY":"<p>x</p>"})",
        result));
    const auto info = F2MessageRteCodec::contentInfo(result);
    EXPECT_TRUE(info.hasExternalImages);
    ASSERT_TRUE(info.internalImages);
    // Entries that are not strings are skipped, so the 2 between "a" and "b" vanishes without
    // spoiling the list.
    EXPECT_EQ(*info.internalImages, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(info.body.value_or(""), "<p>x</p>");
    // A result that is no object reads as empty, and the image list is then absent, not an empty
    // list.
    const auto none = F2MessageRteCodec::contentInfo(Json::Value("x"));
    EXPECT_FALSE(none.hasExternalImages || none.internalImages || none.body);
}

}  // namespace
