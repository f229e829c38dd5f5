#include "testing/harness/ScreenHarness.h"

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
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
#include "testing/harness/Finger.h"
#include "testing/support/TestOutput.h"

namespace testing_support {

namespace ui = platform::ui;

namespace {

// One harness at a time: it owns the process's clock, device, screen and home while it lives.
bool screenHarnessActive = false;

std::filesystem::path screenHarnessMakeTemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kxa-home-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("ScreenHarness: cannot make a temporary home");
    return pattern;
}

std::string screenHarnessDemangle(const char* name) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : name;
    std::free(demangled);
    return out;
}

ui::Point screenHarnessLerp(ui::Point from, ui::Point to, double t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

ui::Point screenHarnessClamp(ui::Point p, const ui::Rect& bounds) {
    // Half a point inside, so a point on the far edge is still in the window.
    return {std::clamp(p.x, bounds.minX() + 0.5, bounds.maxX() - 0.5),
            std::clamp(p.y, bounds.minY() + 0.5, bounds.maxY() - 0.5)};
}

// What the screen shows and remembers across windows: back to nothing.
void screenHarnessResetScreen() {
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

// The byte length of the UTF-8 sequence starting with `lead` (1 for a stray byte, so that
// malformed text still moves on).
std::size_t screenHarnessUtf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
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
    if (!platform::RunLoop::main().isCurrent()) throw std::logic_error("ScreenHarness: main thread only");
    if (screenHarnessActive) throw std::logic_error("ScreenHarness: another harness is already driving the screen");
    screenHarnessActive = true;
    try {
        setUp();
    } catch (...) {
        tearDown();
        throw;
    }
}

ScreenHarness::~ScreenHarness() { tearDown(); }

void ScreenHarness::setUp() {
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
    if (!zone) throw std::invalid_argument("ScreenHarness: unknown time zone \"" + options_.timeZone + "\"");
    platform::text::TimeZone::setLocal(*zone);
    platform::text::Locale::setCurrent(platform::text::Locale(options_.locale));

    if (options_.home.empty()) {
        home_ = screenHarnessMakeTemporaryHome();
        ownsHome_ = true;
    } else {
        home_ = options_.home;
    }
    platform::DeviceHome::use(home_);
    previousKeychain_ = platform::security::Keychain::shared();
    platform::security::Keychain::setShared(platform::security::MemoryKeychain::create());

    previousResources_ = platform::Bundle::main().path();
    if (!options_.resources.empty()) {
        platform::Bundle::setMain(options_.resources);
    } else if (const char* resources = std::getenv("KXA_RESOURCES"); resources && *resources) {
        platform::Bundle::setMain(resources);
    }

    pump();
}

void ScreenHarness::tearDown() noexcept {
    // Each step on its own: one that fails must not keep the others from putting things back.
    auto step = [](const char* what, const auto& action) {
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
    step("windows", [&] {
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
        ui::Animation::setMode(ui::Animation::Mode::Immediate);
    });
    step("device", [] {
        platform::PushService::resetForTesting();
        platform::Device::resetForTesting();
        ui::Screen::main().resetForTesting();
    });
    step("keychain", [&] {
        if (previousKeychain_) platform::security::Keychain::setShared(previousKeychain_);
        previousKeychain_.reset();
    });
    step("resources", [&] {
        if (!previousResources_.empty()) platform::Bundle::setMain(previousResources_);
    });
    step("locale", [] {
        platform::text::TimeZone::setLocal(std::nullopt);
        platform::text::Locale::setCurrent(std::nullopt);
    });
    step("clock", [] { platform::Clock::useReal(); });
    step("fonts", [] { ui::Font::resetForTesting(); });
    step("home", [&] {
        platform::DeviceHome::resetForTesting();
        if (!ownsHome_) return;
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    });
    screenHarnessActive = false;
}

// --- The application ---------------------------------------------------------------------------

bool ScreenHarness::launch(std::shared_ptr<platform::ApplicationDelegate> delegate, platform::Value launchOptions) {
    auto& application = platform::Application::shared();
    application.setDelegate(std::move(delegate));
    bool answer = application.launch(std::move(launchOptions));
    pump();
    return answer;
}

std::shared_ptr<ui::Window> ScreenHarness::show(const std::shared_ptr<ui::View>& root) {
    auto window = ui::Window::create();
    if (root) {
        root->setFrame(window->bounds());
        root->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
        window->addSubview(root);
    }
    window->makeKeyAndVisible();
    shownWindows_.push_back(window);
    pump();
    return window;
}

std::shared_ptr<ui::Window> ScreenHarness::show(const std::shared_ptr<ui::ViewController>& controller) {
    auto window = ui::Window::create();
    window->setRootViewController(controller);
    window->makeKeyAndVisible();
    shownWindows_.push_back(window);
    pump();
    return window;
}

// --- Time --------------------------------------------------------------------------------------

std::size_t ScreenHarness::pump() {
    auto& loop = platform::RunLoop::main();
    std::size_t total = 0;
    for (int round = 0;; ++round) {
        if (round == 10000) throw std::runtime_error("ScreenHarness::pump: the main loop keeps itself busy");
        std::size_t ran = loop.pump();
        ui::Window::layoutVisibleWindows();
        ran += loop.pump();
        total += ran;
        if (ran == 0) return total;
    }
}

void ScreenHarness::advance(double seconds) {
    platform::RunLoop::main().advance(seconds);
    pump();
}

bool ScreenHarness::advanceUntil(const std::function<bool()>& pred, double limitSeconds, double step) {
    if (step <= 0) throw std::invalid_argument("ScreenHarness::advanceUntil: the step must be positive");
    pump();
    double passed = 0;
    while (!pred()) {
        if (passed >= limitSeconds) return false;
        double next = std::min(step, limitSeconds - passed);
        advance(next);
        passed += next;
    }
    return true;
}

bool ScreenHarness::runUntil(const std::function<bool()>& pred, double timeoutSeconds) {
    bool held = platform::RunLoop::main().runUntil(pred, timeoutSeconds);
    pump();
    return held;
}

double ScreenHarness::elapsed() const { return platform::Clock::now().timeIntervalSince(options_.start); }

// --- Life cycle and system events -------------------------------------------------------------

void ScreenHarness::becomeActive() {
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
    if (ui::Animation::mode() == ui::Animation::Mode::Timed) {
        // A half turn takes two quarter turns' time; a little more lets the completions run.
        advance(2 * ui::ApplicationWindows::kRotationDuration + kTouchStep);
    }
}

void ScreenHarness::remoteNotification(const platform::Value& userInfo, platform::FetchCompletion completion) {
    if (completion) {
        platform::PushService::shared().deliver(userInfo, std::move(completion));
    } else {
        platform::PushService::shared().deliver(userInfo);
    }
    pump();
}

void ScreenHarness::backgroundFetch(platform::FetchCompletion completion) {
    if (!completion) completion = [](platform::FetchResult) {};
    platform::Application::shared().performBackgroundFetch(std::move(completion));
    pump();
}

bool ScreenHarness::openUrl(const std::string& url, const std::string& sourceApplication) {
    auto parsed = platform::Url::parse(url);
    if (!parsed) throw std::invalid_argument("ScreenHarness::openUrl: not a URL: \"" + url + "\"");
    bool handled = platform::Application::shared().handleOpenUrl(*parsed, sourceApplication);
    pump();
    return handled;
}

void ScreenHarness::shake() {
    auto window = ui::Window::keyWindow();
    if (!window) throw std::logic_error("ScreenHarness::shake: no key window");
    window->sendEvent(ui::Event::motion(ui::EventSubtype::MotionShake));
    pump();
}

// --- Finding views ---------------------------------------------------------------------------

void ScreenHarness::throwWrongClass(const ViewQuery& query, const ui::View& view, const char* wanted) {
    throw std::logic_error("the view with " + query.description() + " is a " + view.className() + ", not a " +
                           screenHarnessDemangle(wanted) + ": " + view.description());
}

std::shared_ptr<ui::View> ScreenHarness::requireTappable(const std::string& title) const {
    // What is made to be tapped comes first: a control, a bar or alert button, a view that says
    // it is a button. A label with the same text (an alert titled as its button) comes after.
    const ViewQuery control = ViewQuery::text(title).and_(ViewQuery::where(
        [](const ui::View& view) {
            return view.isKindOf("Control") || view.isKindOf("ActionButtonView") ||
                   (view.accessibilityTraits() & ui::accessibility_trait::kButton) != 0;
        },
        "made to be tapped"));
    const ViewQuery text = ViewQuery::text(title);
    const ViewQuery label = ViewQuery::label(title);
    for (const auto& window : ViewFinder::windowsTopDown()) {
        for (const ViewQuery* query : {&control, &text, &label}) {
            if (auto found = ViewFinder::findIn(*window, *query)) return found;
        }
    }
    std::string tree = ViewFinder::dumpTree();
    throw ViewNotFound("nothing showing \"" + title + "\" (as text or accessibility label) on the screen; visible windows:\n" +
                       (tree.empty() ? std::string("(none)\n") : tree));
}

std::shared_ptr<ui::Window> ScreenHarness::keyWindow() const { return ui::Window::keyWindow(); }

// --- Acting as a person ----------------------------------------------------------------------

ui::Point ScreenHarness::touchPoint(const ui::View& view, std::shared_ptr<ui::Window>& window) const {
    return touchPointAt(view, view.bounds().center(), window);
}

void ScreenHarness::tapInWindow(const std::shared_ptr<ui::Window>& window, ui::Point point, std::size_t taps) {
    for (std::size_t n = 1; n <= taps; ++n) {
        Finger finger(window, point, n);
        advance(kTouchStep);
        finger.lift();
        if (n < taps) advance(kTouchStep);
    }
    pump();
}

void ScreenHarness::tap(const std::shared_ptr<ui::View>& view) {
    if (!view) throw std::invalid_argument("ScreenHarness::tap: no view");
    std::shared_ptr<ui::Window> window;
    ui::Point point = touchPoint(*view, window);
    tapInWindow(window, point, 1);
}

void ScreenHarness::tap(const std::string& title) {
    try {
        tap(requireTappable(title));
    } catch (const ViewNotFound&) {
        // Not a view: an accessibility element of a container (a segment) with that label.
        for (const auto& window : ViewFinder::windowsTopDown()) {
            for (const auto& container : ViewFinder::findAllIn(*window, ViewQuery::where(
                                                                  [](const ui::View& view) { return !view.accessibilityElements().empty(); },
                                                                  "offers accessibility elements"))) {
                for (const auto& element : container->accessibilityElements()) {
                    if (element.label == title) {
                        tapAt({element.frame.x() + element.frame.width() / 2, element.frame.y() + element.frame.height() / 2});
                        return;
                    }
                }
            }
        }
        throw;
    }
}

void ScreenHarness::tap(const ViewQuery& query) { tap(require(query)); }

void ScreenHarness::tapAt(ui::Point screenPoint) {
    auto window = ui::Window::windowAt(screenPoint);
    if (!window) throw std::runtime_error("ScreenHarness::tapAt: no window takes touches at that point");
    ui::Rect frame = window->frame();
    tapInWindow(window, {screenPoint.x - frame.x(), screenPoint.y - frame.y()}, 1);
}

void ScreenHarness::doubleTap(const std::shared_ptr<ui::View>& view) {
    if (!view) throw std::invalid_argument("ScreenHarness::doubleTap: no view");
    std::shared_ptr<ui::Window> window;
    ui::Point point = touchPoint(*view, window);
    tapInWindow(window, point, 2);
}

void ScreenHarness::longPress(const std::shared_ptr<ui::View>& view, double seconds) {
    if (!view) throw std::invalid_argument("ScreenHarness::longPress: no view");
    std::shared_ptr<ui::Window> window;
    ui::Point point = touchPoint(*view, window);
    Finger finger(window, point, 1);
    advance(seconds);
    finger.lift();
    pump();
}

ui::Point ScreenHarness::touchPointAt(const ui::View& view, ui::Point inView, std::shared_ptr<ui::Window>& window) const {
    window = view.window();
    if (!window || !ViewQuery::isShown(view)) {
        throw std::runtime_error("cannot touch " + view.description() + ": it is not on the screen");
    }
    ui::Point point = view.convertPoint(inView, nullptr);
    if (!window->bounds().contains(point)) {
        throw std::runtime_error("cannot touch " + view.description() + ": the touched point is outside its window");
    }
    auto hit = window->hitTest(point, nullptr);
    if (!hit) {
        throw std::runtime_error("cannot touch " + view.description() + ": its window takes no touches there");
    }
    if (!hit->isDescendantOf(&view) && !view.isDescendantOf(hit.get())) {
        throw std::runtime_error("cannot touch " + view.description() + ": " + hit->description() + " covers it");
    }
    // A window above (an alert's, a sheet's) may cover this one.
    ui::Rect frame = window->frame();
    ui::Point screenPoint{frame.x() + point.x, frame.y() + point.y};
    auto top = ui::Window::windowAt(screenPoint);
    if (top && top != window) {
        throw std::runtime_error("cannot touch " + view.description() + ": the window " + top->description() +
                                 " is above it");
    }
    return point;
}

void ScreenHarness::tapAt(const std::shared_ptr<ui::View>& view, ui::Point inView) {
    if (!view) throw std::invalid_argument("ScreenHarness::tapAt: no view");
    std::shared_ptr<ui::Window> window;
    ui::Point point = touchPointAt(*view, inView, window);
    tapInWindow(window, point, 1);
}

void ScreenHarness::doubleTapAt(const std::shared_ptr<ui::View>& view, ui::Point inView) {
    if (!view) throw std::invalid_argument("ScreenHarness::doubleTapAt: no view");
    std::shared_ptr<ui::Window> window;
    ui::Point point = touchPointAt(*view, inView, window);
    tapInWindow(window, point, 2);
}

void ScreenHarness::pressAt(const std::shared_ptr<ui::View>& view, ui::Point inView, double seconds) {
    if (!view) throw std::invalid_argument("ScreenHarness::pressAt: no view");
    std::shared_ptr<ui::Window> window;
    ui::Point point = touchPointAt(*view, inView, window);
    Finger finger(window, point, 1);
    advance(seconds);
    finger.lift();
    pump();
}

void ScreenHarness::dragIn(const std::shared_ptr<ui::View>& view, ui::Point fromInView, ui::Point toInView,
                           std::size_t steps, double seconds) {
    if (!view) throw std::invalid_argument("ScreenHarness::dragIn: no view");
    std::shared_ptr<ui::Window> window;
    ui::Point from = touchPointAt(*view, fromInView, window);
    dragInWindow(window, from, view->convertPoint(toInView, nullptr), steps, seconds);
}

void ScreenHarness::dragInWindow(const std::shared_ptr<ui::Window>& window, ui::Point from, ui::Point to,
                                 std::size_t steps, double seconds) {
    if (steps == 0) steps = 1;
    Finger finger(window, from, 1);
    for (std::size_t i = 1; i <= steps; ++i) {
        advance(seconds / static_cast<double>(steps));
        finger.moveTo(screenHarnessLerp(from, to, static_cast<double>(i) / static_cast<double>(steps)));
    }
    finger.lift();
    pump();
}

void ScreenHarness::drag(ui::Point fromScreen, ui::Point toScreen, std::size_t steps, double seconds) {
    auto window = ui::Window::windowAt(fromScreen);
    if (!window) throw std::runtime_error("ScreenHarness::drag: no window takes touches where the drag starts");
    ui::Rect frame = window->frame();
    dragInWindow(window, {fromScreen.x - frame.x(), fromScreen.y - frame.y()},
                 {toScreen.x - frame.x(), toScreen.y - frame.y()}, steps, seconds);
}

void ScreenHarness::drag(const std::shared_ptr<ui::View>& view, ui::Point translation, std::size_t steps, double seconds) {
    if (!view) throw std::invalid_argument("ScreenHarness::drag: no view");
    std::shared_ptr<ui::Window> window;
    ui::Point from = touchPoint(*view, window);
    dragInWindow(window, from, {from.x + translation.x, from.y + translation.y}, steps, seconds);
}

void ScreenHarness::swipe(const std::shared_ptr<ui::View>& view, Direction direction, double distance) {
    std::shared_ptr<ui::Window> window;
    ui::Point centre;
    if (view) {
        centre = touchPoint(*view, window);
    } else {
        window = ui::Window::keyWindow();
        if (!window) throw std::logic_error("ScreenHarness::swipe: no key window");
        centre = window->bounds().center();
    }
    ui::Point delta;
    switch (direction) {
        case Direction::Left: delta = {-distance, 0}; break;
        case Direction::Right: delta = {distance, 0}; break;
        case Direction::Up: delta = {0, -distance}; break;
        case Direction::Down: delta = {0, distance}; break;
    }
    ui::Rect bounds = window->bounds();
    ui::Point from = screenHarnessClamp({centre.x - delta.x / 2, centre.y - delta.y / 2}, bounds);
    ui::Point to = screenHarnessClamp({from.x + delta.x, from.y + delta.y}, bounds);
    // Quick, as a swipe must be (well inside SwipeGestureRecognizer::kMaximumDuration).
    dragInWindow(window, from, to, 6, 0.15);
}

void ScreenHarness::edgeSwipe(Edge edge) {
    auto window = ui::Window::keyWindow();
    if (!window) throw std::logic_error("ScreenHarness::edgeSwipe: no key window");
    ui::Rect b = window->bounds();
    ui::Point from;
    switch (edge) {
        case Edge::Left: from = {b.minX() + 2, b.midY()}; break;
        case Edge::Right: from = {b.maxX() - 2, b.midY()}; break;
        case Edge::Top: from = {b.midX(), b.minY() + 2}; break;
        case Edge::Bottom: from = {b.midX(), b.maxY() - 2}; break;
    }
    dragInWindow(window, from, b.center(), 10, 0.3);
}

void ScreenHarness::scroll(const std::shared_ptr<ui::View>& scrollView, ui::Point offset) {
    if (!scrollView) throw std::invalid_argument("ScreenHarness::scroll: no scroll view");
    std::shared_ptr<ui::Window> window;
    ui::Point centre = touchPoint(*scrollView, window);
    // The part of the scroll view the window shows, where the finger may go.
    ui::Rect area = scrollView->convertRect(scrollView->bounds(), nullptr).intersection(window->bounds());
    double strokeWidth = std::max(1.0, area.width() * 0.8);
    double strokeHeight = std::max(1.0, area.height() * 0.8);
    auto strokes = static_cast<std::size_t>(
        std::max({1.0, std::ceil(std::abs(offset.x) / strokeWidth), std::ceil(std::abs(offset.y) / strokeHeight)}));
    ui::Point part{offset.x / static_cast<double>(strokes), offset.y / static_cast<double>(strokes)};
    for (std::size_t s = 0; s < strokes; ++s) {
        // The content follows the finger: to gain offset, the finger moves the other way. The
        // finger comes to rest before it lifts, so no flick carries the content further.
        ui::Point from = screenHarnessClamp({centre.x + part.x / 2, centre.y + part.y / 2}, area);
        ui::Point to{from.x - part.x, from.y - part.y};
        Finger finger(window, from, 1);
        constexpr std::size_t kSteps = 10;
        for (std::size_t i = 1; i <= kSteps; ++i) {
            advance(kTouchStep);
            finger.moveTo(screenHarnessLerp(from, to, static_cast<double>(i) / kSteps));
        }
        advance(0.2);
        finger.moveTo(to);
        finger.lift();
        pump();
    }
    advance(1.0);
}

std::shared_ptr<ui::Responder> ScreenHarness::requireTextInput() const {
    std::shared_ptr<ui::Responder> responder;
    if (auto window = ui::Window::keyWindow()) responder = window->firstResponder();
    if (!responder) responder = ui::Keyboard::responder();
    if (!responder) throw std::logic_error("nothing takes typing: tap a text field first");
    if (!dynamic_cast<ui::TextField*>(responder.get()) && !dynamic_cast<ui::TextView*>(responder.get())) {
        throw std::logic_error("the first responder takes no typing: " + responder->description());
    }
    return responder;
}

void ScreenHarness::pressKey(const std::string& key) {
    // The keyboard's entry points, which the text inputs share by name but not by a base class.
    auto responder = requireTextInput();
    auto press = [&key](auto& input) {
        if (key == "\b") {
            input.deleteBackward();
        } else if (key == "\n") {
            input.pressReturn();
        } else {
            input.insertText(key);
        }
    };
    if (auto* field = dynamic_cast<ui::TextField*>(responder.get())) {
        press(*field);
    } else {
        press(dynamic_cast<ui::TextView&>(*responder));
    }
    pump();
}

void ScreenHarness::type(const std::string& text) {
    // One keystroke per character, as the delegate of a field hears them.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = std::min(screenHarnessUtf8Length(static_cast<unsigned char>(text[at])), text.size() - at);
        pressKey(text.substr(at, length));
        at += length;
    }
}

void ScreenHarness::deleteBackward(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) pressKey("\b");
}

