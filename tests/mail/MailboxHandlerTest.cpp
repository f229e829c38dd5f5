#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "MailGatewayTestSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "src/mail/MSGManager/cFolder.h"
#include "src/mail/MSGManager/cMailboxHandler.h"
#include "src/mail/MSGManager/cOutboxHandler.h"

namespace {

using mail_test::parse;
using MSG::cMailboxHandler;
using transport_test::waitFor;

std::string secondsAgo(int seconds) {
    return std::to_string(static_cast<long long>(MSG::nowSeconds()) - seconds);
}

TEST(MailboxRulesTest, TagsAreStrippedUpToTheClosingBracket) {
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<p>Hello <b>there</b></p>", "Hello there"},
        {"no tags &amp; refs", "no tags &amp; refs"},
        {"before <unclosed", "before "},
        {"a<>b", "ab"},
        {"", ""},
        {"x > y", "x > y"},
        {"<br/>line\n<br/>two", "line\ntwo"},
    };
    for (const auto& c : cases) EXPECT_EQ(cMailboxHandler::extractPlainTextFromRichText(c.html), c.text) << c.html;
}

TEST(MailboxRulesTest, RequestTimesAndTheAlternateForm) {
    // A still clock: a second that turned between making a stamp and reading it would move the
    // five-second boundary.
    platform::Clock::useVirtual(platform::Date{1'700'000'000});
    struct RealAgain {
        ~RealAgain() { platform::Clock::useReal(); }
    } realAgain;
    EXPECT_FALSE(cMailboxHandler::isLastRequestTimeTooRecent("", 5));
    EXPECT_TRUE(cMailboxHandler::isLastRequestTimeTooRecent(secondsAgo(0), 5));
    EXPECT_TRUE(cMailboxHandler::isLastRequestTimeTooRecent(secondsAgo(5), 5));
    EXPECT_FALSE(cMailboxHandler::isLastRequestTimeTooRecent(secondsAgo(6), 5));
    EXPECT_FALSE(cMailboxHandler::isLastRequestTimeTooRecent(secondsAgo(-100), 5));  // in the future
    EXPECT_FALSE(cMailboxHandler::isLastRequestTimeTooRecent("junk", 5));

    const std::string recent = secondsAgo(1);
    const struct {
        std::string body;
        bool richText;
        bool required;
    } cases[] = {
        {R"({"flags":["HTML_STYLE"]})", true, true},
        {R"({"flags":["OTHER"]})", true, false},
        {R"({})", true, true},
        {R"({"flags":null})", true, true},
        {R"({"html":"<p>"})", true, false},
        {R"({"lastHTMLContentRqTime":")" + recent + R"("})", true, false},
        {R"({"lastHTMLContentRqTime":")" + secondsAgo(10) + R"("})", true, true},
        {R"({"textPages":["x"]})", false, false},
        {R"({"flags":["OTHER"]})", false, true},
        {R"({"lastPlaintextContentRqTime":")" + recent + R"("})", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cMailboxHandler::isAlternateContentFetchRequired(parse(c.body), c.richText), c.required)
            << c.body << " rich " << c.richText;
}

class MailboxHandlerTest : public mail_test::MailGatewayTest {
protected:
    void startMailbox() {
        startOwner();
        folder_ = std::make_shared<MSG::cDeviceFolder>("OUTBOX", MSG::FolderType::OUTBOX);
        auto errors = errors_;
        handler_ = MSG::cOutboxHandler::create(
            manager_, MSG::UUID(kOwner), {}, [errors](const std::string& error) { errors->add(error); }, {},
            MSG::FolderType::OUTBOX, MSG::RTE_ALL, folder_);
    }
    std::size_t folderSize() {
        cLockableGuard guard(*folder_);
        return folder_->GetMessageCount();
    }

    std::shared_ptr<MSG::cDeviceFolder> folder_;
    std::shared_ptr<MSG::cOutboxHandler> handler_;
    std::shared_ptr<mail_test::CallbackEar> errors_ = std::make_shared<mail_test::CallbackEar>();
};

TEST_F(MailboxHandlerTest, TheLimitKeepsTheNewestOnceExceededByMoreThanTheSlack) {
    startMailbox();
    const auto add = [&](int i) {
        handler_->AddOrUpdateMessage("m" + std::to_string(i),
                                     parse(R"({"subject":"s","timestamp":)" + std::to_string(1000000 + i) + "}"));
    };
    for (int i = 0; i < 1250; ++i) add(i);
    EXPECT_EQ(folderSize(), 1250u);
    add(1250);
    EXPECT_EQ(folderSize(), 750u);
    EXPECT_FALSE(handler_->FindMessage("m500"));   // the oldest went
    EXPECT_TRUE(handler_->FindMessage("m501"));
    EXPECT_TRUE(handler_->FindMessage("m1250"));
}

TEST_F(MailboxHandlerTest, DeletesGoInBatchesOfTwentyWithIdsAsJsonStrings) {
    startMailbox();
    std::vector<std::string> ids;
    for (int i = 0; i < 45; ++i) ids.push_back("id" + std::to_string(i));
    ids[44] = R"(x", "injected)";
    handler_->Delete(ids, true, true);
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("deleteSuspicious").size() == 3; }));
    const auto bodies = mail_->bodies("deleteSuspicious");
    const std::size_t sizes[] = {20, 20, 5};
    for (std::size_t i = 0; i < 3; ++i) {
        const Json::Value body = parse(bodies[i]);
        ASSERT_TRUE(body["deleteSuspicious"]["id"].isArray()) << bodies[i];
        EXPECT_EQ(body["deleteSuspicious"]["id"].size(), sizes[i]);
        EXPECT_EQ(body["deleteSuspicious"]["owner"].asInt(), kOwner);
        EXPECT_EQ(body["deleteSuspicious"]["folder"].asString(), "OUTBOX");
    }
    EXPECT_EQ(parse(bodies[2])["deleteSuspicious"]["id"][4].asString(), ids[44]);
    handler_->Delete(std::string("one"), true, false);
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("delete").size() == 1; }));
}

