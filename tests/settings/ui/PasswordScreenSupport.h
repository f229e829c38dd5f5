#pragma once

// A password screen presented over a plain host screen, with a delegate that keeps the verdict
// handlers so that a test answers when it likes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"
#include "src/settings/Authentication/F2PasswordEntryDelegate.h"
#include "src/settings/ui/Authentication/UI/F2PasswordEntryViewController.h"
#include "testing/harness/ScreenHarness.h"

namespace password_screen_test {

class RecordingDelegate : public F2PasswordEntryDelegate {
public:
    void passwordEntered(const std::string& password, CompletionHandler completionHandler) override {
        passwords.push_back(password);
        handlers.push_back(std::move(completionHandler));
    }
    void passwordEntryCancelled() override { ++cancellations; }

    std::vector<std::string> passwords;
    std::vector<CompletionHandler> handlers;
    int cancellations = 0;
};

struct PresentedScreen {
    std::shared_ptr<platform::ui::ViewController> host;
    std::shared_ptr<F2PasswordEntryViewController> screen;
    std::shared_ptr<RecordingDelegate> delegate;

    bool isPresented() const { return host->presentedViewController() == screen; }
};

inline PresentedScreen present(testing_support::ScreenHarness& harness, std::optional<std::string> title = {},
                               std::optional<std::string> prompt = {}) {
    PresentedScreen presented;
    presented.host = platform::ui::ViewController::create();
    presented.screen = F2PasswordEntryViewController::create(title, prompt);
    presented.delegate = std::make_shared<RecordingDelegate>();
    presented.screen->setDelegate(presented.delegate);
    harness.show(presented.host);
    presented.host->presentViewController(presented.screen, false);
    harness.pump();
    return presented;
}

}  // namespace password_screen_test