void ScreenHarness::pressReturn() { pressKey("\n"); }

void ScreenHarness::tapAlertButton(const std::string& title) {
    // The alert or sheet on top: the first of their windows from the top of the screen.
    auto alertWindow = ui::AlertView::alertWindow();
    auto sheetWindow = ui::ActionSheet::sheetWindow();
    std::shared_ptr<ui::View> button;
    bool found = false;
    std::string shown;
    for (const auto& window : ViewFinder::windowsTopDown()) {
        if (alertWindow && window == alertWindow && !ui::AlertView::visibleAlerts().empty()) {
            auto alert = ui::AlertView::visibleAlerts().back();
            for (long i = 0; i < alert->numberOfButtons(); ++i) {
                if (alert->buttonTitleAtIndex(i) != title) continue;
                button = alert->buttonView(i);
                found = true;
                break;
            }
            shown = alert->description();
            break;
        }
        if (sheetWindow && window == sheetWindow && !ui::ActionSheet::visibleActionSheets().empty()) {
            auto sheet = ui::ActionSheet::visibleActionSheets().back();
            for (long i = 0; i < sheet->numberOfButtons(); ++i) {
                if (sheet->buttonTitleAtIndex(i) != title) continue;
                button = sheet->buttonView(i);
                found = true;
                break;
            }
            shown = sheet->description();
            break;
        }
    }
    if (shown.empty()) throw ViewNotFound("no alert or action sheet on the screen to tap \"" + title + "\" in");
    if (!found) throw ViewNotFound("the alert on top has no button \"" + title + "\": " + shown);
    if (!button) {
        throw ViewNotFound("the button \"" + title + "\" of " + shown +
                           " is not shown (a pad's sheet has no cancel button: tap outside it with tapAt)");
    }
    tap(button);
}

// --- Looking ---------------------------------------------------------------------------------

std::shared_ptr<ui::Image> ScreenHarness::screenshot() const { return ui::ViewRenderer::snapshotScreen(); }

std::shared_ptr<ui::Image> ScreenHarness::screenshot(ui::View& view) const { return ui::ViewRenderer::snapshot(view); }

void ScreenHarness::renderToPng(const std::filesystem::path& path) const {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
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
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        throw std::invalid_argument("ScreenHarness::savePng: \"" + name + "\" is not a plain file name");
    }
    return ScreenHarness::outputFolder() / (name + ".png");
}
}  // namespace

std::filesystem::path ScreenHarness::savePng(const std::string& name) const {
    auto path = screenHarnessPngPath(name);
    renderToPng(path);
    return path;
}

std::filesystem::path ScreenHarness::savePng(const std::string& name, ui::View& view) const {
    auto path = screenHarnessPngPath(name);
    renderToPng(path, view);
    return path;
}

std::filesystem::path ScreenHarness::outputFolder() { return testOutputFolder(); }

}  // namespace testing_support
