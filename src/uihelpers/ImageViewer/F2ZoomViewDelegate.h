#pragma once

class F2ZoomView;

// Told when the user starts and stops zooming an F2ZoomView.
class F2ZoomViewDelegate {
public:
    virtual ~F2ZoomViewDelegate() = default;
    virtual void zoomViewWillBeginZooming(F2ZoomView& zoomView) { (void)zoomView; }
    virtual void zoomViewDidEndZooming(F2ZoomView& zoomView) { (void)zoomView; }
};
