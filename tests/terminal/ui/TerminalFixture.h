#pragma once

// The Terminal's screens against the test gateway (logged in over TLS) and the demo desktop host,
// on the pad, with a recording delegate for the login screens and the session.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/terminal/ui/Login/F2ReceiverAuthenticationControllerDelegate.h"
#include "src/terminal/ui/Session/KXACitrixSessionDelegate.h"
#include "testing/harness/ScreenHarness.h"

class F2UserContext;
class KXACitrixSession;
class TarvoTransport;
namespace testgateway {
class RemoteDesktopHost;
class TerminalLoginServices;
class TestGateway;
}  // namespace testgateway

namespace terminal_test {

struct Recorder : F2ReceiverAuthenticationControllerDelegate, KXACitrixSessionDelegate {
    void launchSession(const std::shared_ptr<KXACitrixSession>& session) override { sessions.push_back(session); }
    void citrixAuthenticationCancelled() override { ++cancels; }
    void citrixAuthenticationSwitchToOld() override { ++switches; }
    void sessionDidEnd(KXACitrixSession&, const std::optional<std::string>& message) override { ends.push_back(message.value_or("(none)")); }
    std::vector<std::shared_ptr<KXACitrixSession>> sessions;
    std::vector<std::string> ends;
    int cancels = 0;
    int switches = 0;
};

class TerminalFixture : public ::testing::Test {
protected:
    static constexpr const char* kUser = "alice";
    static constexpr const char* kPassword = "Pa55-word";

    void SetUp() override;
    void TearDown() override;
    // A transport logged in to the gateway, and a user context over it.
    void signIn();
    bool runUntil(const std::function<bool()>& pred, double seconds = 20);
    // The text of every alert shown, newest last.
    std::vector<std::string> alertTexts() const;
    // Taps the button of the newest alert.
    void dismissAlert(const std::string& button);
    std::vector<std::string> bodies() const;
    void picture(const std::string& name);
    // Logs in with a code and shows the session the login made (null when a step failed).
    std::shared_ptr<KXACitrixSession> startSession();

    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<testgateway::TestGateway> gateway_;
    std::shared_ptr<testgateway::RemoteDesktopHost> host_;
    std::shared_ptr<testgateway::TerminalLoginServices> login_;
    std::shared_ptr<TarvoTransport> transport_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
};

}  // namespace terminal_test
