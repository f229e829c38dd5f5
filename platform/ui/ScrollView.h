#pragma once

#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Timer;
}

namespace platform::ui {

class GestureRecognizer;
class GestureRecognizerDelegate;
class PanGestureRecognizer;
class ScrollViewDelegate;

enum class ScrollViewIndicatorStyle { Default = 0, Black = 1, White = 2 };
enum class ScrollViewKeyboardDismissMode { None = 0, OnDrag = 1, Interactive = 2 };

// A view whose bounds' origin is the content offset: subviews are laid out in content
// coordinates and scroll when the offset moves. A pan recogniser of its own (added once the view
// is held by a shared_ptr: when it enters a window, is hit-tested or asked for it) drags the
// content: the offset follows the finger, past the edges at half speed when `bounces`; on
// release the delegate hears willEndDragging with the velocity and the target, then
// didEndDragging, and the content decelerates to the target (with `pagingEnabled`: the page
// nearest the release, the next one in the direction of a flick).
//
// Motion follows the animation mode (Animation::setMode): immediate mode puts the content at its
// target at once and ends the deceleration or scrolling animation on the next turn of the main
// run loop; timed mode moves the offset on a 60 Hz timer of the main run loop over the
// animation's time (0.3 s for pages and animated scrolls), so `RunLoop::main().advance` plays it.
// Every change of the offset marks the view for layout and tells the delegate didScroll.
// Key-value observers hear "contentOffset" (before the delegate) and "contentInset" changes, with
// the values as dictionaries (x, y; top, left, bottom, right): see pointValue and edgeInsetsValue.
// Main thread only.
class ScrollView : public View {
public:
    static constexpr double kDecelerationRateNormal = 0.998;
    static constexpr double kDecelerationRateFast = 0.99;
    static constexpr double kAnimationDuration = 0.3;

    static constexpr const char* kContentOffsetKey = "contentOffset";
    static constexpr const char* kContentInsetKey = "contentInset";

    static std::shared_ptr<ScrollView> create(const Rect& frame = {});
    // The observed values of the two keys and back; a missing field reads as zero.
    static platform::Value pointValue(Point point);
    static platform::Value edgeInsetsValue(EdgeInsets insets);
    static Point pointFromValue(const platform::Value& value);
    static EdgeInsets edgeInsetsFromValue(const platform::Value& value);
    explicit ScrollView(const Rect& frame = {});
    ~ScrollView() override;

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    // Sets the offset now (stopping any scrolling animation), as the bounds' origin.
    void setContentOffset(Point offset);
    void setContentOffset(Point offset, bool animated);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(EdgeInsets insets);
    EdgeInsets scrollIndicatorInsets() const { return scrollIndicatorInsets_; }
    void setScrollIndicatorInsets(EdgeInsets insets) { scrollIndicatorInsets_ = insets; }
    // The offsets the content rests between: (−inset.left, −inset.top) to the content's far
    // edges plus the insets less the bounds (never below the minimum).
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    bool bounces() const { return bounces_; }
    void setBounces(bool b) { bounces_ = b; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool b) { alwaysBounceVertical_ = b; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool b) { alwaysBounceHorizontal_ = b; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool p) { pagingEnabled_ = p; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool isDirectionalLockEnabled() const { return directionalLockEnabled_; }
    void setDirectionalLockEnabled(bool d) { directionalLockEnabled_ = d; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool s) { showsHorizontalIndicator_ = s; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool s) { showsVerticalIndicator_ = s; }
    ScrollViewIndicatorStyle indicatorStyle() const { return indicatorStyle_; }
    void setIndicatorStyle(ScrollViewIndicatorStyle s) { indicatorStyle_ = s; }
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate) { decelerationRate_ = rate; }
    bool delaysContentTouches() const { return delaysContentTouches_; }
    void setDelaysContentTouches(bool d) { delaysContentTouches_ = d; }
    bool canCancelContentTouches() const { return canCancelContentTouches_; }
    void setCanCancelContentTouches(bool c);
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool s) { scrollsToTop_ = s; }
    ScrollViewKeyboardDismissMode keyboardDismissMode() const { return keyboardDismissMode_; }
    void setKeyboardDismissMode(ScrollViewKeyboardDismissMode m) { keyboardDismissMode_ = m; }

