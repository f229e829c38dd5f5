/*
 * Plays taps, strokes and key presses on the windows of the running program. A gesture on a view
 * first turns a point of it into a window point through touchPointAt, which throws when a touch
 * there would not reach the view; then it puts down Finger objects and lets the main loop run
 * between their steps with wait. Gestures finish by pumping the loop until it is idle, so a caller
 * sees settled state. Typing sends no touches: it goes straight to the KeyInput that
 * requireTextInput finds.
 */
#include "platform/ui/input/Gestures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/foundation/RunLoop.h"
#include "platform/text/Calendar.h"
#include "platform/ui/ActionButtonView.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/input/Finger.h"

namespace platform::ui::input {

namespace ui = platform::ui;

namespace {

ui::Point gesturesLerp(ui::Point from, ui::Point to, double t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

// The bounds must be at least one point wide and high, since std::clamp needs its lower limit not
// to exceed its upper one. With bounds 320 wide from 0, an x of 400 becomes 319.5 and an x of -40
// becomes 0.5.
ui::Point gesturesClamp(ui::Point p, const ui::Rect& bounds) {
    // Half a point inside, so a point on the far edge is still in the window.
    return {std::clamp(p.x, bounds.minX() + 0.5, bounds.maxX() - 0.5),
            std::clamp(p.y, bounds.minY() + 0.5, bounds.maxY() - 0.5)};
}

// The byte length of the UTF-8 sequence starting with `lead` (1 for a stray byte, so that
// malformed text still moves on).
std::size_t gesturesUtf8Length(unsigned char lead) {
    // Tested from the highest range down, so each later test needs only a lower limit. 0xF8 and
    // above fail here and come out of the next line as 1; continuation bytes (0x80 to 0xBF) fall
    // through to the last return.
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

Gestures::Gestures(Pace pace) : pace_(pace) {}

// Alternates the loop with layout until a whole round runs nothing. The second pump of a round
// catches what layout queued, so a zero means that neither the loop nor the layout pass left work
// behind. Layout that queues nothing does not count as work. Returns the sum of what the loop
// reported.
std::size_t Gestures::pump() {
    auto& loop = platform::RunLoop::main();
    std::size_t total = 0;
    for (int round = 0;; ++round) {
        // Work that keeps queuing more work would never reach an empty round; after 10000 full
        // rounds this throws instead of hanging.
        if (round == 10000) throw std::runtime_error("Gestures::pump: the main loop keeps itself busy");
        std::size_t ran = loop.pump();
        ui::Window::layoutVisibleWindows();
        ran += loop.pump();
        total += ran;
        if (ran == 0) return total;
    }
}

void Gestures::wait(double seconds) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with negative values.
    if (!(seconds >= 0)) throw std::invalid_argument("Gestures::wait: seconds must not be negative");
    if (pace_ == Pace::Virtual) {
        platform::RunLoop::main().advance(seconds);
    } else {
        platform::RunLoop::main().runFor(seconds);
    }
    // Needed even for a wait of 0: it runs the layout pass, so the next touch is hit-tested
    // against views that are in their new places.
    pump();
}

std::shared_ptr<ui::View> Gestures::requireTappable(const std::string& title) const {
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
    // A finger reaches what lies on top: of the views showing the title, one that a touch at its
    // centre reaches comes first (a screen's title under the launcher laid over it does not hide
    // the launcher's icon of the same name); else the first found, whose tap then says what
    // covers it.
    std::shared_ptr<ui::View> covered;
    // The search for a reachable view spans all the windows before a covered one is settled for: a
    // label that can be touched in a lower window wins over a covered button in the top one.
    // Within one window the order is control, then text, then accessibility label.
    for (const auto& window : ViewFinder::windowsTopDown()) {
        for (const ViewQuery* query : {&control, &text, &label}) {
            for (const auto& found : ViewFinder::findAllIn(*window, *query)) {
                if (reachable(*found)) return found;
                if (!covered) covered = found;
            }
        }
    }
    if (covered) return covered;
    std::string tree = ViewFinder::dumpTree();
    // Thrown only when nothing matched at all. tap(title) relies on this type to go on to
    // accessibility elements, so a covered view must not be reported with it.
    throw ViewNotFound("nothing showing \"" + title + "\" (as text or accessibility label) on the screen; visible windows:\n" +
                       (tree.empty() ? std::string("(none)\n") : tree));
}

// Asks by trying: touchPoint runs its checks without sending any touch, and its std::runtime_error
// becomes false. Exceptions of other types pass through to the caller.
bool Gestures::reachable(const ui::View& view) const {
    try {
        std::shared_ptr<ui::Window> window;
        touchPoint(view, window);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

ui::Point Gestures::touchPoint(const ui::View& view, std::shared_ptr<ui::Window>& window) const {
    return touchPointAt(view, view.bounds().center(), window);
}

// Each tap is a new Finger carrying its own number as the tap count, so a double tap arrives as a
// touch with count 1, then one with count 2. Two taps run as land, step, lift, step, land, step,
// lift; no step follows the last lift, only the pump. The point is in window coordinates and is
// not checked here: callers do that first.
void Gestures::tapInWindow(const std::shared_ptr<ui::Window>& window, ui::Point point, std::size_t taps) {
    for (std::size_t n = 1; n <= taps; ++n) {
        Finger finger(window, point, n);
        wait(kTouchStep);
        finger.lift();
        if (n < taps) wait(kTouchStep);
    }
    pump();
}

void Gestures::tap(const std::shared_ptr<ui::View>& view) {
    if (!view) throw std::invalid_argument("Gestures::tap: no view");
    std::shared_ptr<ui::Window> window;
    ui::Point point = touchPoint(*view, window);
    tapInWindow(window, point, 1);
}

void Gestures::tap(const std::string& title) {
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
                        // The element's frame is taken as screen coordinates, which is what this
                        // tapAt expects; the tap lands on its centre.
                        tapAt({element.frame.x() + element.frame.width() / 2, element.frame.y() + element.frame.height() / 2});
                        return;
                    }
                }
            }
        }
        // Rethrows the first error, which still carries the dump of the visible windows.
        throw;
    }
}

