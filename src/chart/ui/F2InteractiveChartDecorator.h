#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GestureRecognizerDelegate.h"

class F2LongPressGestureRecognizer;
class F2MultiChartController;
class F2TouchDownGestureRecognizer;

namespace platform::ui {
class GestureRecognizer;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class TapGestureRecognizer;
class View;
}  // namespace platform::ui

// An owner that may take over any of the chart's gestures: each answers true when it handled the
// event, and the decorator then does nothing more for it. The recogniser-delegate questions are
// asked of it first too.
class F2InteractiveChartDecoratorDelegate : public platform::ui::GestureRecognizerDelegate {
public:
    virtual bool didTap(platform::ui::GestureRecognizer&) { return false; }
    virtual bool didDoubleTap(platform::ui::GestureRecognizer&) { return false; }
    virtual bool didLongPress(platform::ui::GestureRecognizer&) { return false; }
    virtual bool didPinch(platform::ui::GestureRecognizer&) { return false; }
    virtual bool didPan(platform::ui::GestureRecognizer&) { return false; }
    virtual bool didTouchDown(platform::ui::GestureRecognizer&) { return false; }
    // Whether the owner answers gestureRecognizerShouldBegin / shouldReceiveTouch (else the
    // decorator's own rules hold).
    virtual bool answersShouldBegin() const { return false; }
    virtual bool answersShouldReceiveTouch() const { return false; }
    // Whether the owner answers shouldRecognizeSimultaneously (else the tap and the double tap
    // recognise together).
    virtual bool answersShouldRecognizeSimultaneously() const { return false; }
};

// Makes a chart interactive: six recognisers on the parent view turn a person's gestures into
// calls on the multi-chart controller: tracking lines under one or two fingers held, a pan with
// inertia (or dragging the tracking line when it starts near it), a pinch zoom about the fingers,
// zoom-out on a double tap, hiding the tracking with a tap, and stopping the glide at the first
// touch. Main thread only.
class F2InteractiveChartDecorator : public platform::Object, public platform::ui::GestureRecognizerDelegate {
public:
    // A pan that starts within this many points of tracking line A drags the line.
    static constexpr float kTrackingGrabDistance = 60;

    static std::shared_ptr<F2InteractiveChartDecorator> initWithParentView(
        const std::shared_ptr<platform::ui::View>& parentView, std::shared_ptr<F2MultiChartController> chartController);
    F2InteractiveChartDecorator(const std::shared_ptr<platform::ui::View>& parentView,
                                std::shared_ptr<F2MultiChartController> chartController);
    ~F2InteractiveChartDecorator() override;

    std::shared_ptr<F2InteractiveChartDecoratorDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2InteractiveChartDecoratorDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<platform::ui::View> parentView() const { return parentView_.lock(); }
    const std::shared_ptr<F2MultiChartController>& chartController() const { return chartController_; }
    bool isTracking() const { return isTracking_; }

    const std::shared_ptr<F2LongPressGestureRecognizer>& gestureLongPress() const { return longPress_; }
    const std::shared_ptr<platform::ui::TapGestureRecognizer>& gestureTap() const { return tap_; }
    const std::shared_ptr<platform::ui::TapGestureRecognizer>& gestureDoubleTap() const { return doubleTap_; }
    const std::shared_ptr<platform::ui::PinchGestureRecognizer>& gesturePinch() const { return pinch_; }
    const std::shared_ptr<F2TouchDownGestureRecognizer>& gestureTouchDown() const { return touchDown_; }
    const std::shared_ptr<platform::ui::PanGestureRecognizer>& gesturePan() const { return pan_; }

    bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;
    bool shouldReceiveTouch(platform::ui::GestureRecognizer& recognizer, platform::ui::Touch& touch) override;
    bool shouldRecognizeSimultaneously(platform::ui::GestureRecognizer& recognizer,
                                       platform::ui::GestureRecognizer& other) override;

    void didLongPress(platform::ui::GestureRecognizer& recognizer);
    void didTap(platform::ui::GestureRecognizer& recognizer);
    void didDoubleTap(platform::ui::GestureRecognizer& recognizer);
    void didPinch(platform::ui::GestureRecognizer& recognizer);
    void didTouchDown(platform::ui::GestureRecognizer& recognizer);
    void didPan(platform::ui::GestureRecognizer& recognizer);

private:
    void install();
    std::shared_ptr<platform::ui::View> chartView() const;

    std::weak_ptr<platform::ui::View> parentView_;
    std::shared_ptr<F2MultiChartController> chartController_;
    std::weak_ptr<F2InteractiveChartDecoratorDelegate> delegate_;
    bool isTracking_ = false;
    float initialZoom_ = 1;
    float initialPan_ = 0;
    platform::ui::Point initialCenter_{};
    std::shared_ptr<F2LongPressGestureRecognizer> longPress_;
    std::shared_ptr<platform::ui::TapGestureRecognizer> tap_;
    std::shared_ptr<platform::ui::TapGestureRecognizer> doubleTap_;
    std::shared_ptr<platform::ui::PinchGestureRecognizer> pinch_;
    std::shared_ptr<F2TouchDownGestureRecognizer> touchDown_;
    std::shared_ptr<platform::ui::PanGestureRecognizer> pan_;
};
