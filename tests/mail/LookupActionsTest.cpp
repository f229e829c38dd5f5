#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <mutex>
#include <string>

#include "MailGatewayTestSupport.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/mail/MSGManager/LookupActions.h"

namespace {

using mail_test::parse;
using transport_test::waitFor;

TEST(LookupRepliesTest, PersonsFromNames) {
    EXPECT_FALSE(MSG::personsFromNamesReply(parse(R"({"other":1})"), true));
    EXPECT_TRUE(MSG::personsFromNamesReply(parse(R"({"names":[]})"), true)->empty());
    const auto persons = MSG::personsFromNamesReply(
        parse(R"({"names":[{"uuid":7,"firstName":"Ann","lastName":"Lee","custName":"Bank","firm":12,
            "presence":"AWAY","badgeStatus":"Out"},{},{"uuid":"8","presence":"BUSY","badgeStatus":3,"firm":"x"}, 5]})"),
        true);
    ASSERT_EQ(persons->size(), 4u);
    const MSG::cPersonage& ann = (*persons)[0];
    EXPECT_EQ(ann.uuid, 7u);
    EXPECT_EQ(ann.name, "Ann Lee");
    EXPECT_EQ(ann.firm, "Bank");
    EXPECT_EQ(ann.firmId, 12);
    EXPECT_EQ(ann.presence, 3);
    EXPECT_EQ(ann.badge, "Out");
    EXPECT_GT(ann.badgeExpiry, 0);
    EXPECT_EQ((*persons)[1].name, " ");
    EXPECT_EQ((*persons)[2].uuid, 0u);
    EXPECT_EQ((*persons)[2].presence, 0);
    EXPECT_EQ((*persons)[2].badge, "");
    EXPECT_EQ((*persons)[2].firmId, 0);
    const auto noBadges = MSG::personsFromNamesReply(parse(R"({"names":[{"badgeStatus":"Out"}]})"), false);
    EXPECT_EQ((*noBadges)[0].badge, "");
}

class LookupActionsTest : public mail_test::MailGatewayTest {
protected:
    struct Result {
        std::mutex resultMutex;  // guards the fields below
        bool called = false;
        std::shared_ptr<MSG::PersonageList> persons;
    };
};

TEST_F(LookupActionsTest, NameSearchAndUserLookupOnTheGateway) {
    startOwner();
    auto result = std::make_shared<Result>();
    const auto callback = [result](const std::shared_ptr<MSG::PersonageList>& persons) {
        std::lock_guard lock(result->resultMutex);
        result->called = true;
        result->persons = persons;
    };
    const auto called = [result] {
        std::lock_guard lock(result->resultMutex);
        return result->called;
    };
    auto search = MSG::LookupNameAction::Create(owner_->sender(), "bo\"b", callback);
    EXPECT_EQ(search->requestText(), R"({"lookupName":{"partialName":"bo\"b","maxResults":300}})");
    search = MSG::LookupNameAction::Create(owner_->sender(), "sto", callback);
    search->Send();
    ASSERT_TRUE(waitFor(called));
    ASSERT_TRUE(result->persons);
    ASSERT_EQ(result->persons->size(), 1u);
    EXPECT_EQ((*result->persons)[0].name, "Bob Stone");
    EXPECT_EQ((*result->persons)[0].presence, 3);
    EXPECT_EQ((*result->persons)[0].badge, "");  // names carry no badges

    result->called = false;
    auto users = MSG::LookupUserAction::Create(owner_->sender(), {5001, 9}, callback);
    EXPECT_EQ(users->requestText(), R"({"lookupUser":{"uuid":[5001, 9]}})");
    users->Send();
    ASSERT_TRUE(waitFor(called));
    ASSERT_EQ(result->persons->size(), 1u);
    EXPECT_EQ((*result->persons)[0].badge, "In a meeting");
    EXPECT_EQ(MSG::LookupUserAction::Create(owner_->sender(), {}, callback)->requestText(), R"({"lookupUser":{}})");

    // Refused: a null list.
    result->called = false;
    mail_->script("lookupUser", testgateway::MailServices::Script::Error);
    users = MSG::LookupUserAction::Create(owner_->sender(), {5001}, callback);
    users->Send();
    ASSERT_TRUE(waitFor(called));
    EXPECT_FALSE(result->persons);
}

}  // namespace