void Gestures::tap(const ViewQuery& query) { tap(ViewFinder::require(query)); }

void Gestures::tapAt(ui::Point screenPoint) {
    auto window = ui::Window::windowAt(screenPoint);
    if (!window) throw std::runtime_error("Gestures::tapAt: no window takes touches at that point");
    ui::Rect frame = window->frame();
    // Window coordinates are the screen's less the origin of the window's frame: with a frame at
    // (20, 100), the screen point (50, 130) becomes (30, 30).
    tapInWindow(window, {screenPoint.x - frame.x(), screenPoint.y - frame.y()}, 1);
}

void Gestures::doubleTap(const std::shared_ptr<ui::View>& view) {
    if (!view) throw std::invalid_argument("Gestures::doubleTap: no view");
    std::shared_ptr<ui::Window> window;
    ui::Point point = touchPoint(*view, window);
    tapInWindow(window, point, 2);
}

void Gestures::longPress(const std::shared_ptr<ui::View>& view, double seconds) {
    if (!view) throw std::invalid_argument("Gestures::longPress: no view");
    std::shared_ptr<ui::Window> window;
    ui::Point point = touchPoint(*view, window);
    // The finger is local, so if the wait throws while it is down, its destructor cancels the
    // touch and the window is not left holding it.
    Finger finger(window, point, 1);
    wait(seconds);
    finger.lift();
    pump();
}

// Converts a point of the view to window coordinates and proves that a touch there would arrive.
// The checks go from the view outwards: it is shown in a window, the point is inside that window,
// the window's hit test ends at an acceptable view, and no other window lies on top. The out
// parameter is set before the first check, so after a throw it may hold a window or null.
ui::Point Gestures::touchPointAt(const ui::View& view, ui::Point inView, std::shared_ptr<ui::Window>& window) const {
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
    // A view that takes no touches itself (a title over its bar's button) is touched where it shows:
    // what lies under it in its own container takes the touch, as a finger's would. A view laid
    // over it from elsewhere still covers it.
    const auto container = view.superview();
    const bool passesThrough = !view.isUserInteractionEnabled() && container && hit->isDescendantOf(container.get());
    // Three kinds of hit are accepted: one inside the view, one on a view that contains it (which
    // takes the touch in its place), and the pass-through case. For a title with interaction off
    // over a button in the same bar, the hit is the button; it descends from the bar, the title's
    // superview, so the touch is allowed.
    if (!hit->isDescendantOf(&view) && !view.isDescendantOf(hit.get()) && !passesThrough) {
        throw std::runtime_error("cannot touch " + view.description() + ": " + hit->description() + " covers it");
    }
    // A window above (an alert's, a sheet's) may cover this one.
    ui::Rect frame = window->frame();
    // The hit test above looked at this window alone, so the point goes back to screen coordinates
    // and windowAt is asked across all visible windows.
    ui::Point screenPoint{frame.x() + point.x, frame.y() + point.y};
    auto top = ui::Window::windowAt(screenPoint);
    if (top && top != window) {
        throw std::runtime_error("cannot touch " + view.description() + ": the window " + top->description() +
                                 " is above it");
    }
    return point;
}

