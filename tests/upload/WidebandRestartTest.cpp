#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/foundation/DeviceHome.h"
#include "platform/security/Keychain.h"
#include "platform/security/MemoryKeychain.h"
#include "src/transport/TarvoTransport/TarvoTransportStateAuthenticate.h"
#include "src/transport/TarvoTransport/TarvoTransportStateLogoff.h"
#include "testing/support/ChildTest.h"
#include "tests/upload/WidebandScenario.h"

namespace {

using upload_test::RequestOutcome;

// Set in the environment of the child process that the test below starts.
constexpr const char* kChildHome = "KXA_WIDEBAND_CHILD_HOME";
constexpr const char* kChildGateway = "KXA_WIDEBAND_CHILD_GATEWAY";  // "<port>|<gateway CA>|<endpoint>|<upload CA>|<roots dir>"
constexpr std::size_t kChildBodySize = 3000000;

// The child: logs in at the parent's gateway with a home of the parent's choosing, starts an upload
// (whose second chunk the server holds) and waits to be killed.
TEST(WidebandChild, StartsAnUploadAndWaitsToBeKilled) {
    const char* home = std::getenv(kChildHome);
    const char* setup = std::getenv(kChildGateway);
    if (!home || !setup) GTEST_SKIP() << "run by WidebandRestart only";
    std::vector<std::string> parts;
    for (std::string rest = setup; !rest.empty();) {
        const auto bar = rest.find('|');
        parts.push_back(rest.substr(0, bar));
        rest = bar == std::string::npos ? "" : rest.substr(bar + 1);
    }
    ASSERT_EQ(parts.size(), 5u);
    platform::DeviceHome::use(home);
    platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());
    TarvoTransportSettings::setGatewayCaFile(parts[1]);
    TarvoWidebandSettings::setProductionUploadEndpoint(parts[2]);
    TarvoWidebandSettings::setUploadCaFile(parts[3]);
    const std::string roots = parts[4];
    TarvoWidebandSettings::setTrustedRootFiles(
        {roots + "/wideband-root-1.pem", roots + "/wideband-root-2.pem", roots + "/wideband-microsession-ca.pem"});
    platform::UserDefaults::standard().set("gatewayAddressKey", "localhost:" + parts[0]);
    auto transport = TarvoTransport::create(nullptr, false);
    transport->startWithState(TarvoTransportStateLogoff::logoffStateNoReset());
    transport->moveToState(TarvoTransportStateAuthenticate::authenticateWithUsername("alice", "Pa55-word", "731904"));
    ASSERT_TRUE(transport_test::waitFor([&] { return transport->isReadyForRequests(); }, 60));
    platform::UserDefaults::standard().set("uuidKey", platform::Value(std::int64_t{4242}));
    auto wideband = TarvoWidebandTransport::create();
    wideband->setNarrowbandTransport(transport);
    wideband->enqueueUploadForApp(2, 306, platform::Data(kChildBodySize, 0x42), platform::Value(), nullptr, nullptr, nullptr);
    transport_test::waitFor([] { return false; }, 120);  // the parent kills this process long before
    ADD_FAILURE() << "not killed";
}

using WidebandRestart = upload_test::WidebandScenario;

TEST_F(WidebandRestart, AnUploadKilledMidwayComesBackPausedAndResumesToTheExactBytes) {
    const auto childHome = dir_.path() / "child-home";
    const auto roots = dir_.path() / "child-roots";
    std::filesystem::create_directories(childHome);
    std::filesystem::create_directories(roots);
    authority_->writeTrustedRoots(roots.string());
    const auto gatewayCa = (dir_.path() / "child-gateway-ca.pem").string();
    gateway_->writeCaFile(gatewayCa);
    const std::string setup = std::to_string(gateway_->port()) + "|" + gatewayCa + "|" + server_->endpoint() + "|" +
                              TarvoWidebandSettings::uploadCaFile() + "|" + roots.string();
    server_->setFaults({.holdReplies = 1, .holdSkipReplies = 1});  // the second chunk's reply waits

    const auto output = dir_.path() / "child.log";
    const pid_t child = testing_support::spawnChildTest("WidebandChild.StartsAnUploadAndWaitsToBeKilled",
                                                       {std::string(kChildHome) + "=" + childHome.string(),
                                                        std::string(kChildGateway) + "=" + setup},
                                                       output);
    ASSERT_GT(child, 0);
    const bool held = transport_test::waitFor([&] { return server_->heldCount() == 1; }, 120);
    // The record names the session once the first chunk's answer has come.
    const auto defaults = childHome / "Library" / "Preferences" / "defaults.plist";
    const bool saved = transport_test::waitFor([&] { return testing_support::readTextFile(defaults).find("upload/session") != std::string::npos; }, 30);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    server_->release();
    ASSERT_TRUE(held) << testing_support::readTextFile(output);
    ASSERT_TRUE(saved) << testing_support::readTextFile(output);

    // The restart: the same home, a new channel.
    platform::DeviceHome::use(childHome);
    platform::UserDefaults::standard().set("uuidKey", platform::Value(std::int64_t{4242}));
    auto restarted = TarvoWidebandTransport::create();
    restarted->setNarrowbandTransport(transport_);
    RequestOutcome outcome;
    const auto found = restarted->persistedRequestsForApp(2, outcome.response(), outcome.error(), nullptr);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->state(), TarvoWidebandTransportRequestStatePaused);
    ASSERT_TRUE(found[0]->resumeURL());
    EXPECT_TRUE(restarted->resumeWidebandRequest(found[0]));
    ASSERT_TRUE(waitEnds(outcome, 1, 60));
    EXPECT_EQ(outcome.statusList(), std::vector<int>{200});
    ASSERT_EQ(server_->completed().size(), 1u);
    EXPECT_EQ(server_->completed()[0].content, std::string(kChildBodySize, 0x42));
    EXPECT_TRUE(restarted->persistedRequestsForApp(2, nullptr, nullptr, nullptr).empty());
}

}  // namespace
