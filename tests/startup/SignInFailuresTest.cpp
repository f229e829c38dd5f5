// What the user sees when signing in fails, the wrong-password limit across a restart, and a
// login as another user.

#include "tests/startup/StartupScenario.h"

#include "src/startup/screens/F2PasswordGuessLimit.h"
#include "src/startup/Auth/F2RunLevelAuth.h"
#include "src/startup/Auth/F2RunLevelAuthLogin.h"
#include "src/startup/Auth/F2RunLevelAuthMarketData.h"
#include "src/startup/Levels/F2RunLevelService.h"
#include "src/startup/Levels/F2RunLevelTarvoQ.h"
#include "testing/gateway/QueueServices.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"

namespace startup_test {
namespace {

class SignInFailuresTest : public StartupScenario {
protected:
    // Signed in once, then logged off keeping the data: the login screen shows the stored user and
    // checks a password offline.
    void signInThenLogOffKeepingData() {
        signInFresh();
        auto auth = level<F2RunLevelAuth>();
        ASSERT_TRUE(auth);
        auth->handleLogoffAndWipe(false);
        ASSERT_TRUE(waitForTop<F2RunLevelAuthLogin>());
        ASSERT_TRUE(transport_test::waitFor([&] { return loginScreen() && loginScreen()->actions(); }));
    }
    std::shared_ptr<TarvoTransportUserStore> store() { return TarvoTransportUserStore::store(); }
    std::optional<F2LoginError> lastError() {
        auto screen = loginScreen();
        return screen && !screen->errors.empty() ? std::optional(screen->errors.back()) : std::nullopt;
    }
};

TEST_F(SignInFailuresTest, EachFailureShowsItsTextAndWhetherTheVFobCodeIsNeeded) {
    launch();
    ASSERT_TRUE(transport_test::waitFor([&] { return loginScreen() && loginScreen()->actions(); }));

    // No code at all on a device without a session: refused at once, without the server.
    loginScreen()->actions()->loginWithUsername(kUser, kPassword, std::nullopt);
    ASSERT_TRUE(lastError());
    EXPECT_EQ(lastError()->message, "Please login with your Vfob");
    EXPECT_TRUE(lastError()->vfobRequired);

    // The refusal ends in a log-off: a fresh login level takes the screen over.
    const auto refused = level<F2RunLevelAuthLogin>();
    ASSERT_TRUE(waitWhileTimePasses([&] {
        auto now = level<F2RunLevelAuthLogin>();
        return now && now != refused && loginScreen()->actions() == now;
    }));

    // The server's refusal reaches the screen as the server worded it.
    const std::size_t before = loginScreen()->errors.size();
    loginScreen()->login(kUser, "not-the-password", kVfob);
    ASSERT_TRUE(waitWhileTimePasses([&] { return loginScreen() && loginScreen()->errors.size() > before; }));
    EXPECT_FALSE(lastError()->message.empty());
    EXPECT_NE(lastError()->message, "Please login with your Vfob");
    EXPECT_FALSE(level<F2RunLevelAuthMarketData>());
    expectNeverLogged("not-the-password");
}

TEST_F(SignInFailuresTest, AWrongPasswordIsCheckedOfflineAndTheFifthAcrossARestartAsksForTheVFob) {
    ASSERT_NO_FATAL_FAILURE(signInThenLogOffKeepingData());
    EXPECT_FALSE(loginScreen()->vfobFieldShown);
    for (int i = 0; i < 3; ++i) loginScreen()->login(kUser, "wrong");
    ASSERT_TRUE(lastError());
    EXPECT_EQ(lastError()->message, "Your password did not match");
    EXPECT_EQ(F2PasswordGuessLimit().failureCount(kUser), 3);

    restart();
    ASSERT_TRUE(transport_test::waitFor([&] { return loginScreen() && loginScreen()->actions(); }));
    loginScreen()->login(kUser, "wrong");
    EXPECT_TRUE(store()->hasSharedSecret());
    loginScreen()->login(kUser, "wrong");
    ASSERT_TRUE(waitWhileTimePasses([&] {
        auto error = lastError();
        return error && error->vfobRequired;
    }));
    EXPECT_EQ(lastError()->message, "Please login with your Vfob");
    EXPECT_FALSE(store()->hasSharedSecret()) << "the secret and the password hash go";
    EXPECT_EQ(TarvoTransportUserStore::userUuid(), kUuid) << "the data stays";
    EXPECT_TRUE(loginScreen()->vfobFieldShown);

    // A good password alone no longer signs in: the code is needed.
    loginScreen()->login(kUser, kPassword, kVfob);
    EXPECT_TRUE(waitForLevel<F2RunLevelService>());
    EXPECT_EQ(F2PasswordGuessLimit().failureCount(kUser), 0);
}

TEST_F(SignInFailuresTest, ALoginAsAnotherUserWipesThePreviousUserFirstThenSignsIn) {
    ASSERT_NO_FATAL_FAILURE(signInThenLogOffKeepingData());
    ASSERT_EQ(TarvoTransportUserStore::userUuid(), kUuid);
    loginScreen()->updateUsername(std::nullopt, false);  // the person types another name and a code
    loginScreen()->login(kOtherUser, kPassword, kVfob);
    ASSERT_TRUE(waitForLevel<F2RunLevelService>());
    EXPECT_EQ(TarvoTransportUserStore::userUuid(), kOtherUuid);
    // The wipe ran before the new login started, not after it.
    const auto all = lines();
    const auto wiped = std::find_if(all.begin(), all.end(), [](const std::string& line) {
        return line.find("Wiping the data of the signed-out user") != std::string::npos;
    });
    ASSERT_NE(wiped, all.end());
    const auto loggedIn = std::find_if(wiped, all.end(), [](const std::string& line) {
        return line.find("authenticationStateDidAuthenticate:withLoginDetails:") != std::string::npos;
    });
    EXPECT_NE(loggedIn, all.end());
    expectNeverLogged(kPassword);
}

TEST_F(SignInFailuresTest, QueueKeysThatNeverComeEndTheSessionAfterFiveTriesKeepingTheUser) {
    queues_->setErrorAnswer("fetchQueueKeys", "No keys today");
    launch();
    ASSERT_TRUE(transport_test::waitFor([&] { return loginScreen() && loginScreen()->actions(); }));
    loginScreen()->login(kUser, kPassword, kVfob);
    ASSERT_TRUE(waitForLevel<F2RunLevelTarvoQ>());
    ASSERT_TRUE(waitWhileTimePasses([&] {
        auto error = lastError();
        return error && error->message == "Could not connect to Kestrolan";
    }, 60));
    EXPECT_FALSE(level<F2RunLevelTarvoQ>());
    EXPECT_EQ(TarvoTransportUserStore::userUuid(), kUuid) << "a log-off that keeps the data";
    EXPECT_TRUE(store()->hasSharedSecret());
}

// Keys the server refused once are asked for again on a new connection and login; a session the
// gateway gave no secret could not log in again, and asks on its own connection.
class RefusedQueueKeysTest : public SignInFailuresTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RefusedQueueKeysTest, AreAskedForAgainAndTheSessionGoesOn) {
    const bool withSecret = GetParam();
    gateway_->setLoginWithoutSecret(!withSecret);
    queues_->setErrorAnswer("fetchQueueKeys", "No keys today", 1);
    launch();
    ASSERT_TRUE(transport_test::waitFor([&] { return loginScreen() && loginScreen()->actions(); }));
    loginScreen()->login(kUser, kPassword, kVfob);
    ASSERT_TRUE(waitForLevel<F2RunLevelService>(60));
    std::vector<int> keySessions;
    for (const auto& frame : gateway_->receivedFrames()) {
        if (frame.applicationId == testgateway::QueueServices::kApplicationId &&
            frame.bodyText().find("fetchQueueKeys") != std::string::npos)
            keySessions.push_back(frame.session);
    }
    ASSERT_GE(keySessions.size(), 2u);
    if (withSecret)
        EXPECT_NE(keySessions.front(), keySessions.back()) << "asked again on the connection that was refused";
    else
        EXPECT_EQ(keySessions.front(), keySessions.back()) << "a re-login without a secret is refused";
    EXPECT_FALSE(lastError());
    EXPECT_EQ(TarvoTransportUserStore::userUuid(), kUuid);
    EXPECT_EQ(store()->hasSharedSecret(), withSecret);
}

INSTANTIATE_TEST_SUITE_P(Sessions, RefusedQueueKeysTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithSecret" : "WithoutSecret"; });

}  // namespace
}  // namespace startup_test
