/*
 * Gives the launcher tests a ready user context on a chosen device, apps to fill its registry and
 * a delegate that writes down what it is asked. A test builds the rig first, adds apps by name,
 * then creates a launcher from the rig's context. The apps keep a pointer to that context, and the
 * delegate's records and switches are public fields that a test reads or sets directly.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/userviews/launcher/F2LaunchViewControllerDelegate.h"
#include "testing/harness/ScreenHarness.h"

namespace launcher_test {

// A feature app of any name whose launch segue needs its app stack; it can be switched off.
class NamedApp : public F2App {
public:
    NamedApp(const std::shared_ptr<F2UserContext>& context, std::string name) : F2App(context), name_(std::move(name)) {
        // The parameter has already been moved from when this body runs, so the segue must be
        // built from the member name_.
        launch_ = F2Segue::segueWithApp(name_);
    }
    std::string name() const override { return name_; }
    std::string userDescription() const override { return name_; }
    // The segue is made once and returned on each call, so a test can compare the pointer a
    // delegate received with this one.
    std::shared_ptr<F2Segue> launchSegue() override { return launch_; }
    bool isEnabled() const override { return enabled; }

    // Read on each isEnabled() call, so a test can switch the app off after it has been
    // registered.
    bool enabled = true;

private:
    std::string name_;
    std::shared_ptr<F2Segue> launch_;
};

// The root user view's part: the segues handed over and the requests to close.
class RecordingDelegate : public F2LaunchViewControllerDelegate {
public:
    void launchViewControllerCannotPerformSegue(F2LaunchViewController&, const std::shared_ptr<F2Segue>& segue,
                                                bool animated) override {
        // Segues are kept in the order they arrive, while lastAnimated below holds the flag of the
        // latest one.
        handed.push_back(segue);
        lastAnimated = animated;
    }
    // Set answersDismiss to false to play a delegate that does not take the request to close.
    bool respondsToLaunchViewWantsToDismiss() const override { return answersDismiss; }
    void launchViewWantsToDismiss() override { ++dismissals; }

    std::vector<std::shared_ptr<F2Segue>> handed;
    bool lastAnimated = false;
    bool answersDismiss = true;
    int dismissals = 0;
};

// A signed-in user whose registry holds the named apps, on a device of the given idiom and height.
struct LauncherRig {
    explicit LauncherRig(platform::Device::Idiom idiom, double screenHeight = 0) : LauncherRig(options(idiom, screenHeight)) {}
    explicit LauncherRig(const testing_support::ScreenHarness::Options& deviceOptions) : harness(deviceOptions) {
        // The user's keys go into the defaults before the context is created, and after the
        // harness, which is a member and so already exists here.
        auto& defaults = platform::UserDefaults::standard();
        defaults.set("userKey", platform::Value("alice"));
        defaults.set("uuidKey", platform::Value(std::int64_t{4242}));
        defaults.set("firmIdKey", platform::Value(std::int64_t{7}));
        context = F2UserContext::create({}, {.appClasses = F2AppClassRegistry::create()});
    }

    static testing_support::ScreenHarness::Options options(platform::Device::Idiom idiom, double screenHeight) {
        auto o = idiom == platform::Device::Idiom::Pad ? testing_support::ScreenHarness::Options::pad()
                                                       : testing_support::ScreenHarness::Options::phone();
        // A height of zero or less keeps the device's own size. Otherwise the width follows the
        // idiom: a phone with height 568 gets 320 by 568, a pad with 1024 gets 768 by 1024.
        if (screenHeight > 0) o.screenSize = platform::ui::Size{idiom == platform::Device::Idiom::Pad ? 768.0 : 320.0,
                                                                 screenHeight};
        return o;
    }

    std::shared_ptr<NamedApp> add(const std::string& name) {
        auto app = std::make_shared<NamedApp>(context, name);
        context->appRegistry()->registerApp(app);
        return app;
    }
    void addAll(const std::vector<std::string>& names) {
        for (const auto& name : names) add(name);
    }

    // Declared before the context, so it is built first and destroyed last.
    testing_support::ScreenHarness harness;
    std::shared_ptr<F2UserContext> context;
};

}  // namespace launcher_test