void Gestures::tapAt(const std::shared_ptr<ui::View>& view, ui::Point inView) {
    if (!view) throw std::invalid_argument("Gestures::tapAt: no view");
    std::shared_ptr<ui::Window> window;
    ui::Point point = touchPointAt(*view, inView, window);
    tapInWindow(window, point, 1);
}

void Gestures::doubleTapAt(const std::shared_ptr<ui::View>& view, ui::Point inView) {
    if (!view) throw std::invalid_argument("Gestures::doubleTapAt: no view");
    std::shared_ptr<ui::Window> window;
    ui::Point point = touchPointAt(*view, inView, window);
    tapInWindow(window, point, 2);
}

void Gestures::pressAt(const std::shared_ptr<ui::View>& view, ui::Point inView, double seconds) {
    if (!view) throw std::invalid_argument("Gestures::pressAt: no view");
    std::shared_ptr<ui::Window> window;
    ui::Point point = touchPointAt(*view, inView, window);
    Finger finger(window, point, 1);
    wait(seconds);
    finger.lift();
    pump();
}

void Gestures::dragIn(const std::shared_ptr<ui::View>& view, ui::Point fromInView, ui::Point toInView,
                           std::size_t steps, double seconds) {
    if (!view) throw std::invalid_argument("Gestures::dragIn: no view");
    std::shared_ptr<ui::Window> window;
    ui::Point from = touchPointAt(*view, fromInView, window);
    // Only the start is checked for reach; the end may lie outside the view. It is converted
    // before the finger lands, so a view that moves during the drag does not shift the target.
    dragInWindow(window, from, view->convertPoint(toInView, nullptr), steps, seconds);
}

// Waits before each move, so the stroke lasts `seconds` in all: 6 steps over 0.15 seconds give one
// move every 0.025. The finger lifts right after the last move, without resting. A step count of 0
// becomes 1, which also keeps the divisions below valid.
void Gestures::dragInWindow(const std::shared_ptr<ui::Window>& window, ui::Point from, ui::Point to,
                                 std::size_t steps, double seconds) {
    if (steps == 0) steps = 1;
    Finger finger(window, from, 1);
    for (std::size_t i = 1; i <= steps; ++i) {
        wait(seconds / static_cast<double>(steps));
        finger.moveTo(gesturesLerp(from, to, static_cast<double>(i) / static_cast<double>(steps)));
    }
    finger.lift();
    pump();
}

void Gestures::drag(ui::Point fromScreen, ui::Point toScreen, std::size_t steps, double seconds) {
    // The window under the start gets the whole drag, even when the end lies over another window.
    auto window = ui::Window::windowAt(fromScreen);
    if (!window) throw std::runtime_error("Gestures::drag: no window takes touches where the drag starts");
    ui::Rect frame = window->frame();
    dragInWindow(window, {fromScreen.x - frame.x(), fromScreen.y - frame.y()},
                 {toScreen.x - frame.x(), toScreen.y - frame.y()}, steps, seconds);
}

void Gestures::drag(const std::shared_ptr<ui::View>& view, ui::Point translation, std::size_t steps, double seconds) {
    if (!view) throw std::invalid_argument("Gestures::drag: no view");
    std::shared_ptr<ui::Window> window;
    ui::Point from = touchPoint(*view, window);
    dragInWindow(window, from, {from.x + translation.x, from.y + translation.y}, steps, seconds);
}

