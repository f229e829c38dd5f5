/*
 * Declares a controller that is also the delegate of its own scroll view. The scroll view asks it
 * which view to zoom and reports each zoom step, and the controller answers with the image view
 * and centres it again. The view pointers are filled when the view loads and emptied when it
 * unloads, so their accessors return null outside that span.
 */
#pragma once

#include <memory>

#include "platform/ui/ScrollViewDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class GestureRecognizer;
class ImageView;
class ScrollView;
}  // namespace platform::ui
class F2ImageViewerCaptionView;
struct F2ImageViewerImage;

// One picture full screen, with its caption: pinch or double-tap to zoom, a single tap shows or
// hides the caption, "Done" closes the screen. Presented modally in a navigation controller.
// Main thread.
class F2ImageViewerViewController : public F2ViewController, public platform::ui::ScrollViewDelegate {
public:
    // Upper zoom limit, counted against the image's natural size; the lower limit depends on the
    // bounds and comes from minZoomScale.
    static constexpr double kMaximumZoomScale = 2.0;
    // Relative to the current scale, not to the natural size.
    static constexpr double kDoubleTapZoomFactor = 1.5;

    static std::shared_ptr<F2ImageViewerViewController> imageViewerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2ImageViewerImage> image);
    F2ImageViewerViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2ImageViewerImage> image);
    ~F2ImageViewerViewController() override;

    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return m_imageView; }
    const std::shared_ptr<F2ImageViewerCaptionView>& captionView() const { return m_captionView; }

    void dismissImageViewer();
    void didTap();
    // `point` in the image view's coordinates.
    void didDoubleTap(platform::ui::Point point);
    double minZoomScale() const;
    // Call this after the scroll view's bounds change, since the limits are not recomputed by
    // themselves; it leaves the current zoom scale to the caller.
    void resetScrollView();
    void centerImage();

    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillAppear(bool animated) override;
    void willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation,
                                                   double duration) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    std::shared_ptr<platform::ui::View> viewForZooming(platform::ui::ScrollView& scrollView) override;
    void didZoom(platform::ui::ScrollView& scrollView) override;

private:
    // Outlives the views below, which are rebuilt from it.
    std::shared_ptr<F2ImageViewerImage> m_image;
    std::shared_ptr<platform::ui::ScrollView> m_scrollView;
    std::shared_ptr<platform::ui::ImageView> m_imageView;
    // Stays null for a picture without a caption, and single taps then do nothing.
    std::shared_ptr<F2ImageViewerCaptionView> m_captionView;
};
