// Replies of the out-copy and auto-forward settings.
#include "tests/transport/MailSettingsTestSupport.h"

namespace mail_settings_test {

// ---------------------------------------------------------------------------------------------
// Replies

TEST(MailSettingsReplyTest, OutCopyReplies) {
    struct Case {
        const char* payload;
        int code;
        bool enabled;
        bool internet;
        std::vector<MailRecipientView> recipient;  // zero or one
    };
    const std::vector<Case> cases = {
        {"0|0|1|1|1|42|5|Alice|", 0, true, true, {{MessageUser::UUID, 42, "", "Alice"}}},
        {"0|0|1|0|3|9|e@mail.ex|1|E|", 0, true, false, {{MessageUser::EMAIL, 0, "e@mail.ex", "E"}}},
        {"0|0|1|1|4|1|77|3|11|c@kestrolan|5|Carol|1|x|", 0, true, true,
         {{MessageUser::USER, 77, "c@kestrolan", "Carol"}}},
        {"0|0|0|1|1|42|5|Alice|", 0, false, false, {}},  // flag 0: the rest is not read
        {"0|0|1|1|0|", 0, true, true, {}},                 // kind 0: no recipient, no error
        {"0|0|1|1|2|7|TRADERS|", -2, true, true, {}},
        {"0|0|1|1|5|", -2, true, true, {}},
        {"17|oops|", 17, false, false, {}},
        {"0|3|1|", -1, false, false, {}},
        {"0|0|1|1|1|abc|5|Alice|", -3, true, true, {}},
        {"0|0|1|1|1|42|50|Alice|", -3, true, true, {}},
        {"0|0|1|1|1|42|", -4, true, true, {}},
        {"0|0|", -4, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        GetMsg9OutCopyResponse response(nullptr);
        EXPECT_EQ(mailParseCode(response, c.payload), c.code);
        EXPECT_EQ(response.enabled, c.enabled);
        EXPECT_EQ(response.includeInternetMessages, c.internet);
        if (c.recipient.empty()) {
            EXPECT_FALSE(response.recipient);
        } else {
            ASSERT_TRUE(response.recipient);
            EXPECT_EQ(mailViewOf(*response.recipient), c.recipient[0]);
        }
    }
    std::string message;
    GetMsg9OutCopyResponse failed(nullptr);
    EXPECT_EQ(mailParseCode(failed, "17|oops|", &message), 17);
    EXPECT_EQ(message, "Server gave an error");
}

TEST(MailSettingsReplyTest, AutoForwardReplies) {
    struct Case {
        const char* payload;
        int code;
        bool enabled;
        bool lastFieldZero;
        std::vector<MailRecipientView> recipients;
    };
    const std::vector<Case> cases = {
        {"0|0|1|2|1|42|5|Alice|1|43|3|Bob|0|", 0, true, true,
         {{MessageUser::UUID, 42, "", "Alice"}, {MessageUser::UUID, 43, "", "Bob"}}},
        {"0|0|1|2|3|e@mail.ex|1|E|2|TRADERS|3|zzz|1|", 0, true, false,
         {{MessageUser::EMAIL, 0, "e@mail.ex", "E"}, {MessageUser::SPDL, 0, "TRADERS", "TRADERS"}}},
        {"0|0|1|0|0|", 0, true, true, {}},
        {"0|0|0|", 0, false, false, {}},
        // An entry of a kind the reader does not know fails the reply: its fields would otherwise
        // be read as the next entry.
        {"0|0|1|2|4|1|77|3|1|c|1|C|0||1|43|3|Bob|0|", -2, true, false, {}},
        {"0|0|1|1|9|1|43|3|Bob|0|", -2, true, false, {}},
        {"0|0|1|1|0|0|", -2, true, false, {}},
        {"0|0|1|2|1|42|5|Alice|", -4, true, false, {{MessageUser::UUID, 42, "", "Alice"}}},
        {"0|0|1|1|1|x|5|Alice|0|", -3, true, false, {}},
        {"5|busy|", 5, false, false, {}},
        {"0|1|", -1, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        GetMsg9AutoFwdResponse response(nullptr);
        EXPECT_EQ(mailParseCode(response, c.payload), c.code);
        EXPECT_EQ(response.enabled, c.enabled);
        EXPECT_EQ(response.lastFieldZero, c.lastFieldZero);
        ASSERT_TRUE(response.recipients);
        ASSERT_EQ(response.recipients->size(), c.recipients.size());
        for (std::size_t i = 0; i < c.recipients.size(); ++i)
            EXPECT_EQ(mailViewOf(*response.recipients->at(i)), c.recipients[i]);
    }
}

TEST(MailSettingsReplyTest, CopySettingRepliesOfAnotherServerTypeKeepTheirDefaults) {
    GetMsg9OutCopyResponse outCopy(nullptr);
    EXPECT_EQ(mailParseCode(outCopy, "0|0|1|1|1|42|5|Alice|", nullptr, "HTTP"), 0);
    EXPECT_FALSE(outCopy.enabled);
    GetMsg9AutoFwdResponse autoFwd(nullptr);
    EXPECT_EQ(mailParseCode(autoFwd, "garbage", nullptr, "HTTP"), 0);
    EXPECT_FALSE(autoFwd.enabled);
    EXPECT_TRUE(autoFwd.recipients->empty());
}

}  // namespace mail_settings_test