TEST_F(MailboxHandlerTest, ContentRequestsStampAndMergeReplies) {
    startMailbox();
    // No body on the device: a stamped empty body and a request naming the id as a JSON string.
    EXPECT_FALSE(handler_->RequestMessageContent(R"(m"1)", false, true));
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("fetchMessageContent").size() == 1; }));
    const Json::Value request = parse(mail_->bodies("fetchMessageContent")[0]);
    EXPECT_EQ(request["fetchMessageContent"]["id"][0].asString(), R"(m"1)");
    EXPECT_EQ(request["fetchMessageContent"]["includePlainV2"].asString(), "ALWAYS");
    EXPECT_TRUE(handler_->IsContentOnDevice(R"(m"1)"));

    // A reply merges into the stored body, keeping the device's stamp, and adds the plain text.
    const Json::Value reply = parse(R"({"messages":{"messages":[{"id":"m\"1","html":"<p>Hi</p>",
        "lastPlaintextContentRqTime":null}]}})");
    EXPECT_TRUE(handler_->UpdateMessageContent(Json::Value(), reply));
    std::string stored;
    ASSERT_TRUE(handler_->GetQueue()->store()->fetchContent(R"(m"1)", "content", stored));
    const Json::Value body = parse(stored);
    EXPECT_EQ(body["plainTextFromHtml"].asString(), "Hi");
    EXPECT_TRUE(body["lastPlaintextContentRqTime"].isString());

    // An error reply is refused whatever else it carries: its text reaches the error callback and
    // nothing of it is stored.
    const Json::Value refused = parse(R"({"error":"nope","messages":{"messages":[{"id":"m2","html":"<p>x</p>"}]}})");
    EXPECT_FALSE(handler_->UpdateMessageContent(Json::Value(), refused));
    EXPECT_TRUE(errors_->heard("nope"));
    EXPECT_FALSE(handler_->IsContentOnDevice("m2"));
}

}  // namespace
