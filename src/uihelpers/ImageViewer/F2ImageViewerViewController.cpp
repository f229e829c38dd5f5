/*
 * Builds a scroll view holding the picture at its natural size and lets the scroll view do the
 * zooming. Loading the view creates the subviews, the caption only if there is one, and wires the
 * gestures and the button. Each appearance recomputes the zoom limits from the current bounds and
 * starts at the smallest scale; a rotation recomputes the limits as well. Zoom callbacks return
 * here to keep the picture centred. Unloading drops the views but keeps the image entry, so that
 * loading can build them again.
 */
#include "src/uihelpers/ImageViewer/F2ImageViewerViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/uihelpers/ImageViewer/F2ImageViewerCaptionView.h"
#include "src/uihelpers/ImageViewer/F2ImageViewerImage.h"

using platform::ui::AutoresizingMask;

std::shared_ptr<F2ImageViewerViewController> F2ImageViewerViewController::imageViewerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2ImageViewerImage> image) {
    return std::make_shared<F2ImageViewerViewController>(userContext, std::move(image));
}

F2ImageViewerViewController::F2ImageViewerViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                         std::shared_ptr<F2ImageViewerImage> image)
    : F2ViewController(userContext), m_image(std::move(image)) {}

F2ImageViewerViewController::~F2ImageViewerViewController() = default;

void F2ImageViewerViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto self = std::static_pointer_cast<F2ImageViewerViewController>(shared_from_this());
    // The callbacks below are held by objects belonging to this controller's own view. A shared
    // pointer captured in them would form a cycle and keep the controller alive.
    std::weak_ptr<F2ImageViewerViewController> weakSelf = self;

    m_scrollView = platform::ui::ScrollView::create(view()->bounds());
    m_scrollView->setDelegate(weakSelf);
    m_scrollView->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                      AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin |
                                      AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_scrollView->setMultipleTouchEnabled(true);
    m_scrollView->setScrollEnabled(true);
    m_scrollView->setClipsToBounds(true);
    m_scrollView->setAlwaysBounceHorizontal(true);
    m_scrollView->setBounces(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setBackgroundColor(view()->backgroundColor());
    view()->addSubview(m_scrollView);

    // A missing entry or image gives a zero size, for which minZoomScale answers 1 instead of
    // dividing by zero.
    const auto imageSize = m_image && m_image->image ? m_image->image->size() : platform::ui::Size{};
    m_imageView = platform::ui::ImageView::create(m_image ? m_image->image : nullptr);
    m_imageView->setContentMode(platform::ui::ContentMode::Center);
    m_imageView->setBackgroundColor(platform::ui::Color::black());
    // The frame is the image's own size, so a zoom scale of 1 shows one image point per view
    // point.
    m_imageView->setFrame({0, 0, imageSize.width, imageSize.height});
    m_scrollView->addSubview(m_imageView);
    m_scrollView->setContentSize(imageSize);

    if (m_image && m_image->caption) {
        m_captionView = F2ImageViewerCaptionView::create();
        m_captionView->setCaption(*m_image->caption);
        const auto bounds = view()->bounds();
        // The caption view computes its height from its current width, so the width has to be set
        // before sizeToFit. With the height known, the strip moves to the bottom edge: 50 high in
        // a view of 480 puts it at y = 430.
        m_captionView->setFrame({0, 0, bounds.width(), 0});
        m_captionView->sizeToFit();
        const double height = m_captionView->frame().height();
        m_captionView->setFrame({0, bounds.height() - height, bounds.width(), height});
        m_captionView->layoutIfNeeded();
        // The flexible top margin keeps the strip at the bottom edge when the view changes height.
        m_captionView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
        // Added after the scroll view, so the strip lies over the picture.
        view()->addSubview(m_captionView);
    }

    auto doubleTap = platform::ui::TapGestureRecognizer::create([weakSelf](platform::ui::GestureRecognizer& recognizer) {
        // The location is taken in the image view because didDoubleTap builds a rectangle in that
        // view's coordinates for zoomToRect.
        if (auto viewer = weakSelf.lock()) viewer->didDoubleTap(recognizer.locationIn(viewer->m_imageView.get()));
    });
    doubleTap->setNumberOfTapsRequired(2);
    doubleTap->setNumberOfTouchesRequired(1);
    auto singleTap = platform::ui::TapGestureRecognizer::create([weakSelf](platform::ui::GestureRecognizer&) {
        if (auto viewer = weakSelf.lock()) viewer->didTap();
    });
    singleTap->setNumberOfTapsRequired(1);
    singleTap->setNumberOfTouchesRequired(1);
    // Without this the first tap of a double tap would also toggle the caption. The price is that
    // a single tap acts only once the double tap has been ruled out.
    singleTap->requireToFail(doubleTap);
    view()->addGestureRecognizer(doubleTap);
    view()->addGestureRecognizer(singleTap);

    navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitle("Done", [weakSelf](platform::ui::BarButtonItem&) {
        if (auto viewer = weakSelf.lock()) viewer->dismissImageViewer();
    }));
}