// Without a view the stroke is centred on the key window, and no check is made that the touch
// reaches anything in particular.
void Gestures::swipe(const std::shared_ptr<ui::View>& view, Direction direction, double distance) {
    std::shared_ptr<ui::Window> window;
    ui::Point centre;
    if (view) {
        centre = touchPoint(*view, window);
    } else {
        window = ui::Window::keyWindow();
        if (!window) throw std::logic_error("Gestures::swipe: no key window");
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
    // The stroke is laid evenly across the centre. To the right by 200 from a centre at x 160 it
    // runs from 60 to 260. By 400 in a window 320 wide, the start of -40 is clamped to 0.5 and the
    // end of 400.5 to 319.5, so the finger travels less than asked.
    ui::Point from = gesturesClamp({centre.x - delta.x / 2, centre.y - delta.y / 2}, bounds);
    ui::Point to = gesturesClamp({from.x + delta.x, from.y + delta.y}, bounds);
    // Quick, as a swipe must be (well inside SwipeGestureRecognizer::kMaximumDuration).
    dragInWindow(window, from, to, 6, 0.15);
}

void Gestures::edgeSwipe(Edge edge) {
    auto window = ui::Window::keyWindow();
    if (!window) throw std::logic_error("Gestures::edgeSwipe: no key window");
    ui::Rect b = window->bounds();
    ui::Point from;
    switch (edge) {
        case Edge::Left: from = {b.minX() + 2, b.midY()}; break;
        case Edge::Right: from = {b.maxX() - 2, b.midY()}; break;
        case Edge::Top: from = {b.midX(), b.minY() + 2}; break;
        case Edge::Bottom: from = {b.midX(), b.maxY() - 2}; break;
    }
    // Starts 2 points inside the edge and ends at the window's centre: from the left edge of a 320
    // by 480 window, (2, 240) to (160, 240).
    dragInWindow(window, from, b.center(), 10, 0.3);
}

// Scrolls by `offset` in as many equal strokes as the visible area needs. The centre and the area
// are worked out once, in window coordinates, so the content moving underneath does not change
// where the next stroke starts.
void Gestures::scroll(const std::shared_ptr<ui::View>& scrollView, ui::Point offset) {
    if (!scrollView) throw std::invalid_argument("Gestures::scroll: no scroll view");
    std::shared_ptr<ui::Window> window;
    ui::Point centre = touchPoint(*scrollView, window);
    // The part of the scroll view the window shows, where the finger may go.
    ui::Rect area = scrollView->convertRect(scrollView->bounds(), nullptr).intersection(window->bounds());
    // One stroke covers at most 80% of the visible part, so it fits when centred. The lower limit
    // of 1 keeps the divisions below away from zero for an empty area.
    double strokeWidth = std::max(1.0, area.width() * 0.8);
    double strokeHeight = std::max(1.0, area.height() * 0.8);
    auto strokes = static_cast<std::size_t>(
        std::max({1.0, std::ceil(std::abs(offset.x) / strokeWidth), std::ceil(std::abs(offset.y) / strokeHeight)}));
    // Example: an area 400 high allows strokes of 320, so an offset of 800 down takes ceil(2.5) =
    // 3 strokes of about 266.7 each. The larger of the two axes decides the count, and both are
    // split by it, so a diagonal scroll keeps its direction. A zero offset still plays one stroke
    // that goes nowhere.
    ui::Point part{offset.x / static_cast<double>(strokes), offset.y / static_cast<double>(strokes)};
    for (std::size_t s = 0; s < strokes; ++s) {
        // The content follows the finger: to gain offset, the finger moves the other way. The
        // finger comes to rest before it lifts, so no flick carries the content further.
        ui::Point from = gesturesClamp({centre.x + part.x / 2, centre.y + part.y / 2}, area);
        ui::Point to{from.x - part.x, from.y - part.y};
        Finger finger(window, from, 1);
        constexpr std::size_t kSteps = 10;
        for (std::size_t i = 1; i <= kSteps; ++i) {
            wait(kTouchStep);
            finger.moveTo(gesturesLerp(from, to, static_cast<double>(i) / kSteps));
        }
        wait(0.2);
        // A move to the same place after the pause: the last movement has no distance, hence no
        // speed, when the finger lifts.
        finger.moveTo(to);
        finger.lift();
        pump();
    }
    wait(1.0);
}

// Prefers the key window's first responder and asks the keyboard only when there is none. The
// KeyInput check here is what lets callers cast to a reference without testing again, and the
// returned shared pointer keeps the responder alive while they use it.
std::shared_ptr<ui::Responder> Gestures::requireTextInput() const {
    std::shared_ptr<ui::Responder> responder;
    if (auto window = ui::Window::keyWindow()) responder = window->firstResponder();
    if (!responder) responder = ui::Keyboard::responder();
    if (!responder) throw std::logic_error("nothing takes typing: tap a text field first");
    if (!dynamic_cast<ui::KeyInput*>(responder.get())) {
        throw std::logic_error("the first responder takes no typing: " + responder->description());
    }
    return responder;
}

void Gestures::pressKey(const std::string& key) {
    // The keyboard's entry points: text fields, text views, editable pages and the rest of what
    // takes key input.
    auto responder = requireTextInput();
    auto& input = dynamic_cast<ui::KeyInput&>(*responder);
    // Only a string that is exactly one backspace or one newline is a command key; anything else
    // is inserted whole in a single call. The responder is looked up for every key, so if a key
    // moves the focus, the next one goes to the new responder.
    if (key == "\b") {
        input.deleteBackward();
    } else if (key == "\n") {
        input.pressReturn();
    } else {
        input.insertText(key);
    }
    pump();
}

void Gestures::type(const std::string& text) {
    // One keystroke per character, as the delegate of a field hears them.
    for (std::size_t at = 0; at < text.size();) {
        // The minimum cuts a sequence that the end of the text leaves incomplete. The length is at
        // least 1, so the loop always advances. A two-byte character followed by a newline makes
        // two key presses, the second being return.
        std::size_t length = std::min(gesturesUtf8Length(static_cast<unsigned char>(text[at])), text.size() - at);
        pressKey(text.substr(at, length));
        at += length;
    }
}

void Gestures::deleteBackward(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) pressKey("\b");
}

