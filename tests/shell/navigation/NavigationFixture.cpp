/*
 * Provides the fakes and the scope that navigation tests share. Screens and the navigation
 * delegate write to one common log, so a test can check the order of appearance calls relative to
 * delegate calls. The scope ties them together: it sets the theme, makes stack items findable
 * through LoggingScreen and creates the controller, then undoes this in its destructor.
 */
#include "tests/shell/navigation/NavigationFixture.h"

#include <algorithm>
#include <cstdio>

#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/F2ThemePad.h"

// Also drops observers that no longer exist, since their weak pointers cannot be locked.
void FakeStackItem::removeDelegate(const F2NavigationStackItemObserver* delegate) {
    std::erase_if(delegates, [delegate](const auto& weak) {
        auto strong = weak.lock();
        return !strong || strong.get() == delegate;
    });
}

void FakeStackItem::changed(const std::shared_ptr<FakeStackItem>& self) {
    // Walks a copy because an observer may add or remove delegates while being told, which would
    // invalidate iterators into the live list. One removed during the round is still called if it
    // is alive.
    auto copy = delegates;
    for (const auto& weak : copy) {
        if (auto delegate = weak.lock()) {
            delegate->stackItemDidUpdate(self);
        }
    }
}

LoggingScreen::LoggingScreen(std::string name, std::shared_ptr<CallLog> log) : name(std::move(name)), log(std::move(log)) {
    // The parameter of the same name has been moved from by now, so the title has to be read from
    // the member.
    setTitle(this->name);
}

// The appearance lines leave out whether the change was animated; the delegate's lines include it.
void LoggingScreen::viewWillAppear(bool) { log->push_back(name + " will appear"); }
void LoggingScreen::viewDidAppear(bool) { log->push_back(name + " did appear"); }
void LoggingScreen::viewWillDisappear(bool) { log->push_back(name + " will disappear"); }
void LoggingScreen::viewDidDisappear(bool) { log->push_back(name + " did disappear"); }

// Gives "?" for a screen of another type and "none" for null, so each delegate call can be logged.
std::string screenName(const std::shared_ptr<platform::ui::ViewController>& screen) {
    auto logging = std::dynamic_pointer_cast<LoggingScreen>(screen);
    return logging ? logging->name : (screen ? "?" : "none");
}

void LoggingNavigationDelegate::navigationControllerDidShow(F2NavigationController&, const std::shared_ptr<platform::ui::ViewController>& screen,
                                                            bool animated) {
    // An animated move to screen A is logged as "did show A animated".
    log->push_back("did show " + screenName(screen) + (animated ? " animated" : ""));
}

void LoggingNavigationDelegate::navigationControllerWillShow(F2NavigationController&, const std::shared_ptr<platform::ui::ViewController>& screen,
                                                             bool animated) {
    log->push_back("will show " + screenName(screen) + (animated ? " animated" : ""));
}

void LoggingNavigationDelegate::navigationControllerShowing(F2NavigationController&, const std::shared_ptr<platform::ui::ViewController>&,
                                                            double value) {
    // Progress values go to a list of their own, so the log does not depend on how many steps a
    // transition takes.
    progress.push_back(value);
}

NavigationScope::NavigationScope(testing_support::ScreenHarness::Options options)
    : harness(std::make_unique<testing_support::ScreenHarness>(options)) {
    F2DeviceSystemVersionResetForTesting();
    if (options.idiom == platform::Device::Idiom::Pad) {
        KXTheme::setTheme(F2ThemePad::create());
    } else {
        KXTheme::setTheme(F2Theme::create());
    }
    // The provider is static and outlives this object unless removed, hence the reset in the
    // destructor. Screens of other types get no stack item.
    F2NavigationStackItem::setProvider([](platform::ui::ViewController& screen) -> std::shared_ptr<F2NavigationStackItem> {
        auto* logging = dynamic_cast<LoggingScreen*>(&screen);
        return logging ? logging->item : nullptr;
    });
    // The log already exists here, because its member initialiser runs before the constructor
    // body.
    delegate = std::make_shared<LoggingNavigationDelegate>(log);
    controller = F2NavigationController::create();
    controller->setDelegate(delegate);
}

NavigationScope::~NavigationScope() {
    // Lets go of the controller while provider and theme are still set, in case its tear-down
    // reads them; the harness goes after both are cleared.
    controller.reset();
    F2NavigationStackItem::setProvider(nullptr);
    KXTheme::setTheme(nullptr);
    harness.reset();
    F2DeviceSystemVersionResetForTesting();
}

std::shared_ptr<LoggingScreen> NavigationScope::screen(const std::string& name) { return std::make_shared<LoggingScreen>(name, log); }

void NavigationScope::show() {
    harness->show(controller);
    harness->pump();
    // Discards the lines written by the first appearance, so that a test starts with an empty log.
    log->clear();
}

std::vector<std::string> NavigationScope::takeLog() {
    auto result = *log;
    // Empties the shared vector in place; the screens and the delegate hold the same one and would
    // keep writing to the old log if it were replaced.
    log->clear();
    return result;
}
