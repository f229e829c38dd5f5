#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {

class Event;
class ViewController;

// A view at the root of a tree, shown on the screen. Windows start hidden; a visible window is
// held by the screen's list of visible windows (ordered by level, then by the order they were
// shown) until it is hidden again. One visible window is the key window: the one that gets
// typing; when it is hidden, the topmost visible window of the normal level (else the topmost)
// becomes key.
//
// Events: `sendEvent` routes touches as the device does: a touch that begins is hit-tested to its
// view; the gesture recognisers of that view and its ancestors (deepest first) see every touch
// event first, then the view's touch methods (unless a recogniser that recognised took the
// touches from the view: it then gets touchesCancelled). Motion events go to the first responder
// (or the window). Main thread only.
class Window : public View {
public:
    static constexpr double kLevelNormal = 0;
    static constexpr double kLevelStatusBar = 1000;
    static constexpr double kLevelAlert = 2000;

    // A window covering `frame` of the screen; `create()` covers the main screen.
    static std::shared_ptr<Window> create(const Rect& frame);
    static std::shared_ptr<Window> create();
    explicit Window(const Rect& frame);
    ~Window() override;

    std::shared_ptr<Window> window() const override;

    // Shows the window and makes it key.
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    void setHidden(bool hidden) override;
    double windowLevel() const { return windowLevel_; }
    void setWindowLevel(double level);

    // The root view controller slot. The view controller layer attaches the controller's view
    // through the hook it installs (`setRootViewControllerHook`), which runs after the slot
    // changed, with the former controller.
    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<ViewController> controller);
    using RootViewControllerHook =
        std::function<void(Window& window, const std::shared_ptr<ViewController>& previous)>;
    static void setRootViewControllerHook(RootViewControllerHook hook);

    // The window's first responder (null when none).
    std::shared_ptr<Responder> firstResponder() const { return firstResponder_.lock(); }

    // Delivers an event (see above).
    void sendEvent(const Event& event);

    // The next responder of every window: the application's responder, when one is set.
    std::shared_ptr<Responder> nextResponder() const override;
    static void setApplicationResponder(std::weak_ptr<Responder> responder);

    // Visible windows, lowest level first; the key window; the topmost visible window that has an
    // interactive view at `point` (screen coordinates).
    static std::vector<std::shared_ptr<Window>> visibleWindows();
    static std::shared_ptr<Window> keyWindow();
    static std::shared_ptr<Window> windowAt(Point screenPoint);
    // Runs the layout pass of every visible window.
    static void layoutVisibleWindows();
    // Hides every window, forgets the key window, the hooks and the application responder.
    static void resetForTesting();

    void describeProperties(std::vector<std::string>& items) const override;

private:
    friend class Responder;
    friend class View;
    friend class GestureRecognizer;

    void setFirstResponder(const std::shared_ptr<Responder>& responder);
    void deliverTouchesToViews(const Event& event, const TouchSet& touches);
    void deliverToView(View& view, TouchPhase phase, const TouchSet& touches, const Event* event);
    // A recogniser recognised: the view stops getting `touches` (touchesCancelled once).
    static void cancelTouchesForViews(const TouchSet& touches, const Event* event);
    // Touches held back from their views by recognisers that delay touches: delivers those whose
    // recognisers have all decided without recognising.
    static void releaseHeldTouches(const Event* event);
    // The event being delivered now (null outside sendEvent).
    static const Event* currentEvent();

    double windowLevel_ = kLevelNormal;
    std::shared_ptr<ViewController> rootViewController_;
    std::weak_ptr<Responder> firstResponder_;
    TouchSet activeTouches_;
};

}  // namespace platform::ui
