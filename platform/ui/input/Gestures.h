#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/input/Finger.h"
#include "platform/ui/input/ViewFinder.h"
#include "platform/ui/input/ViewQuery.h"

namespace platform::ui {
class Responder;
class View;
class Window;
}  // namespace platform::ui

namespace platform::ui::input {

// A person's hands on the screen: taps, presses, drags, swipes and typing, each made of Finger
// steps and keystrokes. Between two touch events of a gesture the finger takes time, and at the
// end the main run loop is pumped (its due work and the layout of the visible windows), so what
// a gesture started has happened when it returns.
//
// The pace says how time passes between steps. Virtual: the platform clock (which must be
// virtual) moves by hand, firing each timer at its own time, as tests want. RealTime: the main
// run loop runs for that long on the real clock, as a device driven live does; the network and
// other threads go on meanwhile.
//
// Touches go where the view is seen: its centre, through hit testing of its window. A view that
// is not shown, lies outside its window or is covered by an unrelated view there (or by a window
// above, such as an alert's) cannot be touched: std::runtime_error naming it and what is in the
// way. Typing goes to the key window's first responder, which must take text (std::logic_error
// otherwise). Main thread only.
class Gestures {
public:
    enum class Pace { Virtual, RealTime };
    enum class Edge { Left, Right, Top, Bottom };
    enum class Direction { Left, Right, Up, Down };

    // How long a finger takes between two touch events of a gesture, in seconds.
    static constexpr double kTouchStep = 0.05;

    explicit Gestures(Pace pace = Pace::Virtual);

    Pace pace() const { return pace_; }

    // Runs what is due now: the main queue, due timers and the layout pass of the visible windows,
    // round after round until a round finds nothing to do. Returns how many pieces of work ran.
    static std::size_t pump();
    // Lets `seconds` pass at the gestures' pace, then pumps.
    void wait(double seconds);

    // The first shown view showing `title` as its text (a control before others), else the first
    // whose accessibility label is `title`; one that a touch can reach before one covered by
    // another view. ViewNotFound otherwise.
    std::shared_ptr<platform::ui::View> requireTappable(const std::string& title) const;

    // A tap is a finger down and up kTouchStep apart, with tap count 1; it does not wait out the
    // double-tap interval.
    void tap(const std::shared_ptr<platform::ui::View>& view);
    // The view requireTappable finds, else an accessibility element (a segment) with that label.
    void tap(const std::string& title);
    void tap(const ViewQuery& query);
    // A tap at a point of the screen (the topmost window that takes touches there).
    void tapAt(platform::ui::Point screenPoint);
    void doubleTap(const std::shared_ptr<platform::ui::View>& view);
    // The finger stays down for `seconds`.
    void longPress(const std::shared_ptr<platform::ui::View>& view, double seconds = 1.0);
    // The same at a point of a view (its own coordinates), which must be on the screen.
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
    // Two fingers on the view's centre, `spread` points apart horizontally, moved apart (factor
    // above 1) or together until their distance is `factor` times that, in `steps` moves over
    // `seconds`; then both lift.
    void pinch(const std::shared_ptr<platform::ui::View>& view, double factor, double spread = 100,
               std::size_t steps = 10, double seconds = 0.5);
    // A press held by one finger at `first` (view coordinates) for `seconds`; with `second`, a
    // second finger lands there halfway and, with `secondTo`, moves there before both lift.
    void twoFingerPressAt(const std::shared_ptr<platform::ui::View>& view, platform::ui::Point first,
                          std::optional<platform::ui::Point> second = std::nullopt,
                          std::optional<platform::ui::Point> secondTo = std::nullopt, double seconds = 1.0);
    // A drag from one point of the view to another, released while still moving (its speed is
    // the distance over `seconds`, spread over `steps` moves): a fling.
    void fling(const std::shared_ptr<platform::ui::View>& view, platform::ui::Point fromInView,
               platform::ui::Point toInView, std::size_t steps = 4, double seconds = 0.08);
    // Moves the content of a scroll view by `offset`: a drag the other way, in as many strokes as
    // its size needs, then time for it to settle.
    void scroll(const std::shared_ptr<platform::ui::View>& scrollView, platform::ui::Point offset);

    // One keystroke per character (a UTF-8 sequence), each through the input's delegate and
    // pumped; '\b' deletes backwards, '\n' presses return (a text view inserts a line break).
    void type(const std::string& text);
    void deleteBackward(std::size_t count = 1);
    void pressReturn();
    // An arrow (or line start or end) key, with shift when `shift`, to the first responder.
    void pressArrow(platform::ui::CaretMove move, bool shift = false);
    // Taps the button titled `title` of the alert or action sheet on top. ViewNotFound when no
    // alert shows or it has no such button.
    void tapAlertButton(const std::string& title);
    // Turns the wheels of the date picker shown on top to the day (year, month, day of the
    // device's calendar; the picker's time of day kept), as a person does: held to the picker's
    // limits, value-changed sent when the date moved, then pumped. ViewNotFound when no date
    // picker shows; std::invalid_argument for a day that does not exist.
    void pickDate(int year, int month, int day);

private:
    // On the real clock a gesture's events are stamped from its own timeline: the real time when
    // its first finger lands, plus the waits between its steps as planned. However late the
    // machine delivers them (a loaded machine, a sanitizer build), a 0.15 s stroke is a 0.15 s
    // stroke to the recognisers and scroll views that measure its speed.
    void beginGesture();
    Finger::Clock clock();
    platform::ui::Point touchPoint(const platform::ui::View& view, std::shared_ptr<platform::ui::Window>& window) const;
    // Whether a touch at the view's centre reaches it.
    bool reachable(const platform::ui::View& view) const;
    platform::ui::Point touchPointAt(const platform::ui::View& view, platform::ui::Point inView,
                                     std::shared_ptr<platform::ui::Window>& window) const;
    void tapInWindow(const std::shared_ptr<platform::ui::Window>& window, platform::ui::Point point, std::size_t taps);
    void dragInWindow(const std::shared_ptr<platform::ui::Window>& window, platform::ui::Point from,
                      platform::ui::Point to, std::size_t steps, double seconds);
    std::shared_ptr<platform::ui::Responder> requireTextInput() const;
    void pressKey(const std::string& key);

    Pace pace_;
    double timeline_ = 0;
};

}  // namespace platform::ui::input
