/*
 * Puts the process into a known device state for one test, lets the test act on the screen, and
 * afterwards puts back what it replaced. The constructor claims a process-wide flag and runs
 * setUp, which fixes the clock, device, locale, home, keychain and resources; tearDown undoes
 * this, both at the end of a test and after a setUp that threw. In between, the time, life-cycle
 * and system-event methods call the platform and then pump, so that queued work has run before the
 * test looks. Touches and typing go to gestures_, and savePng writes a picture before
 * CutLabelFinder judges its labels.
 */
#include "testing/harness/ScreenHarness.h"

#include "testing/harness/CutLabelFinder.h"

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/app/Application.h"
#include "platform/app/PushService.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Url.h"
#include "platform/security/Keychain.h"
#include "platform/security/MemoryKeychain.h"
#include "platform/text/Locale.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ApplicationWindows.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Event.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ReferenceLibrary.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Transaction.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "testing/support/TestOutput.h"

namespace testing_support {

namespace ui = platform::ui;

namespace {

// One harness at a time: it owns the process's clock, device, screen and home while it lives.
bool screenHarnessActive = false;

std::filesystem::path screenHarnessMakeTemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kxa-home-XXXXXX").string();
    // mkdtemp creates the folder and writes its unique name over the X's in place, so the pattern
    // has to be a mutable string and holds the real path afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("ScreenHarness: cannot make a temporary home");
    return pattern;
}

std::string screenHarnessDemangle(const char* name) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : name;
    // __cxa_demangle allocates its result with malloc, so it is released with free once copied. On
    // failure the pointer is null, which free accepts, and the mangled name is returned instead.
    std::free(demangled);
    return out;
}

// What the screen shows and remembers across windows: back to nothing.
void screenHarnessResetScreen() {
    // Called by setUp as well as tearDown, so a harness also starts clean after code that used the
    // screen without one.
    ui::PopoverController::resetForTesting();
    ui::AlertView::resetForTesting();
    ui::ActionSheet::resetForTesting();
    ui::MenuController::shared().resetForTesting();
    ui::Keyboard::resetForTesting();
    ui::Window::resetForTesting();
    ui::Pasteboard::resetForTesting();
    ui::ReferenceLibrary::resetForTesting();
    ui::Appearance::resetForTesting();
}

}  // namespace

ScreenHarness::Options ScreenHarness::Options::phone() { return Options{}; }

ScreenHarness::Options ScreenHarness::Options::pad() {
    Options options;
    options.idiom = platform::Device::Idiom::Pad;
    return options;
}

ScreenHarness::ScreenHarness() : ScreenHarness(Options{}) {}

ScreenHarness::ScreenHarness(Options options) : options_(std::move(options)) {
    // Both refusals come before the flag is set and before the try block. A second harness that is
    // turned away therefore neither runs tearDown nor clears the flag under the one still active.
    if (!platform::RunLoop::main().isCurrent()) throw std::logic_error("ScreenHarness: main thread only");
    if (screenHarnessActive) throw std::logic_error("ScreenHarness: another harness is already driving the screen");
    screenHarnessActive = true;
    try {
        setUp();
    } catch (...) {
        // A constructor that throws gets no destructor call, so a half-finished setUp has to be
        // undone here. Without it the virtual clock and the active flag would outlast the failed
        // harness, and every later one would be refused.
        tearDown();
        throw;
    }
}

ScreenHarness::~ScreenHarness() { tearDown(); }