void Gestures::pressReturn() { pressKey("\n"); }

void Gestures::pressArrow(ui::CaretMove move, bool shift) {
    auto responder = requireTextInput();
    dynamic_cast<ui::KeyInput&>(*responder).moveCaret(move, shift);
    pump();
}

// Looks only in the topmost window that holds an alert or sheet, and there only at the last one in
// the list. A button with the same title in one further down is not searched for. When titles
// repeat, the lowest index wins.
void Gestures::tapAlertButton(const std::string& title) {
    // The alert or sheet on top: the first of their windows from the top of the screen.
    auto alertWindow = ui::AlertView::alertWindow();
    auto sheetWindow = ui::ActionSheet::sheetWindow();
    std::shared_ptr<ui::View> button;
    // Kept apart from `button`, because a sheet or alert can list a button for which buttonView
    // gives null; the two cases get different errors.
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
    // `shown` doubles as the sign that an alert or sheet was met, so this test must come before
    // the one on `found`.
    if (shown.empty()) throw ViewNotFound("no alert or action sheet on the screen to tap \"" + title + "\" in");
    if (!found) throw ViewNotFound("the alert on top has no button \"" + title + "\": " + shown);
    if (!button) {
        throw ViewNotFound("the button \"" + title + "\" of " + shown +
                           " is not shown (a pad's sheet has no cancel button: tap outside it with tapAt)");
    }
    // Goes through the ordinary tap, so the button must also pass the reach checks.
    tap(button);
}


// Two fingers on a horizontal line move apart, or together when `factor` is below 1, evenly about
// the view's centre. Only the centre is checked for reach, not the places where the fingers land.
void Gestures::pinch(const std::shared_ptr<ui::View>& view, double factor, double spread, std::size_t steps,
                     double seconds) {
    if (!view) throw std::invalid_argument("Gestures::pinch: no view");
    if (steps == 0) steps = 1;
    std::shared_ptr<ui::Window> window;
    const ui::Point centre = touchPoint(*view, window);
    const double half = spread / 2;
    Finger left(window, {centre.x - half, centre.y}, 1);
    wait(kTouchStep);
    Finger right(window, {centre.x + half, centre.y}, 1);
    for (std::size_t i = 1; i <= steps; ++i) {
        wait(seconds / static_cast<double>(steps));
        // Grows in equal amounts from the starting half, not from the previous step: with spread
        // 100, factor 2 and 4 steps, the half goes 50, 62.5, 75, 87.5, 100, and the fingers end
        // 200 apart.
        const double now = half * (1 + (factor - 1) * static_cast<double>(i) / static_cast<double>(steps));
        left.moveTo({centre.x - now, centre.y});
        right.moveTo({centre.x + now, centre.y});
    }
    wait(kTouchStep);
    right.lift();
    left.lift();
    pump();
}

