// Typed recipients, header texts and the quoted original of a reply or forward.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/foundation/kxlib/KXLocaleDateText.h"
#include "src/mail/MSG/UIBackend/KXAMessageContent.h"
#include "src/mail/MSG/UIBackend/KXAMessageHeader.h"
#include "src/mail/MSG/UIBackend/KXAMessageID.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/mail/compose/F2MessageComposeText.h"

namespace {

// The number alone is ambiguous: "0", "-5", ">" and "abc" all give 0. Only looksLikeUserId tells
// the first three, which count as attempts at an id, from the last, which does not, so a caller
// needs both answers. Reading stops at the first character that is no digit, so "42abc" gives 42.
// A value beyond 32 bits gives 0 instead of wrapping: 99999999999 would otherwise come out as
// 1215752191, some other user's number, while 4294967295 still fits.
TEST(ComposeTextTest, UserIdsTypedAsText) {
    const struct {
        const char* text;
        std::uint32_t user;
        bool looksLikeId;
    } cases[] = {
        {"42", 42, true},          {"  42", 42, true},       {"42 abc", 42, true},  {"42abc", 42, true},
        {">42", 42, true},         {"> 42 ", 42, true},      {"> 17 ", 17, true},   {"0", 0, true},
        {"-5", 0, true},           {">", 0, true},           {">abc", 0, true},     {">x", 0, true},
        {"abc", 0, false},         {"", 0, false},           {"ann@x.example", 0, false},
        {"99999999999", 0, true},  {"4294967295", 4294967295u, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(F2MessageComposeText::getUUIDFromCommandLine(c.text), c.user) << c.text;
        EXPECT_EQ(F2MessageComposeText::looksLikeUserId(c.text), c.looksLikeId) << c.text;
    }
}

// A quoted local part may hold a blank, but no control character, not even behind a backslash. A
// line break let through here could end the header line and begin another, such as a Bcc. "0" and
// "-5" are refused although looksLikeUserId accepts them, so the two checks do not overlap on
// typed ids.
TEST(ComposeTextTest, AddressesWithControlCharactersAreNeverValid) {
    const struct {
        std::string address;
        bool valid;
    } cases[] = {
        {"ann@example.com", true},
        {"\"a b\"@example.com", true},
        {"\"a\nBcc: x@evil.example\"@example.com", false},
        {"\"a\\\r\"@example.com", false},
        {std::string("\"a\\") + '\x7f' + "\"@example.com", false},
        {std::string("\"a") + '\x01' + "\"@example.com", false},
        {" ann@example.com", false},
        {"0", false},
        {"-5", false},
        {"ann@example", false},
    };
    for (const auto& c : cases) EXPECT_EQ(F2MessageComposeText::isValidAddress(c.address), c.valid) << c.address;
}

TEST(ComposeTextTest, InternalAddressesInAnyCaseWithBlanksAround) {
    const auto domain = F2MessageComposeText::internalEmailDomain();
    std::string upper;
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold.
    for (char c : domain) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(F2MessageComposeText::isKestrolanAddress("ANN@" + upper + " "));
    EXPECT_TRUE(F2MessageComposeText::isKestrolanAddress("ann@" + domain));
    EXPECT_FALSE(F2MessageComposeText::isKestrolanAddress("ann@other.example"));
    // The domain has to begin right after the '@'; comparing only the end of the address would
    // take this one as internal.
    EXPECT_FALSE(F2MessageComposeText::isKestrolanAddress("ann@x" + domain));
    // The two checks disagree on purpose of the text alone: an address recognised as internal may
    // still need its blanks removed before it passes as valid.
    EXPECT_FALSE(F2MessageComposeText::isValidAddress("ANN@" + upper + " "));  // the syntax check refuses the blank
}

TEST(ComposeTextTest, HeaderTextsLoseTheirLineBreaks) {
    // Each control character turns into one blank and none is dropped, so "\r\n" leaves two blanks
    // before "Bcc:".
    EXPECT_EQ(F2MessageComposeText::headerText("Re: a\r\nBcc: x@evil.example"), "Re: a  Bcc: x@evil.example");
    // The delete character is joined on separately because 'c' is a hex digit: "\x7fc" in one
    // literal would be read as a single escape.
    EXPECT_EQ(F2MessageComposeText::headerText(std::string("a\tb") + '\x7f' + "c"), "a b c");
    // In UTF-8 "ü" and "ß" are bytes above 0x7f, negative where char is signed. A control
    // character test on signed values would blank them out.
    EXPECT_EQ(F2MessageComposeText::headerText("Grüße"), "Grüße");
}

// A received or sent original with its recipients, quoted under each context.
class QuotingTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kAt = 1700000000;

    // Builds an original with a plain text body only. The kind goes unchanged into the person's
    // type; the expected texts below show 1 on the To line, 2 on the Cc line and 3 on neither.
    std::shared_ptr<KXAMessageContent> content(std::initializer_list<std::pair<std::string, int>> recipients) {
        auto message = std::make_shared<MSG::cUnsentMessage>("Original body");
        // Recipients are added between Lock and Unlock; the content object is made from the
        // message only after it is unlocked.
        message->Lock();
        for (const auto& [name, kind] : recipients) {
            MSG::cPersonage person;
            person.name = name;
            person.type = kind;
            message->AddRecipient(person);
        }
        message->Unlock();
        return KXAMessageContent::initWithID(KXAMessageID::initWithToken(message->GetToken(), 6), message);
    }
    // An empty email or firm is how the tests choose between the forms of the From line.
    static std::shared_ptr<KXAMessagePerson> sender(const std::string& name, const std::string& email,
                                                    const std::string& firm) {
        MSG::cPersonage person;
        person.name = name;
        person.email = email;
        person.firm = firm;
        return KXAMessagePerson::initWithPersonage(person);
    }
    // Formats with the same locale functions for the expected text, so the tests do not depend on
    // the language or time zone of the machine.
    static std::string at() {
        using Style = platform::text::DateFormatter::Style;
        return "At: " + dateTextInCurrentLocale(kAt, Style::Medium) + " " + timeTextInCurrentLocale(kAt, Style::Medium);
    }
};

// The From line takes the firm in brackets if there is one, otherwise the address in angle
// brackets, and the bare address when the name is empty. The remaining rows vary the kind of
// header and the identity.
TEST_F(QuotingTest, TheQuotedHeaderByKindOfOriginal) {
    const KXAMessageID id = KXAMessageID::initWithID("m1", 1);
    const KXAInboxMessageHeader fromFirm(id, kAt, "S", {}, sender("Ann Anders", "ann@a.example", "North Bank"));
    const KXAInboxMessageHeader fromNamed(id, kAt, "S", {}, sender("Ann Anders", "ann@a.example", ""));
    const KXAInboxMessageHeader fromAddress(id, kAt, "S", {}, sender("", "ann@a.example", ""));
    // The sender "Me" must not appear in the quote: for sent mail the From name is taken from the
    // context, not from the header.
    const KXAOutboxMessageHeader sent(KXAMessageID::initWithID("m2", 3), kAt, "S", {}, sender("Me", "", ""), nullptr, 0);
    // A plain base header without a sender. Its quote keeps an empty line where From would stand,
    // hence the two line breaks after the dashes in the last row.
    const KXAMessageHeader other(KXAMessageID::initWithID("m3", 7), 7, kAt, "S", {}, nullptr);
    const F2MessageQuoteContext own{.signature = "Sig", .includeSignatureOnReply = true, .identityType = 0,
                                    .fullName = "Demo User", .primaryMasterName = "Trading Desk"};
    // With identityType 1 the same sent mail is quoted as from "Trading Desk", the primary master,
    // instead of "Demo User".
    auto shared = own;
    shared.identityType = 1;
    auto unsigned_ = own;
    unsigned_.includeSignatureOnReply = false;

    // Two To names check the ", " between them, and "Hidden" must not turn up in any quote.
    const auto both = content({{"Bea", 1}, {"Cy", 1}, {"Dee", 2}, {"Hidden", 3}});
    // With no visible recipient the To and Cc lines disappear altogether instead of standing
    // empty.
    const auto none = content({{"Hidden", 3}});
    const struct {
        const char* what;
        std::shared_ptr<KXAMessageContent> content;
        const KXAMessageHeader* header;
        F2MessageQuoteContext context;
        std::string expected;
    } cases[] = {
        {"firm", both, &fromFirm, own,
         "\n\nSig\n----- Original Message -----\nFrom: Ann Anders (North Bank)\nTo: Bea, Cy\nCc: Dee\n" + at() +
             "\n\nOriginal body"},
        {"name and address", none, &fromNamed, unsigned_,
         "\n\n----- Original Message -----\nFrom: Ann Anders <ann@a.example>\n" + at() + "\n\nOriginal body"},
        {"address only", none, &fromAddress, unsigned_,
         "\n\n----- Original Message -----\nFrom: ann@a.example\n" + at() + "\n\nOriginal body"},
        {"own sent mail", none, &sent, unsigned_,
         "\n\n----- Original Message -----\nFrom: Demo User\n" + at() + "\n\nOriginal body"},
        {"shared sent mail", none, &sent, shared,
         "\n\nSig\n----- Original Message -----\nFrom: Trading Desk\n" + at() + "\n\nOriginal body"},
        {"neither received nor sent", both, &other, unsigned_,
         "\n\n----- Original Message -----\n\nTo: Bea, Cy\nCc: Dee\n" + at() + "\n\nOriginal body"},
    };
    // The false asks for the details to be kept. The signature adds just "Sig\n" between the two
    // leading line breaks and the dashes; with it switched off those line breaks remain.
    for (const auto& c : cases)
        EXPECT_EQ(F2MessageComposeText::quotedBody(*c.content, c.header, false, c.context), c.expected) << c.what;
    // Omitted details: the original body alone, without the signature.
    EXPECT_EQ(F2MessageComposeText::quotedBody(*both, &fromFirm, true, own), "Original body");
}

// The editor inserts these values as HTML, so names and signature must arrive escaped, while an
// HTML body keeps its markup.
TEST_F(QuotingTest, TheRichEditorsOriginalMessageObject) {
    const KXAMessageID id = KXAMessageID::initWithID("m1", 1);
    // The name holds both '<' and '&' to check the order of escaping. If '&' were replaced after
    // '<', "&lt;" would itself become "&amp;lt;".
    const KXAInboxMessageHeader fromFirm(id, kAt, "S", {}, sender("Ann <& Co>", "ann@a.example", "North Bank"));
    const KXAOutboxMessageHeader sent(KXAMessageID::initWithID("m2", 3), kAt, "S", {}, sender("Me", "", ""), nullptr, 0);
    const F2MessageQuoteContext own{.signature = "Sig <b>", .includeSignatureOnReply = true, .identityType = 0,
                                    .fullName = "Demo User", .primaryMasterName = "Trading & Desk"};
    auto shared = own;
    shared.identityType = 1;
    auto unsigned_ = own;
    unsigned_.includeSignatureOnReply = false;

    auto html = std::make_shared<MSG::cUnsentMessage>("plain text");
    html->Lock();
    html->SetBodyHtml("<p>Rich <b>body</b></p>");
    MSG::cPersonage to, cc;
    to.name = "Bea <x>";
    to.type = MSG::cPersonage::TO;
    cc.name = "";
    cc.type = MSG::cPersonage::CC;
    html->AddRecipient(to);
    html->AddRecipient(cc);
    html->Unlock();
    const auto rich = KXAMessageContent::initWithID(KXAMessageID::initWithToken(html->GetToken(), 6), html);
    // This original has no HTML body, so its text is expected wrapped in a pre element.
    const auto plain = content({{"Bea", 1}});

    using Style = platform::text::DateFormatter::Style;
    const auto atText = dateTextInCurrentLocale(kAt, Style::Medium) + " " + timeTextInCurrentLocale(kAt, Style::Medium);
    // Stands for "no value" in the table. Reading a missing key of a const Json::Value also gives
    // null, so a null expectation does not tell an absent key from one set to null.
    const Json::Value null;
    const struct {
        const char* what;
        std::shared_ptr<KXAMessageContent> content;
        const KXAMessageHeader* header;
        F2MessageQuoteContext context;
        // Counts only for a new message. With an original, includeSignatureOnReply decides: the
        // first row has false here and still gets the signature, the second has true and gets
        // none. Without an original, the last two rows share one context and differ by this flag
        // alone.
        bool onCompose;
        Json::Value from, signature, body;
    } cases[] = {
        {"reply to a firm's sender", rich, &fromFirm, own, false, "Ann &lt;&amp; Co&gt; (North Bank)", "Sig &lt;b&gt;", "<p>Rich <b>body</b></p>"},
        {"reply without the reply signature", rich, &fromFirm, unsigned_, true, "Ann &lt;&amp; Co&gt; (North Bank)", null,
         "<p>Rich <b>body</b></p>"},
        {"shared mailbox's sent mail", rich, &sent, shared, false, "Trading &amp; Desk", "Sig &lt;b&gt;", "<p>Rich <b>body</b></p>"},
        {"plain original quoted from its text", plain, nullptr, unsigned_, false, null, null, "<pre>Original body</pre>"},
        {"new message, compose signature on", nullptr, nullptr, own, true, null, "Sig &lt;b&gt;", null},
        {"new message, compose signature off", nullptr, nullptr, own, false, null, null, null},
    };
    for (const auto& c : cases) {
        const auto o = F2MessageComposeText::originalMessageObject(c.content.get(), c.header, false, c.context, c.onCompose);
        // From and the date depend on the header, the body and the recipients on the content. The
        // plain row tells them apart: it has content but no header, so From and the date are null
        // while the body and the To list are there.
        EXPECT_EQ(o["RTE_DATA_OBJ_FROM"].isNull() ? null : o["RTE_DATA_OBJ_FROM"]["RTE_DATA_STR_DISPLAYABLE"], c.from) << c.what;
        EXPECT_EQ(o["RTE_DATA_STR_HTML_SIGNATURE"], c.signature) << c.what;
        EXPECT_EQ(o["RTE_DATA_STR_HTML_MSG_BODY"], c.body) << c.what;
        EXPECT_EQ(o["RTE_DATA_STR_AT"], c.header ? Json::Value(atText) : null) << c.what;
        EXPECT_EQ(o["RTE_DATA_INT_OMIT_FWD_DETAILS"], false) << c.what;
        EXPECT_EQ(o["RTE_DATA_ARR_TO"].isNull(), !c.content) << c.what;
    }
    // Names come escaped and in order, an empty one kept; the omit flag passes through.
    const auto reply = F2MessageComposeText::originalMessageObject(rich.get(), &fromFirm, true, own, false);
    EXPECT_EQ(reply["RTE_DATA_ARR_TO"][0]["RTE_DATA_STR_DISPLAYABLE"], "Bea &lt;x&gt;");
    // A dropped entry would read as null, which does not equal an empty string, so this proves
    // that the nameless recipient kept its place in the list.
    EXPECT_EQ(reply["RTE_DATA_ARR_CC"][0]["RTE_DATA_STR_DISPLAYABLE"], "");
    EXPECT_EQ(reply["RTE_DATA_INT_OMIT_FWD_DETAILS"], true);
    // The type is checked as well because empty() is also true for null; the flags have to be an
    // object with nothing in it.
    EXPECT_TRUE(reply["RTE_DATA_OBJ_MSG_FLAGS"].isObject() && reply["RTE_DATA_OBJ_MSG_FLAGS"].empty());
}

}  // namespace

