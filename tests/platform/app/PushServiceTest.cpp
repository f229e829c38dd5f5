/*
 * Checks push registration and delivery from the application's call to the delegate's answer.
 * Registration goes through the application, and the token or error reaches the delegate later by
 * way of the main queue, so tests pump until one of them is set. The push service keeps a record
 * of registrations and deliveries, while the token itself is kept in a file under the device home
 * and so survives a reset.
 */
#include "platform/app/PushService.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppTestFixture.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Thread.h"

namespace {

namespace fs = std::filesystem;
using platform::Application;
using platform::Data;
using platform::PushService;
using platform::Value;

// Keeps what it was told in optionals, so a test can tell an answer that has not come from one
// that has, and a token from an error.
class TokenDelegate : public platform::ApplicationDelegate {
public:
    void didRegisterForRemoteNotifications(const Data& deviceToken) override {
        onMain = platform::Thread::isMain();
        token = deviceToken;
    }
    void didFailToRegisterForRemoteNotifications(const platform::Error& e) override { error = e; }
    void didReceiveRemoteNotification(const Value& userInfo) override { received.push_back(userInfo); }

    std::optional<Data> token;
    std::optional<platform::Error> error;
    std::vector<Value> received;
    bool onMain = false;
};

class PushServiceTest : public app_test::AppTestFixture {
protected:
    void SetUp() override {
        AppTestFixture::SetUp();
        delegate = std::make_shared<TokenDelegate>();
        Application::shared().setDelegate(delegate);
    }

    // What one registration in a freshly started process answers.
    std::optional<Data> registerAfterRestart() {
        // Resetting drops the application along with its delegate, so a new delegate must be set
        // before registering. Starting with an empty one also keeps an earlier token from being
        // taken for the new answer.
        resetAll();
        delegate = std::make_shared<TokenDelegate>();
        Application::shared().setDelegate(delegate);
        Application::shared().registerForRemoteNotifications();
        // Waits for either outcome, so a failed registration ends the wait at once and the helper
        // returns an empty optional.
        EXPECT_TRUE(pumpUntil([&] { return delegate->token || delegate->error; }));
        return delegate->token;
    }

    std::shared_ptr<TokenDelegate> delegate;
};

TEST_F(PushServiceTest, RegistrationAnswersLaterOnTheMainThread) {
    Application::shared().registerForRemoteNotifications();
    EXPECT_FALSE(delegate->token) << "the answer comes through the main queue";
    // The application counts as registered only once the answer has come, not from the moment of
    // asking.
    EXPECT_FALSE(Application::shared().isRegisteredForRemoteNotifications());

    ASSERT_TRUE(pumpUntil([&] { return delegate->token.has_value(); }));
    EXPECT_EQ(delegate->token->size(), 32u);
    EXPECT_TRUE(delegate->onMain);
    EXPECT_TRUE(Application::shared().isRegisteredForRemoteNotifications());
    ASSERT_EQ(PushService::shared().registrations().size(), 1u);
    EXPECT_FALSE(PushService::shared().registrations()[0].failed);

    struct stat info {};
    ASSERT_EQ(::stat((temp.path() / "home" / "System" / "pushDeviceToken").c_str(), &info), 0);
    // Only the owner may read or write the file.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the token is the device's secret";
}

TEST_F(PushServiceTest, AFailureSetForTheNextRegistrationFailsOnlyThatOne) {
    const platform::Error failure("NSCocoaErrorDomain", 3010, Value::dictionary({{"NSLocalizedDescription", "no service"}}));
    // The failure is used up by the next registration, so the second one below succeeds without
    // anything being cleared.
    PushService::shared().setFailure(failure);
    Application::shared().registerForRemoteNotifications();
    ASSERT_TRUE(pumpUntil([&] { return delegate->error.has_value(); }));
    EXPECT_EQ(*delegate->error, failure);
    EXPECT_FALSE(delegate->token);
    // A failed attempt leaves the application unregistered.
    EXPECT_FALSE(Application::shared().isRegisteredForRemoteNotifications());

    Application::shared().registerForRemoteNotifications();
    ASSERT_TRUE(pumpUntil([&] { return delegate->token.has_value(); }));
    auto registrations = PushService::shared().registrations();
    // Failed attempts are recorded as well, in the order they were made.
    ASSERT_EQ(registrations.size(), 2u);
    EXPECT_TRUE(registrations[0].failed);
    EXPECT_FALSE(registrations[1].failed);
}

TEST_F(PushServiceTest, TokenIsKeptPerHome) {
    auto first = registerAfterRestart();
    ASSERT_TRUE(first);
    EXPECT_EQ(registerAfterRestart(), first) << "a restart of the same installation keeps its token";

    platform::DeviceHome::use(temp.path() / "other");
    // The helper resets the services but leaves the home alone, so this registers in the new home,
    // which has no token yet.
    auto other = registerAfterRestart();
    ASSERT_TRUE(other);
    EXPECT_NE(*other, *first);
}

TEST_F(PushServiceTest, ATokenThatCannotBeKeptFailsTheRegistration) {
    // A folder where the token file belongs: it can be neither read nor replaced.
    fs::create_directories(temp.path() / "home" / "System" / "pushDeviceToken" / "x");
    Application::shared().registerForRemoteNotifications();
    ASSERT_TRUE(pumpUntil([&] { return delegate->error.has_value(); }));
    // The message names the file, so the cause can be found from the error alone.
    EXPECT_NE(delegate->error->localizedDescription().find("pushDeviceToken"), std::string::npos)
        << delegate->error->localizedDescription();
    EXPECT_TRUE(PushService::shared().registrations().at(0).failed);
}

TEST_F(PushServiceTest, DeliveriesReachTheDelegateAndAreRecorded) {
    const auto userInfo = Value::dictionary({{"aps", Value::dictionary({{"alert", "Price alert"}})}});
    // Delivered without a completion, and the delegate is reached before the call returns: no
    // pumping is needed before the checks below.
    PushService::shared().deliver(userInfo);
    std::optional<platform::FetchResult> result;
    PushService::shared().deliver(userInfo, [&](platform::FetchResult r) { result = r; });
    EXPECT_EQ(delegate->received, (std::vector<Value>{userInfo, userInfo}));
    // The delegate has only the form without a completion, so the result is the fallback NoData.
    EXPECT_EQ(result, platform::FetchResult::NoData);
    EXPECT_EQ(PushService::shared().deliveries(), (std::vector<Value>{userInfo, userInfo}));
}

}  // namespace
