#include "tests/transport/MailSettingsTestSupport.h"

namespace mail_settings_test {

// ---------------------------------------------------------------------------------------------
// Over the gateway

class MailRecorder : public TransactionCallback {
public:
    void processResponseImp(std::shared_ptr<TransactionResult> result) const override {
        std::lock_guard guard(mutex_);
        if (result->getComplete()) results_.push_back(result);
    }
    std::shared_ptr<TransactionResult> last() const {
        std::lock_guard guard(mutex_);
        return results_.empty() ? nullptr : results_.back();
    }

private:
    mutable std::mutex mutex_;  // guards results_
    mutable std::vector<std::shared_ptr<TransactionResult>> results_;
};

class MailSettingsGatewayTest : public transport_test::GatewayScenario {
protected:
    void SetUp() override {
        GatewayScenario::SetUp();
        Msg9Request::setInternalEmailDomain("kestrolan.net");
        services_ = testgateway::MailSettingsServices::install(*gateway_);
        services_->addMember(kUser, 4242, "alice@kestrolan.net", "Alice Example");
        services_->addMember("bob", 4343, "bob@kestrolan.net", "Bob Example");
        DatabaseManager::resetForTesting();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        manager_ = factory_->getInstance(kMailTrSv);
        ASSERT_TRUE(login());
    }

    void TearDown() override {
        if (transport_) transport_->stop();
        TransactionManagerFactory::replaceFactoryForTesting(
            std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        DatabaseManager::resetForTesting();
        GatewayScenario::TearDown();
    }

    // Sends `request` past the cache and waits for its final result.
    std::shared_ptr<TransactionResult> send(const std::shared_ptr<Request>& request) {
        auto recorder = std::make_shared<MailRecorder>();
        if (!manager_->startTransaction(request, recorder, {.allowCachedResponse = false})) return nullptr;
        transport_test::waitFor([&] { return recorder->last() != nullptr; });
        return recorder->last();
    }
    template <typename T>
    std::shared_ptr<T> sendOk(const std::shared_ptr<Request>& request) {
        auto result = send(request);
        if (!result) {
            ADD_FAILURE() << "no result";
            return nullptr;
        }
        EXPECT_EQ(result->getErrorCode(), 0) << result->getErrorMessage();
        return std::dynamic_pointer_cast<T>(result->getResponse());
    }

    std::shared_ptr<testgateway::MailSettingsServices> services_;
    std::shared_ptr<TransactionManagerFactory> factory_;
    TransactionManager* manager_ = nullptr;
};

TEST_F(MailSettingsGatewayTest, GreetingSetIsReadBackByUuidAndByAddress) {
    ASSERT_TRUE(sendOk<GenericResponse>(SetMsg9Request::create("Back on Monday | ask Bob")));
    auto byUuid = sendOk<Msg9Response>(Msg9Request::create(4242));
    ASSERT_TRUE(byUuid && byUuid->items);
    ASSERT_EQ(byUuid->items->size(), 1u);
    EXPECT_EQ(byUuid->items->at(0).id, 4242);
    EXPECT_EQ(byUuid->items->at(0).greeting, "Back on Monday | ask Bob");

    auto byAddress = sendOk<Msg9Response>(Msg9Request::create(
        nullptr, std::make_shared<std::vector<std::string>>(
                     std::vector<std::string>{"alice@kestrolan.net", "alice@example.com", "bob@kestrolan.net"})));
    ASSERT_TRUE(byAddress && byAddress->items);
    ASSERT_EQ(byAddress->items->size(), 2u);
    EXPECT_EQ(byAddress->items->at(0).greeting, "Back on Monday | ask Bob");
    EXPECT_EQ(byAddress->items->at(1).id, 4343);

    auto unknown = sendOk<Msg9Response>(Msg9Request::create(999));
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->items);
}

TEST_F(MailSettingsGatewayTest, OutCopyChangesAreReadBack) {
    auto initial = sendOk<GetMsg9OutCopyResponse>(GetMsg9SettingsRequest::create(GetMsg9SettingsRequest::OUT_COPY));
    ASSERT_TRUE(initial);
    EXPECT_FALSE(initial->enabled);

    auto change = SetMsg9SettingsRequest::createOutCopyRequest(MessageUser::createUUIDUser(4343, "", 0));
    change->enabled = true;
    change->includeInternetMessages = true;
    auto changed = sendOk<GetMsg9OutCopyResponse>(change);
    ASSERT_TRUE(changed && changed->recipient);
    // A member of the directory comes back as a full user record, sent on as a uuid.
    EXPECT_EQ(changed->recipient->type(), MessageUser::USER);
    EXPECT_EQ(changed->recipient->getSupportedType(), MessageUser::UUID);

    auto read = sendOk<GetMsg9OutCopyResponse>(GetMsg9SettingsRequest::create(GetMsg9SettingsRequest::OUT_COPY));
    ASSERT_TRUE(read && read->recipient);
    EXPECT_TRUE(read->enabled);
    EXPECT_TRUE(read->includeInternetMessages);
    EXPECT_EQ(read->recipient->uuid(), 4343);
    EXPECT_EQ(read->recipient->displayName(), "Bob Example");

    auto toOutside = SetMsg9SettingsRequest::createOutCopyRequest(MessageUser::createEmailUser("x@y.test", "", 0));
    toOutside->enabled = true;
    auto outside = sendOk<GetMsg9OutCopyResponse>(toOutside);
    ASSERT_TRUE(outside && outside->recipient);
    EXPECT_EQ(outside->recipient->type(), MessageUser::EMAIL);
    EXPECT_EQ(outside->recipient->email(), "x@y.test");
    EXPECT_FALSE(outside->includeInternetMessages);

    // The service refuses a list as out-copy recipient; the setting stays as it was.
    auto toList = SetMsg9SettingsRequest::createOutCopyRequest(MessageUser::createSPDLUser(0, "DESK", 0));
    toList->enabled = true;
    auto refused = send(toList);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->getErrorCode(), testgateway::MailSettingsServices::kBadRecipientStatus);
    EXPECT_EQ(refused->getErrorMessage(), "Server gave an error");

