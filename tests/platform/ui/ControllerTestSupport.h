/*
 * Gives controller tests a fixture that clears the shared interface state before and after each
 * test, with helpers to show a root controller, find a view by its text and tap it. The helpers
 * chain: showRoot() puts views on screen, findText() returns a shown one or null, and tap() turns
 * that null into a test failure. A logging controller and a line filter let tests compare the
 * order of appearance and containment calls across several controllers that write to one log.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace controller_test {

// Controller tests: the screen tests' clean state, plus no alert, sheet, popover, menu, keyboard,
// appearance rule or application state left from another test; a phone in portrait.
class ControllerTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        resetControllerState();
    }
    void TearDown() override {
        // The reverse order of SetUp: the controller state goes while the screen fixture beneath
        // it is still up.
        resetControllerState();
        ScreenTest::TearDown();
    }

    static void resetControllerState() {
        platform::ui::AlertView::resetForTesting();
        platform::ui::ActionSheet::resetForTesting();
        platform::ui::PopoverController::resetForTesting();
        platform::ui::MenuController::shared().resetForTesting();
        platform::ui::Keyboard::resetForTesting();
        platform::ui::Pasteboard::resetForTesting();
        platform::ui::Appearance::resetForTesting();
        platform::Application::resetForTesting();
        platform::Device::resetForTesting();
        // This must follow the device's reset, which could otherwise undo the choice of a phone.
        platform::Device::current().setIdiom(platform::Device::Idiom::Phone);
        platform::ui::Screen::main().resetForTesting();
        // Comes last, so that work still waiting on the main loop runs here and not in the middle
        // of the next test.
        platform::RunLoop::main().pump();
    }

    // A visible key window of the screen's size with `root` as its root controller.
    static std::shared_ptr<platform::ui::Window> showRoot(const std::shared_ptr<platform::ui::ViewController>& root) {
        auto window = platform::ui::Window::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        return window;
    }

    // Taps the middle of `view` with one finger.
    static void tap(const std::shared_ptr<platform::ui::View>& view) {
        // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
        ASSERT_TRUE(view);
        auto window = view->window();
        ASSERT_TRUE(window) << "the view is not on screen";
        // Converting to nullptr gives window coordinates, which is what tapAt() takes.
        platform::ui::Rect frame = view->convertRect(view->bounds(), nullptr);
        screen_test::tapAt(window, frame.center());
    }

    // Finds the first shown view under `root` (itself included) whose debug text is `text`.
    static std::shared_ptr<platform::ui::View> findText(const std::shared_ptr<platform::ui::View>& root, const std::string& text) {
        std::shared_ptr<platform::ui::View> found;
        root->visit([&](platform::ui::View& view) {
            // The visit goes on after a match, so later matches must be turned away here to keep
            // the first one.
            if (found || view.debugText() != text) return;
            // A match counts as shown if neither it nor an ancestor up to and including root is
            // hidden. Views above root are not asked. A hidden match does not end the search, so a
            // shown view with the same text further on can still be found.
            for (auto v = view.sharedAs<platform::ui::View>(); v && v != root->superview(); v = v->superview()) {
                if (v->isHidden()) return;
            }
            found = view.sharedAs<platform::ui::View>();
        });
        return found;
    }
};

// A controller that writes its appearance and containment calls into a shared log as
// "<name> <call>".
class LoggingController : public platform::ui::ViewController {
public:
    // The log is held by reference, so it must outlive the controller.
    LoggingController(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    void viewDidLoad() override { log_.push_back(name_ + " viewDidLoad"); }
    void viewWillAppear(bool animated) override { log_.push_back(name_ + " viewWillAppear" + flag(animated)); }
    void viewDidAppear(bool animated) override { log_.push_back(name_ + " viewDidAppear" + flag(animated)); }
    void viewWillDisappear(bool animated) override { log_.push_back(name_ + " viewWillDisappear" + flag(animated)); }
    void viewDidDisappear(bool animated) override { log_.push_back(name_ + " viewDidDisappear" + flag(animated)); }
    void willMoveToParentViewController(const std::shared_ptr<platform::ui::ViewController>& parent) override {
        // The base call comes before the log line, so anything it causes to be logged stands ahead
        // of this entry.
        ViewController::willMoveToParentViewController(parent);
        log_.push_back(name_ + " willMoveToParent(" + (parent ? "parent" : "null") + ")");
    }
    void didMoveToParentViewController(const std::shared_ptr<platform::ui::ViewController>& parent) override {
        log_.push_back(name_ + " didMoveToParent(" + (parent ? "parent" : "null") + ")");
    }
    void didReceiveMemoryWarning() override { log_.push_back(name_ + " didReceiveMemoryWarning"); }

    const std::string& name() const { return name_; }

private:
    // The flag is added without a space: "root viewWillAppear(animated)", or plain "root
    // viewWillAppear" when not animated.
    static std::string flag(bool animated) { return animated ? "(animated)" : ""; }
    std::string name_;
    std::vector<std::string>& log_;
};

// Keeps only the log lines that contain `word`.
inline std::vector<std::string> linesWith(const std::vector<std::string>& log, const std::string& word) {
    std::vector<std::string> lines;
    for (const auto& line : log) {
        // The match is case-sensitive and covers the controller's name too. "Appear" keeps
        // viewWillAppear and viewDidAppear but drops viewWillDisappear.
        if (line.find(word) != std::string::npos) lines.push_back(line);
    }
    return lines;
}

}  // namespace controller_test
