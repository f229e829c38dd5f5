/*
 * Acts as its own scroll view delegate, so that it can name the view to zoom and pass the start
 * and end of zooming on to a weakly held zoom delegate. Setting a view installs it, derives both
 * zoom limits from its size and the screen scale, and shows it at the smallest scale. Every layout
 * pass centres the view again.
 */
#include "src/uihelpers/ImageViewer/F2ZoomView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Screen.h"
#include "src/uihelpers/ImageViewer/F2ZoomViewDelegate.h"

std::shared_ptr<F2ZoomView> F2ZoomView::create(const platform::ui::Rect& frame) {
    auto view = std::make_shared<F2ZoomView>(frame);
    // setUp calls shared_from_this, which works only once a shared pointer owns the object, so
    // this cannot happen in the constructor.
    view->setUp();
    return view;
}

F2ZoomView::F2ZoomView(const platform::ui::Rect& frame) : ScrollView(frame) {}

void F2ZoomView::setUp() {
    setDelegate(std::static_pointer_cast<F2ZoomView>(shared_from_this()));
    setShowsVerticalScrollIndicator(true);
    setShowsHorizontalScrollIndicator(true);
    setBouncesZoom(true);
    setDecelerationRate(kDecelerationRateFast);
}

void F2ZoomView::setViewToZoom(std::shared_ptr<platform::ui::View> view) {
    // Setting the same view again returns early, so the limits are computed only when the view
    // changes; null just removes the old one.
    if (view == m_viewToZoom) return;
    if (m_viewToZoom) m_viewToZoom->removeFromSuperview();
    m_viewToZoom = std::move(view);
    setupZoom();
    setNeedsLayout();
}

void F2ZoomView::setupZoom() {
    if (!m_viewToZoom) return;
    // The scale left by the previous view is undone before the new view's frame is read as the
    // content size.
    setZoomScale(1.0);
    addSubview(m_viewToZoom);
    setContentSize(m_viewToZoom->frame().size);
    setIdealZoomLimits();
    setZoomScale(minimumZoomScale());
}

void F2ZoomView::setIdealZoomLimits() {
    // At most one point of the view per screen pixel; at least small enough to fit.
    const double maximum = 1.0 / platform::ui::Screen::main().scale();
    const auto viewSize = m_viewToZoom->bounds().size;
    // Starting from the maximum keeps the minimum from exceeding it. On a screen of scale 2 the
    // maximum is 0.5; a 2000 x 1000 view in 320 x 480 gets a minimum of 0.16, and a 200 x 200 view
    // gets 0.5, which leaves no zoom range.
    double minimum = maximum;
    if (viewSize.width > 0) minimum = std::min(minimum, bounds().width() / viewSize.width);
    if (viewSize.height > 0) minimum = std::min(minimum, bounds().height() / viewSize.height);
    setMaximumZoomScale(maximum);
    setMinimumZoomScale(minimum);
}

void F2ZoomView::layoutSubviews() {
    ScrollView::layoutSubviews();
    if (!m_viewToZoom) return;
    const auto size = bounds().size;
    auto frame = m_viewToZoom->frame();
    // An axis that overflows starts at 0 so that it can be scrolled fully.
    frame.origin.x = size.width > frame.width() ? std::trunc((size.width - frame.width()) * 0.5) : 0;
    frame.origin.y = size.height > frame.height() ? std::trunc((size.height - frame.height()) * 0.5) : 0;
    m_viewToZoom->setFrame(frame);
}

std::shared_ptr<platform::ui::View> F2ZoomView::viewForZooming(platform::ui::ScrollView&) { return m_viewToZoom; }

void F2ZoomView::willBeginZooming(platform::ui::ScrollView&, platform::ui::View*) {
    if (auto delegate = m_zoomDelegate.lock()) delegate->zoomViewWillBeginZooming(*this);
}

void F2ZoomView::didEndZooming(platform::ui::ScrollView&, platform::ui::View*, double) {
    if (auto delegate = m_zoomDelegate.lock()) delegate->zoomViewDidEndZooming(*this);
}
