/*
 * Runs MSG::MSGSettings against a test gateway that holds one user's greeting, compose options,
 * out-copy and auto-forward. The fixture logs in, builds a transaction manager over the scenario's
 * transport and creates the settings object, whose callback turns each finished request into a
 * string such as "0+" (type, then success or failure). Answers come later and on other threads, so
 * the first two tests wait for a number of results before they read a getter. The last test
 * replaces the transport with one that is gone, to pin the thread on which a result is handled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/mail/MSGManager/MSGSettings.h"
#include "src/transport/Communication/Requests/MSG9/Msg9Request.h"
#include "src/transport/Communication/Requests/MSG9/SetMsg9SettingsRequest.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/msg/MessageUser.h"
#include "testing/gateway/MailSettingsServices.h"
#include "tests/transport/TarvoTransportTestSupport.h"

namespace {

using transport_test::waitFor;

class MSGSettingsTest : public transport_test::GatewayScenario {
protected:
    void SetUp() override {
        GatewayScenario::SetUp();
        Msg9Request::setInternalEmailDomain("kestrolan.net");
        services_ = testgateway::MailSettingsServices::install(*gateway_);
        services_->addMember(kUser, 4242, "alice@kestrolan.net", "Alice Example");
        services_->addMember("bob", 4343, "bob@kestrolan.net", "Bob Example");
        services_->addMember("carol", 4444, "carol@kestrolan.net", "Carol Example");
        services_->setGreeting(kUser, "Out until Monday");
        services_->setComposeSettings(kUser, {.showTo = false, .showCc = false, .defaultBcc = true,
                                              .autoForwardRestricted = true, .expnBlocked = true});
        // The database and the factory are reached through statics, so they are reset here and
        // again in TearDown; otherwise one case would start with what another left behind.
        DatabaseManager::resetForTesting();
        TransactionManagerFactory::replaceFactoryForTesting(nullptr);
        factory_ = TransactionManagerFactory::getFactory();
        factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport_));
        manager_ = factory_->getInstance(TransactionServerRequest::TYPE_NAME);
        // A failed assertion ends SetUp at once and gtest then skips the test body but still runs
        // TearDown, which therefore has to cope with members that were not set yet.
        ASSERT_TRUE(login());
        // The callback may run on any thread that completes a request, so it does nothing but
        // append under the lock.
        settings_ = MSG::MSGSettings::create(manager_, MSG::UUID(4242), [this](auto type, bool ok) {
            std::lock_guard lock(reportsMutex_);
            reports_.push_back(std::to_string(type) + (ok ? "+" : "-"));
        });
    }

    void TearDown() override {
        // The settings object goes first because its callback writes to this fixture; the
        // transport stops before the factory built on it is let go.
        settings_.reset();
        if (transport_) transport_->stop();
        TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
        factory_.reset();
        DatabaseManager::resetForTesting();
        GatewayScenario::TearDown();
    }

    // Returns a copy, so a caller can sort or index it without holding the lock.
    std::vector<std::string> reports() {
        std::lock_guard lock(reportsMutex_);
        return reports_;
    }
    // Reports pile up over a whole test, so n is the running total (4, then 5, 6 and 10 below),
    // not the number the last step adds.
    bool reported(std::size_t n) {
        return waitFor([&] { return reports().size() >= n; });
    }

    std::shared_ptr<testgateway::MailSettingsServices> services_;
    std::shared_ptr<TransactionManagerFactory> factory_;
    // Not owned here: a raw pointer obtained from factory_, which the fixture holds alongside it.
    TransactionManager* manager_ = nullptr;
    std::shared_ptr<MSG::MSGSettings> settings_;
    std::mutex reportsMutex_;  // guards reports_
    std::vector<std::string> reports_;
};

TEST_F(MSGSettingsTest, RefreshReadsEverySettingAndUpdatesWriteThrough) {
    settings_->refresh();
    ASSERT_TRUE(reported(4));
    auto seen = reports();
    // The four reads may finish in any order, so their reports are compared sorted.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"0+", "2+", "3+", "6+"}));
    EXPECT_EQ(settings_->msg9Greeting(), "Out until Monday");
    // SetUp gave the server neither an out-copy user nor forward recipients, and a null pointer is
    // how the getters say so.
    EXPECT_FALSE(settings_->outCopySettings().user);
    EXPECT_FALSE(settings_->autoForwardSettings().users);
    const auto compose = settings_->composeOptions();
    EXPECT_FALSE(compose.emailModeEnabled);
    EXPECT_TRUE(compose.defaultsToBcc);  // e-mail mode off: always Bcc
    EXPECT_TRUE(compose.expnTortureEnabled);
    EXPECT_TRUE(compose.autoFwdRestricted);

    settings_->updateMsg9Greeting("Back today");
    ASSERT_TRUE(reported(5));
    // Index 4 is the fifth report, right behind the four reads at 0 to 3.
    EXPECT_EQ(reports()[4], "1+");
    EXPECT_EQ(settings_->msg9Greeting(), "Back today");

    auto users = std::make_shared<SetMsg9SettingsRequest::Recipients>();
    users->push_back(MessageUser::createUUIDUser(4343, "Bob Example", 0));
    users->push_back(MessageUser::createUUIDUser(4444, "Carol Example", 0));
    auto forward = SetMsg9SettingsRequest::createAutoFwdRequest(users);
    forward->enabled = true;
    settings_->updateAutoForwardSettings(forward);
    ASSERT_TRUE(reported(6));
    EXPECT_EQ(reports()[5], "5+");
    EXPECT_EQ(settings_->autoForwardSettings().names, "Bob Example, Carol Example");

    settings_->refresh();
    // Six reports plus four from the second refresh make ten. The getters must still agree with
    // the updates, so the fresh answers did not bring old values back.
    ASSERT_TRUE(reported(10));
    EXPECT_EQ(settings_->autoForwardSettings().users->size(), 2u);
    EXPECT_EQ(settings_->msg9Greeting(), "Back today");
}

TEST_F(MSGSettingsTest, ReadsTheOutCopyAndAutoForwardTheServerHolds) {
    // Another session of the same user sets both; this one only reads them.
    std::atomic<int> written{0};
    // A success counts 1 and a failure 100, so two good writes give exactly 2, while any failure
    // takes the sum past 2: the wait below ends either way and the equality check tells which it
    // was.
    auto other = MSG::MSGSettings::create(manager_, MSG::UUID(4242), [&](auto, bool ok) { written += ok ? 1 : 100; });
    auto copy = SetMsg9SettingsRequest::createOutCopyRequest(MessageUser::createUUIDUser(4343, "Bob Example", 0));
    copy->enabled = true;
    copy->includeInternetMessages = true;
    other->updateOutCopySettings(copy);
    auto users = std::make_shared<SetMsg9SettingsRequest::Recipients>();
    users->push_back(MessageUser::createUUIDUser(4343, "Bob Example", 0));
    users->push_back(MessageUser::createUUIDUser(4444, "Carol Example", 0));
    auto forward = SetMsg9SettingsRequest::createAutoFwdRequest(users);
    forward->enabled = true;
    other->updateAutoForwardSettings(forward);
    ASSERT_TRUE(waitFor([&] { return written.load() >= 2; }));
    ASSERT_EQ(written.load(), 2);

    // settings_ has not been refreshed before this point, so what it reports below comes from this
    // read.
    settings_->refresh();
    ASSERT_TRUE(reported(4));
    const auto outCopy = settings_->outCopySettings();
    ASSERT_TRUE(outCopy.user);
    EXPECT_EQ(outCopy.user->displayName(), "Bob Example");
    EXPECT_TRUE(outCopy.includeInternet);
    const auto autoForward = settings_->autoForwardSettings();
    ASSERT_TRUE(autoForward.users);
    EXPECT_EQ(autoForward.users->size(), 2u);
    EXPECT_EQ(autoForward.names, "Bob Example, Carol Example");
}

TEST_F(MSGSettingsTest, ResultsAreHandledOnTheThreadThatCompletesThem) {
    // Without a transport every send fails at once, on the thread that starts it: the result is
    // handled there and then, not later on another thread, so the values follow arrival order.
    TransactionManagerFactory::replaceFactoryForTesting(nullptr);
    factory_ = TransactionManagerFactory::getFactory();
    // An empty weak_ptr behaves like a transport that has already been destroyed: locking it gives
    // null.
    factory_->createInstance(std::make_unique<TransactionServerAppframeTransport>(std::weak_ptr<TarvoTransport>()));
    std::vector<std::thread::id> threads;
    std::mutex threadsMutex;  // guards threads
    auto offline = MSG::MSGSettings::create(factory_->getInstance(TransactionServerRequest::TYPE_NAME), MSG::UUID(4242),
                                            [&](auto, bool) {
                                                std::lock_guard lock(threadsMutex);
                                                threads.push_back(std::this_thread::get_id());
                                            });
    offline->refresh();
    // There is no wait here on purpose: a result handled later on another thread would leave fewer
    // than four entries and fail the comparison.
    std::lock_guard lock(threadsMutex);
    EXPECT_EQ(threads, std::vector<std::thread::id>(4, std::this_thread::get_id()));
}

}  // namespace