void ScreenHarness::setUp() {
    // The clock is switched first, so that the steps below already run in virtual time. elapsed()
    // counts from this same start.
    platform::Clock::useVirtual(options_.start);

    // The state the screen of a fresh process has.
    screenHarnessResetScreen();
    ui::ApplicationWindows::install();
    ui::Transaction::resetForTesting();
    ui::ViewAnimation::setAnimationsEnabled(true);
    ui::Animation::setMode(options_.animationMode);
    platform::Application::resetForTesting();
    platform::PushService::resetForTesting();

    auto& device = platform::Device::current();
    // The reset comes before the setters; after them it would wipe out the values taken from the
    // options.
    platform::Device::resetForTesting();
    device.setIdiom(options_.idiom);
    if (options_.screenSize) device.setScreenSize(options_.screenSize->width, options_.screenSize->height);
    device.setScreenScale(options_.scale);
    device.setSystemVersion(options_.systemVersion);
    device.setOrientation(options_.orientation);
    ui::Screen::main().resetForTesting();
    // The interface starts as the device is held; from then on it turns only when the
    // application's windows let it (ApplicationWindows), not with every turn of the device.
    ui::Screen::main().setInterfaceOrientation(
        ui::ApplicationWindows::interfaceOrientationFor(options_.orientation).value_or(ui::InterfaceOrientation::Portrait));

    auto zone = platform::text::TimeZone::named(options_.timeZone);
    // Thrown when the clock and device are already changed but the keychain and resources are not
    // yet remembered. tearDown copes with that by testing the remembered values before it restores
    // them.
    if (!zone) throw std::invalid_argument("ScreenHarness: unknown time zone \"" + options_.timeZone + "\"");
    platform::text::TimeZone::setLocal(*zone);
    platform::text::Locale::setCurrent(platform::text::Locale(options_.locale));

    if (options_.home.empty()) {
        home_ = screenHarnessMakeTemporaryHome();
        // Marks the folder for deletion in tearDown. A home named in the options belongs to the
        // caller and is left on disk.
        ownsHome_ = true;
    } else {
        home_ = options_.home;
    }
    platform::DeviceHome::use(home_);
    // Remembered before it is replaced, so that tearDown can share it again. The test itself works
    // on a fresh in-memory keychain and leaves the process's own one alone.
    previousKeychain_ = platform::security::Keychain::shared();
    platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());

    // Read before any change of bundle, for tearDown. The options' folder wins over KXA_RESOURCES;
    // with neither set, or with the variable empty, the main bundle stays as it is.
    previousResources_ = platform::Bundle::main().path();
    if (!options_.resources.empty()) {
        platform::Bundle::setMain(options_.resources);
    } else if (const char* resources = std::getenv("KXA_RESOURCES"); resources && *resources) {
        platform::Bundle::setMain(resources);
    }

    // Runs what the steps above queued, so that it does not mix with the test's own first action.
    pump();
}

// Runs from the destructor and from a constructor whose setUp failed at any point, so no step may
// assume that its counterpart in setUp was reached.
void ScreenHarness::tearDown() noexcept {
    // Each step on its own: one that fails must not keep the others from putting things back.
    auto step = [](const char* what, const auto& action) {
        // The function is noexcept, so an exception leaving a step would end the process. It is
        // printed with the step's name instead, and the next step runs.
        try {
            action();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "ScreenHarness: tear-down step \"%s\" failed: %s\n", what, error.what());
        } catch (...) {
            std::fprintf(stderr, "ScreenHarness: tear-down step \"%s\" failed\n", what);
        }
    };
    auto& loop = platform::RunLoop::main();
    // Let what is under way finish while everything it may use is still there, then drop the
    // screen and the application, and run what their going queued (it finds its owners gone).
    step("pump", [&] { loop.pump(); });
    // An alert that work finishing here put up (a request failing as its connection closed) is
    // dismissed as the system dismisses alerts, so that whoever showed it lets go of it.
    step("alerts", [&] {
        ui::AlertView::cancelAll();
        loop.pump();
    });
    step("windows", [&] {
        // The harness holds strong references to the windows it showed. They are dropped before
        // the screen is reset, or the windows and their views would live on through the pumps
        // below.
        shownWindows_.clear();
        screenHarnessResetScreen();
    });
    step("application", [] { platform::Application::resetForTesting(); });
    step("pump after", [&] { loop.pump(); });
    // Timers and delayed performs of the screens just dropped must not fire under the next harness.
    step("run loop", [&] { loop.resetForTesting(); });
    step("animations", [] {
        ui::Transaction::resetForTesting();
        ui::ViewAnimation::setAnimationsEnabled(true);
        // Set whatever mode the options chose, so that a Timed harness does not leave timed
        // animations to the code that runs next.
        ui::Animation::setMode(ui::Animation::Mode::Immediate);
    });
    step("device", [] {
        platform::PushService::resetForTesting();
        platform::Device::resetForTesting();
        ui::Screen::main().resetForTesting();
    });
    step("keychain", [&] {
        // Null when setUp threw before it got to the keychain; the shared one was not replaced
        // then and must not be overwritten with null. The empty path test in the resources step
        // serves the same purpose.
        if (previousKeychain_) platform::security::Keychain::setShared(previousKeychain_);
        previousKeychain_.reset();
    });
    step("resources", [&] {
        if (!previousResources_.empty()) platform::Bundle::setMain(previousResources_);
    });
    step("locale", [] {
        // nullopt takes away the zone and locale that setUp forced on the process.
        platform::text::TimeZone::setLocal(std::nullopt);
        platform::text::Locale::setCurrent(std::nullopt);
    });
    // Real time returns only after the last pump above, so work finishing during the tear-down
    // still sees the virtual clock.
    step("clock", [] { platform::Clock::useReal(); });
    step("fonts", [] { ui::Font::resetForTesting(); });
    step("home", [&] {
        // The home is redirected before its folder is deleted, so that the process is not left
        // pointing at a folder that is gone.
        platform::DeviceHome::resetForTesting();
        if (!ownsHome_) return;
        std::error_code ec;
        // The error_code overload reports a failed deletion through ec, which is ignored: a
        // leftover temporary folder does not fail a test.
        std::filesystem::remove_all(home_, ec);
    });
    // Cleared last and outside the steps: a new harness is refused until everything has been put
    // back, yet no failing step can keep the flag set.
    screenHarnessActive = false;
}

