#pragma once

#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/View.h"

class F2EducationPopover;
class F2EducationPopoverActionDelegate;

// The transparent overlay over the hint's window through which hints reach the user: hidden in the
// root view until it shows a popover or the "hints are off" message, then on top of everything,
// laid over the window less the status bar and following the status bar when it turns or
// changes. While it shows a hint a tap anywhere closes that hint. It never removes what it shows
// itself: the presenter empties it.
class F2EducationPopoverContainerView : public platform::ui::View {
public:
    static std::shared_ptr<F2EducationPopoverContainerView> create(
        const std::shared_ptr<platform::ui::View>& rootView,
        const std::weak_ptr<F2EducationPopoverActionDelegate>& actionDelegate);

    // Shows a popover for the hint pointing at `hotspot`, with the close-all button when asked.
    void showSinglePopover(const std::shared_ptr<F2EducationPopover>& popover,
                           const std::shared_ptr<platform::ui::View>& hotspot, bool withDismissAllButton);
    void showTurnedOffMessage();
    // Moves the overlay on top of `window` (else the key window, else the root view's), over its
    // bounds less the status bar. A hint goes into its hotspot's window: an alert in a window of
    // its own stays above the hint and can still be answered.
    void prepareToShowOnTop(std::shared_ptr<platform::ui::Window> window = nullptr);
    void showOnTop() { setHidden(false); }
    void statusBarFrameOrOrientationChanged();
    // Windows here turn with the interface, so the overlay needs no rotation of its own: it lies
    // over its window's bounds less the status bar strip at the top.
    void rotateAccordingToStatusBarOrientationAndSupportedOrientations();
    void setIfNotEqualTransform(const platform::ui::AffineTransform& transform, const platform::ui::Rect& frame);

    const std::shared_ptr<F2EducationPopover>& currentPopover() const { return m_currentPopover; }

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    std::string className() const override { return "F2EducationPopoverContainerView"; }

    // The status bar's thickness (0 when hidden), whichever way its frame is measured.
    static double getStatusBarHeight();
    // The window bounds less a status bar `statusBarHeight` thick on the side the orientation
    // (the platform's numbers: 1 portrait, 2 upside down, 3 landscape right, 4 landscape left)
    // puts it for a window that does not turn.
    static platform::ui::Rect rectInWindowBounds(const platform::ui::Rect& bounds, int statusBarOrientation,
                                                 double statusBarHeight);

private:
    F2EducationPopoverContainerView() = default;
    void observeStatusBar();

    std::weak_ptr<F2EducationPopoverActionDelegate> m_actionDelegate;
    std::shared_ptr<F2EducationPopover> m_currentPopover;
    std::weak_ptr<platform::ui::View> m_rootView;
    platform::ObserverToken orientationObserver_;
    platform::ObserverToken frameObserver_;
};
