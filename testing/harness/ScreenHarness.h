#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/app/ApplicationDelegate.h"
#include "platform/app/Device.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/input/Gestures.h"
#include "testing/harness/ViewFinder.h"
#include "testing/harness/ViewQuery.h"

namespace platform::security {
class Keychain;
}
namespace platform::ui {
class Image;
class Responder;
class View;
class ViewController;
class Window;
}  // namespace platform::ui

namespace testing_support {

// Drives the screen as a person would use the device, for tests: the platform's input piece
// (platform/ui/input) at virtual pace, with the device set up around it. Making one sets the device up from its Options: idiom,
// screen, scale, system version, orientation, the virtual clock at a fixed date, a fresh
// temporary home (user defaults, documents, caches) with an in-memory keychain, the resources
// folder, the time zone and locale, and the animation mode. Destroying it puts the global state
// back as a fresh process has it (the screen's windows, alerts, sheets, popovers, keyboard, menu,
// pasteboard and appearance rules; the application, device, push service, keychain, bundle,
// locale, clock, registered font files and device home; what the main run loop still holds), so tests stay independent; the temporary home is removed. One harness at a
// time, on the main thread (std::logic_error otherwise).
//
// Time is virtual: nothing moves unless the test moves it. `pump` runs what is due now;
// `advance(dt)` moves the clock, firing timers and animation completions at their own times.
// Every gesture moves the clock a little between its touch events (as fingers take time) and
// pumps at the end, so what the gesture started has happened when it returns.
//
// Finding views: see ViewQuery and ViewFinder (visible windows from the top, alerts first).
// `require` throws ViewNotFound with the tree of the visible windows when nothing matches.
class ScreenHarness {
public:
    using Edge = platform::ui::input::Gestures::Edge;
    using Direction = platform::ui::input::Gestures::Direction;

    struct Options {
        platform::Device::Idiom idiom = platform::Device::Idiom::Phone;
        // Points, portrait; the idiom's own size (320×568 phone, 768×1024 pad) when unset.
        std::optional<platform::ui::Size> screenSize;
        double scale = 2;
        std::string systemVersion = "12.0";
        platform::DeviceOrientation orientation = platform::DeviceOrientation::Portrait;
        // Where the virtual clock starts: 2019-03-14 09:30:00 UTC.
        platform::Date start{1552555800};
        platform::ui::Animation::Mode animationMode = platform::ui::Animation::Mode::Immediate;
        // The device's home; empty: a fresh temporary folder, removed at the end.
        std::filesystem::path home;
        // The resources folder (main bundle); empty: $KXA_RESOURCES when set, else as it is.
        std::filesystem::path resources;
        // tz database name and locale identifier, fixed so that formatted dates and numbers are
        // the same on every machine.
        std::string timeZone = "UTC";
        std::string locale = "en_US";

        static Options phone();
        static Options pad();
    };

    // How long a finger takes between two touch events of a gesture, in seconds of the clock.
    static constexpr double kTouchStep = platform::ui::input::Gestures::kTouchStep;

    ScreenHarness();
    explicit ScreenHarness(Options options);
    ~ScreenHarness();
    ScreenHarness(const ScreenHarness&) = delete;
    ScreenHarness& operator=(const ScreenHarness&) = delete;

    const Options& options() const { return options_; }
    const std::filesystem::path& home() const { return home_; }

    // --- The application -------------------------------------------------------------------
    // Sets `delegate` as the application's delegate and launches it (didFinishLaunching, then
    // active), then pumps. Returns what didFinishLaunching answered.
    bool launch(std::shared_ptr<platform::ApplicationDelegate> delegate, platform::Value launchOptions = {});
    // A window showing `root` (the view of a view controller, or any view), made key and visible;
    // for screen tests that need no application delegate. Pumps.
    std::shared_ptr<platform::ui::Window> show(const std::shared_ptr<platform::ui::View>& root);
    // A window whose root view controller is `controller`, made key and visible. Pumps.
    std::shared_ptr<platform::ui::Window> show(const std::shared_ptr<platform::ui::ViewController>& controller);