// --- The application ---------------------------------------------------------------------------

bool ScreenHarness::launch(std::shared_ptr<platform::ApplicationDelegate> delegate, platform::Value launchOptions) {
    auto& application = platform::Application::shared();
    application.setDelegate(std::move(delegate));
    // The answer is kept while the pump runs what launching queued, so the test gets it with the
    // first screen's pending work already done.
    bool answer = application.launch(std::move(launchOptions));
    pump();
    return answer;
}

std::shared_ptr<ui::Window> ScreenHarness::show(const std::shared_ptr<ui::View>& root) {
    auto window = ui::Window::create();
    if (root) {
        // The view gets the window's size before it is added, and the flexible mask keeps it
        // filling the window when that is resized, for example by a turn. A null root shows an
        // empty window.
        root->setFrame(window->bounds());
        root->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
        window->addSubview(root);
    }
    window->makeKeyAndVisible();
    // Keeps the window alive until tearDown, even when the caller ignores the returned pointer.
    shownWindows_.push_back(window);
    pump();
    return window;
}

std::shared_ptr<ui::Window> ScreenHarness::show(const std::shared_ptr<ui::ViewController>& controller) {
    auto window = ui::Window::create();
    // Unlike the overload for a view, this sets no frame or mask: placing the controller's view is
    // left to the window.
    window->setRootViewController(controller);
    window->makeKeyAndVisible();
    shownWindows_.push_back(window);
    pump();
    return window;
}

// --- Time --------------------------------------------------------------------------------------

std::size_t ScreenHarness::pump() { return platform::ui::input::Gestures::pump(); }

void ScreenHarness::advance(double seconds) {
    // Lets the run loop's time pass first; the pump then runs what was queued by the work that
    // came due.
    platform::RunLoop::main().advance(seconds);
    pump();
}

bool ScreenHarness::advanceUntil(const std::function<bool()>& pred, double limitSeconds, double step) {
    // A step of zero would never bring the passed time to the limit, and a negative one would move
    // away from it, so the loop could run for ever.
    if (step <= 0) throw std::invalid_argument("ScreenHarness::advanceUntil: the step must be positive");
    pump();
    double passed = 0;
    // The predicate is tested before time moves, so one that already holds costs none. It is
    // tested once more when the limit is reached, before false is returned.
    while (!pred()) {
        if (passed >= limitSeconds) return false;
        // The last step is cut to what is left, so the limit is not overrun: a limit of 1.25 with
        // a step of 0.5 advances by 0.5, 0.5 and 0.25.
        double next = std::min(step, limitSeconds - passed);
        advance(next);
        passed += next;
    }
    return true;
}

bool ScreenHarness::runUntil(const std::function<bool()>& pred, double timeoutSeconds) {
    // The result is fixed before the closing pump, so work run by that pump can still change what
    // the predicate would say.
    bool held = platform::RunLoop::main().runUntil(pred, timeoutSeconds);
    pump();
    return held;
}

// Measured on the platform's clock, which setUp started at options_.start, so this is virtual time
// and not how long the test has really run.
double ScreenHarness::elapsed() const { return platform::Clock::now().timeIntervalSince(options_.start); }

// --- Life cycle and system events -------------------------------------------------------------

void ScreenHarness::becomeActive() {
    // Here, as in the calls down to memoryWarning, the pump lets work queued by the application's
    // handlers finish before the test checks its effects.
    platform::Application::shared().becomeActive();
    pump();
}

void ScreenHarness::resignActive() {
    platform::Application::shared().resignActive();
    pump();
}

void ScreenHarness::enterBackground() {
    platform::Application::shared().enterBackground();
    pump();
}

void ScreenHarness::enterForeground() {
    platform::Application::shared().enterForeground();
    pump();
}

void ScreenHarness::terminate() {
    platform::Application::shared().terminate();
    pump();
}