    // A finger is down and dragging / the content moves on after the finger lifted.
    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    // An animated setContentOffset is under way.
    bool isScrollAnimating() const;

    // Scrolls the least that makes `rect` (content coordinates) visible.
    void scrollRectToVisible(const Rect& rect, bool animated);
    // What a tap on the status bar does: scroll to the top if the delegate agrees.
    void scrollToTop();
    // Shows the indicators for a moment; the headless screen counts the flashes.
    void flashScrollIndicators() { ++scrollIndicatorFlashes_; }
    int scrollIndicatorFlashes() const { return scrollIndicatorFlashes_; }
    // Ends any deceleration or scrolling animation where the content is now.
    void stopScrolling();

    // Zooming: the delegate's viewForZooming is scaled by the zoom scale (its transform) and the
    // content size follows its frame.
    double zoomScale() const { return zoomScale_; }
    void setZoomScale(double scale, bool animated = false);
    double minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(double s) { minimumZoomScale_ = s; }
    double maximumZoomScale() const { return maximumZoomScale_; }
    void setMaximumZoomScale(double s) { maximumZoomScale_ = s; }
    bool bouncesZoom() const { return bouncesZoom_; }
    void setBouncesZoom(bool b) { bouncesZoom_ = b; }
    void zoomToRect(const Rect& rect, bool animated);

    // The recogniser that drags the content (attached to this view on first use).
    std::shared_ptr<PanGestureRecognizer> panGestureRecognizer();

    void setBounds(const Rect& bounds) override;
    std::shared_ptr<View> hitTest(Point point, const Event* event) override;
    void didMoveToWindow() override;
    void describeProperties(std::vector<std::string>& items) const override;

protected:
    // Where a drag that ends at `proposed` with `velocity` (points per millisecond) comes to
    // rest, before the delegate's say; collection views ask their layout.
    virtual Point targetContentOffsetForEndOfDrag(Point proposed, Point velocity);
    // Whether the content can move along each axis (it is larger than the bounds, or bounces
    // anyway).
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    // Told just before the content is put at `offset`, whatever puts it there: setContentOffset
    // (and so scrollRectToVisible), a drag, a deceleration, each step of an animated scroll. A
    // subclass whose insets follow the offset sets them here (isDragging and isDecelerating tell
    // which kind of move it is); the offset is applied afterwards as given.
    virtual void willSetContentOffset(Point offset);

private:
    class PanDelegate;
    struct Motion;

    void attachPan();
    void handlePan(GestureRecognizer& recognizer);
    void beginDrag();
    void continueDrag();
    void endDrag(bool cancelled);
    Point clampedOffset(Point offset) const;
    // Every move of the content goes through here, so that willSetContentOffset hears it.
    void moveContentTo(Point offset);
    Point pagingTarget(Point offset, Point velocityPerSecond) const;
    void startMotion(Point target, double duration, bool deceleration);
    void stepMotion();
    void finishMotion(bool reachedTarget);
    void notifyMotionEnded(bool deceleration);

    std::weak_ptr<ScrollViewDelegate> delegate_;
    Size contentSize_;
    EdgeInsets contentInset_;
    EdgeInsets scrollIndicatorInsets_;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool pagingEnabled_ = false;
    bool scrollEnabled_ = true;
    bool directionalLockEnabled_ = false;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    ScrollViewIndicatorStyle indicatorStyle_ = ScrollViewIndicatorStyle::Default;
    double decelerationRate_ = kDecelerationRateNormal;
    bool delaysContentTouches_ = true;
    bool canCancelContentTouches_ = true;
    bool scrollsToTop_ = true;
    ScrollViewKeyboardDismissMode keyboardDismissMode_ = ScrollViewKeyboardDismissMode::None;
    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    double zoomScale_ = 1;
    double minimumZoomScale_ = 1;
    double maximumZoomScale_ = 1;
    bool bouncesZoom_ = true;

    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<PanDelegate> panDelegate_;
    Point dragStartOffset_;
    int dragLock_ = 0;  // 0 undecided, 1 horizontal, 2 vertical
    std::unique_ptr<Motion> motion_;
    std::uint64_t motionGeneration_ = 0;
    int scrollIndicatorFlashes_ = 0;
};

}  // namespace platform::ui