void F2ImageViewerViewController::viewDidUnload() {
    F2ViewController::viewDidUnload();
    // m_image stays, since viewDidLoad needs it to rebuild. Methods that can run after this point
    // test the pointers for null.
    m_scrollView.reset();
    m_imageView.reset();
    m_captionView.reset();
}

void F2ImageViewerViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    resetScrollView();
    // The minimum has just been set by resetScrollView; read before that call, it would be the old
    // limit.
    if (m_scrollView) m_scrollView->setZoomScale(m_scrollView->minimumZoomScale());
}

void F2ImageViewerViewController::willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation,
                                                                            double duration) {
    F2ViewController::willAnimateRotationToInterfaceOrientation(orientation, duration);
    resetScrollView();
}

platform::InterfaceOrientationMask F2ImageViewerViewController::supportedInterfaceOrientations() const {
    return platform::Device::current().idiom() == platform::Device::Idiom::Pad
               ? platform::InterfaceOrientationMask::All
               : platform::InterfaceOrientationMask::AllButUpsideDown;
}

// The largest scale at which the whole picture fits, but never above 1, so small pictures are not
// enlarged. A 1000 x 500 image in a 320 x 480 area gives min(0.32, 0.96, 1) = 0.32; a 100 x 100
// image gives 1. Both views must exist; resetScrollView checks the scroll view before calling.
double F2ImageViewerViewController::minZoomScale() const {
    const auto image = m_imageView->bounds().size;
    const auto area = m_scrollView->bounds().size;
    if (image.width <= 0 || image.height <= 0) return 1.0;
    return std::min({area.width / image.width, area.height / image.height, 1.0});
}

void F2ImageViewerViewController::resetScrollView() {
    if (!m_scrollView) return;
    m_scrollView->setMinimumZoomScale(minZoomScale());
    m_scrollView->setMaximumZoomScale(kMaximumZoomScale);
    centerImage();
}

// Centres each axis on its own: an axis on which the picture is larger than the area gets origin
// 0, so scrolling can reach its edge. A picture shown 320 x 160 in a 320 x 480 area goes to (0,
// 160).
void F2ImageViewerViewController::centerImage() {
    if (!m_scrollView || !m_imageView) return;
    const auto area = m_scrollView->bounds().size;
    auto frame = m_imageView->frame();
    // Rounding down keeps the origin on whole points.
    const auto origin = platform::ui::Point{area.width > frame.width() ? std::floor((area.width - frame.width()) * 0.5) : 0,
                                            area.height > frame.height() ? std::floor((area.height - frame.height()) * 0.5) : 0};
    // Zooming calls this repeatedly, so an unchanged origin leaves the frame alone.
    if (frame.origin == origin) return;
    frame.origin = origin;
    m_imageView->setFrame(frame);
}

std::shared_ptr<platform::ui::View> F2ImageViewerViewController::viewForZooming(platform::ui::ScrollView&) {
    return m_imageView;
}

void F2ImageViewerViewController::didZoom(platform::ui::ScrollView&) { centerImage(); }

void F2ImageViewerViewController::didTap() {
    if (!m_captionView) return;
    auto caption = m_captionView;
    // Alpha itself is the state: below one half counts as hidden, so a tap brings the strip back,
    // otherwise it fades out.
    const double alpha = caption->alpha() < 0.5 ? 1.0 : 0.0;
    // The closure holds its own reference to the caption view, so the view outlives a reset of
    // m_captionView.
    platform::ui::View::animate(0.3, [caption, alpha] { caption->setAlpha(alpha); });
}

void F2ImageViewerViewController::didDoubleTap(platform::ui::Point point) {
    if (!m_scrollView) return;
    const double scale = m_scrollView->zoomScale();
    if (scale < m_scrollView->maximumZoomScale()) {
        // Each double tap multiplies the scale by 1.5 up to the maximum: 0.5 becomes 0.75, while
        // 1.5 would become 2.25 and is held at 2. Once at the maximum, the next double tap goes
        // back to the smallest scale.
        const double target = std::min(scale * kDoubleTapZoomFactor, m_scrollView->maximumZoomScale());
        // The visible area divided by the target scale is the part of the picture that will fill
        // the screen. For 320 x 480 and a target of 2 that is 160 x 240, centred on the tapped
        // point.
        const double width = m_scrollView->bounds().width() / target;
        const double height = m_scrollView->bounds().height() / target;
        m_scrollView->zoomToRect({point.x - width / 2, point.y - height / 2, width, height}, true);
    } else {
        m_scrollView->setZoomScale(m_scrollView->minimumZoomScale(), true);
    }
}

void F2ImageViewerViewController::dismissImageViewer() { dismissViewController(true); }