void ScreenHarness::memoryWarning() {
    platform::Application::shared().receiveMemoryWarning();
    pump();
}

void ScreenHarness::rotate(platform::DeviceOrientation orientation) {
    platform::Device::current().setOrientation(orientation);
    pump();
    // In Timed mode the turn takes virtual time, so the harness waits it out. The size of the turn
    // is not looked at: a quarter turn also waits as long as a half turn. In other modes no time
    // is advanced.
    if (ui::Animation::mode() == ui::Animation::Mode::Timed) {
        // A half turn takes two quarter turns' time; a little more lets the completions run.
        advance(2 * ui::ApplicationWindows::kRotationDuration + kTouchStep);
    }
}

void ScreenHarness::remoteNotification(const platform::Value& userInfo, platform::FetchCompletion completion) {
    // An empty completion selects the delivery without one, so the test's choice decides which of
    // the two forms the application receives.
    if (completion) {
        platform::PushService::shared().deliver(userInfo, std::move(completion));
    } else {
        platform::PushService::shared().deliver(userInfo);
    }
    pump();
}

void ScreenHarness::backgroundFetch(platform::FetchCompletion completion) {
    // There is only one form of background fetch here, so a missing completion is replaced by one
    // that does nothing and can still be called.
    if (!completion) completion = [](platform::FetchResult) {};
    platform::Application::shared().performBackgroundFetch(std::move(completion));
    pump();
}

bool ScreenHarness::openUrl(const std::string& url, const std::string& sourceApplication) {
    auto parsed = platform::Url::parse(url);
    // Text that does not parse is the test's own mistake and throws, which keeps a false result
    // for a URL the application was given and did not handle.
    if (!parsed) throw std::invalid_argument("ScreenHarness::openUrl: not a URL: \"" + url + "\"");
    bool handled = platform::Application::shared().handleOpenUrl(*parsed, sourceApplication);
    pump();
    return handled;
}

void ScreenHarness::shake() {
    auto window = ui::Window::keyWindow();
    // The event goes straight to the key window, so without one there is nothing to receive it.
    // Throwing shows a test that it has not yet called show or launched an application with a
    // window.
    if (!window) throw std::logic_error("ScreenHarness::shake: no key window");
    window->sendEvent(ui::Event::motion(ui::EventSubtype::MotionShake));
    pump();
}

// --- Finding views ---------------------------------------------------------------------------

void ScreenHarness::throwWrongClass(const ViewQuery& query, const ui::View& view, const char* wanted) {
    // The wanted class arrives as a raw type name and is demangled for the message; the view's own
    // class name and description show what was found instead.
    throw std::logic_error("the view with " + query.description() + " is a " + view.className() + ", not a " +
                           screenHarnessDemangle(wanted) + ": " + view.description());
}

std::shared_ptr<ui::View> ScreenHarness::requireTappable(const std::string& title) const {
    return gestures_.requireTappable(title);
}

std::shared_ptr<ui::Window> ScreenHarness::keyWindow() const { return ui::Window::keyWindow(); }

// --- Acting as a person: the platform's gestures at virtual pace -----------------------------

