/*
 * Drives the image viewer and its zoom view on a simulated screen and checks zoom scale, picture
 * position and caption against values worked out from the screen and picture sizes. Every test
 * calls start() first, because show() needs the harness and user context it builds. After a tap
 * the clock is moved on before anything is read, so that the gesture and the zoom have come to
 * rest. The last test uses the zoom view alone, outside a window, and so asks for layout itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "src/shell/User/F2UserContext.h"
#include "src/uihelpers/ImageViewer/F2ImageViewerCaptionView.h"
#include "src/uihelpers/ImageViewer/F2ImageViewerImage.h"
#include "src/uihelpers/ImageViewer/F2ImageViewerViewController.h"
#include "src/uihelpers/ImageViewer/F2ZoomView.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::Rect;
using testing_support::ScreenHarness;

// The viewer full screen on a 320 × 480 phone (or on the pad), touched as a person does.
class ImageViewerTest : public ::testing::Test {
protected:
    void start(bool pad = false) {
        // The old harness is destroyed before the next is built. Without this line make_unique
        // would construct the second one while the first still existed, as when a test runs on
        // phone and pad in turn.
        harness_.reset();
        auto options = pad ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone();
        if (!pad) options.screenSize = platform::ui::Size{320, 480};
        harness_ = std::make_unique<ScreenHarness>(options);
        context_ = F2UserContext::create({});
    }
    std::shared_ptr<F2ImageViewerViewController> show(int width, int height, std::optional<std::string> caption) {
        auto viewer = F2ImageViewerViewController::imageViewerWithUserContext(
            context_, F2ImageViewerImage::imageWithCaption(platform::ui::Image::create(width, height), std::move(caption)));
        window_ = harness_->show(viewer);
        return viewer;
    }
    // A single tap is taken once the double tap it waits for has failed.
    void singleTap(const std::shared_ptr<platform::ui::View>& view) {
        harness_->tap(view);
        harness_->advance(platform::ui::TapGestureRecognizer::kMaximumTapInterval + 0.5);
    }

    std::unique_ptr<ScreenHarness> harness_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<platform::ui::Window> window_;
};

TEST_F(ImageViewerTest, SmallImageSitsCentredAndDoubleTapsZoomUpAndBack) {
    start();
    auto viewer = show(100, 100, std::nullopt);
    auto scroll = viewer->scrollView();
    EXPECT_DOUBLE_EQ(scroll->minimumZoomScale(), 1.0);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1.0);
    // Centred on the 320 × 480 screen: (320 − 100) / 2 = 110 and (480 − 100) / 2 = 190.
    EXPECT_EQ(viewer->imageView()->frame().origin, (platform::ui::Point{110, 190}));

    // The order of the scales matters, since each double tap starts from the zoom the last one
    // left: 1.0 to 1.5, then 2.0, then back to the minimum.
    for (const double scale : {1.5, 2.0, 1.0}) {
        harness_->doubleTap(viewer->imageView());
        harness_->advance(1);
        EXPECT_DOUBLE_EQ(scroll->zoomScale(), scale);
    }

    // Without a caption no caption view is made and a tap changes nothing.
    EXPECT_FALSE(viewer->captionView());
    // Taken after the zoom round trip, so any later difference comes from the single tap.
    const auto frame = viewer->imageView()->frame();
    singleTap(viewer->imageView());
    EXPECT_FALSE(viewer->captionView());
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1.0);
    EXPECT_EQ(viewer->imageView()->frame(), frame);
}

// The enlarged picture keeps the tapped place in view: a double tap near the left end shows the
// left end, one near the right end the right end.
TEST_F(ImageViewerTest, ADoubleTapZoomsOnThePlaceTapped) {
    start();
    const struct {
        double x;
        const char* place;
    } cases[] = {{40, "left"}, {960, "right"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        auto viewer = show(1000, 500, std::nullopt);
        auto scroll = viewer->scrollView();
        // The width decides the fit: 320 / 1000 = 0.32 is smaller than 480 / 500 = 0.96.
        ASSERT_DOUBLE_EQ(scroll->zoomScale(), 0.32);
        // The point is in the picture's own coordinates, not the screen's: x = 960 lies at 960 ×
        // 0.32 = 307.2 on the screen.
        harness_->doubleTapAt(viewer->imageView(), {c.x, 250});
        harness_->advance(1);
        ASSERT_DOUBLE_EQ(scroll->zoomScale(), 0.48);
        // The furthest the picture can scroll is 480 − 320 = 160. Centring on x = 960 would need
        // an offset of 460.8 − 160 = 300.8, beyond that limit, and centring on x = 40 would need a
        // negative one, so both cases end at an edge.
        const double widest = 1000 * 0.48 - 320;
        EXPECT_NEAR(scroll->contentOffset().x, c.x < 500 ? 0 : widest, 0.5);
    }
}

TEST_F(ImageViewerTest, LargeImageOpensWhollyVisibleAndTheCaptionToggles) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        start(pad);
        auto viewer = show(1000, 500, std::string("A harbour at dusk, seen from the old pier, with the evening ferry."));
        const auto bounds = viewer->view()->bounds();
        // The smaller ratio wins, so that neither side is cut off. On the phone it is 0.32, which
        // makes the picture 160 high and puts its top at (480 − 160) / 2 = 160.
        const double fit = std::min(bounds.width() / 1000, bounds.height() / 500);
        EXPECT_DOUBLE_EQ(viewer->scrollView()->minimumZoomScale(), fit);
        EXPECT_DOUBLE_EQ(viewer->scrollView()->zoomScale(), fit);
        EXPECT_DOUBLE_EQ(viewer->imageView()->frame().y(), std::floor((bounds.height() - 500 * fit) * 0.5));

        auto caption = viewer->captionView();
        ASSERT_TRUE(caption);
        EXPECT_DOUBLE_EQ(caption->frame().maxY(), bounds.height());
        EXPECT_DOUBLE_EQ(caption->frame().width(), bounds.width());
        // Taller than its two margins together, so the text itself has been given room.
        EXPECT_GT(caption->frame().height(), 2 * F2ImageViewerCaptionView::kMargin);
        EXPECT_EQ(caption->label()->lineBreakMode(), platform::ui::LineBreakMode::WordWrap);
        harness_->savePng(pad ? "image-viewer-pad" : "image-viewer-phone");
        // The caption view stays in place and only its alpha changes, which is why the same
        // pointer can be checked after both taps.
        singleTap(viewer->imageView());
        EXPECT_DOUBLE_EQ(caption->alpha(), 0.0);
        singleTap(viewer->imageView());
        EXPECT_DOUBLE_EQ(caption->alpha(), 1.0);
    }
}

TEST_F(ImageViewerTest, ZoomViewLimitsAllowOnePointPerPixelAndAFullFit) {
    start();
    // The upper limit below depends on this scale: at 2 pixels a point, one picture point per
    // pixel is a zoom of 1 / 2 = 0.5. The lower limit is the full fit, the smaller of 320 / 2000 =
    // 0.16 and 480 / 1000 = 0.48.
    ASSERT_DOUBLE_EQ(platform::Device::current().screenScale(), 2.0);
    auto zoom = F2ZoomView::create(Rect(0, 0, 320, 480));
    auto content = platform::ui::View::create(Rect(0, 0, 2000, 1000));
    zoom->setViewToZoom(content);
    EXPECT_DOUBLE_EQ(zoom->maximumZoomScale(), 0.5);
    EXPECT_DOUBLE_EQ(zoom->minimumZoomScale(), 0.16);
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 0.16);

    // Zoomed in and moved, the same view given again keeps its zoom and place.
    zoom->setZoomScale(0.3);
    zoom->setContentOffset({100, 40});
    zoom->layoutIfNeeded();
    // Read after a layout, so that it is the settled frame and not one a pending layout would
    // still change.
    const auto frame = content->frame();
    zoom->setViewToZoom(content);
    zoom->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(zoom->zoomScale(), 0.3);
    EXPECT_EQ(content->frame(), frame);
    EXPECT_EQ(zoom->contentOffset(), (platform::ui::Point{100, 40}));
}

}  // namespace
