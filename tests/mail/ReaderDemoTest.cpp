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

}  // namespace
