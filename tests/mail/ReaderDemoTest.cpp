#include <gtest/gtest.h>

#include "MailGatewayTestSupport.h"

namespace {

class ReaderDemoTest : public mail_test::MailGatewayTest {};

// The reader's demo contents are there, and a retract reaches only the internal recipient who has
// not read the message yet.
TEST_F(ReaderDemoTest, DemoContentsAndARetractOfTheUnreadOnly) {
    mail_->addDemoData();
    const auto fetched = mail_test::parse(mail_->answer(kUser,
        R"({"fetchMessageContent":{"owner":1000,"folder":"INBOX","id":["D8999997","D8999994"]}})", 201).value_or("null"));
    const auto& items = fetched["messages"]["messages"];
    ASSERT_EQ(items.size(), 2u);
    // Every demo message names its recipients, as the server does: the reader shows them by name.
    const auto first = mail_test::parse(mail_->answer(kUser,
        R"({"fetchMessageContent":{"owner":1000,"folder":"INBOX","id":["D9000000"]}})", 201).value_or("null"));
    const auto& to = first["messages"]["messages"][0]["recipients"][0];
    EXPECT_EQ(to["firstName"].asString() + " " + to["lastName"].asString(), "Demo User") << to;
    const auto sent = mail_test::parse(mail_->answer(kUser,
        R"({"fetchMessageContent":{"owner":1000,"folder":"OUTBOX","id":["S8000000"]}})", 201).value_or("null"));
    const auto& colleague = sent["messages"]["messages"][0]["recipients"][0];
    EXPECT_EQ(colleague["firstName"].asString() + " " + colleague["lastName"].asString(), "Ben Carter") << colleague;
    EXPECT_NE(items[0]["textPages"][0].asString().find("{ABC US Equity <GO>}"), std::string::npos);
    EXPECT_EQ(items[1]["recipients"].size(), 60u);
    const auto retracted = mail_test::parse(mail_->answer(kUser, R"({"retract":{"owner":1000,"id":["S7999999"]}})", 201).value_or("null"));
    const auto& recipients = retracted["messages"]["messages"][0]["recipients"];
    ASSERT_EQ(recipients.size(), 4u);
    std::vector<bool> gone;
    for (const auto& r : recipients) {
        bool flagged = false;
        for (const auto& f : r["flags"]) flagged = flagged || f == "RETRACTED";
        gone.push_back(flagged);
    }
    EXPECT_EQ(gone, (std::vector<bool>{false, false, true, false}));  // read, replied, unread, outside
}

// A composed message reaches the sender's sent mail and the inbox folder of each recipient the
// directory knows (the sender too, when writing to oneself), and its content reads back with the
// body and the recipients by name.
TEST_F(ReaderDemoTest, ComposedMailIsFiledInTheInboxAndReadsBack) {
    const auto reply = mail_test::parse(mail_->answer(kUser,
        R"({"compose":{"duplicateToken":7,"recipients":[{"flags":["TO"],"email":["ALICE@example.test"]},)"
        R"({"flags":["CC"],"uuid":[5001]}],"subject":"Note to self","text":"Remember the call."}})", 201).value_or("null"));
    const std::string id = reply["id"].asString();
    ASSERT_FALSE(id.empty()) << reply;
    for (const std::uint32_t owner : std::vector<std::uint32_t>{kOwner, kColleague}) {
        SCOPED_TRACE(owner);
        const auto inbox = services_->items(static_cast<std::int32_t>(owner), "MSG_INBOX");
        ASSERT_EQ(inbox.count(id), 1u);
        const auto event = mail_test::parse(inbox.at(id).enrichment);
        EXPECT_EQ(event["tags"], mail_test::parse(R"(["00000001"])")) << event;
        EXPECT_EQ(event["subject"], "Note to self");
        const auto fetched = mail_test::parse(mail_->answer(kUser,
            R"({"fetchMessageContent":{"owner":)" + std::to_string(owner) + R"(,"folder":"INBOX","id":[")" + id + R"("]}})", 201)
                .value_or("null"));
        const auto& content = fetched["messages"]["messages"][0];
        EXPECT_EQ(content["textPages"][0], "Remember the call.") << fetched;
        ASSERT_EQ(content["recipients"].size(), 2u) << content;
        EXPECT_EQ(content["recipients"][0]["firstName"].asString() + " " + content["recipients"][0]["lastName"].asString(), "Alice Example");
        EXPECT_EQ(content["recipients"][1]["flags"][0], "CC");
    }
    const auto sent = services_->items(static_cast<std::int32_t>(kOwner), "MSG_OUTBOX");
    ASSERT_EQ(sent.count(id), 1u);
    EXPECT_FALSE(mail_test::parse(sent.at(id).enrichment).isMember("tags")) << "the sent copy is in no folder";
}

}  // namespace
