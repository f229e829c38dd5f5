#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"
#include "src/shell/navigation/F2NavigationControllerDelegate.h"
#include "src/shell/navigation/F2NavigationStackItem.h"
#include "testing/harness/ScreenHarness.h"

class F2NavigationController;

// A stack item with settable flags that tells its observers of every change.
class FakeStackItem : public F2NavigationStackItem {
public:
    bool hidesNavigationBar() const override { return hidesNavigation; }
    bool hidesActionBar() const override { return hidesAction; }
    std::optional<std::string> title() const override { return titleText; }
    std::optional<Items> leftActionItems() const override { return left; }
    std::optional<Items> rightActionItems() const override { return right; }
    double leftActionItemPadding() const override { return leftPadding; }
    double rightActionItemPadding() const override { return rightPadding; }
    bool hidesTimestamp() const override { return hidesStamp; }
    std::shared_ptr<const platform::Date> timestamp() const override { return stamp; }
    std::optional<platform::ui::Color> actionBarBackgroundColor() const override { return background; }
    void addDelegate(const std::weak_ptr<F2NavigationStackItemObserver>& delegate) override { delegates.push_back(delegate); }
    void removeDelegate(const F2NavigationStackItemObserver* delegate) override;
    // Tells the observers (after a test changed the fields).
    void changed(const std::shared_ptr<FakeStackItem>& self);

    bool hidesNavigation = false;
    bool hidesAction = true;  // as a new stack item
    std::optional<std::string> titleText;
    std::optional<Items> left;
    std::optional<Items> right;
    double leftPadding = 0;
    double rightPadding = 0;
    bool hidesStamp = false;
    std::shared_ptr<const platform::Date> stamp;
    std::optional<platform::ui::Color> background;
    std::vector<std::weak_ptr<F2NavigationStackItemObserver>> delegates;
};

// One line per appearance call and delegate call, shared by the screens and the delegate.
using CallLog = std::vector<std::string>;

// A screen that writes its appearance calls ("A will appear", "A did disappear") to the log and
// owns a stack item.
class LoggingScreen : public platform::ui::ViewController {
public:
    LoggingScreen(std::string name, std::shared_ptr<CallLog> log);
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    std::string name;
    std::shared_ptr<CallLog> log;
    std::shared_ptr<FakeStackItem> item = std::make_shared<FakeStackItem>();
};

class LoggingNavigationDelegate : public F2NavigationControllerDelegate {
public:
    explicit LoggingNavigationDelegate(std::shared_ptr<CallLog> log) : log(std::move(log)) {}
    void navigationControllerDidShow(F2NavigationController&, const std::shared_ptr<platform::ui::ViewController>& screen,
                                     bool animated) override;
    void navigationControllerWillShow(F2NavigationController&, const std::shared_ptr<platform::ui::ViewController>& screen,
                                      bool animated) override;
    void navigationControllerShowing(F2NavigationController&, const std::shared_ptr<platform::ui::ViewController>& screen,
                                     double progress) override;

    std::shared_ptr<CallLog> log;
    std::vector<double> progress;
};

std::string screenName(const std::shared_ptr<platform::ui::ViewController>& screen);

// A harness with the shell's theme, stack items looked up from LoggingScreen, a navigation
// controller shown in a window and a log. Tear-down removes the lookup and the theme.
class NavigationScope {
public:
    explicit NavigationScope(testing_support::ScreenHarness::Options options = testing_support::ScreenHarness::Options::phone());
    ~NavigationScope();

    std::shared_ptr<LoggingScreen> screen(const std::string& name);
    // Shows the controller in a window and clears the log.
    void show();
    std::vector<std::string> takeLog();

    std::unique_ptr<testing_support::ScreenHarness> harness;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::shared_ptr<LoggingNavigationDelegate> delegate;
    std::shared_ptr<F2NavigationController> controller;
};
