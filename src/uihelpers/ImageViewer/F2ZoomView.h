#pragma once

#include <memory>

#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

class F2ZoomViewDelegate;

// A zooming scroll view for any view: the view can be enlarged until one of its points covers
// one screen pixel and reduced until it fits; it stays centred while smaller than the zoom view.
// Main thread.
class F2ZoomView : public platform::ui::ScrollView, public platform::ui::ScrollViewDelegate {
public:
    static std::shared_ptr<F2ZoomView> create(const platform::ui::Rect& frame);
    explicit F2ZoomView(const platform::ui::Rect& frame);

    const std::shared_ptr<platform::ui::View>& viewToZoom() const { return m_viewToZoom; }
    void setViewToZoom(std::shared_ptr<platform::ui::View> view);
    std::shared_ptr<F2ZoomViewDelegate> zoomDelegate() const { return m_zoomDelegate.lock(); }
    void setZoomDelegate(std::weak_ptr<F2ZoomViewDelegate> delegate) { m_zoomDelegate = std::move(delegate); }

    void layoutSubviews() override;
    std::shared_ptr<platform::ui::View> viewForZooming(platform::ui::ScrollView& scrollView) override;
    void willBeginZooming(platform::ui::ScrollView& scrollView, platform::ui::View* view) override;
    void didEndZooming(platform::ui::ScrollView& scrollView, platform::ui::View* view, double scale) override;

private:
    void setUp();
    void setupZoom();
    void setIdealZoomLimits();

    std::shared_ptr<platform::ui::View> m_viewToZoom;
    std::weak_ptr<F2ZoomViewDelegate> m_zoomDelegate;
};
