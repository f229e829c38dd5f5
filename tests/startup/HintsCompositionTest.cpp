// The hint manager in the running application: made with the root view, handed to the user's
// context, attached to the user's key-value store at sign-in and reset at log-off.

#include "tests/startup/StartupScenario.h"

#include "platform/foundation/Value.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/home/hints/F2EducationPopoverContext.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/startup/Auth/F2RunLevelAuthLogin.h"
#include "src/startup/Levels/F2RunLevelService.h"

namespace startup_test {
namespace {

using HintsCompositionTest = StartupScenario;

TEST_F(HintsCompositionTest, UserContextAttachesTheHintManagerAndLogOffResetsIt) {
    signInFresh();
    auto context = level<F2RunLevelService>()->userContext();
    ASSERT_TRUE(context);
    const auto manager = context->educationPopoverManager();
    ASSERT_TRUE(manager) << "the root view made it and the levels handed it on";
    EXPECT_FALSE(manager->popovers().empty()) << "the shipped catalogue is loaded";
    ASSERT_TRUE(context->keyValueStore());

    // Attached: the user's stored switch reaches it.
    context->keyValueStore()->setObject(platform::Value(false), F2EducationPopoverManager::kEnableHintsKey,
                                        F2EducationPopoverManager::kSettingsContext);
    EXPECT_FALSE(manager->arePopoversEnabled());
    EXPECT_TRUE(context->keyValueStore()->contextIsServerSynced(F2EducationPopoverManager::kSettingsContext));
    manager->pushContext(F2EducationPopoverContext::create("UserView", nullptr));
    manager->popoverFullyPresented();

    context.reset();
    level<F2RunLevelService>()->userContext()->logoff();
    ASSERT_TRUE(waitForTop<F2RunLevelAuthLogin>());
    EXPECT_TRUE(manager->contextStack().empty());
    EXPECT_FALSE(manager->lastPopoverFullyPresentedTime().has_value());
    EXPECT_TRUE(manager->arePopoversEnabled()) << "detached from the user: on until the next user's switch is read";
}

}  // namespace
}  // namespace startup_test
