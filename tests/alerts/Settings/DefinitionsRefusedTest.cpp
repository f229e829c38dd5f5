#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "src/alerts/Settings/F2ACSettingsModel.h"
#include "src/transport/appframe/TransactionManagerFactory.h"

// A definitions request the transaction layer refuses to start fails its group, once.

namespace {

TEST(DefinitionsRefusedTest, ARefusedRequestFailsTheGroup) {
    // No transaction manager is registered: every submission is refused.
    TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
    auto model = F2ACSettingsModel::initWithTarvoPrefManager(nullptr);
    EXPECT_TRUE(model->personalEnabled());
    EXPECT_EQ(model->flowLevel(), 2);
    int successes = 0;
    std::vector<std::string> failures;
    model->refreshAlertDefinitions([&] { ++successes; }, [&](const std::string& m) { failures.push_back(m); });
    platform::RunLoop::main().pump();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, (std::vector<std::string>{"Failed to send request"}));
    EXPECT_EQ(model->alrtAlertDefinitions(), nullptr);
    TransactionManagerFactory::replaceFactoryForTesting(nullptr);
}

}  // namespace
