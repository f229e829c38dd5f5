// The events app: which securities it takes, its registration by class name, the services it
// builds once, and its stack on each idiom.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/events/Model/F2EVTSProvider.h"
#include "src/events/ui/App/F2EVTSApp.h"
#include "src/events/ui/KXAEventsModule.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using testing_support::ScreenHarness;

// The table pins that the type word at the end decides, whatever its case: "ABC US EQUITY" passes,
// an index or bond is refused, and so is a ticker with no type word or an empty string.
TEST(EventsAppTest, TakesEquitiesOnly) {
    const struct {
        const char* ticker;
        bool supported;
    } tickers[] = {
        {"AAPL US Equity", true}, {"ABC US EQUITY", true}, {"SPX Index", false}, {"T 2 05/15/30 Govt", false},
        {"AAPL US", false},       {"AAPL", false},         {"", false},
    };
    for (const auto& c : tickers) EXPECT_EQ(F2EVTSApp::isSecuritySupported(c.ticker), c.supported) << c.ticker;
    EXPECT_TRUE(F2EVTSApp::isSecurityTypeSupported(1));
    for (const std::int64_t type : {0, 2, 3, 6, 10}) EXPECT_FALSE(F2EVTSApp::isSecurityTypeSupported(type)) << type;
}

TEST(EventsAppTest, RegistersByClassNameAndBuildsItsServicesOnce) {
    ScreenHarness harness(ScreenHarness::Options::phone());
    auto classes = F2AppClassRegistry::create();
    KXAModuleRegistry modules;
    modules.setAppClassRegistrar(classes);
    // The module adds its classes through the registrar, so setAppClassRegistrar has to come
    // first. Without this step the context could not find the app by its class name below.
    registerEventsModule(modules);

    auto context = F2UserContext::create({}, {.appClasses = classes});
    context->appRegistry()->registerAppWithClassName(F2EVTSApp::kClassName);
    const auto app = F2EVTSApp::evtsAppFromUserContext(*context);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->name(), "Events");
    EXPECT_EQ(app->userDescription(), "Events");
    EXPECT_EQ(app->menuIconName(), "");
    EXPECT_TRUE(app->launchSegue());

    app->setup();
    const auto provider = app->provider();
    ASSERT_TRUE(provider);
    EXPECT_TRUE(app->eventListFetcher());
    EXPECT_TRUE(app->eventDetailFetcher());
    // A second setup must keep the provider already built. The pointers are compared, so an equal
    // but newly built provider would fail.
    app->setup();
    EXPECT_EQ(app->provider(), provider);

    // Another user context has no events app of its own until it registers one.
    auto other = F2UserContext::create({}, {.appClasses = classes});
    // Both contexts share one class registry, which shows that knowing the class is not enough:
    // the app itself is registered per context.
    EXPECT_FALSE(F2EVTSApp::evtsAppFromUserContext(*other));
}

TEST(EventsAppTest, SplitsTheStackOnThePadOnly) {
    for (const bool pad : {false, true}) {
        // Declared first in the loop body, so it is destroyed last, after that pass's stack, app
        // and context.
        ScreenHarness harness(pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        auto context = F2UserContext::create({}, {.appClasses = F2AppClassRegistry::create()});
        auto app = std::make_shared<F2EVTSApp>(context);
        context->appRegistry()->registerApp(app);
        const auto stack = app->appStack();
        ASSERT_TRUE(stack) << pad;
        const auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(stack);
        // Checks both directions: the pad must give a split stack and the phone must not. The
        // phone pass then ends at the continue, so the layout values below are the pad's alone.
        ASSERT_EQ(split != nullptr, pad);
        if (!split) continue;
        const auto& view = split->stackSplitViewController();
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->userAdjustsPortraitLayout());
        EXPECT_FALSE(view->userAdjustsLandscapeLayout());
        EXPECT_EQ(view->portraitLayout(), 1);
        EXPECT_EQ(view->landscapeLayout(), 1);
        EXPECT_DOUBLE_EQ(view->masterWidth(), 320);
    }
}

}  // namespace
