// The chat as the user context builds it when the apps start and takes it down with the services:
// the real composition hooks, not stand-ins.

#include <gtest/gtest.h>

#include <algorithm>

#include "src/chat/app/F2ZQNotifier.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/ui/F2ZQCommandParser.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/chat/ui/F2ZQToastNotification.h"
#include "src/chat/ui/KXAChatComposition.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/User/F2UserContextHooks.h"
#include "src/shell/User/F2UserContextZQStuff.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerAppframeTransport.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

namespace chat_wiring_test {
namespace {

bool transportObserves(const TarvoTransport& transport, const std::shared_ptr<platform::Object>& object) {
    const auto observers = transport.stateObservers();
    return object && std::find(observers.begin(), observers.end(), object) != observers.end();
}

TEST(ChatWiring, TheChatIsBuiltFirstWithItsNotifierAndTakenDownWithTheServices) {
    F2UserContextHooks hooks;
    installChatComposition(hooks);
    // One default app besides the chat, so that the chat's place in the registry shows.
    hooks.appClasses = F2AppClassRegistry::create();
    shell_frame_test::addTestAppClass(*hooks.appClasses, "F2SettingsApp", "Settings");
    const auto transport = TarvoTransport::create(nullptr, false);
    // The gateway's transaction manager, which the chat core takes for its requests.
    TransactionManagerFactory::replaceFactoryForTesting(nullptr);
    TransactionManagerFactory::getFactory()->createInstance(std::make_unique<TransactionServerAppframeTransport>(transport));
    auto context = F2UserContext::create({.transport = transport}, hooks);
    context->startServices();
    context->startApps();

    const auto& apps = context->appRegistry()->apps();
    const auto chat = context->appWithName(kF2AppNameZQ);
    ASSERT_TRUE(chat);
    EXPECT_EQ(shell_frame_test::appNames(apps), (std::vector<std::string>{kF2AppNameZQ, "Settings"}))
        << "the chat app comes before the default apps";

    const auto tracker = context->zqSignInTracker();
    ASSERT_TRUE(tracker);
    EXPECT_TRUE(transportObserves(*transport, tracker));
    // The chat screens' session is the one the tracker signs in and out.
    ASSERT_TRUE(context->zqSession());
    EXPECT_EQ(context->zqSession(), tracker->session());
    EXPECT_TRUE(context->zqSegueFactory());
    const auto command = context->commandSystem()->commandWithString("ZQ");
    ASSERT_TRUE(command);
    EXPECT_TRUE(std::dynamic_pointer_cast<F2ZQCommandParser>(context->commandSystem()->parserForCommand(*command)));

    // Its four channels, in order, are the application level test's.
    ASSERT_TRUE(std::dynamic_pointer_cast<F2ZQNotifier>(context->zqStuff()->zqNotifier()));

    context->stopServices();
    EXPECT_FALSE(transportObserves(*transport, tracker));
    EXPECT_FALSE(context->zqSignInTracker());
    EXPECT_FALSE(context->zqSession());
    EXPECT_FALSE(context->zqSegueFactory());
    EXPECT_FALSE(context->zqStuff()->zqNotifier());
    EXPECT_EQ(context->appWithName(kF2AppNameZQ), chat);

    context.reset();
    TransactionManagerFactory::replaceFactoryForTesting(std::make_shared<TransactionManagerFactory>(nullptr, nullptr));
}

}  // namespace
}  // namespace chat_wiring_test