namespace {

// A link needs braces, a command text and an escaped <GO> directly before the closing brace, apart
// from blanks. Only the command goes into the link: in the second row the braces and the blanks
// beside them stay outside. In "{ {X &lt;GO&gt;} }" the inner pair is the one that counts. With no
// command before <GO>, text after it or no closing brace, the input comes back unchanged.
TEST(ComposeTextTest, CommandTextsBecomeLinks) {
    const std::string open = R"(<a spellcheck="false" href="#" data-destination="kx:rte:bind">)";
    const struct {
        const char* html;
        std::string linked;
    } cases[] = {
        {"See {MSFT US Equity &lt;GO&gt;} now", "See {" + open + "MSFT US Equity &lt;GO&gt;</a>} now"},
        {"{  msft us equity &lt;go&gt;  }", "{  " + open + "msft us equity &lt;go&gt;</a>  }"},
        {"{A &lt;GO&gt;}{B C &lt;GO&gt;}", "{" + open + "A &lt;GO&gt;</a>}{" + open + "B C &lt;GO&gt;</a>}"},
        {"{&lt;GO&gt;}", "{&lt;GO&gt;}"},
        {"{ {X &lt;GO&gt;} }", "{ {" + open + "X &lt;GO&gt;</a>} }"},
        {"{X &lt;GO&gt; tail}", "{X &lt;GO&gt; tail}"},
        {"{X &lt;GO&gt;", "{X &lt;GO&gt;"},
        {"", ""},
        {"}}{{", "}}{{"},
        // A command starts with a letter or digit of any script; a no-break space, "«" or "—" is none.
        {"{Émile FP &lt;GO&gt;}", "{" + open + "Émile FP &lt;GO&gt;</a>}"},
        {"{\u00A0X &lt;GO&gt;}", "{\u00A0X &lt;GO&gt;}"},
        {"{«X» &lt;GO&gt;}", "{«X» &lt;GO&gt;}"},
        {"{— X &lt;GO&gt;}", "{— X &lt;GO&gt;}"},
    };
    for (const auto& c : cases) EXPECT_EQ(F2MessageComposeText::replaceCommandWithKXATypeLink(c.html), c.linked) << c.html;
}

}  // namespace