    auto off = SetMsg9SettingsRequest::createOutCopyRequest(nullptr);
    auto offReply = sendOk<GetMsg9OutCopyResponse>(off);
    ASSERT_TRUE(offReply);
    EXPECT_FALSE(offReply->enabled);
    EXPECT_FALSE(offReply->recipient);
}

TEST_F(MailSettingsGatewayTest, AutoForwardChangesAreReadBack) {
    auto list = std::make_shared<std::vector<std::shared_ptr<MessageUser>>>(std::vector<std::shared_ptr<MessageUser>>{
        MessageUser::createEmailUser("bob@kestrolan.net", "", 0), MessageUser::createSPDLUser(0, "DESK", 0),
        MessageUser::createUUIDUser(4242, "", 0)});
    auto change = SetMsg9SettingsRequest::createAutoFwdRequest(list);
    change->enabled = true;
    ASSERT_TRUE(sendOk<GetMsg9AutoFwdResponse>(change));
    EXPECT_EQ(services_->settingsRequests().back(), "66|1|3|3|17|bob@kestrolan.net|2|4|DESK|1|4|4242|");

    auto read = sendOk<GetMsg9AutoFwdResponse>(GetMsg9SettingsRequest::create(GetMsg9SettingsRequest::AUTO_FWD));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->enabled);
    EXPECT_TRUE(read->lastFieldZero);
    ASSERT_EQ(read->recipients->size(), 3u);
    EXPECT_EQ(mailViewOf(*read->recipients->at(0)),
              (MailRecipientView{MessageUser::EMAIL, 0, "bob@kestrolan.net", "Bob Example"}));
    EXPECT_EQ(mailViewOf(*read->recipients->at(1)), (MailRecipientView{MessageUser::SPDL, 0, "DESK", "DESK"}));
    EXPECT_EQ(mailViewOf(*read->recipients->at(2)), (MailRecipientView{MessageUser::UUID, 4242, "", "Alice Example"}));

    auto off = SetMsg9SettingsRequest::createAutoFwdRequest(nullptr);
    auto offReply = sendOk<GetMsg9AutoFwdResponse>(off);
    ASSERT_TRUE(offReply);
    EXPECT_FALSE(offReply->enabled);
    EXPECT_TRUE(offReply->recipients->empty());
}

TEST_F(MailSettingsGatewayTest, ComposeSettingsFollowTheUser) {
    auto defaults = sendOk<MSGSettingsResponse>(MSGSettingsRequest::create());
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(defaults->emailModeEnabled());
    EXPECT_FALSE(defaults->defaultsToBcc());
    EXPECT_FALSE(defaults->autoFwdRestricted());

    testgateway::MailSettingsServices::ComposeSettings restricted;
    restricted.showTo = false;
    restricted.showCc = false;
    restricted.autoForwardRestricted = true;
    restricted.expnBlocked = true;
    services_->setComposeSettings(kUser, restricted);
    auto changed = sendOk<MSGSettingsResponse>(MSGSettingsRequest::create());
    ASSERT_TRUE(changed);
    EXPECT_FALSE(changed->emailModeEnabled());
    EXPECT_TRUE(changed->defaultsToBcc());
    EXPECT_TRUE(changed->autoFwdRestricted());
    EXPECT_TRUE(changed->expnTortureEnabled());
}

}  // namespace mail_settings_test