    // --- Time --------------------------------------------------------------------------------
    // Runs what is due now: the main queue, due timers and the layout pass of the visible windows,
    // round after round until a round finds nothing to do. Returns how many pieces of work ran.
    std::size_t pump();
    // Moves the virtual clock by `seconds`, firing each timer (animation completions included) at
    // its own time, in order; then pumps.
    void advance(double seconds);
    // Moves the virtual clock in steps of `step` seconds until `pred` holds or `limitSeconds` of
    // virtual time have passed; whether it held. For what the screen does in its own time.
    bool advanceUntil(const std::function<bool()>& pred, double limitSeconds = 10, double step = 0.05);
    // Runs the main loop without moving the clock until `pred` holds or `timeoutSeconds` of real
    // time have passed; whether it held. For work of other threads (network, queues).
    bool runUntil(const std::function<bool()>& pred, double timeoutSeconds = 10);
    // Seconds of the virtual clock since the harness was made.
    double elapsed() const;

    // --- Life cycle and system events (each pumps afterwards) --------------------------------
    void becomeActive();
    void resignActive();
    void enterBackground();
    void enterForeground();
    void terminate();
    void memoryWarning();
    // Turns the device (posting the orientation notification the screens follow); the interface
    // turns when the application and its controllers allow it. Returns once the rotation is done:
    // in timed animation mode the clock moves past the rotation's animation.
    void rotate(platform::DeviceOrientation orientation);
    // A remote notification arriving through the push service; with a completion, the variant
    // with a fetch handler.
    void remoteNotification(const platform::Value& userInfo, platform::FetchCompletion completion = {});
    void backgroundFetch(platform::FetchCompletion completion = {});
    // Another application asks this one to open `url` (std::invalid_argument when it is not a
    // URL). What the delegate answered.
    bool openUrl(const std::string& url, const std::string& sourceApplication = {});
    // A shake of the device, to the key window's first responder.
    void shake();

    // --- Finding views -----------------------------------------------------------------------
    std::shared_ptr<platform::ui::View> find(const ViewQuery& query) const { return ViewFinder::find(query); }
    std::vector<std::shared_ptr<platform::ui::View>> findAll(const ViewQuery& query) const {
        return ViewFinder::findAll(query);
    }
    std::shared_ptr<platform::ui::View> require(const ViewQuery& query) const { return ViewFinder::require(query); }
    // The match as a `T` (ViewNotFound when missing, std::logic_error naming both classes when
    // it is of another class).
    template <class T>
    std::shared_ptr<T> require(const ViewQuery& query) const {
        auto view = require(query);
        auto typed = std::dynamic_pointer_cast<T>(view);
        if (!typed) throwWrongClass(query, *view, typeid(T).name());
        return typed;
    }
    // What `tap(title)` taps: the first shown view showing `title` as its text (a control before
    // others), else the first whose accessibility label is `title`. ViewNotFound otherwise.
    std::shared_ptr<platform::ui::View> requireTappable(const std::string& title) const;
    std::shared_ptr<platform::ui::Window> keyWindow() const;

