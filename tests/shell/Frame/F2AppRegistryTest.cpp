// The app base and the user's app registry: registration rules, the app stack made on demand, the
// launcher badge kept for later, settings stores.

#include <gtest/gtest.h>

#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/shell/Frame/ShellFrameTestSupport.h"

namespace {

using shell_frame_test::addTestAppClass;
using shell_frame_test::appNames;
using shell_frame_test::TestApp;

// Fixture that gives each test its own class registry and a user context built on it. The tests
// add classes to classes_ after the context exists and then register them by name, which works
// because the context uses that same registry object.
class F2AppRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell_frame_test::setStoredUser(4242, 7);
        classes_ = F2AppClassRegistry::create();
        context_ = F2UserContext::create({}, {.appClasses = classes_});
    }

    F2AppRegistry& registry() { return *context_->appRegistry(); }

    // Declared first, so it is built before the context and destroyed after it; the screen
    // environment outlives everything the tests make in it.
    testing_support::ScreenHarness harness_;
    std::shared_ptr<F2AppClassRegistry> classes_;
    std::shared_ptr<F2UserContext> context_;
};

TEST_F(F2AppRegistryTest, FirstAppOfANameWinsAndUnknownOrDecliningClassesAreIgnored) {
    addTestAppClass(*classes_, "F2FirstApp", "X");
    addTestAppClass(*classes_, "F2SecondApp", "X");
    // The function passed last is the class's own rule; returning false makes it decline for this
    // user.
    addTestAppClass(*classes_, "F2DecliningApp", "Y", [](F2UserContext&) { return false; });

    registry().registerAppWithClassName("F2FirstApp");
    // Both classes give the name X, so only the instance itself can show which of them was kept.
    const auto first = registry().appWithName("X");
    registry().registerAppWithClassName("F2SecondApp");
    // No class was added under this spelling, so it serves as the unknown class: the call must
    // leave the list alone and not throw.
    registry().registerAppWithClassName("F2FristApp");
    registry().registerAppWithClassName("F2DecliningApp");
    // An app handed over as an instance is held to the same rule: the false makes it decline, and
    // Z is not listed.
    registry().registerApp(std::make_shared<TestApp>(context_, "Z", false));

    EXPECT_EQ(appNames(registry().apps()), std::vector<std::string>{"X"});
    EXPECT_EQ(registry().appWithName("X"), first);
    EXPECT_EQ(registry().appWithName("Y"), nullptr);
    EXPECT_EQ(registry().appWithName("Z"), nullptr);
}

TEST_F(F2AppRegistryTest, SetupRunsEveryAppInRegistrationOrder) {
    auto a = std::make_shared<TestApp>(context_, "A");
    auto b = std::make_shared<TestApp>(context_, "B");
    // B goes in before A, against both the alphabet and the order of creation, so the result B, A
    // can come only from the order of registration.
    registry().registerApp(b);
    registry().registerApp(a);
    std::vector<std::string> order;
    a->setupLog = &order;
    b->setupLog = &order;
    registry().setup();
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));
    std::vector<std::string> sent;
    registry().sendSelectorToApps([&](F2App& app) { sent.push_back(app.name()); });
    EXPECT_EQ(sent, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(a->setups, 1);
    EXPECT_EQ(b->setups, 1);
}

TEST_F(F2AppRegistryTest, AppStackIsMadeOnDemandKeptWhileHeldAndRemadeAfterRelease) {
    auto app = std::make_shared<TestApp>(context_, "News");
    int launches = 0;
    app->launch_ = F2Segue::segueWithApp("News");
    app->launch_->setPerform([&](F2Segue&) { ++launches; });

    EXPECT_EQ(app->appStackState(), F2AppStackStateUninitialized);
    EXPECT_FALSE(app->isAppStackLoaded()) << "asking for the state makes no stack";

    auto stack = app->appStack();
    ASSERT_TRUE(stack);
    EXPECT_EQ(app->appStack(), stack);
    EXPECT_EQ(launches, 1) << "the launch segue runs once, when the stack is made";
    EXPECT_EQ(app->appStackState(), F2AppStackStateInactive);

    const auto* first = stack.get();
    // This was the last strong reference, so the stack is gone here and the next appStack() call
    // has to build another.
    stack.reset();
    EXPECT_FALSE(app->isAppStackLoaded()) << "the app holds its stack weakly";
    // A new stack may land at the old address, so the remake is shown by the launch count going
    // from 1 to 2, not by comparing pointers.
    auto second = app->appStack();
    EXPECT_NE(second.get(), nullptr);
    EXPECT_EQ(launches, 2);
    (void)first;
}

TEST_F(F2AppRegistryTest, NamesContextsAndSettings) {
    auto news = std::make_shared<TestApp>(context_, "News");
    EXPECT_EQ(news->keyValueStoreContext(), "F2KeyValueStoreContextNews");

    news->setAppIconBadgeNumber(7);
    auto icon = news->launchIconView();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->iconBadgeNumber(), 7u) << "a badge set before the icon shows on it";
    EXPECT_EQ(news->launchIconView(), icon);
    news->setAppIconBadgeNumber(3);
    EXPECT_EQ(icon->iconBadgeNumber(), 3u);

    auto settings = std::make_shared<TestApp>(context_, "Settings");
    settings->settingsFile_ = "SettingsDescription";
    settings->setupSettings();
    EXPECT_EQ(settings->settingsStore(), nullptr) << "the settings app has no settings store of its own";
    // No settingsFile_ is set yet, so this call leaves the store null. It does not block a later
    // attempt: the same call makes the store once a file is named.
    news->setupSettings();
    EXPECT_EQ(news->settingsStore(), nullptr) << "no description file, no store";
    news->settingsFile_ = "NewsSettings";
    news->setupSettings();
    EXPECT_NE(news->settingsStore(), nullptr);
}

TEST_F(F2AppRegistryTest, TheBaseRefusesAppsWithoutContextOrName) {
    EXPECT_THROW(TestApp(nullptr, "X"), F2AppException);
    class Nameless : public F2App {
    public:
        using F2App::F2App;
    };
    // Construction succeeds because a context is given; the missing name is noticed only when
    // name() is first called.
    Nameless nameless(context_);
    try {
        (void)nameless.name();
        FAIL() << "a nameless app must throw";
    } catch (const F2AppException& e) {
        EXPECT_STREQ(e.what(), "Method must be defined by sub classes");
    }
}

}  // namespace