// Holds one finger for the whole time and adds a second halfway, if one is given. With `seconds` 1
// and a `secondTo`, the second lands at 0.5 and moves every 0.1 for 5 moves; then it lifts first,
// and the other finger follows one touch step later.
void Gestures::twoFingerPressAt(const std::shared_ptr<ui::View>& view, ui::Point first, std::optional<ui::Point> second,
                                std::optional<ui::Point> secondTo, double seconds) {
    if (!view) throw std::invalid_argument("Gestures::twoFingerPressAt: no view");
    std::shared_ptr<ui::Window> window;
    const ui::Point a = touchPointAt(*view, first, window);
    Finger one(window, a, 1);
    if (!second) {
        wait(seconds);
        one.lift();
        pump();
        return;
    }
    wait(seconds / 2);
    // Converted after the first half of the wait, so it follows the view if the first finger's
    // press has moved it. It goes to the first finger's window without a reach check of its own.
    const ui::Point b = view->convertPoint(*second, nullptr);
    Finger two(window, b, 1);
    if (secondTo) {
        const ui::Point to = view->convertPoint(*secondTo, nullptr);
        constexpr std::size_t kSteps = 5;
        for (std::size_t i = 1; i <= kSteps; ++i) {
            wait(seconds / 2 / static_cast<double>(kSteps));
            two.moveTo(gesturesLerp(b, to, static_cast<double>(i) / static_cast<double>(kSteps)));
        }
    } else {
        wait(seconds / 2);
    }
    two.lift();
    wait(kTouchStep);
    one.lift();
    pump();
}

void Gestures::fling(const std::shared_ptr<ui::View>& view, ui::Point fromInView, ui::Point toInView, std::size_t steps,
                     double seconds) {
    if (!view) throw std::invalid_argument("Gestures::fling: no view");
    if (steps == 0) steps = 1;
    std::shared_ptr<ui::Window> window;
    const ui::Point from = touchPointAt(*view, fromInView, window);
    const ui::Point to = view->convertPoint(toInView, nullptr);
    Finger finger(window, from, 1);
    for (std::size_t i = 1; i <= steps; ++i) {
        wait(seconds / static_cast<double>(steps));
        finger.moveTo(gesturesLerp(from, to, static_cast<double>(i) / static_cast<double>(steps)));
    }
    // Lifted at once: the last move's speed is the release speed.
    finger.lift();
    pump();
}

// Sets the first date picker found from the top window down. No finger is involved: the date is
// handed to the picker's own pickDate.
void Gestures::pickDate(int year, int month, int day) {
    std::shared_ptr<ui::DatePicker> picker;
    for (const auto& window : ViewFinder::windowsTopDown()) {
        for (const auto& view : ViewFinder::findAllIn(*window, ViewQuery::where(
                                                                  [](const ui::View& v) {
                                                                      return dynamic_cast<const ui::DatePicker*>(&v) != nullptr;
                                                                  },
                                                                  "a date picker"))) {
            picker = std::dynamic_pointer_cast<ui::DatePicker>(view);
            if (picker) break;
        }
        if (picker) break;
    }
    if (!picker) throw ViewNotFound("no date picker shows");
    // Starts from the picker's present date so that the components not replaced below, such as a
    // time of day, are carried over.
    platform::text::DateComponents wanted = platform::text::Calendar::components(picker->date());
    wanted.year = year;
    wanted.month = month;
    wanted.day = day;
    const platform::Date date = platform::text::Calendar::date(wanted);
    // Converts the date back to find days that do not exist: 30 February cannot return with the
    // same month and day, so it is refused before the picker is touched.
    const platform::text::DateComponents check = platform::text::Calendar::components(date);
    if (check.year != year || check.month != month || check.day != day) {
        throw std::invalid_argument("no such day: " + std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day));
    }
    picker->pickDate(date);
    pump();
}

}  // namespace platform::ui::input
