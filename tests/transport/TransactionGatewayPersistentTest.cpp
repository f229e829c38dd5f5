#include "tests/transport/TransactionGatewayTestSupport.h"
#include "testing/support/ChildTest.h"

namespace txngw_test {

// ---- A persistent request across a kill of the process ----------------------------------------

// Set in the environment of the child process that the test below starts.
constexpr const char* kGwChildHome = "KXA_TXN_CHILD_HOME";
constexpr const char* kGwChildPort = "KXA_TXN_CHILD_PORT";
constexpr const char* kGwChildCa = "KXA_TXN_CHILD_CA";
constexpr const char* kGwPersistentBody = "22|story-4711|read|";

// The child: logs in at the parent's gateway with a home of the parent's choosing, starts the
// persistent request (which the gateway does not answer) and waits to be killed. It leaves nothing
// behind outside that home.
TEST(TransactionGatewayChild, StartsAPersistentRequestAndWaitsToBeKilled) {
    const char* home = std::getenv(kGwChildHome);
    const char* port = std::getenv(kGwChildPort);
    const char* ca = std::getenv(kGwChildCa);
    if (!home || !port || !ca) GTEST_SKIP() << "run by TransactionGatewayPersistentTest only";

    platform::DeviceHome::use(home);
    platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
    TarvoTransportSettings::setGatewayCaFile(ca);
    platform::UserDefaults::standard().set("gatewayAddressKey", std::string("localhost:") + port);
    platform::UserDefaults::standard().synchronize();  // the restarted layer finds the gateway there
    DatabaseManager::resetForTesting();
    TransactionManagerFactory::replaceFactoryForTesting(nullptr);
    auto transport = TarvoTransport::create(nullptr, false);
    transport->startWithState(TarvoTransportStateLogoff::logoffStateNoReset());
    TransactionManagerFactory::getFactory()->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport));
    transport->moveToState(TarvoTransportStateAuthenticate::authenticateWithUsername("alice", "Pa55-word", "731904"));
    ASSERT_TRUE(waitFor([&] { return transport->isReadyForRequests(); }, 60));

    auto request = GwRequest::create(TransactionServices::kPersistentApplicationId, kGwPersistentBody);
    request->persistent = true;
    request->cachable = false;
    TransactionManager::getInstance(kGwServerType)
        ->startTransaction(request, std::make_shared<GwRecorder>(), {.allowCachedResponse = false});
    waitFor([] { return false; }, 120);  // the parent kills this process long before
    ADD_FAILURE() << "not killed";
}

using TransactionGatewayPersistentTest = GwLayerTest;

TEST_F(TransactionGatewayPersistentTest, SurvivesAKillBeforeItsReplyAndIsReplayedAfterTheNextLogin) {
    const auto childHome = dir_.path() / "child-home";
    const auto caFile = dir_.path() / "child-ca.pem";
    const auto output = dir_.path() / "child.log";
    std::filesystem::create_directories(childHome);
    gateway_->writeCaFile(caFile.string());
    services_->setPersistentAnswering(false);

    const pid_t child = testing_support::spawnChildTest(
        "TransactionGatewayChild.StartsAPersistentRequestAndWaitsToBeKilled",
        {std::string(kGwChildHome) + "=" + childHome.string(),
         std::string(kGwChildPort) + "=" + std::to_string(gateway_->port()),
         std::string(kGwChildCa) + "=" + caFile.string()},
        output);
    ASSERT_GT(child, 0);
    const auto sent = gateway_->waitForFrame(
        [](const testgateway::GatewayFrame& f) {
            return f.applicationId == TransactionServices::kPersistentApplicationId && f.bodyText() == kGwPersistentBody;
        },
        120);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(sent) << testing_support::readTextFile(output);
    ASSERT_TRUE(WIFSIGNALED(status)) << testing_support::readTextFile(output);

    // The restart: the same home, a new transaction layer, the row still there.
    platform::DeviceHome::use(childHome);
    startLayer();
    const std::string key = std::to_string(TransactionServices::kPersistentApplicationId) + "|" + kGwPersistentBody;
    const auto queue = factory_->getPersistentRequestManager();
    auto rows = queue->getQueuedRequests(kGwServerType);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].requestKey, key);

    std::atomic<int> replayResults{0};
    std::atomic<int> replayCode{-100};
    auto listener = std::make_shared<BoundTransactionCallback>(
        [&](std::shared_ptr<TransactionResult> result) {
            replayCode = result->getErrorCode();
            ++replayResults;
        },
        false);
    queue->registerPersistentListener(listener);
    services_->setPersistentAnswering(true);
    ASSERT_TRUE(login());
    manager_->onTransportConnected();  // as the login run level does when the running state starts

    ASSERT_TRUE(waitFor([&] { return replayResults.load() == 1; }, 20));
    EXPECT_EQ(replayCode.load(), 0);
    EXPECT_EQ(framesWithBody(TransactionServices::kPersistentApplicationId, kGwPersistentBody), 2u);
    EXPECT_EQ(services_->persistentRequests().size(), 2u);
    ASSERT_TRUE(waitFor([&] { return queue->getQueuedRequests().empty(); }));
    queue->deRegisterPersistentListener(listener);
}

}  // namespace txngw_test