    // --- Acting as a person -----------------------------------------------------------------
    // Touches go where the view is seen: its centre, through hit testing of its window. A view
    // that is not shown, lies outside its window or is covered by an unrelated view there (or by
    // a window above, such as an alert's) cannot be touched: std::runtime_error naming it and
    // what is in the way. A tap is a finger down and up kTouchStep apart, with tap count 1; it
    // does not wait out the double-tap interval, so a single-tap recogniser that requires a
    // double tap to fail recognises after advance(TapGestureRecognizer::kMaximumTapInterval).
    void tap(const std::shared_ptr<platform::ui::View>& view);
    void tap(const std::string& title);
    void tap(const ViewQuery& query);
    // A tap at a point of the screen (the topmost window that takes touches there).
    void tapAt(platform::ui::Point screenPoint);
    void doubleTap(const std::shared_ptr<platform::ui::View>& view);
    // The finger stays down for `seconds` of the clock.
    void longPress(const std::shared_ptr<platform::ui::View>& view, double seconds = 1.0);
    // The same at a point of a view (its own coordinates), which must be on the screen; the
    // touch goes to whatever the window's hit testing finds there. `pressAt` holds the finger
    // still for `seconds` (a long press); `dragIn` lands at one point of the view and moves to
    // another (a caret or a knob dragged).
    void tapAt(const std::shared_ptr<platform::ui::View>& view, platform::ui::Point inView);
    void doubleTapAt(const std::shared_ptr<platform::ui::View>& view, platform::ui::Point inView);
    void pressAt(const std::shared_ptr<platform::ui::View>& view, platform::ui::Point inView, double seconds = 1.0);
    void dragIn(const std::shared_ptr<platform::ui::View>& view, platform::ui::Point fromInView,
                platform::ui::Point toInView, std::size_t steps = 10, double seconds = 0.5);
    // A finger moved in `steps` equal moves over `seconds`, in screen coordinates.
    void drag(platform::ui::Point fromScreen, platform::ui::Point toScreen, std::size_t steps = 10, double seconds = 0.5);
    // From the view's centre by `translation` points.
    void drag(const std::shared_ptr<platform::ui::View>& view, platform::ui::Point translation, std::size_t steps = 10,
              double seconds = 0.5);
    // A quick stroke of `distance` points across the view's centre (the key window's when null).
    void swipe(const std::shared_ptr<platform::ui::View>& view, Direction direction, double distance = 120);
    // A drag from just inside one edge of the key window to its middle.
    void edgeSwipe(Edge edge);
    // Moves the content of a scroll view by `offset` (what its content offset should gain): a drag
    // the other way, in as many strokes as its size needs, then time for it to settle.
    void scroll(const std::shared_ptr<platform::ui::View>& scrollView, platform::ui::Point offset);

    // Typing goes to the key window's first responder, which must take text (a text field or
    // text view; tap it first to select it): std::logic_error otherwise. One keystroke per
    // character (a UTF-8 sequence), each through the input's delegate and pumped; '\b' deletes
    // backwards, '\n' presses return (a text view inserts a line break).
    void type(const std::string& text);
    void deleteBackward(std::size_t count = 1);
    void pressReturn();
    // An arrow (or line start or end) key, with shift when `shift`.
    void pressArrow(platform::ui::CaretMove move, bool shift = false);
    // Taps the button titled `title` of the alert or action sheet on top. ViewNotFound when no
    // alert shows or it has no such button.
    void tapAlertButton(const std::string& title);

    // --- Looking ------------------------------------------------------------------------------
    std::string dumpTree() const { return ViewFinder::dumpTree(); }
    // The screen as the device shows it (every visible window), or one view.
    std::shared_ptr<platform::ui::Image> screenshot() const;
    std::shared_ptr<platform::ui::Image> screenshot(platform::ui::View& view) const;
    // The same as PNG files; std::runtime_error when they cannot be written.
    void renderToPng(const std::filesystem::path& path) const;
    void renderToPng(const std::filesystem::path& path, platform::ui::View& view) const;
    // Writes "<name>.png" of the screen (or the view) into outputFolder(); returns its path.
    // Then fails (std::runtime_error) on a label drawn there whose text is cut (CutLabelFinder).
    std::filesystem::path savePng(const std::string& name) const;
    std::filesystem::path savePng(const std::string& name, platform::ui::View& view) const;
    // From now on savePng also fails on labels laid out too narrow for their text, over a
    // neighbour or past their superview's edge (CutLabelFinder::Rules::layout).
    void checkLabelLayout(bool check = true) { checksLabelLayout_ = check; }
    // Where pictures for a person to look at go: testing_support::testOutputFolder()
    // (build/<preset>/test-output under CTest).
    static std::filesystem::path outputFolder();

private:
    void setUp();
    void tearDown() noexcept;
    [[noreturn]] static void throwWrongClass(const ViewQuery& query, const platform::ui::View& view, const char* wanted);
    Options options_;
    bool checksLabelLayout_ = false;
    std::filesystem::path home_;
    bool ownsHome_ = false;
    std::filesystem::path previousResources_;
    std::shared_ptr<platform::security::Keychain> previousKeychain_;
    std::vector<std::shared_ptr<platform::ui::Window>> shownWindows_;
    platform::ui::input::Gestures gestures_{platform::ui::input::Gestures::Pace::Virtual};
};

}  // namespace testing_support