void ScreenHarness::tap(const std::shared_ptr<ui::View>& view) { gestures_.tap(view); }
// The acting methods from here to tapAlertButton only forward: they add no pump and no check, so
// their timing and their failures are those of gestures_.
void ScreenHarness::tap(const std::string& title) { gestures_.tap(title); }
void ScreenHarness::tap(const ViewQuery& query) { gestures_.tap(query); }
// This point is in screen coordinates; the overload that takes a view reads its point in that
// view's own coordinates.
void ScreenHarness::tapAt(ui::Point screenPoint) { gestures_.tapAt(screenPoint); }
void ScreenHarness::doubleTap(const std::shared_ptr<ui::View>& view) { gestures_.doubleTap(view); }
void ScreenHarness::longPress(const std::shared_ptr<ui::View>& view, double seconds) {
    gestures_.longPress(view, seconds);
}
void ScreenHarness::tapAt(const std::shared_ptr<ui::View>& view, ui::Point inView) { gestures_.tapAt(view, inView); }
void ScreenHarness::doubleTapAt(const std::shared_ptr<ui::View>& view, ui::Point inView) {
    gestures_.doubleTapAt(view, inView);
}
void ScreenHarness::pressAt(const std::shared_ptr<ui::View>& view, ui::Point inView, double seconds) {
    gestures_.pressAt(view, inView, seconds);
}
void ScreenHarness::dragIn(const std::shared_ptr<ui::View>& view, ui::Point fromInView, ui::Point toInView,
                           std::size_t steps, double seconds) {
    gestures_.dragIn(view, fromInView, toInView, steps, seconds);
}
void ScreenHarness::drag(ui::Point fromScreen, ui::Point toScreen, std::size_t steps, double seconds) {
    gestures_.drag(fromScreen, toScreen, steps, seconds);
}
// The point here is a distance to move by, not a place: {0, -100} asks for a drag of 100 points
// upwards from the view, where the overload above takes a start and an end on the screen.
void ScreenHarness::drag(const std::shared_ptr<ui::View>& view, ui::Point translation, std::size_t steps, double seconds) {
    gestures_.drag(view, translation, steps, seconds);
}
void ScreenHarness::swipe(const std::shared_ptr<ui::View>& view, Direction direction, double distance) {
    gestures_.swipe(view, direction, distance);
}
void ScreenHarness::edgeSwipe(Edge edge) { gestures_.edgeSwipe(edge); }
void ScreenHarness::scroll(const std::shared_ptr<ui::View>& scrollView, ui::Point offset) {
    gestures_.scroll(scrollView, offset);
}
void ScreenHarness::type(const std::string& text) { gestures_.type(text); }
void ScreenHarness::deleteBackward(std::size_t count) { gestures_.deleteBackward(count); }
void ScreenHarness::pressReturn() { gestures_.pressReturn(); }
void ScreenHarness::pressArrow(platform::ui::CaretMove move, bool shift) { gestures_.pressArrow(move, shift); }
void ScreenHarness::tapAlertButton(const std::string& title) { gestures_.tapAlertButton(title); }

// --- Looking ---------------------------------------------------------------------------------

std::shared_ptr<ui::Image> ScreenHarness::screenshot() const { return ui::ViewRenderer::snapshotScreen(); }

std::shared_ptr<ui::Image> ScreenHarness::screenshot(ui::View& view) const { return ui::ViewRenderer::snapshot(view); }

void ScreenHarness::renderToPng(const std::filesystem::path& path) const {
    // A bare file name has an empty parent path, which create_directories must not be asked to
    // make. Folders that already exist are no error.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    // The renderer reports failure only by its result; throwing keeps a test from passing without
    // its picture.
    if (!ui::ViewRenderer::renderScreenToPng(path)) {
        throw std::runtime_error("ScreenHarness: cannot write " + path.string());
    }
}

void ScreenHarness::renderToPng(const std::filesystem::path& path, ui::View& view) const {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    if (!ui::ViewRenderer::renderToPng(view, path)) throw std::runtime_error("ScreenHarness: cannot write " + path.string());
}

namespace {
std::filesystem::path screenHarnessPngPath(const std::string& name) {
    // Refuses names that could lead out of the output folder or into a folder below it, such as
    // "../a" or "a/b".
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        throw std::invalid_argument("ScreenHarness::savePng: \"" + name + "\" is not a plain file name");
    }
    // The ending is appended to the name, not put in place of one, so "list" gives "list.png" and
    // "list.2" gives "list.2.png".
    return ScreenHarness::outputFolder() / (name + ".png");
}

CutLabelFinder::Rules screenHarnessLabelRules(bool layout) {
    const char* everywhere = std::getenv("KXA_LABEL_LAYOUT");
    // The variable can switch the layout rules on but not off: a harness that asked for them keeps
    // them whatever it says. The null test comes first because a string_view cannot be made from a
    // null pointer.
    return {layout || (everywhere && std::string_view(everywhere) == "all")};
}
}  // namespace

std::filesystem::path ScreenHarness::savePng(const std::string& name) const {
    // The name is checked before anything is drawn, so a bad one leaves no file behind.
    auto path = screenHarnessPngPath(name);
    renderToPng(path);
    // The check comes after the picture is written, so when it throws, the file is already there
    // to show which label is cut.
    CutLabelFinder::check(CutLabelFinder::findInVisibleWindows(screenHarnessLabelRules(checksLabelLayout_)), name);
    return path;
}

std::filesystem::path ScreenHarness::savePng(const std::string& name, ui::View& view) const {
    auto path = screenHarnessPngPath(name);
    renderToPng(path, view);
    // Only this view's tree is examined, with the view as root. Its own sides therefore count as
    // an edge for text only when it is a window or a cell, while cells inside it are still held to
    // that rule.
    CutLabelFinder::check(CutLabelFinder::find(view, screenHarnessLabelRules(checksLabelLayout_)), name);
    return path;
}

std::filesystem::path ScreenHarness::outputFolder() { return testOutputFolder(); }

}  // namespace testing_support