#include "src/mail/compose/F2MessageComposeFrequencyRows.h"

namespace {

TEST(ComposeTextTest, FrequencyRowsShowOnceFirst) {
    std::vector<std::string> rows;
    for (int r = 0; r < F2MessageComposeFrequencyRows::kRowCount; ++r) {
        const int f = F2MessageComposeFrequencyRows::tableRowToFrequency(r);
        // The way back to the same row also proves that no two rows share a frequency.
        EXPECT_EQ(F2MessageComposeFrequencyRows::frequencyToTableRow(f), r);
        // A frequency without a label shows up as "?" in the comparison below instead of ending
        // the test early.
        rows.push_back(F2MessageComposeFrequencyRows::cellText(f).value_or("?"));
    }
    // Fixes the order on screen and, through the length of the list, the row count at nine.
    EXPECT_EQ(rows, (std::vector<std::string>{"Once", "Everyday", "Business Day", "Weekly", "Bi-Weekly", "Monthly",
                                              "Quarterly", "Semi-Annual", "Yearly"}));
    // Values outside the known frequencies give no text at all, so a caller has to handle an empty
    // optional.
    EXPECT_FALSE(F2MessageComposeFrequencyRows::cellText(9));
    EXPECT_FALSE(F2MessageComposeFrequencyRows::cellText(-1));
}

}  // namespace
